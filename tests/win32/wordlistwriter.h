#pragma once

#include "core/termcodec.h"
#include "shared/windowdriver.h"

#include <filesystem>
#include <fstream>

namespace quendral::testing {

/// Writes a word-list file of terms (Windows-1252 bytes), each encoded and ended
/// by CR LF, as the word-list maker writes them.
inline bool writeWordList(const std::filesystem::path &path, const Terms &terms)
{
    std::ofstream file(path, std::ios::binary);
    for (const std::string &term : terms) {
        file << core::encodeTerm(term) << "\r\n";
    }
    return static_cast<bool>(file);
}

/// Writes the three word-list files of a program directory.
inline bool writeWordLists(const std::filesystem::path &directory, const Terms &ah, const Terms &iq, const Terms &rz)
{
    return writeWordList(directory / "vornb.dl_", ah) && writeWordList(directory / "vornc.dl_", iq)
        && writeWordList(directory / "vorna.dl_", rz);
}

} // namespace quendral::testing
