#pragma once

#include "suggest/suggester.h"
#include "ui/frmmain.h"
#include "ui/suggestionpopup.h"

#include <chrono>

namespace quendral::testing {

/// What the tests of the main window need to know of the suggestions' index,
/// which nothing on the screen shows: a window's suggestions offer nothing until
/// the index is ready, so a test waits for it before it types, and whether the
/// window started it when it was shown. A friend of ui::FrmMain,
/// ui::SuggestionPopup and suggest::Suggester, which keep it to themselves.
struct SuggestionIndexProbe
{
    /// Waits until the index that the main window started is ready; from its
    /// load() on.
    static void waitForIndex(const ui::FrmMain &frmMain) { suggesterOf(frmMain).waitForIndex(); }

    /// Whether the main window's suggestions have their index ready for queries,
    /// without waiting.
    static bool isIndexBuilt(const ui::FrmMain &frmMain)
    {
        const suggest::Suggester &suggester = suggesterOf(frmMain);
#if QUENDRAL_TERM_LISTS_ON_THREADS
        if (suggester.m_building.valid()) {
            return suggester.m_building.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }
#endif
        return suggester.m_index != nullptr;
    }

private:
    static const suggest::Suggester &suggesterOf(const ui::FrmMain &frmMain)
    {
        return frmMain.m_suggestionPopup->m_suggester;
    }
};

} // namespace quendral::testing
