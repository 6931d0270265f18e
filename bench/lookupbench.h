#pragma once

#include "sample.h"
#include "typedprefixes.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace quendral::bench {

/// What typing the prefixes into the main window cost.
struct LookupTimes
{
    /// One value per prefix: the time of one lookup run, in microseconds.
    Sample microseconds;
    /// Prefixes after which the list did not highlight the entry expected.
    std::size_t wrongSelections = 0;
};

/// Times the lookup of the real main window, and a first-from-top scan of the
/// same lists for reference.
class LookupBench
{
public:
    /// Loads the real main window offscreen with the word lists of a directory and
    /// sets the text of its entry box to every prefix in turn, timing each run of
    /// the change handler: the lookup run from the change of the text to the
    /// highlight set, without the entry box's own work on its text and without
    /// repainting. The window is painted between changes, untimed, as it is
    /// between keystrokes. Each term
    /// starts from an empty box. expected gives, for every prefix, the index that
    /// its list must highlight. Nothing when the window could not be loaded.
    static std::optional<LookupTimes> typeIntoMainWindow(const std::filesystem::path &directory,
                                                         const TypedPrefixes &typed, const std::vector<int> &expected);

    /// Searches each prefix's list from its top, one entry after another, for the
    /// first whose bytes begin with the prefix's bytes ignoring case, the match of
    /// the real search; times each search in microseconds. found receives the
    /// index of each, or -1.
    static Sample scanBytesFromTop(const TermLists &lists, const TypedPrefixes &typed, std::vector<int> &found);

    /// The same scan the way a list box makes it, which does not use its order:
    /// each entry's text as the list box shows it (the row's display text of the
    /// list's model) compared with the entry text, ignoring case, from the top,
    /// as QAbstractItemModel::match() and QListWidget::findItems() do. found
    /// receives the row of each, or -1.
    static Sample scanListFromTop(const TermLists &lists, const TypedPrefixes &typed, std::vector<int> &found);

    /// The index that the real prefix search finds for each prefix.
    static std::vector<int> findWithOrder(const TermLists &lists, const TypedPrefixes &typed);
};

} // namespace quendral::bench
