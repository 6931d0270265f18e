#pragma once

#include "platform/twipsvalue.h"
#include "platform/window.h"

#include <QPointer>

#include <memory>
#include <vector>

class QMenuBar;
class QObject;
class QWidget;

namespace quendral::platform::qt {

/// The controls, timers and menus of one top-level window: it makes them as
/// widgets of the window's client area, timers of the window and menus of its
/// menu bar, and keeps them for as long as the window object lives.
///
/// Each widget is made a child of its parent after those made before it, so that
/// it is drawn over them and the Tab key reaches it after them. The handlers of
/// the controls connect through the window's connection context. It does not lay
/// out the window: the window places its menu bar and client area, and is told
/// through menuAdded when a menu has been added.
class QtWindowControls : public WindowControls
{
public:
    /// The controls convert their twips with scale, the window's; connections is
    /// the window's connection context.
    QtWindowControls(QWidget *window, QWidget *client, const TwipsScale &scale, QObject *connections,
                     Handler menuAdded);
    ~QtWindowControls() override;

    QtWindowControls(const QtWindowControls &) = delete;
    QtWindowControls &operator=(const QtWindowControls &) = delete;

    TextBox &addTextBox(std::string_view name, Rect rect, const TextBoxSettings &settings) override;
    Label &addLabel(std::string_view name, Rect rect, std::u16string_view caption) override;
    ListBox &addListBox(std::string_view name, Rect rect, const ListBoxSettings &settings) override;
    Picture &addPicture(std::string_view name, Rect rect, const PictureSettings &settings) override;
    PushButton &addPushButton(std::string_view name, Rect rect, std::u16string_view caption) override;
    PopupList &addPopupList(std::string_view name, Rect rect, const PopupListSettings &settings) override;
    Menu &addMenu(std::string_view name, std::u16string_view caption) override;
    Timer &addTimer(std::string_view name, int intervalMilliseconds) override;

    /// The window's menu bar; nullptr until a menu is added, and once the window's
    /// widgets are gone.
    QMenuBar *menuBar() const { return m_menuBar.data(); }
    /// The first control added that takes the focus, or nullptr.
    QWidget *firstFocusable() const { return m_firstFocusable.data(); }

private:
    void noteFocusable(QWidget *widget);
    template <typename Control>
    Control &keep(std::unique_ptr<Control> control);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_client;
    TwipsScale m_scale;
    QPointer<QObject> m_connections;
    Handler m_menuAdded;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QWidget> m_firstFocusable;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Menu>> m_menus;
};

} // namespace quendral::platform::qt
