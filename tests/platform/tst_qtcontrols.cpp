#include "core/termcodec.h"
#include "core/termlist.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtlistbox.h"
#include "platform/qt/qtplatform.h"
#include "platform/qt/qtwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStaticText>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

using namespace quendral;
using platform::EntryKey;
using namespace Qt::StringLiterals;

namespace {

QString nameOf(std::optional<EntryKey> key)
{
    if (!key) {
        return QStringLiteral("none");
    }
    switch (*key) {
    case EntryKey::Up:
        return QStringLiteral("Up");
    case EntryKey::Down:
        return QStringLiteral("Down");
    case EntryKey::PageUp:
        return QStringLiteral("PageUp");
    case EntryKey::PageDown:
        return QStringLiteral("PageDown");
    case EntryKey::Enter:
        return QStringLiteral("Enter");
    case EntryKey::Escape:
        return QStringLiteral("Escape");
    case EntryKey::Copy:
        return QStringLiteral("Copy");
    }
    return QStringLiteral("?");
}

/// The window that each fixture shows its control in.
platform::WindowSettings windowSettings()
{
    platform::WindowSettings settings;
    settings.name = "window";
    settings.clientWidth = 3000;
    settings.clientHeight = 1500;
    return settings;
}

/// A shown window with one text box, whose key handler writes down each key and
/// takes it when told to.
class EntryBoxFixture
{
public:
    EntryBoxFixture()
        : m_platform(QCoreApplication::applicationDirPath().toStdU16String())
        , m_window(m_platform.createWindow(windowSettings()))
        , m_box(&m_window->controls().addTextBox("box", {0, 0, 3000, 285}, {}))
    {
        m_box->setKeyHandler([this](EntryKey key) {
            m_keys << nameOf(key);
            return m_takes;
        });
        m_window->setVisible(true);
        m_window->setFocus();
    }

    QLineEdit *edit() const
    {
        const auto &window = dynamic_cast<const platform::qt::QtWindow &>(*m_window);
        return window.widget()->findChild<QLineEdit *>(QStringLiteral("box"));
    }

    platform::TextBox &box() { return *m_box; }
    platform::Window &window() { return *m_window; }
    void setTakes(bool takes) { m_takes = takes; }
    /// The keys that the handler saw, joined by ", ".
    QString keys() const { return m_keys.join(QStringLiteral(", ")); }

private:
    platform::qt::QtPlatform m_platform;
    std::unique_ptr<platform::Window> m_window;
    platform::TextBox *m_box = nullptr;
    bool m_takes = true;
    QStringList m_keys;
};

/// A shown window with one list box of numbered terms, "term 0000" onwards.
class ListBoxFixture
{
public:
    static constexpr int termCount = 400;

    ListBoxFixture()
        : ListBoxFixture(numberedTerms())
    {
    }

    /// The list of terms given in UTF-8, in their sorted order.
    explicit ListBoxFixture(const QStringList &terms)
        : m_platform(QCoreApplication::applicationDirPath().toStdU16String())
        , m_window(m_platform.createWindow(windowSettings()))
        , m_box(&m_window->controls().addListBox("list", {0, 0, 3000, 1500}, {}))
    {
        std::string file;
        for (const QString &term : terms) {
            file += core::encodeTerm(term.toStdString()) + "\r\n";
        }
        m_terms = core::TermList::fromWordList(std::move(file));
        m_box->setTermList(&m_terms);
        m_window->setVisible(true);
        QCoreApplication::processEvents();
    }

    platform::ListBox &box() { return *m_box; }
    void showTermsAgain() { m_box->setTermList(&m_terms); }

    /// Shows the hidden list and waits until it has painted its rows; false if it
    /// never does.
    bool shownAndPainted()
    {
        struct PaintSpy : QObject
        {
            bool painted = false;
            bool eventFilter(QObject * /*watched*/, QEvent *event) override
            {
                painted = painted || event->type() == QEvent::Paint;
                return false;
            }
        } spy;
        view()->viewport()->installEventFilter(&spy);
        m_box->setVisible(true);
        const bool painted = QTest::qWaitFor([&spy] { return spy.painted; });
        view()->viewport()->removeEventFilter(&spy);
        return painted;
    }

    platform::qt::TermListView *view() const
    {
        const auto &window = dynamic_cast<const platform::qt::QtWindow &>(*m_window);
        return window.widget()->findChild<platform::qt::TermListView *>(QStringLiteral("list"));
    }

    /// What the window shows of the list's rows: its painted pixels, not a fresh
    /// rendering of it.
    QImage shownRows() const
    {
        QWidget *viewport = view()->viewport();
        const QPoint origin = viewport->mapTo(viewport->window(), QPoint(0, 0));
        return viewport->screen()
            ->grabWindow(viewport->window()->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage();
    }

private:
    static QStringList numberedTerms()
    {
        QStringList terms;
        for (int term = 0; term < termCount; ++term) {
            terms << QStringLiteral("term %1").arg(term, 4, 10, QChar(u'0'));
        }
        return terms;
    }

    platform::qt::QtPlatform m_platform;
    std::unique_ptr<platform::Window> m_window;
    platform::ListBox *m_box = nullptr;
    core::TermList m_terms;
};

} // namespace

class TestQtControls : public QObject
{
    Q_OBJECT

    static constexpr int bottomRow = -1;

private Q_SLOTS:
    void aWindowShowsTheProgramIconAsItsFilesGiveIt_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::newRow("the smallest picture") << 16 << QIcon::Normal;
        QTest::newRow("the largest picture") << 256 << QIcon::Normal;
        QTest::newRow("between two pictures, scaled") << 24 << QIcon::Normal;
        QTest::newRow("larger than every picture") << 300 << QIcon::Normal;
        QTest::newRow("greyed for a disabled window") << 48 << QIcon::Disabled;
    }

    void aWindowShowsTheProgramIconAsItsFilesGiveIt()
    {
        QFETCH(int, side);
        QFETCH(QIcon::Mode, mode);
        // GIVEN the icon that Qt makes of the program's icon files
        QIcon fromFiles;
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            fromFiles.addFile(QStringLiteral(":/quendral/icon-%1.png").arg(size), QSize(size, size));
        }
        QCOMPARE(fromFiles.availableSizes().size(), 6);
        // WHEN a window with the program icon is made
        platform::qt::QtPlatform qtPlatform(QCoreApplication::applicationDirPath().toStdU16String());
        platform::WindowSettings settings = windowSettings();
        settings.programIcon = true;
        const std::unique_ptr<platform::Window> window = qtPlatform.createWindow(settings);
        const QIcon icon = dynamic_cast<const platform::qt::QtWindow &>(*window).widget()->windowIcon();

        // THEN it has the same sizes, and each size is drawn with the same pixels
        QCOMPARE(icon.availableSizes(), fromFiles.availableSizes());
        const QImage shown = icon.pixmap(QSize(side, side), 1.0, mode).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, fromFiles.pixmap(QSize(side, side), 1.0, mode).toImage());
    }

    void aControlEndsAtTheClientAreasRightEdge_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("width");
        // The main window's client area is 7080 twips wide; its entry box and its
        // display slot are 7095 twips wide.
        QTest::newRow("an entry box a pixel wider") << u"entry box"_s << 0.0F << 7095.0F;
        QTest::newRow("a list box a pixel wider") << u"list box"_s << 0.0F << 7095.0F;
        QTest::newRow("a list box moved to the right") << u"list box"_s << 5760.0F << 1815.0F;
        QTest::newRow("an entry box that fits") << u"entry box"_s << 0.0F << 3000.0F;
    }

    void aControlEndsAtTheClientAreasRightEdge()
    {
        QFETCH(QString, kind);
        QFETCH(float, left);
        QFETCH(float, width);
        platform::qt::QtPlatform qtPlatform(QCoreApplication::applicationDirPath().toStdU16String());
        platform::WindowSettings settings = windowSettings();
        settings.clientWidth = 7080;
        settings.clientHeight = 3720;
        const std::unique_ptr<platform::Window> window = qtPlatform.createWindow(settings);
        // GIVEN a control of the layout's width, WHEN it is placed at its left edge
        const platform::Rect rect{left, 0, width, 285};
        platform::Control *control = nullptr;
        if (kind == u"entry box"_s) {
            control = &window->controls().addTextBox("control", rect, {});
        } else {
            control = &window->controls().addListBox("control", {0, 0, 3000, 1500}, {});
            control->setLeft(rect.left);
            control->setWidth(rect.width);
        }
        window->setVisible(true);
        QCoreApplication::processEvents();

        // THEN its right edge, border and all, lies inside the client area, and its
        // width reads back as written.
        const auto &qtWindow = dynamic_cast<const platform::qt::QtWindow &>(*window);
        const auto *widget = qtWindow.widget()->findChild<QWidget *>(QStringLiteral("control"));
        QVERIFY(widget != nullptr);
        const int clientWidth = widget->parentWidget()->width();
        const auto scale = platform::TwipsScale::fromDotsPerInch(
            static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch())));
        QCOMPARE(widget->x(), scale.toPixels(left));
        QCOMPARE(widget->width(), std::min(scale.toPixels(width), clientWidth - widget->x()));
        QCOMPARE(control->width(), width);
    }

    void theEntryKeysReachTheKeyHandler_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("seen");
        QTest::newRow("up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << u"Up"_s;
        QTest::newRow("down on the keypad")
            << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::KeypadModifier) << u"Down"_s;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers() << u"PageUp"_s;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << u"PageDown"_s;
        QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << u"Enter"_s;
        QTest::newRow("enter on the keypad")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << u"Enter"_s;
        QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << u"Escape"_s;
        QTest::newRow("ctrl+c") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << u"Copy"_s;
        QTest::newRow("ctrl+insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ControlModifier) << u"Copy"_s;
        QTest::newRow("ctrl+insert on the keypad")
            << int(Qt::Key_Insert) << (Qt::ControlModifier | Qt::KeypadModifier) << u"Copy"_s;
        QTest::newRow("ctrl+shift+c") << int(Qt::Key_C) << (Qt::ControlModifier | Qt::ShiftModifier) << QString();
        QTest::newRow("shift+up selects in the box")
            << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString();
        QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << QString();
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << QString();
    }

    void theEntryKeysReachTheKeyHandler()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, seen);
        EntryBoxFixture fixture;

        QTest::keyClick(fixture.edit(), static_cast<Qt::Key>(key), modifiers);

        QCOMPARE(fixture.keys(), seen);
    }

    void aTakenKeyIsNotTheBoxs()
    {
        // GIVEN a box with its text selected, whose key handler takes every key
        EntryBoxFixture fixture;
        fixture.box().setText(u"bursa");
        fixture.edit()->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));

        // WHEN Ctrl+C and End are pressed
        QTest::keyClick(fixture.edit(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(fixture.edit(), Qt::Key_End);

        // THEN the copy was the handler's alone, and End moved the cursor as ever
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(fixture.edit()->selectedText(), QString());
        QCOMPARE(fixture.keys(), QStringLiteral("Copy"));
    }

    void theBoxKeepsTheKeysThatAStockLineEditKeeps_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers();
        QTest::newRow("a capital") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("a digit on the keypad") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("select all") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("copy") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("paste") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("undo") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("a word to the left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers();
        QTest::newRow("home") << int(Qt::Key_Home) << Qt::KeyboardModifiers();
        QTest::newRow("ctrl+s, nothing of the box") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("alt+f, nothing of the box") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
        QTest::newRow("up") << int(Qt::Key_Up) << Qt::KeyboardModifiers();
        QTest::newRow("f5") << int(Qt::Key_F5) << Qt::KeyboardModifiers();
    }

    void theBoxKeepsTheKeysThatAStockLineEditKeeps()
    {
        // GIVEN the box, and a stock line edit in a window of its own
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        EntryBoxFixture fixture;
        QWidget stockWindow;
        auto *stock = new QLineEdit(&stockWindow);
        // What Qt asks each before a key press: does the box keep the key from the
        // window's shortcuts? An event accepted says yes.
        const auto answer = [key, modifiers](QLineEdit *edit) {
            QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
            const bool handled = QCoreApplication::sendEvent(edit, &event);
            return std::pair(handled, event.isAccepted());
        };

        // WHEN each is asked, again (the box knows the key by then), and once
        // more when read-only, and then when disabled
        const auto expected = answer(stock);
        const auto first = answer(fixture.edit());
        const auto again = answer(fixture.edit());
        stock->setReadOnly(true);
        fixture.edit()->setReadOnly(true);
        const auto expectedReadOnly = answer(stock);
        const auto readOnly = answer(fixture.edit());
        stock->setReadOnly(false);
        fixture.edit()->setReadOnly(false);
        stock->setEnabled(false);
        fixture.edit()->setEnabled(false);
        const auto expectedDisabled = answer(stock);
        const auto disabled = answer(fixture.edit());

        // THEN the box answers as the stock line edit every time
        QCOMPARE(first, expected);
        QCOMPARE(again, expected);
        QCOMPARE(readOnly, expectedReadOnly);
        QCOMPARE(disabled, expectedDisabled);
    }

    void aShortcutOfTheWindowSeesOnlyTheKeysTheBoxLeaves()
    {
        // GIVEN the box with the focus in an active window that has a shortcut for
        // the letter s and one for Ctrl+S
        EntryBoxFixture fixture;
        fixture.setTakes(false);
        QWidget *window = fixture.edit()->window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        fixture.edit()->setFocus();
        int letterShortcuts = 0;
        int saveShortcuts = 0;
        QShortcut letter(QKeySequence(Qt::Key_S), window, [&letterShortcuts] { ++letterShortcuts; });
        QShortcut save(QKeySequence(Qt::ControlModifier | Qt::Key_S), window, [&saveShortcuts] { ++saveShortcuts; });

        // WHEN s and Ctrl+S are pressed twice each
        for (int time = 0; time < 2; ++time) {
            QTest::keyClick(fixture.edit(), Qt::Key_S);
            QTest::keyClick(fixture.edit(), Qt::Key_S, Qt::ControlModifier);
        }

        // THEN the letters went into the box, and Ctrl+S to its shortcut each time
        QCOMPARE(fixture.edit()->text(), QStringLiteral("ss"));
        QCOMPARE(letterShortcuts, 0);
        QCOMPARE(saveShortcuts, 2);
    }

    void aKeyLeftByTheHandlerIsTheBoxs()
    {
        EntryBoxFixture fixture;
        fixture.setTakes(false);
        fixture.box().setText(u"bursa");
        fixture.edit()->selectAll();

        QTest::keyClick(fixture.edit(), Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bursa"));
        QCOMPARE(fixture.keys(), QStringLiteral("Copy"));
    }

    void noKeyReachesTheHandlerOnceTheWindowIsUnloaded()
    {
        EntryBoxFixture fixture;
        QLineEdit *edit = fixture.edit();

        fixture.window().unload();
        QTest::keyClick(edit, Qt::Key_Down);

        QCOMPARE(fixture.keys(), QString());
    }

    void aListShowsTheSameRowsHoweverFarItScrolled_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // What the user then does on the scroll bar itself; SliderNoAction for nothing.
        QTest::addColumn<int>("barAction");

        const int none = QAbstractSlider::SliderNoAction;
        QTest::newRow("a few rows down, part of the rows stay") << 40 << 47 << none;
        QTest::newRow("a few rows up, part of the rows stay") << 47 << 40 << none;
        QTest::newRow("far down, no row stays") << 40 << 300 << none;
        QTest::newRow("far up, no row stays") << 300 << 40 << none;
        QTest::newRow("down, then a row down on the scroll bar")
            << 40 << 47 << int(QAbstractSlider::SliderSingleStepAdd);
        QTest::newRow("far down, then a page up on the scroll bar")
            << 40 << 300 << int(QAbstractSlider::SliderPageStepSub);
        QTest::newRow("up, then to the top on the scroll bar") << 300 << 40 << int(QAbstractSlider::SliderToMinimum);
    }

    void aListShowsTheSameRowsHoweverFarItScrolled()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, barAction);
        ListBoxFixture fixture;
        fixture.box().setSelectedIndex(from);
        QCoreApplication::processEvents();

        // WHEN the highlight moves, and the list scrolls to it
        const int topBefore = fixture.view()->verticalScrollBar()->value();
        fixture.box().setSelectedIndex(to);
        QCoreApplication::processEvents();
        QVERIFY(fixture.view()->verticalScrollBar()->value() != topBefore);
        if (barAction != QAbstractSlider::SliderNoAction) {
            fixture.view()->verticalScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(barAction));
            QCoreApplication::processEvents();
        }
        const QImage scrolled = fixture.shownRows();

        // THEN the window shows what a full repaint of the list at that place shows
        fixture.view()->viewport()->repaint();
        QCOMPARE(scrolled, fixture.shownRows());
    }

    void aListTakesItsTopIndexShownOrHidden_data()
    {
        QTest::addColumn<bool>("hidden");
        // The list's new height in twips while hidden; 0 for none.
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("topIndex");
        // Whether the list then stands at its end, its last entry on the bottom row,
        // rather than with topIndex at its top.
        QTest::addColumn<bool>("atTheEnd");

        const int nearTheEnd = ListBoxFixture::termCount - 2;
        QTest::newRow("shown") << false << 0.0F << 100 << false;
        QTest::newRow("shown, near the end") << false << 0.0F << nearTheEnd << true;
        QTest::newRow("hidden") << true << 0.0F << 100 << false;
        QTest::newRow("hidden, near the end") << true << 0.0F << nearTheEnd << true;
        // A hidden view's viewport and scroll bar take its new size only when it is
        // shown: a lower list reaches further down.
        QTest::newRow("made lower while hidden") << true << 600.0F << 100 << false;
        QTest::newRow("made lower while hidden, near the end") << true << 600.0F << nearTheEnd << true;
    }

    void aListTakesItsTopIndexShownOrHidden()
    {
        QFETCH(bool, hidden);
        QFETCH(float, height);
        QFETCH(int, topIndex);
        QFETCH(bool, atTheEnd);
        // GIVEN a shown list at its top, then hidden and resized if the row says so
        ListBoxFixture fixture;
        platform::qt::TermListView *view = fixture.view();
        if (hidden) {
            fixture.box().setVisible(false);
        }
        if (height > 0) {
            fixture.box().setHeight(height);
        }
        const int rowsInView = fixture.box().rowsInView();
        const int expectedTop = atTheEnd ? ListBoxFixture::termCount - rowsInView : topIndex;

        // WHEN its top index is set
        fixture.box().setTopIndex(topIndex);

        // THEN it reads back at once, and the shown list stands there, as many rows
        // in view as it said
        QCOMPARE(fixture.box().topIndex(), expectedTop);
        fixture.box().setVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(fixture.box().rowsInView(), rowsInView);
        QCOMPARE(view->viewport()->height() / view->visualRect(view->model()->index(0, 0)).height(), rowsInView);
        QCOMPARE(view->indexAt(QPoint(1, 1)).row(), expectedTop);
        QCOMPARE(fixture.box().topIndex(), expectedTop);
    }

    void aHighlightComesJustIntoView_data()
    {
        QTest::addColumn<bool>("hidden");
        // The highlighted entry, counted from the entry at the list's top;
        // bottomRow for the entry on its bottom row.
        QTest::addColumn<int>("fromTop");
        // Where the highlighted entry then stands.
        QTest::addColumn<QString>("placed");

        QTest::newRow("on the top row") << false << 0 << u"where it was"_s;
        QTest::newRow("on the bottom row") << false << bottomRow << u"where it was"_s;
        QTest::newRow("below the bottom row") << false << 50 << u"on the bottom row"_s;
        QTest::newRow("above the top row") << false << -50 << u"on the top row"_s;
        QTest::newRow("below the bottom row while hidden") << true << 50 << u"on the bottom row"_s;
        QTest::newRow("in view while hidden") << true << 1 << u"where it was"_s;
    }

    void aHighlightComesJustIntoView()
    {
        QFETCH(bool, hidden);
        QFETCH(int, fromTop);
        QFETCH(QString, placed);
        // GIVEN a list with its entry 100 at the top
        constexpr int topIndex = 100;
        ListBoxFixture fixture;
        fixture.box().setTopIndex(topIndex);
        const int rows = fixture.box().rowsInView();
        QVERIFY(rows > 1);
        if (hidden) {
            fixture.box().setVisible(false);
        }

        // WHEN an entry is highlighted, and the list is shown
        const int index = topIndex + (fromTop == bottomRow ? rows - 1 : fromTop);
        fixture.box().setSelectedIndex(index);
        fixture.box().setVisible(true);
        QCoreApplication::processEvents();

        // THEN the list has scrolled only as far as the entry needed
        const int top = fixture.view()->indexAt(QPoint(1, 1)).row();
        const QString seen = top == topIndex ? u"where it was"_s
            : top == index                   ? u"on the top row"_s
            : top + rows - 1 == index        ? u"on the bottom row"_s
                                             : u"with %1 at the top"_s.arg(top);
        QCOMPARE(seen, placed);
    }

    // The rows that a list showed first after it was shown are kept apart from
    // the others: a list shown again, after its terms were replaced, shows the
    // new terms, wherever it opens.
    void aListShownAgainShowsItsNewTerms()
    {
        // GIVEN a list shown, hidden and shown again, first at its top, then
        // elsewhere
        ListBoxFixture fixture;
        for (const int row : {3, 40}) {
            fixture.box().setVisible(false);
            QCoreApplication::processEvents();
            fixture.box().setSelectedIndex(row);
            fixture.box().setVisible(true);
            QCoreApplication::processEvents();
        }
        // WHEN its terms are replaced while it is hidden, and it is shown again at
        // its top
        QStringList otherTerms;
        std::string file;
        for (int term = 0; term < ListBoxFixture::termCount; ++term) {
            otherTerms << QStringLiteral("other %1").arg(term, 4, 10, QChar(u'0'));
            file += core::encodeTerm(otherTerms.back().toStdString()) + "\r\n";
        }
        const core::TermList others = core::TermList::fromWordList(std::move(file));
        fixture.box().setVisible(false);
        QCoreApplication::processEvents();
        fixture.box().setTermList(&others);
        fixture.box().setSelectedIndex(3);
        fixture.box().setVisible(true);
        QCoreApplication::processEvents();
        const QImage shown = fixture.shownRows();
        const int top = fixture.box().topIndex();
        fixture.box().setVisible(false);

        // THEN it shows what a list made with the new terms shows there
        ListBoxFixture fresh(otherTerms);
        fresh.box().setTopIndex(top);
        fresh.box().setSelectedIndex(3);
        QCoreApplication::processEvents();
        QCOMPARE(shown, fresh.shownRows());
    }

    // A list's first paint after it is shown copies the screen kept from an
    // earlier first paint in the same look: shown again in a look that differs
    // in one thing, it shows what a list shown once in that look shows.
    void aListShownAgainShowsWhatAListShownOnceShows_data()
    {
        QTest::addColumn<int>("firstSelected");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("change");
        QTest::newRow("the same highlight") << 3 << 3 << QString();
        QTest::newRow("another highlight on the same screen") << 3 << 5 << QString();
        QTest::newRow("no highlight") << 3 << -1 << QString();
        QTest::newRow("another screen") << 3 << 60 << QString();
        QTest::newRow("another highlight colour") << 3 << 3 << QStringLiteral("palette");
        QTest::newRow("disabled") << 3 << 3 << QStringLiteral("disabled");
        QTest::newRow("narrower") << 3 << 3 << QStringLiteral("narrower");
        QTest::newRow("with the focus, another highlight") << 3 << 5 << QStringLiteral("focus");
    }

    void aListShownAgainShowsWhatAListShownOnceShows()
    {
        QFETCH(int, firstSelected);
        QFETCH(int, selected);
        QFETCH(QString, change);
        const auto changed = [&change](const ListBoxFixture &fixture) {
            QWidget *view = fixture.view();
            if (change == QLatin1String("palette")) {
                QPalette palette = view->palette();
                palette.setColor(QPalette::Highlight, QColor(0x8a, 0x20, 0x31));
                view->setPalette(palette);
            } else if (change == QLatin1String("disabled")) {
                view->setEnabled(false);
            } else if (change == QLatin1String("narrower")) {
                view->resize(view->width() - 17, view->height());
            } else if (change == QLatin1String("focus")) {
                view->setFocus();
            }
        };
        // The entry box has the focus while a term is typed, not the list.
        const auto unfocused = [](const ListBoxFixture &fixture) {
            fixture.view()->clearFocus();
            QCoreApplication::processEvents();
            return !fixture.view()->hasFocus();
        };
        QImage shown;
        int top = 0;
        {
            // GIVEN a list shown with a highlight, then hidden
            ListBoxFixture fixture;
            QVERIFY(unfocused(fixture));
            fixture.box().setVisible(false);
            QCoreApplication::processEvents();
            fixture.box().setSelectedIndex(firstSelected);
            QVERIFY(fixture.shownAndPainted());
            fixture.box().setVisible(false);
            QCoreApplication::processEvents();
            // WHEN it is shown again with the row's highlight and change
            changed(fixture);
            fixture.box().setSelectedIndex(selected);
            QVERIFY(fixture.shownAndPainted());
            shown = fixture.shownRows();
            top = fixture.box().topIndex();
        }
        // THEN it shows what a list shown once that way shows (in a window of its
        // own, active as the first one was)
        ListBoxFixture once;
        QVERIFY(unfocused(once));
        once.box().setVisible(false);
        QCoreApplication::processEvents();
        changed(once);
        once.box().setTopIndex(top);
        once.box().setSelectedIndex(selected);
        QVERIFY(once.shownAndPainted());
        QCOMPARE(once.box().topIndex(), top);
        QCOMPARE(shown, once.shownRows());
    }

    // Ligatures, kerned pairs, accents and the signs of Windows-1252: each row
    // looks as QPainter draws its text as a QStaticText.
    void aListDrawsEachRowAsQPainterDrawsItsText()
    {
        const QStringList terms{u"1,25-dihydroxycholecalciferol"_s,
                                u"AVulsion; LYMPH, Tetany"_s,
                                u"affluent fibrosis, flaccid"_s,
                                u"café au lait, naïve Ménière"_s,
                                u"effective, office waffle"_s,
                                u"r.v. x-ray y-axis Wavy"_s,
                                u"Ärzte Œdème Ÿ ß"_s,
                                u"“quoted” ‹a› – — … ‰ € ™"_s};
        ListBoxFixture fixture(terms);
        const platform::qt::TermListView *view = fixture.view();
        const QImage shown = fixture.shownRows().convertToFormat(QImage::Format_RGB32);

        QImage drawn(shown.size(), QImage::Format_RGB32);
        drawn.fill(view->palette().color(QPalette::Base));
        QPainter painter(&drawn);
        painter.setFont(view->viewport()->font());
        painter.setPen(view->palette().color(QPalette::Text));
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        for (int row = 0; row < terms.size(); ++row) {
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            const int textTop = (rect.height() - view->fontMetrics().height()) / 2;
            QStaticText text(view->model()->index(row, 0).data().toString());
            text.setTextFormat(Qt::PlainText);
            painter.drawStaticText(rect.left() + margin, rect.top() + textTop, text);
        }
        painter.end();
        QCOMPARE(shown, drawn);
    }

    void theHighlightIsTheSelectionThatScreenReadersSee_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("highlighted");

        // Steps: a number highlights that row from outside, "-" clears the
        // highlight, "down" and "end" are keys pressed in the list, "click" clicks
        // its third row in view, "ctrl-click" does so with Ctrl held, "reload"
        // shows the term list anew.
        QTest::newRow("highlighted from outside") << u"120"_s << 120;
        QTest::newRow("highlighted again elsewhere") << u"120 7"_s << 7;
        QTest::newRow("the same row highlighted twice") << u"7 7"_s << 7;
        QTest::newRow("cleared") << u"120 -"_s << -1;
        QTest::newRow("cleared, then the same row again") << u"120 - 120"_s << 120;
        QTest::newRow("moved by the list's own key") << u"120 down"_s << 121;
        QTest::newRow("moved to the end by the list's own key") << u"5 end"_s << ListBoxFixture::termCount - 1;
        QTest::newRow("a row clicked") << u"0 click"_s << 2;
        QTest::newRow("the highlighted row clicked with Ctrl") << u"0 click ctrl-click"_s << -1;
        QTest::newRow("the term list shown anew") << u"120 reload"_s << -1;
        QTest::newRow("highlighted after the term list was shown anew") << u"120 reload 120"_s << 120;
    }

    void theHighlightIsTheSelectionThatScreenReadersSee()
    {
        QFETCH(QString, steps);
        QFETCH(int, highlighted);
        ListBoxFixture fixture;
        platform::qt::TermListView *view = fixture.view();
        const QPoint thirdRow = view->visualRect(view->model()->index(2, 0)).center();

        for (const QString &step : steps.split(u' ')) {
            if (step == u"-"_s) {
                fixture.box().setSelectedIndex(-1);
            } else if (step == u"down"_s) {
                QTest::keyClick(view, Qt::Key_Down);
            } else if (step == u"end"_s) {
                QTest::keyClick(view, Qt::Key_End);
            } else if (step == u"click"_s) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, thirdRow);
            } else if (step == u"ctrl-click"_s) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, thirdRow);
            } else if (step == u"reload"_s) {
                fixture.showTermsAgain();
            } else {
                fixture.box().setSelectedIndex(step.toInt());
            }
            QCoreApplication::processEvents();
        }

        // THEN the list box, the selection model and an accessibility client agree
        QCOMPARE(fixture.box().selectedIndex(), highlighted);
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), highlighted < 0 ? 0 : 1);
        if (highlighted >= 0) {
            QCOMPARE(selected.front().row(), highlighted);
        }
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
        QVERIFY(list != nullptr && list->tableInterface() != nullptr);
        const QList<int> readRows = list->tableInterface()->selectedRows();
        QCOMPARE(readRows, highlighted < 0 ? QList<int>() : QList<int>{highlighted});
        const std::u16string expectedText = highlighted < 0
            ? std::u16string()
            : QStringLiteral("term %1").arg(highlighted, 4, 10, QChar(u'0')).toStdU16String();
        QCOMPARE(fixture.box().selectedText(), expectedText);
    }
};

QTEST_MAIN(TestQtControls)
#include "tst_qtcontrols.moc"
