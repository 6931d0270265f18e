#include "mainwindowfixture.h"

#include "platform/qt/qtcontrols.h"
#include "shared/suggestionscenarios.h"
#include "ui/suggestionpopup.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quendral;
using namespace Qt::StringLiterals;
namespace suggestions = testing::suggestions;

// What the suggestions under the entry box are on the Qt widgets beyond the
// scenarios that every backend follows (tests/shared/): the changes of the text
// when one is taken, their place and look, their accessible names, and the index
// built once the window is up.
class TestSuggestionPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<testing::MainWindowFixture>();
        QVERIFY(m_fixture->load(suggestions::ahTerms(), suggestions::iqTerms(), suggestions::rzTerms()));
    }

    void cleanup()
    {
        m_fixture.reset();
        // An exception that left a handler would stop every handler after it.
        QVERIFY(!platform::qt::takeHandlerFailure());
    }

    void takingOneTypesItAsAUserWould_data()
    {
        QTest::addColumn<QString>("misspelling");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("firstLetter");
        QTest::newRow("a term in lower case") << u"sirosis"_s << u"\"\", \"c\", \"cirrhosis\""_s << u"c"_s;
        QTest::newRow("a capital first letter") << u"adisson"_s << u"\"\", \"a\", \"Addison\""_s << u"a"_s;
        // No first-letter step: the design's rules for such a first character hold.
        QTest::newRow("a digit first") << u"5-flurouracil"_s << u"\"\", \"5-fluorouracil\""_s << u"5"_s;
    }

    void takingOneTypesItAsAUserWould()
    {
        QFETCH(QString, misspelling);
        QFETCH(QString, changes);
        QFETCH(QString, firstLetter);
        // GIVEN the suggestions of a misspelling
        QTest::keyClicks(m_fixture->txtMain(), misspelling);
        QVERIFY(m_fixture->suggestionsShown());
        QSignalSpy textChanges(m_fixture->txtMain(), &QLineEdit::textChanged);

        // WHEN the first one is taken
        QTest::keyClick(m_fixture->txtMain(), Qt::Key_Return);

        // THEN the box went through the texts that a user typing it gives
        QStringList texts;
        for (const QList<QVariant> &change : textChanges) {
            texts << u'"' + change.value(0).toString() + u'"';
        }
        QCOMPARE(texts.join(u", "_s), changes);
        QCOMPARE(testing::firstLetterOf(m_fixture->frmMain().lookup()), firstLetter);
        QCOMPARE(m_fixture->suggestionsShown(), false);
    }

    void theyLieRightUnderTheEntryBoxOverTheDisplayArea()
    {
        // As many as are ever shown.
        QTest::keyClicks(m_fixture->txtMain(),
                         QString::fromUtf16(suggestions::fullPopupText.data(), suggestions::fullPopupText.size()));

        const QListView *popup = m_fixture->list(u"lstSuggestions"_s);
        const QWidget *client = popup->parentWidget();
        const QRect entryBox = m_fixture->txtMain()->geometry();
        const QRect displaySlot = m_fixture->list(u"lstMain"_s)->geometry();
        QCOMPARE(popup->geometry().topLeft(), entryBox.bottomLeft() + QPoint(0, 1));
        QVERIFY(popup->geometry().bottom() <= displaySlot.bottom());
        // Drawn over the term list in the display slot, and as high as its rows.
        const QWidget *seenAtItsMiddle = client->childAt(popup->geometry().center());
        QVERIFY(seenAtItsMiddle == popup || popup->isAncestorOf(seenAtItsMiddle));
        const int rows = popup->model()->rowCount();
        QCOMPARE(rows, 8);
        QCOMPARE(popup->height(), rows * popup->sizeHintForRow(0) + 2 * popup->frameWidth());
        QCOMPARE(popup->verticalScrollBar()->isVisible(), false);
    }

    void theTabKeyPassesThemBy()
    {
        QTest::keyClicks(m_fixture->txtMain(), u"cole"_s);
        QTRY_COMPARE(testing::focusedWidgetName(), u"txtMain"_s);

        QStringList focused;
        for (int press = 0; press < 6; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focused << testing::focusedWidgetName();
        }

        QVERIFY2(!focused.contains(u"lstSuggestions"_s), qPrintable(focused.join(u", "_s)));
        QVERIFY2(focused.contains(u"txtMain"_s), qPrintable(focused.join(u", "_s)));
    }

    void aClickOnAnEntryLeavesTheFocusInTheEntryBox()
    {
        QTest::keyClicks(m_fixture->txtMain(), u"sirosis"_s);
        QTRY_COMPARE(testing::focusedWidgetName(), u"txtMain"_s);
        QListView *popup = m_fixture->list(u"lstSuggestions"_s);
        QWidget *window = popup->window();
        const QRect entry = popup->visualRect(popup->model()->index(0, 0));
        const QPoint inWindow = popup->viewport()->mapTo(window, entry.center());

        // Through the window system, as a real press comes, which gives the focus
        // to a widget under the pointer whose focus policy lets it take it.
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, inWindow);
        QCOMPARE(testing::focusedWidgetName(), u"txtMain"_s);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, inWindow);

        QCOMPARE(m_fixture->txtMain()->text(), u"cirrhosis"_s);
        QCOMPARE(testing::focusedWidgetName(), u"txtMain"_s);
    }

    void theyAndTheirEntriesHaveAccessibleNames()
    {
        QTest::keyClicks(m_fixture->txtMain(), u"sirosis"_s);
        QListView *popup = m_fixture->list(u"lstSuggestions"_s);

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(popup);
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), u"Suggestions"_s);
        QStringList entryNames;
        for (int child = 0; child < list->childCount(); ++child) {
            if (QAccessibleInterface *entry = list->child(child); entry && entry->role() == QAccessible::ListItem) {
                entryNames << entry->text(QAccessible::Name);
            }
        }
        QCOMPARE(entryNames.value(0), u"cirrhosis"_s);
        QCOMPARE(entryNames.size(), popup->model()->rowCount());
    }

    void theIndexIsBuiltOnceTheWindowIsShownWithoutAnyTyping()
    {
        // The fixture's load waits for the build that the shown window started.
        QCOMPARE(m_fixture->txtMain()->text(), QString());
        QCOMPARE(testing::SuggestionIndexProbe::isIndexBuilt(m_fixture->frmMain()), true);

        QTest::keyClicks(m_fixture->txtMain(), u"numonia"_s);
        QCOMPARE(m_fixture->highlightedSuggestion(), u"pneumonia"_s);
    }

private:
    std::unique_ptr<testing::MainWindowFixture> m_fixture;
};

QTEST_MAIN(TestSuggestionPopup)
#include "tst_suggestionpopup.moc"
