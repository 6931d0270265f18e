#include "termorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quendral::core {
namespace {

using ByteTable = std::array<unsigned char, 256>;

constexpr ByteTable identityTable()
{
    ByteTable table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = static_cast<unsigned char>(byte);
    }
    return table;
}

constexpr ByteTable makeLowerTable()
{
    ByteTable table = identityTable();
    for (unsigned char byte = 'A'; byte <= 'Z'; ++byte) {
        table[byte] = static_cast<unsigned char>(byte + ('a' - 'A'));
    }
    // Windows-1252 capitals: À to Þ (but not ×), Š, Œ, Ž and Ÿ.
    for (unsigned byte = 0xC0; byte <= 0xDE; ++byte) {
        if (byte != 0xD7) {
            table[byte] = static_cast<unsigned char>(byte + 0x20);
        }
    }
    table[0x8A] = 0x9A;
    table[0x8C] = 0x9C;
    table[0x8E] = 0x9E;
    table[0x9F] = 0xFF;
    return table;
}

constexpr ByteTable lowerTable = makeLowerTable();

// Each lowercase Windows-1252 letter from 0xE0 on, with the plain letter it sorts as.
constexpr std::string_view accentedLetters = "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB"
                                             "\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8"
                                             "\xF9\xFA\xFB\xFC\xFD\xFE\xFF\xDF\x9A\x9C\x9E\x83";
constexpr std::string_view plainLetters = "aaaaaaaceeeeiiiidnoooooouuuuytyssozf";

constexpr ByteTable makePrimaryTable()
{
    ByteTable table = makeLowerTable();
    for (std::size_t index = 0; index < accentedLetters.size(); ++index) {
        const auto accented = static_cast<unsigned char>(accentedLetters[index]);
        const auto plain = static_cast<unsigned char>(plainLetters[index]);
        for (auto &entry : table) {
            if (entry == accented) {
                entry = plain;
            }
        }
    }
    return table;
}

constexpr ByteTable primaryTable = makePrimaryTable();

static_assert(accentedLetters.size() == plainLetters.size());

unsigned char byteAt(std::string_view text, std::size_t index)
{
    return static_cast<unsigned char>(text[index]);
}

/// The length of the longest common beginning of two texts, byte for byte. Eight
/// bytes are compared at a time: neighbours in a sorted list share long beginnings.
std::size_t sameBytesLength(std::string_view left, std::string_view right)
{
    const std::size_t common = std::min(left.size(), right.size());
    std::size_t index = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::size_t wordSize = sizeof(std::uint64_t);
        // The index of the first differing byte of the eight from at, or wordSize.
        const auto firstDifferenceAt = [left, right](std::size_t at) {
            std::uint64_t leftWord = 0;
            std::uint64_t rightWord = 0;
            std::memcpy(&leftWord, left.data() + at, wordSize);
            std::memcpy(&rightWord, right.data() + at, wordSize);
            const std::uint64_t differing = leftWord ^ rightWord;
            return differing == 0 ? wordSize : static_cast<std::size_t>(std::countr_zero(differing)) / 8;
        };
        for (; common - index >= wordSize; index += wordSize) {
            if (const std::size_t difference = firstDifferenceAt(index); difference < wordSize) {
                return index + difference;
            }
        }
        // The last bytes, fewer than eight, as the end of the last eight: the bytes
        // before index are the same in both and do not differ there either.
        if (index < common && common >= wordSize) {
            const std::size_t at = common - wordSize;
            const std::size_t difference = firstDifferenceAt(at);
            return difference < wordSize ? at + difference : common;
        }
    }
    while (index < common && left[index] == right[index]) {
        ++index;
    }
    return index;
}

/// Compares two texts byte by byte through fold from index from on; the bytes
/// before it must be the same in both.
template <typename Fold>
int compareFolded(std::string_view left, std::string_view right, Fold fold, std::size_t from = 0)
{
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t index = from; index < common; ++index) {
        const unsigned char leftByte = fold(byteAt(left, index));
        const unsigned char rightByte = fold(byteAt(right, index));
        if (leftByte != rightByte) {
            return leftByte < rightByte ? -1 : 1;
        }
    }
    if (left.size() == right.size()) {
        return 0;
    }
    return left.size() < right.size() ? -1 : 1;
}

template <typename Fold>
bool startsWithFolded(std::string_view term, std::string_view prefix, Fold fold)
{
    if (term.size() < prefix.size()) {
        return false;
    }
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        if (fold(byteAt(term, index)) != fold(byteAt(prefix, index))) {
            return false;
        }
    }
    return true;
}

unsigned char primaryOf(unsigned char byte)
{
    return primaryTable[byte];
}

unsigned char lowerOf(unsigned char byte)
{
    return lowerTable[byte];
}

unsigned char itself(unsigned char byte)
{
    return byte;
}

} // namespace

unsigned char TermOrder::toLower(unsigned char byte)
{
    return lowerOf(byte);
}

unsigned char TermOrder::toPrimary(unsigned char byte)
{
    return primaryOf(byte);
}

int TermOrder::comparePrimary(std::string_view left, std::string_view right)
{
    return compareFolded(left, right, primaryOf);
}

bool TermOrder::less(std::string_view left, std::string_view right)
{
    // Bytes that are the same are the same at every level.
    const std::size_t same = sameBytesLength(left, right);
    if (const int primary = compareFolded(left, right, primaryOf, same); primary != 0) {
        return primary < 0;
    }
    if (const int secondary = compareFolded(left, right, lowerOf, same); secondary != 0) {
        return secondary < 0;
    }
    return compareFolded(left, right, itself, same) < 0;
}

bool TermOrder::startsWithPrimary(std::string_view term, std::string_view prefix)
{
    return startsWithFolded(term, prefix, primaryOf);
}

bool TermOrder::startsWithIgnoringCase(std::string_view term, std::string_view prefix)
{
    return startsWithFolded(term, prefix, lowerOf);
}

} // namespace quendral::core
