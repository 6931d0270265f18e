#pragma once

#include "platform/controls.h"
#include "platform/twipsvalue.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>

#include <array>
#include <exception>
#include <functional>

class QAction;
class QMenu;

namespace quendral::platform::qt {

/// The visible flag and the twips rectangle of a widget inside a window's client
/// area, shared by every control of the Qt backend, which holds its widget as the
/// kind it is. After the window is unloaded the widget is gone and the control
/// does nothing.
///
/// Controls that call handlers connect to their widget's signals through the
/// window's connection context, which the window deletes when it is unloaded, so
/// that no handler runs for a window that is gone.
template <typename Interface, typename Widget>
class QtControl : public Interface
{
public:
    QtControl(Widget *widget, const TwipsScale &scale)
        : m_widget(widget)
        , m_scale(scale)
    {
    }

    bool isVisible() const override { return m_widget && !m_widget->isHidden(); }
    void setVisible(bool visible) override
    {
        if (m_widget) {
            m_widget->setVisible(visible);
        }
    }

    float left() const override { return read(Left, m_widget ? m_widget->x() : 0); }
    void setLeft(float left) override { write(Left, left); }
    float top() const override { return read(Top, m_widget ? m_widget->y() : 0); }
    void setTop(float top) override { write(Top, top); }
    float width() const override { return read(Width, m_widget ? m_widget->width() : 0); }
    void setWidth(float width) override { write(Width, width); }
    float height() const override { return read(Height, m_widget ? m_widget->height() : 0); }
    void setHeight(float height) override { write(Height, height); }

    /// Places the widget at a rectangle of the layout.
    void setRect(Rect rect)
    {
        setLeft(rect.left);
        setTop(rect.top);
        setWidth(rect.width);
        setHeight(rect.height);
    }

protected:
    QPointer<Widget> m_widget;

private:
    enum Edge { Left, Top, Width, Height };

    float read(Edge edge, int pixels) const { return m_values[edge].read(pixels, m_scale); }

    void write(Edge edge, float twips)
    {
        const int pixels = m_values[edge].write(twips, m_scale);
        if (!m_widget) {
            return;
        }
        QRect geometry = m_widget->geometry();
        switch (edge) {
        case Left:
        case Width:
            placeHorizontally(geometry);
            break;
        case Top:
            geometry.moveTop(pixels);
            break;
        case Height:
            geometry.setHeight(pixels);
            break;
        }
        m_widget->setGeometry(geometry);
    }

    /// The left edge and the width as written (the widget's where never written),
    /// the right edge no further than the client area's where the client area has
    /// a width and the widget begins inside it: a layout may make a control wider
    /// than that, and its border would be cut off. The width as written still
    /// reads back.
    void placeHorizontally(QRect &geometry)
    {
        const auto pixels = [this](Edge edge, int onScreen) {
            const auto twips = m_values[edge].written();
            return twips ? m_values[edge].write(*twips, m_scale) : onScreen;
        };
        const int left = pixels(Left, geometry.x());
        int width = pixels(Width, geometry.width());
        const QWidget *client = m_widget->parentWidget();
        const int clientWidth = client ? client->width() : 0;
        if (clientWidth > 0 && left < clientWidth && left + width > clientWidth) {
            width = clientWidth - left;
            m_values[Width].placedAs(width);
        }
        geometry.moveLeft(left);
        geometry.setWidth(width);
    }

    TwipsScale m_scale;
    std::array<TwipsValue, 4> m_values{};
};

class EntryNote;

/// A line edit. Its notes are a tool-tip window of its own (EntryNote), not
/// QToolTip's, which hides itself at the button release that ends a double click
/// and stays through typing.
class QtTextBox : public QtControl<TextBox, QLineEdit>
{
public:
    QtTextBox(QLineEdit *edit, const TwipsScale &scale, QObject *context);

    std::u16string text() const override;
    void setText(std::u16string_view text) override;
    void setMaxLength(int length) override;
    void setChangeHandler(Handler handler) override { m_changeHandler = std::move(handler); }
    void setKeyHandler(KeyHandler handler) override { m_keyHandler = std::move(handler); }
    void setFocusLostHandler(Handler handler) override { m_focusLostHandler = std::move(handler); }
    bool hasSelectedText() const override;
    void showNote(std::u16string_view note) override;

private:
    QLineEdit *edit() const;
    Handler m_changeHandler;
    KeyHandler m_keyHandler;
    Handler m_focusLostHandler;
    QPointer<EntryNote> m_note;
};

/// The note under an entry box: a tool-tip window at the right end under the
/// box, shown for a few seconds and hidden at the next key in the box, the next
/// change of its text, or when the box loses the focus. A child of the window's
/// connection context, it goes with it.
class EntryNote : public QObject
{
public:
    /// How long a note stays when nothing hides it sooner.
    static constexpr int shownMilliseconds = 3000;

    EntryNote(QLineEdit *edit, QObject *context);

    /// Starts watching the box's keys and focus; called after every other filter
    /// of the box is installed, so that the note sees each key first.
    void watchKeys();
    void show(const QString &text);
    void hide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_edit;
    QPointer<QLabel> m_window;
    QTimer m_timer;
};

/// The popup list's view. At a fractional scale (1.5) its viewport, rounded out
/// to whole device pixels, would paint over the frame's right and bottom lines,
/// and the popup would stand borderless over the term list; there it keeps one
/// pixel clear for them.
class PopupListView : public QListView
{
public:
    explicit PopupListView(QWidget *parent);

    /// The pixels of the frame, above and below the rows together.
    int frameHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

/// A QListView over a QStringListModel that takes no focus, raised over its
/// siblings whenever it is shown.
class QtPopupList : public QtControl<PopupList, PopupListView>
{
public:
    /// rect: its place and its greatest size.
    QtPopupList(PopupListView *view, Rect rect, const TwipsScale &scale, QObject *context);

    void setVisible(bool visible) override;
    void setEntries(const std::vector<std::u16string> &entries) override;
    int highlightedIndex() const override;
    void setHighlightedIndex(int index) override;
    void setClickHandler(EntryHandler handler) override { m_clickHandler = std::move(handler); }

private:
    PopupListView *view() const;
    void fitHeightToEntries();

    QStringListModel m_model;
    int m_greatestHeight = 0;
    EntryHandler m_clickHandler;
};

class QtLabel : public QtControl<Label, QLabel>
{
public:
    QtLabel(QLabel *label, const TwipsScale &scale);
};

class QtPushButton : public QtControl<PushButton, QPushButton>
{
public:
    QtPushButton(QPushButton *button, const TwipsScale &scale, QObject *context);
    void setClickHandler(Handler handler) override { m_clickHandler = std::move(handler); }

private:
    Handler m_clickHandler;
};

class QtTimer : public Timer
{
public:
    QtTimer(QTimer *timer, QObject *context);
    void setTickHandler(Handler handler) override { m_tickHandler = std::move(handler); }

private:
    Handler m_tickHandler;
};

class QtMenuItem : public MenuItem
{
public:
    QtMenuItem(QAction *action, QObject *context);
    void setClickHandler(Handler handler) override { m_clickHandler = std::move(handler); }

private:
    Handler m_clickHandler;
};

class QtMenu : public Menu
{
public:
    QtMenu(QMenu *menu, QObject *context);
    MenuItem &addItem(std::string_view name, std::u16string_view caption) override;
    void addSeparator(std::string_view name) override;

private:
    QPointer<QMenu> m_menu;
    QPointer<QObject> m_context;
    std::vector<std::unique_ptr<QtMenuItem>> m_items;
};

/// The status that the event loops end with when a handler failed.
inline constexpr int handlerFailedStatus = 1;

/// Runs a handler through a copy of it, so that a handler that unloads the window
/// of its own control does not destroy the function it is running. An exception
/// that leaves the handler is kept for takeHandlerFailure() and ends every
/// running event loop with handlerFailedStatus; from then until it is taken no
/// handler runs.
void runHandler(const Handler &handler);

/// The exception that left a handler, if one did since the last call; it is
/// not kept any more then.
std::exception_ptr takeHandlerFailure();

} // namespace quendral::platform::qt
