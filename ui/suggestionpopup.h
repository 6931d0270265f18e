#pragma once

#include "core/lookup.h"
#include "platform/controls.h"
#include "suggest/suggester.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendral::ui {

/// The suggestions under the entry box. After each run of the lookup it offers,
/// in a popup list, the terms that the entry text most likely means when it
/// begins no term; a suggestion taken goes into the entry box the way a user
/// typing it would (the box emptied, then the term's first letter in lower case,
/// then the whole term, each a change of the text), so that the lookup itself
/// shows the term's own list with the term highlighted.
///
/// It never touches the lookup, the term lists or their selection, and never
/// moves the keyboard focus: it acts on them only through the entry text. Which
/// terms to offer is not its task but suggest::Suggester's, whose index is built once
/// the main window is shown (startIndex()), never during the start-up; until it is
/// ready, no text is offered suggestions.
class SuggestionPopup
{
public:
    /// The popup list and the entry box must outlive it, and so must the term
    /// lists, which must not change while it lives.
    SuggestionPopup(platform::PopupList &popup, platform::TextBox &entryBox, const core::TermList &listAH,
                    const core::TermList &listIQ, const core::TermList &listRZ);

    /// Follows a change of the entry text, after the lookup's run (whose search,
    /// when it found an entry, spares the popup a search of its own): opens the
    /// popup with the best suggestions first and the first of them highlighted,
    /// or closes it when the text is offered none. A text dismissed with Escape
    /// is offered nothing until it next changes. While a suggestion taken goes
    /// into the entry box, the changes it makes are passed over. Should memory
    /// run out while the suggestions are found (their index built), the popup
    /// closes and offers nothing any more; the lookup goes on as it was.
    void textChanged(std::u16string_view text, const core::LookupRun &run);

    /// A key pressed in the entry box; true when the popup took it. While it is
    /// open, Down and Up move its highlight (PageDown and PageUp to the last and
    /// the first entry), Enter takes the highlighted suggestion and Escape closes
    /// it until the text next changes; Copy, and every key while it is closed,
    /// are left to others.
    bool keyPressed(platform::EntryKey key);

    /// Closes the popup until the text next changes, as when the entry box loses
    /// the focus.
    void close();
    /// Starts building the suggester's index, off the user interface's thread
    /// where the platform's C++ run time has threads.
    void startIndex() { m_suggester.startIndex(); }
    /// Ends a build of the index under way, and waits for it.
    void stopIndex() { m_suggester.stopIndex(); }

    /// Whether the suggestions are shown.
    bool isOpen() const;
    /// The highlighted suggestion while the popup is open; empty otherwise.
    std::u16string highlightedTerm() const;

private:
    /// The tests reach the suggester's index through it.
    friend struct testing::SuggestionIndexProbe;

    void open(std::vector<std::u16string> terms);
    void take(int row);

    platform::PopupList &m_popup;
    platform::TextBox &m_entryBox;
    suggest::Suggester m_suggester;
    /// The terms shown, as their term lists write them.
    std::vector<std::u16string> m_terms;
    /// A suggestion is going into the entry box.
    bool m_taking = false;
    /// Whether memory ran out for the suggestions.
    bool m_outOfMemory = false;
};

} // namespace quendral::ui
