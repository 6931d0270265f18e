#pragma once

#include "letterrange.h"

#include <optional>
#include <string_view>

namespace quendral::core {

class TermList;

/// What the lookup needs of the main window: the hint, the hidden list whose
/// rectangle is the display slot, and the three term lists. Each call is one
/// step of a lookup run, made in the order in which the run takes it.
class LookupView
{
public:
    virtual ~LookupView() = default;

    virtual void showHint() = 0;
    /// Hides the list that marks the display slot.
    virtual void hideDisplaySlot() = 0;
    virtual void hideTermList(TermListId list) = 0;
    /// Shows a term list in the display slot and hides everything else there.
    virtual void displayListBox(TermListId list) = 0;
    /// Highlights an entry of a term list and scrolls it into view; -1 clears
    /// the highlight.
    virtual void setSelectedIndex(TermListId list, int index) = 0;
    /// The terms of a list, for the search.
    virtual const TermList &termList(TermListId list) const = 0;
};

/// The incremental lookup: one run for every change of the entry text.
///
/// It keeps two values between runs: peakLength, the greatest length the text has
/// had since it was last empty, and firstLetter, the character that the text held
/// when it last had exactly one character without having had more. firstLetter
/// alone chooses the list that is shown and searched until the text is emptied,
/// whatever the text's first character becomes meanwhile.
///
/// The class does not read or change the entry text and knows no widgets; it does
/// one search of one list at most per run.
class Lookup
{
public:
    /// The longest entry text, in UTF-16 code units, that the entry box takes.
    static constexpr int longestEntryText = 32767;

    explicit Lookup(LookupView &view);

    /// Runs the lookup for the new entry text, of at most longestEntryText
    /// UTF-16 code units; any longer part is not looked at.
    void textChanged(std::u16string_view text);

    int peakLength() const { return m_peakLength; }
    std::optional<char16_t> firstLetter() const { return m_firstLetter; }

private:
    void emptied();
    void firstLetterStep(std::u16string_view text);
    void search(TermListId list, std::u16string_view text);

    LookupView &m_view;
    int m_peakLength = 0;
    std::optional<char16_t> m_firstLetter;
};

} // namespace quendral::core
