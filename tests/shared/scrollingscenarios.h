#pragma once

#include "shared/foundtermscenarios.h"
#include "shared/lookupscenarios.h"

#include <array>
#include <string>
#include <string_view>

/// Where the a-h list stands after a keystroke that highlights one of its
/// entries: still where it was while the entry stands wholly in view, else with
/// the entry in its middle, as near as the list's ends allow; and a highlight set
/// while the list is hidden with its scroll is seen when the list is shown. The
/// terms are those of scenarios::ahTerms(): the c entries lie below the first
/// screenful, "heart" is the last but one entry.
namespace quendral::testing::scrolling {

struct Scenario
{
    std::string_view name;
    /// Played first, as foundterm::play does.
    std::u16string_view before;
    /// Played then, from where the list stood after before.
    std::u16string_view then;
    /// The highlight of the a-h list afterwards, and where it stands.
    std::u16string_view placed;
};

inline constexpr std::array<Scenario, 7> scenarios{{
    {"an entry below the view goes to the middle", u"", u"c", u"caecum in the middle"},
    {"an entry wholly in view stays where it is", u"c", u"o", u"colon, the list not scrolled"},
    {"nothing found leaves the list where it is", u"c", u"z", u"nothing, the list not scrolled"},
    {"an entry near the top takes the list to its top", u"c",
     u"\x01"
     u"a",
     u"abdomen, the list at its top"},
    {"an entry near the end takes the list to its end", u"", u"h", u"heart, the list at its end"},
    // Emptying the box highlights the first entry of the hidden list; an uppercase
    // first letter shows it without a search.
    {"a highlight set while hidden is seen when shown", u"c", u"\bS", u"abdomen, the list at its top"},
    {"down with nothing highlighted takes its entry to the middle", u"bz", u"\u2193", u"caecum in the middle"},
}};

/// The highlight of the a-h list and where the list stands, against where it
/// stood before.
inline std::u16string placement(const WindowDriver &driver, const WindowDriver::EntriesInView &before)
{
    const auto count = static_cast<int>(scenarios::ahTerms().size());
    const int index = driver.highlightedIndex("lstAH");
    const WindowDriver::EntriesInView now = driver.entriesInView("lstAH");
    const std::u16string text = index < 0 ? u"nothing" : driver.highlightedTerm("lstAH");
    if (index >= 0 && (index < now.first || index > now.last)) {
        return text + u" out of view";
    }
    if (now == before) {
        return text + u", the list not scrolled";
    }
    if (now.first == 0) {
        return text + u", the list at its top";
    }
    if (now.last == count - 1) {
        return text + u", the list at its end";
    }
    if (index - now.first == (now.last - now.first + 1) / 2) {
        return text + u" in the middle";
    }
    return text + u", the list scrolled to entries " + scenarios::widened(std::to_string(now.first)) + u" to "
        + scenarios::widened(std::to_string(now.last));
}

/// Plays a scenario on a main window loaded with scenarios::ahTerms() and the
/// rest; what it comes to, to compare with scenario.placed.
inline std::u16string observedPlacement(WindowDriver &driver, const Scenario &scenario)
{
    foundterm::play(driver, scenario.before);
    const WindowDriver::EntriesInView before = driver.entriesInView("lstAH");
    foundterm::play(driver, scenario.then);
    return placement(driver, before);
}

} // namespace quendral::testing::scrolling
