#include "shared/foundtermscenarios.h"
#include "shared/lookupscenarios.h"
#include "shared/qtwindowdriver.h"
#include "shared/scrollingscenarios.h"
#include "shared/suggestionscenarios.h"
#include "support/accessibility.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace quendral;
namespace scenarios = testing::scenarios;

// The scenarios that every backend's main window follows, here on Qt; the Win32
// backend runs the same ones under Wine (tests/win32/).
class TestQtLookupScenarios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The found term is told only while a screen reader listens.
    void initTestCase() { testing::setAccessibilityActive(true); }

    void followsTheKeystrokes_data()
    {
        QTest::addColumn<int>("scenario");
        for (std::size_t index = 0; index < scenarios::keystrokeScenarios.size(); ++index) {
            const std::string name(scenarios::keystrokeScenarios[index].name);
            QTest::newRow(name.c_str()) << static_cast<int>(index);
        }
    }

    void followsTheKeystrokes()
    {
        QFETCH(int, scenario);
        const scenarios::Scenario &played = scenarios::keystrokeScenarios[static_cast<std::size_t>(scenario)];
        testing::QtWindowDriver driver;
        QVERIFY(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()));

        scenarios::play(driver, played.script, played.clipboard);

        QCOMPARE(QString::fromStdU16String(scenarios::observedOutcome(driver, played)),
                 QString::fromStdU16String(scenarios::expectedOutcome(played)));
    }

    void scrollsOnlyToAnEntryOutOfView()
    {
        testing::QtWindowDriver driver;
        QVERIFY(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()));

        QCOMPARE(QString::fromStdU16String(scenarios::scrollingOutcome(driver)),
                 QString::fromStdU16String(std::u16string(scenarios::scrollingExpected)));
    }

    void placesTheHighlightInItsList_data()
    {
        QTest::addColumn<int>("scenario");
        for (std::size_t index = 0; index < testing::scrolling::scenarios.size(); ++index) {
            const std::string name(testing::scrolling::scenarios[index].name);
            QTest::newRow(name.c_str()) << static_cast<int>(index);
        }
    }

    void placesTheHighlightInItsList()
    {
        QFETCH(int, scenario);
        const testing::scrolling::Scenario &played = testing::scrolling::scenarios[static_cast<std::size_t>(scenario)];
        testing::QtWindowDriver driver;
        QVERIFY(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()));

        QCOMPARE(QString::fromStdU16String(testing::scrolling::observedPlacement(driver, played)),
                 QString::fromStdU16String(std::u16string(played.placed)));
    }

    void followsTheSuggestionScenarios_data()
    {
        QTest::addColumn<int>("scenario");
        for (std::size_t index = 0; index < testing::suggestions::scenarios.size(); ++index) {
            const std::string name(testing::suggestions::scenarios[index].name);
            QTest::newRow(name.c_str()) << static_cast<int>(index);
        }
    }

    void followsTheSuggestionScenarios()
    {
        QFETCH(int, scenario);
        namespace suggestions = testing::suggestions;
        const suggestions::Scenario &played = suggestions::scenarios[static_cast<std::size_t>(scenario)];
        testing::QtWindowDriver driver;
        QVERIFY(driver.load(suggestions::ahTerms(), suggestions::iqTerms(), suggestions::rzTerms()));

        suggestions::play(driver, played.script);

        QCOMPARE(QString::fromStdU16String(suggestions::observedOutcome(driver, played)),
                 QString::fromStdU16String(suggestions::expectedOutcome(played)));
    }

    void followsTheFoundTermScenarios_data()
    {
        QTest::addColumn<int>("scenario");
        for (std::size_t index = 0; index < testing::foundterm::scenarios.size(); ++index) {
            const std::string name(testing::foundterm::scenarios[index].name);
            QTest::newRow(name.c_str()) << static_cast<int>(index);
        }
    }

    void followsTheFoundTermScenarios()
    {
        QFETCH(int, scenario);
        namespace foundterm = testing::foundterm;
        const foundterm::Scenario &played = foundterm::scenarios[static_cast<std::size_t>(scenario)];
        testing::QtWindowDriver driver;
        QVERIFY(driver.load(foundterm::ahTerms(), foundterm::iqTerms(), foundterm::rzTerms()));
        QApplication::clipboard()->clear();

        foundterm::play(driver, played.script);

        QCOMPARE(QString::fromStdU16String(foundterm::observedOutcome(driver, played)),
                 QString::fromStdU16String(foundterm::expectedOutcome(played)));
    }

    void keysMoveTheSuggestionsHighlight()
    {
        namespace suggestions = testing::suggestions;
        testing::QtWindowDriver driver;
        QVERIFY(driver.load(suggestions::ahTerms(), suggestions::iqTerms(), suggestions::rzTerms()));

        const suggestions::Comparison comparison = suggestions::keysMoveTheHighlight(driver);

        QCOMPARE(QString::fromStdU16String(comparison.observed), QString::fromStdU16String(comparison.expected));
    }

    void highlightsAFirstMatchBeyondIndex32767()
    {
        testing::QtWindowDriver driver;
        QVERIFY(driver.load(scenarios::longAhTerms(), scenarios::iqTerms(), scenarios::rzTerms()));

        driver.type(u"h");

        QCOMPARE(driver.highlightedIndex("lstAH"), scenarios::entriesBeforeTheLast);
        QCOMPARE(QString::fromStdU16String(driver.highlightedTerm("lstAH")), QStringLiteral("heart"));
        QVERIFY(driver.isHighlightInView("lstAH"));
    }
};

QTEST_MAIN(TestQtLookupScenarios)
#include "tst_qtlookupscenarios.moc"
