#pragma once

#include "core/letterrange.h"

#include <array>
#include <string_view>

namespace quendral::core {

/// One of the three word-list files beside the program.
struct WordListFile
{
    std::string_view fileName;
    TermListId list;
    /// The first letters of its terms, as people read them ("a-h").
    std::string_view letters;
};

/// The word-list files in the order in which the program reads them; the letters
/// of the names do not follow the ranges.
inline constexpr std::array<WordListFile, 3> wordListFiles = {{
    {"vornb.dl_", TermListId::AH, "a-h"},
    {"vornc.dl_", TermListId::IQ, "i-q"},
    {"vorna.dl_", TermListId::RZ, "r-z"},
}};

} // namespace quendral::core
