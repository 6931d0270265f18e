#include "ui/foundterm.h"

#include "core/lookup.h"
#include "core/termlist.h"
#include "core/windows1252.h"
#include "platform/platform.h"
#include "ui/listscroll.h"
#include "ui/suggestionpopup.h"

#include <algorithm>

namespace quendral::ui {
namespace {

constexpr std::u16string_view noTermPrefix = u"no term begins with ";
constexpr std::u16string_view suggestionPrefix = u"suggestion: ";
constexpr std::u16string_view copiedPrefix = u"copied: ";

/// The Windows-1252 form of a text up to its first character that has none.
std::string windows1252Prefix(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t character : text) {
        const auto byte = core::unicodeToWindows1252(character);
        if (!byte) {
            break;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

} // namespace

FoundTerm::FoundTerm(platform::Platform &platform, platform::Window &window, platform::TextBox &entryBox,
                     const SuggestionPopup &suggestions, const core::Lookup &lookup,
                     const std::array<TermListBox, 3> &termLists)
    : m_platform(platform)
    , m_window(window)
    , m_entryBox(entryBox)
    , m_suggestions(suggestions)
    , m_lookup(lookup)
    , m_termLists(termLists)
{
}

int FoundTerm::shownList() const
{
    const auto list = m_lookup.onDisplay();
    return list ? static_cast<int>(*list) : -1;
}

FoundTerm::Told FoundTerm::current() const
{
    Told now;
    now.list = shownList();
    if (now.list >= 0) {
        now.highlighted = m_termLists[static_cast<std::size_t>(now.list)].box->selectedIndex();
    }
    now.suggestion = m_suggestions.highlightedTerm();
    return now;
}

void FoundTerm::tell(const Told &now)
{
    const Told before = m_told;
    m_told = now;
    // What is told is still kept while no one listens: a screen reader that starts
    // later hears the next change, not everything that came before it.
    if (now.list < 0 || !m_window.isScreenReaderListening()) {
        return;
    }
    std::u16string text;
    if (now.list != before.list || now.highlighted != before.highlighted) {
        const platform::ListBox &box = *m_termLists[static_cast<std::size_t>(now.list)].box;
        text = now.highlighted >= 0 ? box.selectedText() : std::u16string(noTermPrefix) + m_entryBox.text();
    }
    if (!now.suggestion.empty() && now.suggestion != before.suggestion) {
        text += text.empty() ? u"" : u", ";
        text += suggestionPrefix;
        text += now.suggestion;
    }
    if (!text.empty()) {
        m_window.announce(text);
    }
}

void FoundTerm::textChanged()
{
    tell(current());
}

void FoundTerm::suggestionsMoved()
{
    tell(current());
}

bool FoundTerm::keyPressed(platform::EntryKey key)
{
    switch (key) {
    case platform::EntryKey::Up:
        return move(platform::ListMove::Up);
    case platform::EntryKey::Down:
        return move(platform::ListMove::Down);
    case platform::EntryKey::PageUp:
        return move(platform::ListMove::PageUp);
    case platform::EntryKey::PageDown:
        return move(platform::ListMove::PageDown);
    case platform::EntryKey::Copy: {
        const int list = shownList();
        if (list < 0 || m_entryBox.hasSelectedText()) {
            return false;
        }
        const platform::ListBox &box = *m_termLists[static_cast<std::size_t>(list)].box;
        if (box.selectedIndex() < 0) {
            return false;
        }
        copyHighlighted(box);
        return true;
    }
    case platform::EntryKey::Enter:
    case platform::EntryKey::Escape:
        break;
    }
    return false;
}

bool FoundTerm::move(platform::ListMove move)
{
    const int list = shownList();
    if (list < 0) {
        return false;
    }
    const TermListBox &shown = m_termLists[static_cast<std::size_t>(list)];
    if (shown.box->selectedIndex() >= 0) {
        shown.box->moveSelection(move);
    } else if (!shown.terms->isEmpty()) {
        // Between the entry before the text's place and the one at it.
        const auto place = static_cast<int>(shown.terms->placeOf(windows1252Prefix(m_entryBox.text())));
        const bool downwards = move == platform::ListMove::Down || move == platform::ListMove::PageDown;
        const auto count = static_cast<int>(shown.terms->size());
        highlightEntry(*shown.box, std::clamp(downwards ? place : place - 1, 0, count - 1), count);
    }
    tell(current());
    return true;
}

void FoundTerm::copyHighlighted(const platform::ListBox &list)
{
    const std::u16string term = list.selectedText();
    if (list.selectedIndex() < 0) {
        return;
    }
    // A clipboard that another program holds open takes nothing; no confirmation then.
    if (!m_platform.setClipboardText(term)) {
        return;
    }
    const std::u16string confirmation = std::u16string(copiedPrefix) + term;
    m_entryBox.showNote(confirmation);
    m_window.announce(confirmation);
}

} // namespace quendral::ui
