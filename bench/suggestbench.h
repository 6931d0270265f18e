#pragma once

#include "sample.h"
#include "typedprefixes.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quendral::suggest {
class Suggester;
}

namespace quendral::bench {

/// One line of a set of misspellings: what was typed and the term meant.
struct MisspellingPair
{
    std::u16string typed;
    /// The intended term as the Windows-1252 bytes of the lists.
    std::string intended;
};

/// How often a set of misspellings led the user to the term meant, counted as the
/// user sees it: the list's highlight first, then the suggestions.
struct FoundCounts
{
    std::size_t pairs = 0;
    /// Texts that were offered suggestions.
    std::size_t offered = 0;
    /// Texts whose term list highlights the term meant, without suggestions: the
    /// text is the term, or begins it and no term before it.
    std::size_t highlighted = 0;
    /// Texts that led to the term meant at once: highlighted, or the first
    /// suggestion.
    std::size_t first = 0;
    /// Texts that led to it highlighted or among the first five suggestions.
    std::size_t inFive = 0;

    friend bool operator==(const FoundCounts &, const FoundCounts &) = default;
};

/// What the suggester made of a set of misspellings.
struct SuggestFigures
{
    std::size_t pairs = 0;
    double offeredPercent = 0;
    double highlightPercent = 0;
    double top1Percent = 0;
    double top5Percent = 0;
    /// One query, in microseconds, each pair timed several times.
    Sample queryMicroseconds;
    /// One build of the index, in milliseconds.
    Sample indexMilliseconds;
    /// The resident memory that the index added, in megabytes.
    double addedMegabytes = 0;
};

/// Lists made to be hard for the suggester, and texts to ask of them.
struct HardLists
{
    TermLists lists;
    std::vector<MisspellingPair> texts;
};

/// Times the suggester and counts how often it finds the term meant.
class SuggestBench
{
public:
    /// Reads a UTF-8 file of lines "misspelling<TAB>intended term"; empty lines are
    /// skipped. Nothing when the file cannot be read, a line has no tab, or an
    /// intended term has no Windows-1252 form; reason says which.
    static std::optional<std::vector<MisspellingPair>> readPairs(const std::filesystem::path &file,
                                                                 std::string &reason);

    /// Types each misspelling into a lookup of the lists a character at a time, as a
    /// user does, and asks the suggester for its suggestions: where the term meant
    /// stands in what the user then sees. A pair whose text neither highlights the
    /// term meant nor is offered it is a miss.
    static FoundCounts countFound(const TermLists &lists, suggest::Suggester &suggester,
                                  const std::vector<MisspellingPair> &pairs);

    /// termCount distinct terms that all have one sound key ("p", a run of vowels,
    /// "n"), and texts one sound edit from them; the same on every run.
    static HardLists oneSoundKey(std::size_t termCount);
    /// termCount distinct terms of vowels alone (whose key is one vowel sound), and
    /// texts of vowels longer than any of them or with a consonant added.
    static HardLists vowelsOnly(std::size_t termCount);

    /// textCount texts made from terms of the lists drawn at random (the same on
    /// every run), each with one or two slips of the fingers: a letter left out,
    /// added or replaced, or two neighbours swapped.
    static std::vector<MisspellingPair> slipsOf(const TermLists &lists, std::size_t textCount);

    /// Writes the suggestions of every text, one line each: the set's name, the
    /// text in UTF-8 and each suggestion as list:index, so that the answers of two
    /// builds can be compared line by line.
    static void writeAnswers(std::FILE *out, const std::string &set, const TermLists &lists,
                             const std::vector<MisspellingPair> &pairs);

    /// Builds the suggester's index over lists indexRuns times, each afresh, and
    /// asks for the suggestions of every pair queryRuns times after one warm-up.
    static SuggestFigures measure(const TermLists &lists, const std::vector<MisspellingPair> &pairs, int indexRuns,
                                  int queryRuns);
};

} // namespace quendral::bench
