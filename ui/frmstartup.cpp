#include "ui/frmstartup.h"

#include "platform/platform.h"
#include "ui/layout.h"
#include "ui/placement.h"

namespace quendral::ui {

FrmStartUp::FrmStartUp(platform::Platform &platform)
    : m_platform(platform)
{
}

FrmStartUp::~FrmStartUp() = default;

platform::Window *FrmStartUp::window() const
{
    return m_window && m_window->isLoaded() ? m_window.get() : nullptr;
}

void FrmStartUp::load()
{
    platform::WindowSettings settings;
    settings.name = "frmStartUp";
    settings.border = platform::WindowSettings::Border::None;
    settings.taskBarButton = false;
    settings.busyPointer = true;
    m_window = m_platform.createWindow(settings);
    m_image1 = &m_window->controls().addPicture(
        "Image1", layout::startUp::image1,
        {.picture = platform::PictureId::Product,
         .border = false,
         .visible = true,
         .accessibleName = std::u16string(layout::accessibleNames::productPicture)});
    formLoad();
}

void FrmStartUp::formLoad()
{
    fitToPicture(*m_window, *m_image1);
    centreOnScreen(*m_window, m_platform);
}

void FrmStartUp::show()
{
    if (!window()) {
        load();
    }
    m_window->show();
}

void FrmStartUp::refresh()
{
    if (window()) {
        m_window->refresh();
    }
}

void FrmStartUp::unload()
{
    if (window()) {
        m_window->unload();
    }
}

} // namespace quendral::ui
