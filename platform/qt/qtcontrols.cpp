#include "platform/qt/qtcontrols.h"

#include "core/displayedterm.h"
#include "platform/qt/qtstrings_p.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

namespace quendral::platform::qt {

namespace {

/// The exception that left a handler, until QtPlatform::run() takes it. One for
/// the process, as Qt's event loops are.
std::exception_ptr &pendingFailure()
{
    static std::exception_ptr failure;
    return failure;
}

} // namespace

void runHandler(const Handler &handler)
{
    if (!handler || pendingFailure()) {
        return;
    }
    const Handler running = handler;
    // An exception must not pass through Qt's event handling, which is not made
    // for it; it ends every event loop instead, to be thrown again after them.
    try {
        running();
    } catch (...) {
        pendingFailure() = std::current_exception();
        QCoreApplication::exit(handlerFailedStatus);
    }
}

std::exception_ptr takeHandlerFailure()
{
    return std::exchange(pendingFailure(), nullptr);
}

namespace {

/// Whether a key press is one of the keys of a standard shortcut, as
/// QKeyEvent::matches() says: the keypad and group switch modifiers make no
/// difference. The bindings are the platform's, asked once by the caller:
/// QKeyEvent::matches() asks the platform's theme for them at each keystroke,
/// which builds them afresh every time.
bool matchesBindings(const QKeyEvent &event, const QList<QKeySequence> &bindings)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return bindings.contains(QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key()))));
}

/// The entry key that a key press stands for, or nothing; copyBindings are the
/// platform's key bindings of QKeySequence::Copy.
std::optional<EntryKey> entryKeyOf(const QKeyEvent &event, const QList<QKeySequence> &copyBindings)
{
    if (matchesBindings(event, copyBindings)) {
        return EntryKey::Copy;
    }
    // With Shift or Ctrl these keys select or move within the text: the box's own.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return std::nullopt;
    }
    switch (event.key()) {
    case Qt::Key_Up:
        return EntryKey::Up;
    case Qt::Key_Down:
        return EntryKey::Down;
    case Qt::Key_PageUp:
        return EntryKey::PageUp;
    case Qt::Key_PageDown:
        return EntryKey::PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EntryKey::Enter;
    case Qt::Key_Escape:
        return EntryKey::Escape;
    default:
        return std::nullopt;
    }
}

/// Hands the entry keys pressed in a line edit to a key handler before the line
/// edit sees them. A child of the window's connection context, it goes with it,
/// and the line edit forgets it then.
class EntryKeyFilter : public QObject
{
public:
    EntryKeyFilter(const KeyHandler &handler, QObject *context)
        : QObject(context)
        , m_handler(handler)
        , m_copyBindings(QKeySequence::keyBindings(QKeySequence::Copy))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_handler) {
            return QObject::eventFilter(watched, event);
        }
        const std::optional<EntryKey> key = entryKeyOf(*static_cast<QKeyEvent *>(event), m_copyBindings);
        if (!key) {
            return false;
        }
        const KeyHandler running = m_handler;
        bool taken = true;
        runHandler([&] { taken = running(*key); });
        return taken;
    }

private:
    const KeyHandler &m_handler;
    /// The platform's bindings of the copy shortcut, which stay as they are
    /// while the program runs.
    const QList<QKeySequence> m_copyBindings;
};

/// Tells a text box's handler when the box loses the focus. A child of the
/// window's connection context, it goes with it.
class FocusLostFilter : public QObject
{
public:
    FocusLostFilter(const Handler &handler, QObject *context)
        : QObject(context)
        , m_handler(handler)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            runHandler(m_handler);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const Handler &m_handler;
};

/// Answers a line edit's shortcut override events as the line edit answered the
/// first of each key: whether the box keeps a key from the window's shortcuts.
///
/// Qt asks the box before every key press whether it wants the key itself, and
/// the box works the answer out afresh each time by comparing the key with the
/// platform's bindings of some twenty standard shortcuts, which the platform's
/// theme builds anew for every comparison: a quarter of the work of a typed
/// character. The answer depends on nothing but the key, its modifiers and
/// whether the box is read-only or disabled, which the filter leaves to the box:
/// each key is put to the box once, and the answer is kept. A child of the
/// window's connection context, it goes with it.
class ShortcutOverrideMemo : public QObject
{
public:
    ShortcutOverrideMemo(QLineEdit *edit, QObject *context)
        : QObject(context)
        , m_edit(edit)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || watched != m_edit || !m_edit->isEnabled()
            || m_edit->isReadOnly()) {
            return QObject::eventFilter(watched, event);
        }
        auto *key = static_cast<QKeyEvent *>(event);
        const int combination = key->keyCombination().toCombined();
        auto found = m_answers.find(combination);
        if (found == m_answers.end()) {
            // The box never takes back a key it was given: an answer of no
            // leaves the event as it came, and so does the replay.
            QKeyEvent probe(QEvent::ShortcutOverride, key->key(), key->modifiers());
            probe.ignore();
            const bool handled = static_cast<QObject *>(m_edit)->event(&probe);
            found = m_answers.emplace(combination, Answer{handled, probe.isAccepted()}).first;
        }
        const Answer &answer = found->second;
        if (answer.takesKey) {
            key->accept();
        }
        return answer.handled;
    }

private:
    struct Answer
    {
        /// What the box's event() gave back.
        bool handled;
        /// Whether the box accepted the event: it keeps the key.
        bool takesKey;
    };

    QLineEdit *m_edit;
    /// The answers by key and modifiers, as QKeyCombination::toCombined() has them.
    std::unordered_map<int, Answer> m_answers;
};

} // namespace

EntryNote::EntryNote(QLineEdit *edit, QObject *context)
    : QObject(context)
    , m_edit(edit)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(shownMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, this, &EntryNote::hide);
    QObject::connect(edit, &QLineEdit::textChanged, this, &EntryNote::hide);
}

void EntryNote::watchKeys()
{
    // The filter installed last sees each key first: a copy shortcut hides the
    // old note before its handler shows the new one.
    if (m_edit) {
        m_edit->installEventFilter(this);
    }
}

void EntryNote::show(const QString &text)
{
    if (!m_edit) {
        return;
    }
    // Drawn like a row of a term list: a note of a term of megabytes would be
    // laid out whole.
    constexpr qsizetype noteLead = 16;
    constexpr qsizetype longestShown = static_cast<qsizetype>(core::longestDisplayedTerm) + noteLead;
    const QString shown = text.size() > longestShown ? text.left(longestShown) + QChar(0x2026) : text;
    if (!m_window) {
        // The box's child: a tool-tip window that takes no focus, gone with the box.
        m_window = new QLabel(m_edit, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        m_window->setObjectName(QStringLiteral("note"));
        m_window->setTextFormat(Qt::PlainText);
        m_window->setForegroundRole(QPalette::ToolTipText);
        m_window->setBackgroundRole(QPalette::ToolTipBase);
        m_window->setAutoFillBackground(true);
        m_window->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_window->setMargin(2);
    }
    m_window->setText(shown);
    // Sized once shown, when it has the font of a tool-tip window; placed before
    // anything is painted: at the right end under the box, since the
    // suggestions open under its left part.
    m_window->show();
    m_window->adjustSize();
    const QPoint rightEnd = m_edit->mapToGlobal(QPoint(m_edit->width(), m_edit->height()));
    m_window->move(rightEnd.x() - m_window->frameGeometry().width(), rightEnd.y());
    m_timer.start();
}

void EntryNote::hide()
{
    m_timer.stop();
    if (m_window) {
        m_window->hide();
    }
}

bool EntryNote::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) {
        hide();
    }
    return QObject::eventFilter(watched, event);
}

QtTextBox::QtTextBox(QLineEdit *edit, const TwipsScale &scale, QObject *context)
    : QtControl(edit, scale)
    , m_note(new EntryNote(edit, context))
{
    QObject::connect(edit, &QLineEdit::textChanged, context, [this] { runHandler(m_changeHandler); });
    // First, so that it sees each event last, after the filters that watch keys.
    edit->installEventFilter(new ShortcutOverrideMemo(edit, context));
    edit->installEventFilter(new EntryKeyFilter(m_keyHandler, context));
    edit->installEventFilter(new FocusLostFilter(m_focusLostHandler, context));
    // After the box's key filter, so that the note sees each key first.
    m_note->watchKeys();
}

QLineEdit *QtTextBox::edit() const
{
    return m_widget.data();
}

std::u16string QtTextBox::text() const
{
    return edit() ? edit()->text().toStdU16String() : std::u16string();
}

void QtTextBox::setText(std::u16string_view text)
{
    if (edit()) {
        edit()->setText(toQString(text));
    }
}

void QtTextBox::setMaxLength(int length)
{
    if (edit()) {
        edit()->setMaxLength(length);
    }
}

bool QtTextBox::hasSelectedText() const
{
    return edit() && edit()->hasSelectedText();
}

void QtTextBox::showNote(std::u16string_view note)
{
    if (m_note) {
        m_note->show(toQString(note));
    }
}

QtPopupList::QtPopupList(PopupListView *view, Rect rect, const TwipsScale &scale, QObject *context)
    : QtControl(view, scale)
    , m_greatestHeight(scale.toPixels(rect.height))
{
    view->setModel(&m_model);
    view->setUniformItemSizes(true);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVisible(false);
    setRect(rect);
    QObject::connect(view, &QListView::clicked, context, [this](const QModelIndex &index) {
        const EntryHandler running = m_clickHandler;
        if (running) {
            runHandler([&running, &index] { running(index.row()); });
        }
    });
}

PopupListView::PopupListView(QWidget *parent)
    : QListView(parent)
{
}

int PopupListView::frameHeight() const
{
    const QMargins margins = viewportMargins();
    return 2 * frameWidth() + margins.top() + margins.bottom();
}

void PopupListView::resizeEvent(QResizeEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    const int frameClearance = ratio == std::floor(ratio) ? 0 : 1;
    setViewportMargins(0, 0, frameClearance, frameClearance);
    QListView::resizeEvent(event);
}

PopupListView *QtPopupList::view() const
{
    return m_widget.data();
}

void QtPopupList::setVisible(bool visible)
{
    QtControl::setVisible(visible);
    if (visible && view()) {
        view()->raise();
    }
}

void QtPopupList::setEntries(const std::vector<std::u16string> &entries)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::u16string &entry : entries) {
        texts << toQString(entry);
    }
    m_model.setStringList(texts);
    fitHeightToEntries();
}

void QtPopupList::fitHeightToEntries()
{
    PopupListView *list = view();
    if (!list) {
        return;
    }
    const int rows = m_model.rowCount();
    const int rowHeight = rows > 0 ? std::max(list->sizeHintForRow(0), 1) : 1;
    const int frame = list->frameHeight();
    // Whole rows only, with the frame below the last of them: at a scale where
    // every row is shown no longer fits the rectangle, the rest scroll.
    const int fitting = std::max((m_greatestHeight - frame) / rowHeight, 1);
    list->resize(list->width(), std::min(rows, fitting) * rowHeight + frame);
}

int QtPopupList::highlightedIndex() const
{
    const QListView *list = view();
    if (!list) {
        return -1;
    }
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void QtPopupList::setHighlightedIndex(int index)
{
    QListView *list = view();
    if (!list) {
        return;
    }
    const QModelIndex entry = m_model.index(index, 0);
    if (!entry.isValid()) {
        list->selectionModel()->clear();
        return;
    }
    // Selected, not made current: the view never has the focus, and Qt's
    // accessibility would report a current row as focused (see TermListView).
    list->selectionModel()->select(entry, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(entry);
}

QtLabel::QtLabel(QLabel *label, const TwipsScale &scale)
    : QtControl(label, scale)
{
}

QtPushButton::QtPushButton(QPushButton *button, const TwipsScale &scale, QObject *context)
    : QtControl(button, scale)
{
    QObject::connect(button, &QPushButton::clicked, context, [this] { runHandler(m_clickHandler); });
}

QtTimer::QtTimer(QTimer *timer, QObject *context)
{
    QObject::connect(timer, &QTimer::timeout, context, [this] { runHandler(m_tickHandler); });
}

QtMenuItem::QtMenuItem(QAction *action, QObject *context)
{
    QObject::connect(action, &QAction::triggered, context, [this] { runHandler(m_clickHandler); });
}

QtMenu::QtMenu(QMenu *menu, QObject *context)
    : m_menu(menu)
    , m_context(context)
{
}

MenuItem &QtMenu::addItem(std::string_view name, std::u16string_view caption)
{
    auto *action = m_menu->addAction(toQString(caption));
    action->setObjectName(toQString(name));
    m_items.push_back(std::make_unique<QtMenuItem>(action, m_context.data()));
    return *m_items.back();
}

void QtMenu::addSeparator(std::string_view name)
{
    m_menu->addSeparator()->setObjectName(toQString(name));
}

} // namespace quendral::platform::qt
