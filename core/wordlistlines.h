#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quendral::core {

namespace detail {

inline constexpr std::uint64_t everyByte = 0x0101010101010101U;
inline constexpr std::size_t wordSize = sizeof(std::uint64_t);

/// Whether the processor compares sixteen bytes in one instruction: where it has
/// no vector instructions, blocks of sixteen bytes would be worked a byte at a
/// time, and eight-byte words worked with integer arithmetic are faster.
#if defined(__SSE2__) || defined(__ARM_NEON)
inline constexpr bool compareBlocks = true;
#else
inline constexpr bool compareBlocks = false;
#endif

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

/// Sixteen bytes, which the compiler compares with a byte value all at once. No
/// function takes or gives one, so that the code is the same where the processor
/// has no vector registers to pass them in.
using ByteBlock = unsigned char __attribute__((vector_size(16)));
inline constexpr std::size_t blockSize = sizeof(ByteBlock);

/// Sixteen bytes' worth of marks or tallies as two words: the first eight bytes,
/// then the last eight.
using BlockMarks = std::array<std::uint64_t, 2>;

/// 0xFF in each byte of the sixteen at bytes[position] that ends a line (a
/// carriage return or a line feed), 0 in the others.
inline BlockMarks lineEndsInBlockAt(std::string_view bytes, std::size_t position)
{
    ByteBlock block;
    std::memcpy(&block, bytes.data() + position, blockSize);
    const auto found = (block == static_cast<unsigned char>('\r')) | (block == static_cast<unsigned char>('\n'));
    static_assert(sizeof(found) == sizeof(BlockMarks));
    BlockMarks marks{};
    std::memcpy(&marks, &found, sizeof(marks));
    return marks;
}

/// findLineEnd() eight bytes at a time.
inline std::size_t findLineEndByWords(std::string_view bytes, std::size_t start)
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

/// findLineEnd() sixteen bytes at a time.
inline std::size_t findLineEndByBlocks(std::string_view bytes, std::size_t start)
{
    const std::size_t end = bytes.size();
    std::size_t position = start;
    for (; end - position >= blockSize; position += blockSize) {
        const BlockMarks found = lineEndsInBlockAt(bytes, position);
        if (found[0] != 0) {
            return position + firstMarkedByte(found[0]);
        }
        if (found[1] != 0) {
            return position + wordSize + firstMarkedByte(found[1]);
        }
    }
    return findLineEndByWords(bytes, position);
}

/// The index of the first carriage return or line feed in bytes from start on, or
/// bytes.size() when there is none. Many bytes are looked at together: the lines
/// of a word list are short, and a byte at a time the search would cost more than
/// all else that is done with a line.
inline std::size_t findLineEnd(std::string_view bytes, std::size_t start)
{
    if constexpr (compareBlocks) {
        return findLineEndByBlocks(bytes, start);
    }
    return findLineEndByWords(bytes, start);
}

/// How many carriage returns and how many line feeds bytes hold.
struct LineEndCounts
{
    std::size_t carriageReturns = 0;
    std::size_t lineFeeds = 0;
};

/// The sum of the eight bytes of a word.
inline std::size_t sumOfBytes(std::uint64_t word)
{
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FFU;
    constexpr std::uint64_t everyPair = 0x0001000100010001U;
    constexpr int highPairShift = 48;
    // Pairs of bytes first, so that no sum passes its lane.
    const std::uint64_t pairs = (word & evenBytes) + ((word >> 8) & evenBytes);
    return static_cast<std::size_t>((pairs * everyPair) >> highPairShift);
}

/// Counts the bytes at the end that no whole word or block holds, one at a time.
inline void countLineEndsOneByOne(std::string_view bytes, std::size_t position, LineEndCounts &counts)
{
    for (; position < bytes.size(); ++position) {
        counts.carriageReturns += bytes[position] == '\r' ? 1U : 0U;
        counts.lineFeeds += bytes[position] == '\n' ? 1U : 0U;
    }
}

// Each byte of a tally counts the matches at its place in the words or blocks,
// for up to 255 of them before the tally is added up.
inline constexpr std::size_t countsPerTally = 255;

/// countLineEnds() eight bytes at a time.
inline LineEndCounts countLineEndsByWords(std::string_view bytes)
{
    LineEndCounts counts;
    std::size_t position = 0;
    while (bytes.size() - position >= wordSize) {
        std::uint64_t carriageReturns = 0;
        std::uint64_t lineFeeds = 0;
        for (std::size_t word = 0; word < countsPerTally && bytes.size() - position >= wordSize; ++word) {
            const std::uint64_t eight = wordAt(bytes, position);
            carriageReturns += bytesEqualTo(eight, '\r') >> 7;
            lineFeeds += bytesEqualTo(eight, '\n') >> 7;
            position += wordSize;
        }
        counts.carriageReturns += sumOfBytes(carriageReturns);
        counts.lineFeeds += sumOfBytes(lineFeeds);
    }
    countLineEndsOneByOne(bytes, position, counts);
    return counts;
}

/// countLineEnds() sixteen bytes at a time.
inline LineEndCounts countLineEndsByBlocks(std::string_view bytes)
{
    LineEndCounts counts;
    std::size_t position = 0;
    while (bytes.size() - position >= blockSize) {
        ByteBlock carriageReturns{};
        ByteBlock lineFeeds{};
        for (std::size_t block = 0; block < countsPerTally && bytes.size() - position >= blockSize; ++block) {
            ByteBlock sixteen;
            std::memcpy(&sixteen, bytes.data() + position, blockSize);
            // A match is all ones, which subtracted adds one.
            carriageReturns -= reinterpret_cast<ByteBlock>(sixteen == static_cast<unsigned char>('\r'));
            lineFeeds -= reinterpret_cast<ByteBlock>(sixteen == static_cast<unsigned char>('\n'));
            position += blockSize;
        }
        BlockMarks tallies{};
        std::memcpy(&tallies, &carriageReturns, sizeof(tallies));
        counts.carriageReturns += sumOfBytes(tallies[0]) + sumOfBytes(tallies[1]);
        std::memcpy(&tallies, &lineFeeds, sizeof(tallies));
        counts.lineFeeds += sumOfBytes(tallies[0]) + sumOfBytes(tallies[1]);
    }
    countLineEndsOneByOne(bytes, position, counts);
    return counts;
}

/// How many carriage returns and how many line feeds bytes hold, many bytes at a
/// time.
inline LineEndCounts countLineEnds(std::string_view bytes)
{
    if constexpr (compareBlocks) {
        return countLineEndsByBlocks(bytes);
    }
    return countLineEndsByWords(bytes);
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
