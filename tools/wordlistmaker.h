#pragma once

#include "core/letterrange.h"
#include "core/wordlistfiles.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendral::tools {

using core::WordListFile;
using core::wordListFiles;

/// A line of the input that did not become a term.
struct LeftOutTerm
{
    /// The line's number, from 1, empty lines counted.
    std::size_t lineNumber = 0;
    /// Why it was left out, naming the term where it can be shown.
    std::string reason;

    /// "line 12: <reason>, left out".
    std::string message() const;
};

/// A file that could not be written.
struct FileError
{
    std::filesystem::path file;
    /// The system's description of the failure.
    std::string reason;

    /// "cannot write <file>: <reason>".
    std::string message() const;
};

/// Turns a plain list of terms into the three word-list files.
///
/// The input is UTF-8 text with one term per line. Each term is converted to
/// Windows-1252 and goes to the list of its first letter, ignoring case: a to h,
/// i to q or r to z; a term whose first character is no letter a to z (a digit,
/// punctuation) goes to the a-h list. (One that begins with a character outside
/// ASCII, an accented letter, cannot be stored faithfully and is left out.) Each
/// list is kept in
/// the order of core::TermOrder, so that the program finds its files sorted, and
/// holds each distinct term once.
///
/// A term is stored exactly as it came: blanks and case are left alone. The
/// maker does not expand affixes or strip dictionary headers; its input is a
/// list of finished terms.
class WordListMaker
{
public:
    /// Adds every line of text as a term. A UTF-8 byte-order mark at the very
    /// start is ignored; lines end at LF or CR LF (a lone CR ends a line too).
    /// An empty line is skipped. A line that is not valid UTF-8, has a character
    /// without a Windows-1252 form, or would not come back from the word-list
    /// file as it went in, is left out and recorded in leftOut(). Line numbers go
    /// on from the previous call, so a text may be added in pieces that end at
    /// line ends.
    void addText(std::string_view text);

    /// The distinct terms of a list as Windows-1252 bytes, in the order of
    /// core::TermOrder::less.
    const std::vector<std::string> &terms(core::TermListId list) const;

    /// The lines left out so far, in input order.
    const std::vector<LeftOutTerm> &leftOut() const { return m_leftOut; }

    /// How many lines repeated a term that was already in its list.
    std::size_t duplicateCount() const { return m_duplicateCount; }

    /// The bytes of a list's word-list file: each term encoded with
    /// core::encodeTerm and ended by CR LF, the last one too. An empty list
    /// gives an empty file.
    std::string wordListBytes(core::TermListId list) const;

    /// Writes the three word-list files into directory, replacing files of the
    /// same names. Returns the first file that could not be written, with the
    /// reason; that file is removed rather than left half written, and the
    /// files after it are not written. The directory is not created.
    std::optional<FileError> writeFiles(const std::filesystem::path &directory) const;

private:
    void addLine(std::string_view line);
    std::optional<std::string> windows1252Term(std::string_view line);
    void sortAndMerge(std::vector<std::string> &terms);

    std::array<std::vector<std::string>, wordListFiles.size()> m_terms;
    std::vector<LeftOutTerm> m_leftOut;
    std::size_t m_lineNumber = 0;
    std::size_t m_duplicateCount = 0;
};

} // namespace quendral::tools
