#pragma once

#include "sample.h"

#include <filesystem>
#include <optional>

namespace quendral::bench {

/// Times the loading of the word lists inside one process, as the main window's
/// load handler does it: each of the three files read, decoded and put in order
/// into its term list, and the list bound to its list box.
class LoadBench
{
public:
    /// Loads the word lists of a directory warmUpRuns times uncounted, then runs
    /// times, each into fresh term lists bound to the same three list boxes of a
    /// hidden window; gives the milliseconds of each counted load, or nothing when
    /// a file could not be read.
    static std::optional<Sample> loadWordLists(const std::filesystem::path &directory, int warmUpRuns, int runs);
};

} // namespace quendral::bench
