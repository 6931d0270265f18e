#include "shared/foundtermscenarios.h"
#include "shared/lookupscenarios.h"
#include "shared/scrollingscenarios.h"
#include "shared/suggestionscenarios.h"
#include "win32test.h"
#include "win32windowdriver.h"

using namespace quendral;
namespace scenarios = testing::scenarios;

// The scenarios that every backend's main window follows (tests/shared/), here on
// the Win32 backend.

namespace {

TEST_CASE("followsTheKeystrokes")
{
    for (const scenarios::Scenario &scenario : scenarios::keystrokeScenarios) {
        SUBCASE(testing::rowName(scenario.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            scenarios::play(driver, scenario.script, scenario.clipboard);
            CHECK_EQ(scenarios::observedOutcome(driver, scenario), scenarios::expectedOutcome(scenario));
        }
    }
}

TEST_CASE("scrollsOnlyToAnEntryOutOfView")
{
    testing::Win32WindowDriver driver;
    REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                    "the main window loads");
    CHECK_EQ(scenarios::scrollingOutcome(driver), scenarios::scrollingExpected);
}

TEST_CASE("placesTheHighlightInItsList")
{
    for (const testing::scrolling::Scenario &scenario : testing::scrolling::scenarios) {
        SUBCASE(testing::rowName(scenario.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            CHECK_EQ(testing::scrolling::observedPlacement(driver, scenario), scenario.placed);
        }
    }
}

TEST_CASE("highlightsAFirstMatchBeyondIndex32767")
{
    testing::Win32WindowDriver driver;
    REQUIRE_MESSAGE(driver.load(scenarios::longAhTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                    "the main window loads");
    driver.type(u"h");
    CHECK_EQ(driver.highlightedIndex("lstAH"), scenarios::entriesBeforeTheLast);
    CHECK_EQ(driver.highlightedTerm("lstAH"), u"heart");
    CHECK_MESSAGE(driver.isHighlightInView("lstAH"), "the highlighted entry is in view");
}

TEST_CASE("followsTheSuggestionScenarios")
{
    namespace suggestions = testing::suggestions;
    for (const suggestions::Scenario &scenario : suggestions::scenarios) {
        SUBCASE(testing::rowName(scenario.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(suggestions::ahTerms(), suggestions::iqTerms(), suggestions::rzTerms()),
                            "the main window loads");
            suggestions::play(driver, scenario.script);
            CHECK_EQ(suggestions::observedOutcome(driver, scenario), suggestions::expectedOutcome(scenario));
        }
    }
}

TEST_CASE("keysMoveTheSuggestionsHighlight")
{
    namespace suggestions = testing::suggestions;
    testing::Win32WindowDriver driver;
    REQUIRE_MESSAGE(driver.load(suggestions::ahTerms(), suggestions::iqTerms(), suggestions::rzTerms()),
                    "the main window loads");
    const suggestions::Comparison comparison = suggestions::keysMoveTheHighlight(driver);
    CHECK_EQ(comparison.observed, comparison.expected);
}

TEST_CASE("followsTheFoundTermScenarios")
{
    namespace foundterm = testing::foundterm;
    for (const foundterm::Scenario &scenario : foundterm::scenarios) {
        SUBCASE(testing::rowName(scenario.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(foundterm::ahTerms(), foundterm::iqTerms(), foundterm::rzTerms()),
                            "the main window loads");
            if (OpenClipboard(nullptr)) {
                EmptyClipboard();
                CloseClipboard();
            }
            foundterm::play(driver, scenario.script);
            CHECK_EQ(foundterm::observedOutcome(driver, scenario), foundterm::expectedOutcome(scenario));
        }
    }
}

} // namespace
