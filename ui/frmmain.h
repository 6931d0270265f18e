#pragma once

#include "core/lookup.h"
#include "core/termlist.h"

#include <array>
#include <memory>

namespace quendral::platform {
enum class EntryKey;
class Label;
class ListBox;
class MenuItem;
class Picture;
class Platform;
class TextBox;
class Timer;
class Window;
} // namespace quendral::platform

namespace quendral::testing {
struct SuggestionIndexProbe;
} // namespace quendral::testing

namespace quendral::ui {

class FrmAbout;
class FoundTerm;
class FrmStartUp;
class SuggestionPopup;

/// The main window: the entry box, the hint, the display slot with the three term
/// lists, the two sponsor banners and the menu, with the handlers of their events.
///
/// It owns the term lists for the whole run. It does not decide what a change of
/// the entry text means: core::Lookup does, and the window carries out each run
/// it returns, then hands it to the suggestions and the found term.
class FrmMain
{
public:
    FrmMain(platform::Platform &platform, FrmStartUp &frmStartUp);
    ~FrmMain();

    FrmMain(const FrmMain &) = delete;
    FrmMain &operator=(const FrmMain &) = delete;

    /// Loads the window without showing it: creates its controls (the banner timer
    /// starts counting) and runs its load handler, which reads the word lists,
    /// unloads the splash window and shows the main window with the focus. False
    /// when a word-list file could not be read; the user has then been told why,
    /// and the main window was never shown.
    bool load();

    /// Puts a term list into the display slot, the rectangle of lstMain, and hides
    /// everything else there: lstMain, the other term lists and the hint. Nothing
    /// but the visibility and the rectangle of the list changes.
    void displayListBox(platform::ListBox &newList);

    /// The window while it is loaded, or nullptr.
    platform::Window *window() const;
    const core::Lookup &lookup() const { return m_lookup; }

private:
    /// The tests reach the suggestions' index, started once the window is shown,
    /// through it.
    friend struct testing::SuggestionIndexProbe;

    void createControls();
    bool formLoad();
    bool readWordLists();
    void txtMainChange();
    bool txtMainKeyDown(platform::EntryKey key);
    void timer1Timer();
    void image1Click();
    void image2Click();
    void mnuUpdatesClick();
    void mnuAboutClick();
    void mnuExitClick();
    bool pageLaunch(const std::string &address);

    void showLookupRun(const core::LookupRun &run);
    platform::ListBox &termListBox(core::TermListId list) const;
    const core::TermList &termList(core::TermListId list) const;

    platform::Platform &m_platform;
    FrmStartUp &m_frmStartUp;
    std::unique_ptr<platform::Window> m_window;
    std::unique_ptr<FrmAbout> m_frmAbout;
    /// The suggestions under the entry box, from load() on; while they are open,
    /// the arrow keys, Enter and Escape of the entry box are theirs.
    std::unique_ptr<SuggestionPopup> m_suggestionPopup;
    std::unique_ptr<FoundTerm> m_foundTerm;
    std::array<core::TermList, 3> m_termLists;
    core::Lookup m_lookup{m_termLists[0], m_termLists[1], m_termLists[2]};

    platform::TextBox *m_txtMain = nullptr;
    platform::Label *m_label2 = nullptr;
    platform::ListBox *m_lstMain = nullptr;
    platform::ListBox *m_lstAH = nullptr;
    platform::ListBox *m_lstIQ = nullptr;
    platform::ListBox *m_lstRZ = nullptr;
    platform::Picture *m_image1 = nullptr;
    platform::Picture *m_image2 = nullptr;
    platform::Timer *m_timer1 = nullptr;
};

} // namespace quendral::ui
