#include "ui/frmmain.h"

#include "core/termlistbuild.h"
#include "core/wordlistfiles.h"
#include "platform/fileinput.h"
#include "platform/platform.h"
#include "ui/foundterm.h"
#include "ui/frmabout.h"
#include "ui/frmstartup.h"
#include "ui/layout.h"
#include "ui/listscroll.h"
#include "ui/pathtext.h"
#include "ui/placement.h"
#include "ui/suggestionpopup.h"
#include "ui/weblinks.h"

#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace quendral::ui {
namespace {

std::size_t slotOf(core::TermListId list)
{
    return static_cast<std::size_t>(list);
}

// Text that the system gives in its own narrow encoding, as the paths are.
std::u16string fromSystemText(std::string_view text)
{
    return std::filesystem::path(text).u16string();
}

std::u16string cannotOpenMessage(std::string_view name, const std::filesystem::path &directory, std::string_view reason)
{
    std::u16string message = u"Cannot open word-list file '";
    message += fromSystemText(name);
    message += u"' in ";
    message += pathForDisplay(directory);
    message += u": ";
    message += fromSystemText(reason);
    return message;
}

} // namespace

FrmMain::FrmMain(platform::Platform &platform, FrmStartUp &frmStartUp)
    : m_platform(platform)
    , m_frmStartUp(frmStartUp)
{
}

FrmMain::~FrmMain()
{
    // The entry box loses the focus as the window goes, after the suggestions.
    if (m_txtMain) {
        m_txtMain->setFocusLostHandler({});
    }
    // The suggestions' index may still be built from the term lists on a thread of
    // its own; the lists go before the suggestions do, and a program that ends
    // does not wait for an index it will not use.
    if (m_suggestionPopup) {
        m_suggestionPopup->stopIndex();
    }
}

platform::Window *FrmMain::window() const
{
    return m_window && m_window->isLoaded() ? m_window.get() : nullptr;
}

bool FrmMain::load()
{
    platform::WindowSettings settings;
    settings.name = "frmMain";
    settings.border = platform::WindowSettings::Border::FixedSingle;
    settings.caption = std::u16string(layout::programCaption);
    settings.minimiseButton = true;
    settings.programIcon = true;
    settings.clientWidth = layout::main::clientWidth;
    settings.clientHeight = layout::main::clientHeight;
    m_window = m_platform.createWindow(settings);
    // Where the window manager adds the frame only to the shown window, the
    // centring is done again with the outer size that the window then has.
    m_window->setFrameChangeHandler([this] { centreOnScreen(*m_window, m_platform); });
    m_frmAbout = std::make_unique<FrmAbout>(m_platform, *m_window);
    createControls();
    return formLoad();
}

void FrmMain::createControls()
{
    namespace main = layout::main;
    namespace names = layout::accessibleNames;
    platform::Window &window = *m_window;
    platform::WindowControls &controls = window.controls();

    // Created in the tab order: the entry box first, then the list boxes.
    const platform::TextBoxSettings entryBox{.accessibleName = std::u16string(names::entryBox),
                                             .accessibleDescription = std::u16string(main::label2Caption)};
    m_txtMain = &controls.addTextBox("txtMain", main::txtMain, entryBox);
    m_txtMain->setMaxLength(core::Lookup::longestEntryText);
    m_txtMain->setChangeHandler([this] { txtMainChange(); });
    m_lstMain = &controls.addListBox("lstMain", main::lstMain, {.visible = false, .accessibleName = {}});
    m_lstAH = &controls.addListBox("lstAH", main::lstAH,
                                   {.visible = true, .accessibleName = std::u16string(names::listAH)});
    m_lstIQ = &controls.addListBox("lstIQ", main::lstIQ,
                                   {.visible = true, .accessibleName = std::u16string(names::listIQ)});
    m_lstRZ = &controls.addListBox("lstRZ", main::lstRZ,
                                   {.visible = true, .accessibleName = std::u16string(names::listRZ)});
    m_label2 = &controls.addLabel("Label2", main::label2, main::label2Caption);

    m_image1 = &controls.addPicture("Image1", main::image1,
                                    {.picture = platform::PictureId::FirstSponsorBanner,
                                     .border = true,
                                     .visible = true,
                                     .accessibleName = std::u16string(names::firstSponsorBanner)});
    m_image1->setClickHandler([this] { image1Click(); });
    m_image2 = &controls.addPicture("Image2", main::image2,
                                    {.picture = platform::PictureId::SecondSponsorBanner,
                                     .border = true,
                                     .visible = false,
                                     .accessibleName = std::u16string(names::secondSponsorBanner)});
    m_image2->setClickHandler([this] { image2Click(); });

    // Over everything else in the display area; it takes no focus.
    platform::PopupList &lstSuggestions = controls.addPopupList("lstSuggestions", main::lstSuggestions,
                                                                {std::u16string(names::suggestions)});
    m_suggestionPopup = std::make_unique<SuggestionPopup>(lstSuggestions, *m_txtMain, termList(core::TermListId::AH),
                                                          termList(core::TermListId::IQ),
                                                          termList(core::TermListId::RZ));
    m_txtMain->setKeyHandler([this](platform::EntryKey key) { return txtMainKeyDown(key); });
    // Keys go where the focus went: the suggestions close, and open again at the
    // next change of the text.
    m_txtMain->setFocusLostHandler([this] { m_suggestionPopup->close(); });
    m_foundTerm = std::make_unique<FoundTerm>(
        m_platform, window, *m_txtMain, *m_suggestionPopup, m_lookup,
        std::array<FoundTerm::TermListBox, 3>{{{m_lstAH, &termList(core::TermListId::AH)},
                                               {m_lstIQ, &termList(core::TermListId::IQ)},
                                               {m_lstRZ, &termList(core::TermListId::RZ)}}});
    for (platform::ListBox *list : {m_lstAH, m_lstIQ, m_lstRZ}) {
        list->setCopyHandler([this, list] { m_foundTerm->copyHighlighted(*list); });
    }

    m_timer1 = &controls.addTimer("Timer1", main::timer1Interval);
    m_timer1->setTickHandler([this] { timer1Timer(); });

    platform::Menu &mnuMenu = controls.addMenu("mnuMenu", main::mnuMenuCaption);
    mnuMenu.addItem("mnuUpdates", main::mnuUpdatesCaption).setClickHandler([this] { mnuUpdatesClick(); });
    mnuMenu.addItem("mnuAbout", main::mnuAboutCaption).setClickHandler([this] { mnuAboutClick(); });
    mnuMenu.addSeparator("mnuSep");
    mnuMenu.addItem("mnuExit", main::mnuExitCaption).setClickHandler([this] { mnuExitClick(); });
}

bool FrmMain::formLoad()
{
    centreOnScreen(*m_window, m_platform);
    if (!readWordLists()) {
        return false;
    }
    m_txtMain->setText(u"");
    m_frmStartUp.unload();
    m_window->setVisible(true);
    m_window->setFocus();
    // Once the window is up, never during the start-up.
    m_suggestionPopup->startIndex();
    return true;
}

bool FrmMain::readWordLists()
{
    const std::filesystem::path directory = m_platform.programDirectory();
    // Never the current folder in its place: that could hold anyone's word lists.
    if (!directory.is_absolute()) {
        m_platform.reportError(u"Cannot find the folder that holds Quendral, where its word lists lie.");
        return false;
    }
    // Each list is made while the next file is read; a failure to make the list of
    // a file read before comes out before a failure to open a later file.
    std::vector<std::pair<core::TermListId, core::TermListBuild>> builds;
    builds.reserve(core::wordListFiles.size());
    const auto placeTermLists = [this, &builds] {
        for (auto &[list, build] : builds) {
            core::TermList &terms = m_termLists[slotOf(list)];
            terms = build.take();
            termListBox(list).setTermList(&terms);
        }
    };
    for (const core::WordListFile &file : core::wordListFiles) {
        auto contents = platform::readFile(directory / file.fileName);
        if (const auto *error = std::get_if<platform::FileReadError>(&contents)) {
            placeTermLists();
            m_platform.reportError(cannotOpenMessage(file.fileName, directory, error->reason));
            return false;
        }
        builds.emplace_back(file.list, core::TermListBuild(std::move(std::get<std::string>(contents))));
    }
    placeTermLists();
    return true;
}

void FrmMain::displayListBox(platform::ListBox &newList)
{
    m_lstMain->setVisible(false);
    m_lstAH->setVisible(false);
    m_lstIQ->setVisible(false);
    m_lstRZ->setVisible(false);
    m_label2->setVisible(false);
    newList.setVisible(true);
    newList.setLeft(m_lstMain->left());
    newList.setTop(m_lstMain->top());
    newList.setWidth(m_lstMain->width());
    newList.setHeight(m_lstMain->height());
}

void FrmMain::txtMainChange()
{
    const std::u16string text = m_txtMain->text();
    const core::LookupRun run = m_lookup.textChanged(text);
    showLookupRun(run);
    m_suggestionPopup->textChanged(text, run);
    m_foundTerm->textChanged();
}

void FrmMain::showLookupRun(const core::LookupRun &run)
{
    if (run.emptied) {
        m_label2->setVisible(true);
        m_lstMain->setVisible(false);
        m_lstAH->setVisible(false);
        m_lstIQ->setVisible(false);
        m_lstRZ->setVisible(false);
    }
    if (run.displayed) {
        displayListBox(termListBox(*run.displayed));
    }
    if (run.highlight) {
        highlightEntry(termListBox(run.highlight->list), run.highlight->index,
                       static_cast<int>(termList(run.highlight->list).size()));
    }
}

bool FrmMain::txtMainKeyDown(platform::EntryKey key)
{
    if (m_suggestionPopup->keyPressed(key)) {
        m_foundTerm->suggestionsMoved();
        return true;
    }
    return m_foundTerm->keyPressed(key);
}

void FrmMain::timer1Timer()
{
    // The banners change places, the one to show made visible before the other is
    // hidden: after any tick exactly one banner is visible.
    if (!m_image1->isVisible()) {
        m_image1->setVisible(true);
        m_image2->setVisible(false);
    } else {
        m_image2->setVisible(true);
        m_image1->setVisible(false);
    }
}

bool FrmMain::pageLaunch(const std::string &address)
{
    return m_platform.openWebAddress(address);
}

void FrmMain::image1Click()
{
    // A page that cannot be opened after a banner click is passed over in silence.
    pageLaunch(weblinks::firstSponsorPage());
}

void FrmMain::image2Click()
{
    pageLaunch(weblinks::secondSponsorPage());
}

void FrmMain::mnuUpdatesClick()
{
    if (pageLaunch(weblinks::updatePage())) {
        return;
    }
    std::u16string prompt = u"Please visit ";
    prompt += weblinks::productHostForPeople;
    prompt += u" for updates!";
    m_platform.messageBox(prompt, layout::programCaption);
}

void FrmMain::mnuAboutClick()
{
    m_window->setVisible(false);
    m_frmAbout->showModal();
}

void FrmMain::mnuExitClick()
{
    m_platform.endProgram(0);
}

platform::ListBox &FrmMain::termListBox(core::TermListId list) const
{
    switch (list) {
    case core::TermListId::AH:
        return *m_lstAH;
    case core::TermListId::IQ:
        return *m_lstIQ;
    case core::TermListId::RZ:
        break;
    }
    return *m_lstRZ;
}

const core::TermList &FrmMain::termList(core::TermListId list) const
{
    return m_termLists[slotOf(list)];
}

} // namespace quendral::ui
