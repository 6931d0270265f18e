#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quendral::core {

namespace detail {

inline constexpr std::size_t wordSize = sizeof(std::uint64_t);

/// Sixteen bytes, which the compiler compares with a byte value all at once
/// (with one instruction where the processor has vector instructions).
using ByteBlock = unsigned char __attribute__((vector_size(16)));
inline constexpr std::size_t blockSize = sizeof(ByteBlock);

/// The sixteen bytes at bytes[position] as one block.
inline ByteBlock blockAt(std::string_view bytes, std::size_t position)
{
    ByteBlock block;
    std::memcpy(&block, bytes.data() + position, blockSize);
    return block;
}

/// 0xFF in every byte of a block that equals byte, 0 in the others.
inline ByteBlock bytesEqualTo(ByteBlock block, char byte)
{
    return reinterpret_cast<ByteBlock>(block == static_cast<unsigned char>(byte));
}

/// One half of a block as a word: the first eight bytes, or the last eight.
inline std::uint64_t halfOf(ByteBlock block, std::size_t half)
{
    std::uint64_t word = 0;
    std::memcpy(&word, reinterpret_cast<const unsigned char *>(&block) + half * wordSize, wordSize);
    return word;
}

/// The index within its word of the first byte marked in found, which is not 0.
inline std::size_t firstMarkedByte(std::uint64_t found)
{
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(found) : std::countl_zero(found);
    return static_cast<std::size_t>(bit) / 8;
}

/// The index of the first carriage return or line feed in bytes from start on, or
/// bytes.size() when there is none. Sixteen bytes are looked at together: the
/// lines of a word list are short, and a byte at a time the search would cost
/// more than all else that is done with a line.
inline std::size_t findLineEnd(std::string_view bytes, std::size_t start)
{
    const std::size_t end = bytes.size();
    std::size_t position = start;
    for (; end - position >= blockSize; position += blockSize) {
        const ByteBlock block = blockAt(bytes, position);
        const ByteBlock found = bytesEqualTo(block, '\r') | bytesEqualTo(block, '\n');
        if (const std::uint64_t first = halfOf(found, 0); first != 0) {
            return position + firstMarkedByte(first);
        }
        if (const std::uint64_t second = halfOf(found, 1); second != 0) {
            return position + wordSize + firstMarkedByte(second);
        }
    }
    for (; position < end; ++position) {
        if (bytes[position] == '\r' || bytes[position] == '\n') {
            return position;
        }
    }
    return end;
}

/// How many carriage returns and how many line feeds bytes hold, sixteen bytes at
/// a time.
struct LineEndCounts
{
    std::size_t carriageReturns = 0;
    std::size_t lineFeeds = 0;
};

inline LineEndCounts countLineEnds(std::string_view bytes)
{
    // Each byte of a tally counts the matches at its place in the blocks, for up
    // to 255 blocks before the tally is added up.
    constexpr std::size_t blocksPerTally = 255;
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FFU;
    constexpr std::uint64_t everyPair = 0x0001000100010001U;
    constexpr int highPairShift = 48;
    const auto addUp = [](ByteBlock tally) {
        std::size_t sum = 0;
        for (std::size_t half = 0; half < 2; ++half) {
            const std::uint64_t word = halfOf(tally, half);
            // Pairs of bytes first, so that no sum passes its lane.
            const std::uint64_t pairs = (word & evenBytes) + ((word >> 8) & evenBytes);
            sum += static_cast<std::size_t>((pairs * everyPair) >> highPairShift);
        }
        return sum;
    };
    LineEndCounts counts;
    std::size_t position = 0;
    while (bytes.size() - position >= blockSize) {
        ByteBlock carriageReturns{};
        ByteBlock lineFeeds{};
        for (std::size_t block = 0; block < blocksPerTally && bytes.size() - position >= blockSize; ++block) {
            const ByteBlock sixteen = blockAt(bytes, position);
            // A match is 0xFF, which subtracted adds one.
            carriageReturns -= bytesEqualTo(sixteen, '\r');
            lineFeeds -= bytesEqualTo(sixteen, '\n');
            position += blockSize;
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
