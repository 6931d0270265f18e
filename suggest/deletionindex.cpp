#include "deletionindex.h"

#include <algorithm>
#include <bit>

namespace quendral::suggest {
namespace {

constexpr unsigned byteBits = 8;
// Buckets hold about this many entries each: few buckets keep the counting and
// writing of the entries within the processor's caches, and a query reads only a
// few buckets, sixteen of them for five bytes leaving out up to two.
constexpr std::size_t entriesPerBucket = 128;
// Each bucket is kept in parts by the highest bits of the fingerprints, eight
// parts of about 16 entries: a query reads one part of each bucket, 256 entries
// rather than 2,048, for a start of four bytes for every 16 entries.
constexpr unsigned partBits = 3;

// A short text's bytes packed into a number, the first byte highest.
std::uint64_t packed(std::string_view text)
{
    std::uint64_t bytes = 0;
    for (const char byte : text) {
        bytes = (bytes << byteBits) | static_cast<unsigned char>(byte);
    }
    return bytes;
}

// The packed bytes of a text of some length without the byte at a position.
std::uint64_t leftOut(std::uint64_t bytes, std::size_t length, std::size_t position)
{
    if (position >= length) {
        return bytes;
    }
    const auto after = static_cast<unsigned>(byteBits * (length - position - 1));
    const std::uint64_t before = bytes >> (after + byteBits);
    return (before << after) | (bytes & ((std::uint64_t{1} << after) - 1));
}

// The code of a short text: its packed bytes after a leading 1, which marks its
// length.
std::uint64_t codeOf(std::uint64_t bytes, std::size_t length)
{
    return (std::uint64_t{1} << (byteBits * length)) | bytes;
}

} // namespace

DeletionIndex::Shortenings DeletionIndex::shorteningsOf(std::string_view text) const
{
    const std::string_view beginning = text.substr(0, std::min(text.size(), m_beginningLength));
    const std::size_t none = beginning.size();
    const std::size_t length = beginning.size();
    const std::uint64_t whole = packed(beginning);
    Shortenings shortenings;
    auto &codes = shortenings.codes;
    std::size_t &size = shortenings.size;
    codes[size++] = codeOf(whole, length);
    // Leaving out any byte of a run of equal bytes gives the same text, so only the
    // first of a run is left out; the few texts still made twice cost an entry.
    const auto firstOfRun = [beginning, none](std::size_t index, std::size_t before) {
        return index == 0 || before == none || beginning[index] != beginning[before];
    };
    for (std::size_t first = 0; m_mostLeftOut >= 1 && first < length; ++first) {
        if (!firstOfRun(first, first - 1)) {
            continue;
        }
        const std::uint64_t once = leftOut(whole, length, first);
        codes[size++] = codeOf(once, length - 1);
        for (std::size_t second = first + 1; m_mostLeftOut >= 2 && second < length; ++second) {
            const std::size_t before = second - 1 == first ? (first == 0 ? none : first - 1) : second - 1;
            if (firstOfRun(second, before)) {
                codes[size++] = codeOf(leftOut(once, length - 1, second - 1), length - 2);
            }
        }
    }
    return shortenings;
}

std::uint32_t DeletionIndex::hashOf(std::uint64_t code)
{
    return static_cast<std::uint32_t>(fibonacciHash(code, entryBits));
}

void DeletionIndex::sizeFor(std::size_t groupCount)
{
    const std::size_t length = m_beginningLength;
    m_groupBits = std::min(entryBits, static_cast<unsigned>(std::bit_width(groupCount)));
    m_groupMask = m_groupBits == entryBits ? ~std::uint32_t{0} : (std::uint32_t{1} << m_groupBits) - 1;
    m_fingerprintMask = static_cast<std::uint32_t>((std::uint64_t{1} << (entryBits - m_groupBits)) - 1);
    m_shorteningsPerGroup = 1 + (m_mostLeftOut >= 1 ? length : 0)
        + (m_mostLeftOut >= 2 ? length * (length - 1) / 2 : 0);
    m_bucketBits = std::max(
        1U, static_cast<unsigned>(std::bit_width(groupCount * m_shorteningsPerGroup / entriesPerBucket)));
    m_bucketShift = entryBits - m_bucketBits;
    const unsigned fingerprintBits = entryBits - m_groupBits;
    m_partBits = std::min(partBits, fingerprintBits);
    m_partShift = fingerprintBits - m_partBits;
}

void DeletionIndex::startFilling()
{
    startPlacing(m_bucketStarts);
    m_entries.resize(m_bucketStarts.back());
}

} // namespace quendral::suggest
