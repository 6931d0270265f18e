#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quendral::core {

/// The shift that each position of a stored term adds to its character: the
/// character at position i (counting from 1) is stored as its code plus
/// i * positionStep. Word-list files are made with this same value.
///
/// 128 is the smallest step at which every term that begins with a plain ASCII
/// character comes back exactly: with any smaller step, a letter such as the ö of
/// "Albers-Schönberg" stays plain when encoded, because its code plus its shift
/// passes 255, and is then shifted down all the same when decoded. With 128 only
/// the first character moves, and from position 256 on the shift no longer fits
/// 16 bits.
inline constexpr std::int16_t positionStep = 128;

/// The longest line, in characters, that the codec works on; a longer one is
/// returned unchanged.
inline constexpr std::size_t longestCodedLine = 32767;

/// Unscrambles one line of a word-list file into its term.
///
/// Each character is worked from its own stored code and its own position alone,
/// in 16-bit signed arithmetic: the character at position i becomes
/// code - i * positionStep. A character stays as stored where that result falls
/// outside 0 to 255 or where i * positionStep does not fit 16 bits. A line longer
/// than longestCodedLine comes back unchanged. The result always has the length of
/// the line; the function never fails.
std::string decodeTerm(std::string_view line);

/// Scrambles a term into its stored form: the exact counterpart of decodeTerm,
/// with code + i * positionStep. A character whose shifted code would pass 255,
/// or whose shift does not fit 16 bits, is stored plain.
///
/// Decoding gives the term back exactly wherever no character's code plus its
/// shift passes 255, and also where such a character's code is below its shift;
/// isFaithfullyEncodable() tells whether decoding gives the term back.
std::string encodeTerm(std::string_view term);

/// decodeTerm() on the bytes of a buffer, rewriting them where they are; for the
/// loader, which decodes a whole file without copying each line.
void decodeTermInPlace(std::span<char> line);

/// Whether decodeTerm(encodeTerm(term)) gives the term back.
bool isFaithfullyEncodable(std::string_view term);

namespace detail {

enum class ShiftDirection { Encode, Decode };

/// The codec with any position step, so that the 16-bit edges can be reached
/// with lines shorter than the longest one.
void shiftTerm(std::span<char> text, ShiftDirection direction, std::int16_t step);

} // namespace detail

} // namespace quendral::core
