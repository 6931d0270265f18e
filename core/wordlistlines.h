#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quendral::core {

namespace detail {

inline constexpr std::uint64_t everyByte = 0x0101010101010101U;
inline constexpr std::size_t wordSize = sizeof(std::uint64_t);

/// The eight bytes at bytes[position] as one word.
inline std::uint64_t wordAt(std::string_view bytes, std::size_t position)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + position, wordSize);
    return word;
}

/// The index within its word of the first byte marked in found, which is not 0.
inline std::size_t firstMarkedByte(std::uint64_t found)
{
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(found) : std::countl_zero(found);
    return static_cast<std::size_t>(bit) / 8;
}

/// The high bit of every byte of word that equals byte, and no other bit.
inline std::uint64_t bytesEqualTo(std::uint64_t word, char byte)
{
    constexpr std::uint64_t lowSevenBits = everyByte * 0x7F;
    const std::uint64_t differing = word ^ (everyByte * static_cast<unsigned char>(byte));
    // Adding 0x7F to the low seven bits of a byte carries into its high bit
    // unless they are all zero, and never into the next byte.
    return ~(((differing & lowSevenBits) + lowSevenBits) | differing | lowSevenBits);
}

inline std::uint64_t lineEndsIn(std::uint64_t word)
{
    return bytesEqualTo(word, '\r') | bytesEqualTo(word, '\n');
}

/// The index of the first carriage return or line feed in bytes from start on, or
/// bytes.size() when there is none. Eight bytes are looked at together: the
/// lines of a word list are short, and a byte at a time the search would cost
/// more than all else that is done with a line.
inline std::size_t findLineEnd(std::string_view bytes, std::size_t start)
{
    const std::size_t end = bytes.size();
    std::size_t position = start;
    for (; end - position >= wordSize; position += wordSize) {
        if (const std::uint64_t found = lineEndsIn(wordAt(bytes, position)); found != 0) {
            return position + firstMarkedByte(found);
        }
    }
    for (; position < end; ++position) {
        if (bytes[position] == '\r' || bytes[position] == '\n') {
            return position;
        }
    }
    return end;
}

/// How many carriage returns and how many line feeds bytes hold, eight bytes at a
/// time.
struct LineEndCounts
{
    std::size_t carriageReturns = 0;
    std::size_t lineFeeds = 0;
};

inline LineEndCounts countLineEnds(std::string_view bytes)
{
    // Each byte of a tally counts the matches at its place in the words, for up to
    // 255 words before the tally is added up.
    constexpr std::size_t wordsPerTally = 255;
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FFU;
    constexpr std::uint64_t everyPair = 0x0001000100010001U;
    constexpr int highPairShift = 48;
    const auto addUp = [](std::uint64_t tally) {
        // Pairs of bytes first, so that no sum passes its lane.
        const std::uint64_t pairs = (tally & evenBytes) + ((tally >> 8) & evenBytes);
        return static_cast<std::size_t>((pairs * everyPair) >> highPairShift);
    };
    LineEndCounts counts;
    std::size_t position = 0;
    while (bytes.size() - position >= wordSize) {
        std::uint64_t carriageReturns = 0;
        std::uint64_t lineFeeds = 0;
        for (std::size_t word = 0; word < wordsPerTally && bytes.size() - position >= wordSize; ++word) {
            const std::uint64_t eight = wordAt(bytes, position);
            carriageReturns += bytesEqualTo(eight, '\r') >> 7;
            lineFeeds += bytesEqualTo(eight, '\n') >> 7;
            position += wordSize;
        }
        counts.carriageReturns += addUp(carriageReturns);
        counts.lineFeeds += addUp(lineFeeds);
    }
    for (; position < bytes.size(); ++position) {
        counts.carriageReturns += bytes[position] == '\r' ? 1U : 0U;
        counts.lineFeeds += bytes[position] == '\n' ? 1U : 0U;
    }
    return counts;
}

} // namespace detail

/// Calls visit(offset, length) for every line of word-list bytes, in file order.
///
/// A line ends at a carriage return, at a carriage return followed by a line feed,
/// or at a line feed alone (files written on Linux end their lines so). The end of
/// the bytes ends the last line whether or not a line end precedes it, so "a\r\n"
/// is one line, "a\r\n\r\n" two (the second empty) and empty bytes none. The line
/// end is not part of the line. No byte is treated specially otherwise: NUL and
/// bytes 0x80 to 0xFF are ordinary characters.
template <typename Visitor>
void forEachLine(std::string_view bytes, Visitor &&visit)
{
    const std::size_t end = bytes.size();
    std::size_t lineStart = 0;
    while (lineStart < end) {
        const std::size_t lineEnd = detail::findLineEnd(bytes, lineStart);
        visit(lineStart, lineEnd - lineStart);
        if (lineEnd == end) {
            return;
        }
        const bool crLf = bytes[lineEnd] == '\r' && lineEnd + 1 < end && bytes[lineEnd + 1] == '\n';
        lineStart = lineEnd + (crLf ? 2 : 1);
    }
}

} // namespace quendral::core
