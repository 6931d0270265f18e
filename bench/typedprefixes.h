#pragma once

#include "core/letterrange.h"
#include "core/termlist.h"

#include <QString>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quendral::bench {

using TermLists = std::array<core::TermList, 3>;

/// One text of the entry box while a term is typed, and the list its lookup
/// searches.
struct TypedPrefix
{
    /// The entry text.
    QString text;
    /// The entry text as the Windows-1252 bytes that the search is given.
    std::string bytes;
    core::TermListId list = core::TermListId::AH;
};

/// The texts of the entry box while terms are typed one after another, each from
/// an empty box, a character at a time: for "car", "c", "ca" and "car".
///
/// The terms are drawn at random from real lists, the same ones on every run. A
/// term is typed with a lowercase first letter, as a user types it, so that its
/// lookup searches (the search ignores case); terms that do not begin with a
/// letter a to z of either case are not drawn, since typing them searches nothing.
class TypedPrefixes
{
public:
    /// termCount terms drawn from lists with a fixed seed; lists must hold at
    /// least one term that begins with a letter.
    static TypedPrefixes draw(const TermLists &lists, std::size_t termCount);

    /// The texts of every term, in typing order; a term's texts end where the
    /// next term's first text, of length 1, begins.
    const std::vector<TypedPrefix> &prefixes() const { return m_prefixes; }
    std::size_t termCount() const { return m_termCount; }

private:
    void addTerm(std::u16string entryText);

    std::vector<TypedPrefix> m_prefixes;
    std::size_t m_termCount = 0;
};

/// Reads the three word-list files of a directory as the program does; nothing
/// when one cannot be read.
std::optional<TermLists> readTermLists(const std::filesystem::path &directory);

} // namespace quendral::bench
