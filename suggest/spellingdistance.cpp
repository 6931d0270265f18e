#include "spellingdistance.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace quendral::suggest {
namespace {

// Where one side of a sound rule may stand.
enum class Place { Anywhere, Beginning, End, BeforeSoftener, BeforeOther, BeforeVowel };

struct Side
{
    std::string_view letters;
    Place place = Place::Anywhere;
};

// Two spellings of one sound, and what writing one for the other costs.
struct SoundRule
{
    Side one;
    Side other;
    int cost = 0;
};

constexpr Side soft(std::string_view letters)
{
    return {letters, Place::BeforeSoftener};
}

constexpr Side hard(std::string_view letters)
{
    return {letters, Place::BeforeOther};
}

constexpr Side any(std::string_view letters)
{
    return {letters, Place::Anywhere};
}

constexpr std::array soundRules = {
    SoundRule{any("f"), any("ph"), 20},
    SoundRule{any("k"), any("ch"), 30},
    SoundRule{any("k"), hard("c"), 30},
    SoundRule{any("s"), soft("c"), 30},
    SoundRule{any("s"), soft("sc"), 30},
    SoundRule{any("k"), any("ck"), 20},
    SoundRule{any("k"), any("q"), 40},
    SoundRule{any("kw"), any("qu"), 30},
    SoundRule{any("ks"), any("x"), 30},
    SoundRule{{"z", Place::Beginning}, {"x", Place::Beginning}, 30},
    SoundRule{any("s"), any("z"), 40},
    SoundRule{any("j"), soft("g"), 40},
    SoundRule{any("j"), soft("dg"), 40},
    SoundRule{any("sh"), {"ti", Place::BeforeVowel}, 30},
    SoundRule{any("sh"), {"ci", Place::BeforeVowel}, 30},
    SoundRule{any("sh"), any("ch"), 50},
    SoundRule{any("shun"), any("tion"), 30},
    SoundRule{any("i"), any("y"), 20},
    SoundRule{any("e"), any("ae"), 20},
    SoundRule{any("e"), any("oe"), 20},
    SoundRule{any("i"), any("ee"), 40},
    SoundRule{any("e"), any("ea"), 40},
    SoundRule{any("u"), any("eu"), 30},
    SoundRule{any("u"), any("oo"), 40},
    SoundRule{any("u"), any("ou"), 40},
    SoundRule{any("o"), any("ou"), 30},
    SoundRule{any("i"), any("ie"), 40},
    SoundRule{any("i"), any("ei"), 40},
    SoundRule{{"er", Place::End}, {"re", Place::End}, 30},
    SoundRule{{"t", Place::Beginning}, {"phth", Place::Beginning}, 30},
};

// Each side of each rule has a bit of its own.
static_assert(soundRules.size() * 2 <= 64);

// Beginnings whose first letter is not heard.
constexpr std::array<std::string_view, 10> silentBeginnings = {"pn", "ps", "pt", "mn", "gn",
                                                               "kn", "cn", "ct", "wr", "pf"};

constexpr int swapCost = 80;
// A slip of the fingers: any one letter left out of a term, or any two neighbours
// swapped, makes one text, while a letter replaced or added may be any of 26, so
// that a text is far likelier to come from a term by a letter left out or a swap.
constexpr int typedLeftOutCost = 60;
constexpr int typedSwapCost = 60;
constexpr int vowelForVowelCost = 60;
constexpr int typedTooManyCost = SpellingDistance::editCost;
constexpr int leftOutCost = 80;
constexpr int vowelAloneCost = 70;
constexpr int silentFinalECost = 40;
constexpr int soundAloneCost = 30;
constexpr int otherByteAloneCost = 20;
constexpr int beyondAnyBound = std::numeric_limits<int>::max() / 4;

// A gap between the lengths of two spellings costs at least otherByteAloneCost
// a byte, the cheapest letter standing alone, but for a rule that writes a few
// letters for one at less: what such a rule saves below that reckoning.
constexpr int gapSaving(const SoundRule &rule)
{
    const std::size_t one = rule.one.letters.size();
    const std::size_t other = rule.other.letters.size();
    const auto gap = static_cast<int>(one > other ? one - other : other - one);
    return std::max(0, gap * otherByteAloneCost - rule.cost);
}

// Only a rule of the beginning saves (phth heard as t: three letters at 30),
// and so at most once a spelling; what it saves comes off the reckoning once.
constexpr int mostGapSaving = [] {
    int most = 0;
    for (const SoundRule &rule : soundRules) {
        const bool once = rule.one.place == Place::Beginning && rule.other.place == Place::Beginning;
        if (gapSaving(rule) > 0 && !once) {
            return -1;
        }
        most = std::max(most, gapSaving(rule));
    }
    return most;
}();
static_assert(mostGapSaving >= 0, "a rule that saves on a length gap anywhere breaks the gap's lower bound");

// The most letters of a rule's side: a rule takes a path of the table from one
// row to a row this many rows on at the most, past the rows between.
constexpr std::size_t longestSide = [] {
    std::size_t longest = 1;
    for (const SoundRule &rule : soundRules) {
        longest = std::max({longest, rule.one.letters.size(), rule.other.letters.size()});
    }
    return longest;
}();

bool isLetter(char byte)
{
    return byte >= 'a' && byte <= 'z';
}

bool isVowel(char letter)
{
    // A bit for each of a, e, i, o, u and y, counted from a.
    constexpr std::uint32_t vowels = 0x1104111;
    const auto offset = static_cast<unsigned>(static_cast<unsigned char>(letter)) - unsigned{'a'};
    return offset <= unsigned{'z' - 'a'} && ((vowels >> offset) & 1U) != 0;
}

bool softens(char letter)
{
    return letter == 'e' || letter == 'i' || letter == 'y';
}

bool sideEndsAt(const Side &side, std::string_view letters, std::size_t end)
{
    const std::size_t length = side.letters.size();
    if (length > end) {
        return false;
    }
    for (std::size_t index = 0; index < length; ++index) {
        if (letters[end - length + index] != side.letters[index]) {
            return false;
        }
    }
    const char next = end < letters.size() ? letters[end] : '\0';
    switch (side.place) {
    case Place::Anywhere:
        return true;
    case Place::Beginning:
        return end == side.letters.size();
    case Place::End:
        return end == letters.size();
    case Place::BeforeSoftener:
        return softens(next);
    case Place::BeforeOther:
        return !softens(next);
    case Place::BeforeVowel:
        return isVowel(next) && next != 'y';
    }
    return false;
}

const Side &sideOf(std::size_t bit)
{
    const SoundRule &rule = soundRules[bit / 2];
    return bit % 2 == 0 ? rule.one : rule.other;
}

// For each byte, the sides of the sound rules that end in it, one bit per side.
constexpr std::array<std::uint64_t, 256> makeSidesByLastLetter()
{
    std::array<std::uint64_t, 256> sides{};
    for (std::size_t index = 0; index < soundRules.size(); ++index) {
        sides[static_cast<unsigned char>(soundRules[index].one.letters.back())] |= std::uint64_t{1} << (2 * index);
        sides[static_cast<unsigned char>(soundRules[index].other.letters.back())] |= std::uint64_t{2} << (2 * index);
    }
    return sides;
}

constexpr std::array<std::uint64_t, 256> sidesByLastLetter = makeSidesByLastLetter();

// The sides of the sound rules that end at a position of a spelling: bit 2r for
// the first side of rule r, bit 2r + 1 for its other side; of those wanted only.
std::uint64_t sidesEndingAt(std::string_view letters, std::size_t end, std::uint64_t wanted)
{
    std::uint64_t sides = 0;
    std::uint64_t candidates = sidesByLastLetter[static_cast<unsigned char>(letters[end - 1])] & wanted;
    while (candidates != 0) {
        const auto bit = static_cast<std::size_t>(std::countr_zero(candidates));
        candidates &= candidates - 1;
        if (sideEndsAt(sideOf(bit), letters, end)) {
            sides |= std::uint64_t{1} << bit;
        }
    }
    return sides;
}

// What a letter standing alone costs: one that sound or spelling lets go unwritten
// costs little, any other about an edit.
int aloneCost(std::string_view letters, std::size_t position, int ordinaryCost)
{
    const char letter = letters[position];
    if (!isLetter(letter)) {
        return otherByteAloneCost;
    }
    const bool doubled = (position > 0 && letters[position - 1] == letter)
        || (position + 1 < letters.size() && letters[position + 1] == letter);
    const bool silentH = letter == 'h' && position > 0 && isLetter(letters[position - 1])
        && !isVowel(letters[position - 1]);
    const bool silentBeginning = position == 0
        && std::any_of(silentBeginnings.begin(), silentBeginnings.end(),
                       [letters](std::string_view beginning) { return letters.starts_with(beginning); });
    if (doubled || silentH || silentBeginning) {
        return soundAloneCost;
    }
    if (letter == 'e' && position + 1 == letters.size() && position >= 2 && !isVowel(letters[position - 1])) {
        return silentFinalECost;
    }
    return isVowel(letter) ? vowelAloneCost : ordinaryCost;
}

constexpr std::uint64_t firstSides = 0x5555555555555555ULL;

// The cheapest way to reach a cell through a sound rule whose typed side and term
// side both end there; the cell before the rule is given by cellAt.
template <typename CellAt>
int rulesCost(std::uint64_t typedSides, std::uint64_t termSides, std::size_t row, std::size_t column, CellAt &cellAt)
{
    const std::array<std::uint64_t, 2> applying = {typedSides & (termSides >> 1U) & firstSides,
                                                   (typedSides >> 1U) & termSides & firstSides};
    int best = beyondAnyBound;
    if ((applying[0] | applying[1]) == 0) {
        return best;
    }
    for (std::size_t orientation = 0; orientation < applying.size(); ++orientation) {
        const bool typedHasFirst = orientation == 0;
        for (std::uint64_t rules = applying[orientation]; rules != 0; rules &= rules - 1) {
            const SoundRule &rule = soundRules[static_cast<std::size_t>(std::countr_zero(rules)) / 2];
            const std::size_t typedLength = (typedHasFirst ? rule.one : rule.other).letters.size();
            const std::size_t termLength = (typedHasFirst ? rule.other : rule.one).letters.size();
            best = std::min(best, cellAt(row - typedLength, column - termLength) + rule.cost);
        }
    }
    return best;
}

} // namespace

void SpellingDistance::prepare(Prepared &prepared, std::string_view letters, int ordinaryAloneCost,
                               std::uint64_t wantedSides)
{
    prepared.letters.assign(letters);
    prepared.aloneCost.resize(letters.size());
    prepared.sidesEndingAt.resize(letters.size() + 1);
    prepared.sidesEndingAt[0] = 0;
    for (std::size_t position = 0; position < letters.size(); ++position) {
        prepared.aloneCost[position] = aloneCost(letters, position, ordinaryAloneCost);
        prepared.sidesEndingAt[position + 1] = sidesEndingAt(letters, position + 1, wantedSides);
    }
}

SpellingDistance::SpellingDistance(std::string_view typed)
    : m_typedLettersOnly(std::all_of(typed.begin(), typed.end(), isLetter))
{
    constexpr std::uint64_t everySide = ~std::uint64_t{0};
    prepare(m_typed, typed, typedTooManyCost, everySide);
    // A rule applies where its one side ends in the typed text and its other in
    // the term: of the term's sides, only those whose other sides the typed text
    // holds anywhere are looked for.
    std::uint64_t typedSides = 0;
    for (const std::uint64_t sides : m_typed.sidesEndingAt) {
        typedSides |= sides;
    }
    m_termSidesWanted = ((typedSides & firstSides) << 1U) | ((typedSides >> 1U) & firstSides);
}

int SpellingDistance::leastTypingCost(std::string_view term, std::size_t edits) const
{
    // The cheapest slip between letters, and between bytes of which one is none.
    constexpr int cheapestSlip = std::min({typedLeftOutCost, typedSwapCost, typedTooManyCost, editCost});
    constexpr int cheapestOtherSlip = std::min(cheapestSlip, otherByteAloneCost);
    const bool lettersOnly = m_typedLettersOnly && std::all_of(term.begin(), term.end(), isLetter);
    // Far beyond any bound: no longer term is measured.
    constexpr std::size_t mostCounted = 1024;
    return static_cast<int>(std::min(edits, mostCounted)) * (lettersOnly ? cheapestSlip : cheapestOtherSlip);
}

int SpellingDistance::to(std::string_view term, int bound) const
{
    const std::size_t rows = m_typed.letters.size();
    const std::size_t columns = term.size();
    const std::size_t lengthGap = rows > columns ? rows - columns : columns - rows;
    if (static_cast<long long>(lengthGap) * otherByteAloneCost - mostGapSaving > bound) {
        return bound + 1;
    }
    prepare(m_term, term, leftOutCost, m_termSidesWanted);
    const std::size_t width = columns + 1;
    // Every cell read is written first.
    m_table.resize((rows + 1) * width);
    auto cell = [this, width](std::size_t row, std::size_t column) -> int & { return m_table[row * width + column]; };
    const int *const termAlone = m_term.aloneCost.data();
    const std::uint64_t *const termSides = m_term.sidesEndingAt.data();
    int *const first = m_table.data();
    first[0] = 0;
    for (std::size_t column = 1; column <= columns; ++column) {
        first[column] = first[column - 1] + termAlone[column - 1];
    }
    const std::string_view typed = m_typed.letters;
    std::size_t rowsBeyond = 0;
    for (std::size_t row = 1; row <= rows; ++row) {
        int *const current = first + row * width;
        const int *const previous = current - width;
        const int typedAlone = m_typed.aloneCost[row - 1];
        current[0] = previous[0] + typedAlone;
        int rowBest = current[0];
        const char letter = typed[row - 1];
        // Costs of replacing this row's letter: by another vowel where it is one.
        const int otherVowelCost = isVowel(letter) ? vowelForVowelCost : editCost;
        const char before = row > 1 ? typed[row - 2] : '\0';
        const bool maySwap = row > 1 && letter != before;
        // The rules whose typed side ends in this row, by the term side that each
        // needs at the end of a column.
        const std::uint64_t typedRules = m_typed.sidesEndingAt[row];
        const std::uint64_t needFirst = (typedRules >> 1U) & firstSides;
        const std::uint64_t needOther = typedRules & firstSides;
        for (std::size_t column = 1; column <= columns; ++column) {
            const char termLetter = term[column - 1];
            const int replaced = letter == termLetter ? 0 : isVowel(termLetter) ? otherVowelCost : editCost;
            int best = std::min({previous[column] + typedAlone, current[column - 1] + termAlone[column - 1],
                                 previous[column - 1] + replaced});
            if (maySwap && column > 1 && letter == term[column - 2] && before == termLetter) {
                best = std::min(best, (previous - width)[column - 2] + swapCost);
            }
            const std::uint64_t sides = termSides[column];
            if (((sides & needFirst) | ((sides >> 1U) & needOther)) != 0) {
                best = std::min(best, rulesCost(typedRules, sides, row, column, cell));
            }
            current[column] = best;
            rowBest = std::min(rowBest, best);
        }
        // Every path meets one of longestSide rows in a row: when each of them lies
        // beyond the bound, so does the distance.
        rowsBeyond = rowBest > bound ? rowsBeyond + 1 : 0;
        if (rowsBeyond >= longestSide) {
            return bound + 1;
        }
    }
    return cell(rows, columns);
}

int SpellingDistance::typingTo(std::string_view term, int bound) const
{
    const std::string_view typed = m_typed.letters;
    const std::size_t columns = term.size();
    const std::size_t lengthGap = typed.size() > columns ? typed.size() - columns : columns - typed.size();
    if (static_cast<long long>(lengthGap) * otherByteAloneCost > bound) {
        return bound + 1;
    }
    const auto alone = [](char byte, int cost) { return isLetter(byte) ? cost : otherByteAloneCost; };
    const std::size_t width = columns + 1;
    m_table.resize((typed.size() + 1) * width);
    // The cost of each of the term's bytes left out, ahead of the rows.
    m_termLeftOut.resize(columns);
    for (std::size_t column = 0; column < columns; ++column) {
        m_termLeftOut[column] = alone(term[column], typedLeftOutCost);
    }
    const int *const termLeftOut = m_termLeftOut.data();
    int *const first = m_table.data();
    first[0] = 0;
    for (std::size_t column = 1; column <= columns; ++column) {
        first[column] = first[column - 1] + termLeftOut[column - 1];
    }
    for (std::size_t row = 1; row <= typed.size(); ++row) {
        int *const current = first + row * width;
        const int *const previous = current - width;
        const char letter = typed[row - 1];
        const int tooMany = alone(letter, typedTooManyCost);
        const char before = row > 1 ? typed[row - 2] : '\0';
        current[0] = previous[0] + tooMany;
        int rowBest = current[0];
        for (std::size_t column = 1; column <= columns; ++column) {
            const char termLetter = term[column - 1];
            const bool same = letter == termLetter;
            int best = std::min({previous[column] + tooMany, current[column - 1] + termLeftOut[column - 1],
                                 previous[column - 1] + (same ? 0 : editCost)});
            if (row > 1 && column > 1 && letter == term[column - 2] && before == termLetter && !same) {
                best = std::min(best, (previous - width)[column - 2] + typedSwapCost);
            }
            current[column] = best;
            rowBest = std::min(rowBest, best);
        }
        if (rowBest > bound) {
            return bound + 1;
        }
    }
    return first[typed.size() * width + columns];
}

} // namespace quendral::suggest
