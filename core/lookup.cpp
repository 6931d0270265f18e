#include "lookup.h"

#include "termlist.h"
#include "windows1252.h"

#include <algorithm>
#include <array>

namespace quendral::core {

Lookup::Lookup(LookupView &view)
    : m_view(view)
{
}

void Lookup::textChanged(std::u16string_view text)
{
    text = text.substr(0, static_cast<std::size_t>(longestEntryText));
    const int length = static_cast<int>(text.size());
    m_peakLength = std::max(m_peakLength, length);

    if (length == 0) {
        emptied();
        return;
    }
    if (length == 1) {
        // Back to one character after having had more: the list chosen stays.
        if (m_peakLength == 1) {
            firstLetterStep(text);
        }
        return;
    }
    if (m_firstLetter) {
        if (const auto list = letterRange(*m_firstLetter)) {
            search(*list, text);
        }
    }
}

void Lookup::emptied()
{
    m_view.showHint();
    m_view.hideDisplaySlot();
    for (const TermListId list : {TermListId::AH, TermListId::IQ, TermListId::RZ}) {
        m_view.hideTermList(list);
    }
    if (!m_view.termList(TermListId::AH).isEmpty()) {
        m_view.setSelectedIndex(TermListId::AH, 0);
    }
    m_peakLength = 0;
}

void Lookup::firstLetterStep(std::u16string_view text)
{
    m_firstLetter = text.front();
    const auto list = letterRange(*m_firstLetter);
    if (!list) {
        m_view.displayListBox(TermListId::AH);
        return;
    }
    m_view.displayListBox(*list);
    search(*list, text);
}

void Lookup::search(TermListId list, std::u16string_view text)
{
    // Text that Windows-1252 cannot hold begins no entry.
    const auto prefix = toWindows1252(text);
    const int index = prefix ? m_view.termList(list).findFirstWithPrefix(*prefix) : -1;
    m_view.setSelectedIndex(list, index);
}

} // namespace quendral::core
