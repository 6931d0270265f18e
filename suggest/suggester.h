#pragma once

#include "core/letterrange.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#if QUENDRAL_TERM_LISTS_ON_THREADS
#include <future>
#endif

namespace quendral::core {
class TermList;
} // namespace quendral::core

namespace quendral::testing {
struct SuggestionIndexProbe;
} // namespace quendral::testing

/// The suggestions: the terms that a text most likely means when it begins no
/// term. How a text becomes at most eight suggestions, step by step, and where
/// each step lives:
///
/// 1. Offered or not (Suggester::isOffered): a text of at least shortestText (3)
///    characters that no term of the three lists begins with, case ignored.
///    Shorter texts are offered nothing, since any two letters lie an edit or two
///    from hundreds of terms; the main window passes on the lookup's own search,
///    so that a text whose list highlights a term is not searched again.
/// 2. Two keys of the typed text: its plain spelling (plainspelling.h: letters in
///    lower case without accents, as the term order's first level sees them) and
///    its sound key (soundkey.h: rules of English medical spelling, pn- heard as
///    n, ph as f, vowel runs as one vowel). A slip of the fingers keeps the first
///    near, a spelling by sound the second.
/// 3. Candidates from the index (termindex.h, built once the main window shows,
///    off the user-interface thread): terms whose plain spelling lies within two
///    edits of the text's, found through a deletion index of their first five
///    letters (deletionindex.h); and terms whose sound key lies within one edit of
///    the text's key, found through a hash of the keys' beginnings, in which about
///    490 keys are looked up. The index keeps only the terms near at a glance (as
///    long within two and with letters within two, or a key found and as long
///    within one) as it reads them, and passes over the groups of terms that begin
///    alike in which, by the letters and lengths of the whole group, no term can
///    be: on the real lists a query finds some 600 groups, reads the 1,400 terms
///    of a fifth of them and keeps about 65. Each query reads at most 8,192 terms
///    of each kind (a group passed over counts as read), and of those kept
///    measures only the 384 likeliest (mostMeasured in suggester.cpp: by length
///    and letters in common), so that a list of a million terms with one sound
///    key, or all vowels, answers within about a millisecond (it took up to 1.4 s
///    before the cap).
/// 4. Ranking (spellingdistance.h): a weighted edit distance in hundredths of an
///    edit, cheaper for the slips that typists make (two neighbours swapped 0.8, a
///    vowel for a vowel 0.6, a silent final e 0.4) and for spellings by sound; a
///    reading of the text by sound costs 0.4 more than one as a slip, since such
///    spellings are the rarer. A term with capitals (a name, a brand) counts half
///    an edit further from a text typed without any, so that "disnea" offers
///    dyspnea before Disney. No term further than four edits, nor than half an
///    edit for each character typed, is suggested: "qzx" is offered nothing
///    rather than eight unrelated short words. The nearest mostSuggestions (8),
///    each term once, are the suggestions, best first.
///
/// On the bench's two sets of misspellings (docs/benchmarks.md) the intended
/// term is among the first five for about 99 % of the spellings by sound and
/// 98 % of the typing errors.

namespace quendral::suggest {

/// One suggested term: where it stands, and its text as its term list writes it.
struct Suggestion
{
    core::TermListId list = core::TermListId::AH;
    int index = -1;
    /// The Windows-1252 bytes of the term, owned by its term list.
    std::string_view term;

    friend bool operator==(const Suggestion &, const Suggestion &) = default;
};

/// The terms that a text most likely means when it begins no term of the three
/// lists: terms that sound like it or lie a few typing errors from it, drawn from
/// all three lists whatever the text's first letter.
///
/// The term lists must outlive the suggester and must not change while it lives.
/// The suggester never touches the lookup, the lists' selection or the entry box:
/// a suggestion is only ever taken through the entry text, as a user would type it.
class Suggester
{
public:
    /// The most suggestions a query gives.
    static constexpr std::size_t mostSuggestions = 8;
    /// The shortest text, in characters, for which suggestions are offered.
    static constexpr std::size_t shortestText = 3;

    Suggester(const core::TermList &listAH, const core::TermList &listIQ, const core::TermList &listRZ);
    ~Suggester();
    Suggester(const Suggester &) = delete;
    Suggester &operator=(const Suggester &) = delete;

    /// Whether suggestions are offered for an entry text: it has at least
    /// shortestText characters and no term of the three lists begins with it,
    /// case ignored (a text that Windows-1252 cannot hold begins no term).
    bool isOffered(std::u16string_view text) const;

    /// Starts building the index, on a thread of its own where the C++ run time
    /// has threads and one can be started, else at once. Until it is ready, a
    /// query gives no suggestions rather than wait for it.
    void startIndex();
    /// Builds the index now if it is not built or being built, or waits for the
    /// build started; without either, the first query builds it.
    void buildIndex();
    /// Waits until an index started is ready.
    void waitForIndex() const;
    /// Ends a build under way soon, without an index, and waits for it: for a
    /// program that ends before the index was needed.
    void stopIndex();

    /// Up to mostSuggestions terms, best first and without duplicates, for a text
    /// for which suggestions are offered; none for any other text, and none while
    /// the index is being built or when there was no memory to build it.
    std::vector<Suggestion> suggestions(std::u16string_view text);

private:
    /// The tests wait for the index and tell whether it is built, which nothing
    /// that the suggester answers shows.
    friend struct testing::SuggestionIndexProbe;
    struct Index;

    const core::TermList &listOf(core::TermListId list) const;
    /// The term of a number counted through the three lists, a-h first.
    Suggestion suggestionOf(std::size_t term) const;
    std::unique_ptr<Index> makeIndex(const std::atomic<bool> *stop) const;
    /// The index once it is ready, taken from its thread; nullptr before.
    Index *readyIndex();

    const core::TermList &m_listAH;
    const core::TermList &m_listIQ;
    const core::TermList &m_listRZ;
    std::unique_ptr<Index> m_index;
    /// Whether a build was started or made, whatever came of it.
    bool m_indexStarted = false;
#if QUENDRAL_TERM_LISTS_ON_THREADS
    /// Being built on a thread; stopped and waited for before the suggester goes.
    std::future<std::unique_ptr<Index>> m_building;
    std::atomic<bool> m_stopBuilding{false};
#endif
};

} // namespace quendral::suggest
