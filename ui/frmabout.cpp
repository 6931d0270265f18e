#include "ui/frmabout.h"

#include "platform/platform.h"
#include "ui/layout.h"
#include "ui/placement.h"

namespace quendral::ui {

FrmAbout::FrmAbout(platform::Platform &platform, platform::Window &mainWindow)
    : m_platform(platform)
    , m_mainWindow(mainWindow)
{
}

FrmAbout::~FrmAbout() = default;

platform::Window *FrmAbout::window() const
{
    return m_window && m_window->isLoaded() ? m_window.get() : nullptr;
}

void FrmAbout::load()
{
    platform::WindowSettings settings;
    settings.name = "frmAbout";
    settings.border = platform::WindowSettings::Border::None;
    settings.caption = std::u16string(layout::programCaption);
    settings.programIcon = true;
    m_window = m_platform.createWindow(settings);
    // The picture takes no focus, so the button is still first in the tab order;
    // added after the picture, it is drawn over it.
    m_image1 = &m_window->controls().addPicture(
        "Image1", layout::about::image1,
        {.picture = platform::PictureId::Product,
         .border = false,
         .visible = true,
         .accessibleName = std::u16string(layout::accessibleNames::productPicture)});
    m_command1 = &m_window->controls().addPushButton("Command1", layout::about::command1,
                                                     layout::about::command1Caption);
    m_command1->setClickHandler([this] { command1Click(); });
    // Closing the window any other way would leave the program with no window on
    // the screen; it does what "OK" does.
    m_window->setCloseHandler([this] { command1Click(); });
    formLoad();
}

void FrmAbout::formLoad()
{
    fitToPicture(*m_window, *m_image1);
    centreOnScreen(*m_window, m_platform);
}

void FrmAbout::showModal()
{
    load();
    m_window->showModal();
}

void FrmAbout::command1Click()
{
    m_window->unload();
    m_mainWindow.setVisible(true);
    m_mainWindow.setFocus();
}

} // namespace quendral::ui
