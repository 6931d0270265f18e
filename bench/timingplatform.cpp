#include "timingplatform.h"

#include <chrono>
#include <vector>

namespace quendral::bench {
namespace {

using HandlerClock = TimingPlatform::HandlerClock;

/// A text box whose change handler is timed; everything else goes to the text
/// box of the window.
class TimedTextBox : public platform::TextBox
{
public:
    TimedTextBox(platform::TextBox &box, std::shared_ptr<HandlerClock> clock)
        : m_box(box)
        , m_clock(std::move(clock))
    {
    }

    void setChangeHandler(platform::Handler handler) override
    {
        m_box.setChangeHandler([handler = std::move(handler), clock = m_clock] {
            const auto start = std::chrono::steady_clock::now();
            handler();
            const auto end = std::chrono::steady_clock::now();
            if (clock->sample) {
                clock->sample->add(std::chrono::duration<double, std::micro>(end - start).count());
            }
        });
    }

    std::u16string text() const override { return m_box.text(); }
    void setText(std::u16string_view text) override { m_box.setText(text); }
    void setMaxLength(int length) override { m_box.setMaxLength(length); }
    void setKeyHandler(platform::KeyHandler handler) override { m_box.setKeyHandler(std::move(handler)); }
    void setFocusLostHandler(platform::Handler handler) override { m_box.setFocusLostHandler(std::move(handler)); }
    bool hasSelectedText() const override { return m_box.hasSelectedText(); }
    void showNote(std::u16string_view note) override { m_box.showNote(note); }
    bool isVisible() const override { return m_box.isVisible(); }
    void setVisible(bool visible) override { m_box.setVisible(visible); }
    float left() const override { return m_box.left(); }
    void setLeft(float left) override { m_box.setLeft(left); }
    float top() const override { return m_box.top(); }
    void setTop(float top) override { m_box.setTop(top); }
    float width() const override { return m_box.width(); }
    void setWidth(float width) override { m_box.setWidth(width); }
    float height() const override { return m_box.height(); }
    void setHeight(float height) override { m_box.setHeight(height); }

private:
    platform::TextBox &m_box;
    std::shared_ptr<HandlerClock> m_clock;
};

/// The controls of a window whose text boxes are timed; everything else is made
/// by the controls of the window.
class TimingControls : public platform::WindowControls
{
public:
    TimingControls(platform::WindowControls &controls, std::shared_ptr<HandlerClock> clock)
        : m_controls(controls)
        , m_clock(std::move(clock))
    {
    }

    platform::TextBox &addTextBox(std::string_view name, platform::Rect rect,
                                  const platform::TextBoxSettings &settings) override
    {
        m_textBoxes.push_back(std::make_unique<TimedTextBox>(m_controls.addTextBox(name, rect, settings), m_clock));
        return *m_textBoxes.back();
    }

    platform::Label &addLabel(std::string_view name, platform::Rect rect, std::u16string_view caption) override
    {
        return m_controls.addLabel(name, rect, caption);
    }
    platform::ListBox &addListBox(std::string_view name, platform::Rect rect,
                                  const platform::ListBoxSettings &settings) override
    {
        return m_controls.addListBox(name, rect, settings);
    }
    platform::Picture &addPicture(std::string_view name, platform::Rect rect,
                                  const platform::PictureSettings &settings) override
    {
        return m_controls.addPicture(name, rect, settings);
    }
    platform::PushButton &addPushButton(std::string_view name, platform::Rect rect,
                                        std::u16string_view caption) override
    {
        return m_controls.addPushButton(name, rect, caption);
    }
    platform::PopupList &addPopupList(std::string_view name, platform::Rect rect,
                                      const platform::PopupListSettings &settings) override
    {
        return m_controls.addPopupList(name, rect, settings);
    }
    platform::Menu &addMenu(std::string_view name, std::u16string_view caption) override
    {
        return m_controls.addMenu(name, caption);
    }
    platform::Timer &addTimer(std::string_view name, int intervalMilliseconds) override
    {
        return m_controls.addTimer(name, intervalMilliseconds);
    }

private:
    platform::WindowControls &m_controls;
    std::shared_ptr<HandlerClock> m_clock;
    std::vector<std::unique_ptr<TimedTextBox>> m_textBoxes;
};

/// A window of the Qt platform whose text boxes are timed.
class TimingWindow : public platform::Window
{
public:
    TimingWindow(std::unique_ptr<platform::Window> window, std::shared_ptr<HandlerClock> clock)
        : m_window(std::move(window))
        , m_controls(m_window->controls(), std::move(clock))
    {
    }

    float left() const override { return m_window->left(); }
    void setLeft(float left) override { m_window->setLeft(left); }
    float top() const override { return m_window->top(); }
    void setTop(float top) override { m_window->setTop(top); }
    float width() const override { return m_window->width(); }
    void setWidth(float width) override { m_window->setWidth(width); }
    float height() const override { return m_window->height(); }
    void setHeight(float height) override { m_window->setHeight(height); }
    bool isVisible() const override { return m_window->isVisible(); }
    void setVisible(bool visible) override { m_window->setVisible(visible); }
    void show() override { m_window->show(); }
    void showModal() override { m_window->showModal(); }
    void refresh() override { m_window->refresh(); }
    void setFocus() override { m_window->setFocus(); }
    void unload() override { m_window->unload(); }
    bool isLoaded() const override { return m_window->isLoaded(); }
    void setCloseHandler(platform::Handler handler) override { m_window->setCloseHandler(std::move(handler)); }
    void setFrameChangeHandler(platform::Handler handler) override
    {
        m_window->setFrameChangeHandler(std::move(handler));
    }
    void announce(std::u16string_view text) override { m_window->announce(text); }
    platform::WindowControls &controls() override { return m_controls; }

private:
    std::unique_ptr<platform::Window> m_window;
    TimingControls m_controls;
};

} // namespace

std::unique_ptr<platform::Window> TimingPlatform::createWindow(const platform::WindowSettings &settings)
{
    return std::make_unique<TimingWindow>(QtPlatform::createWindow(settings), m_clock);
}

} // namespace quendral::bench
