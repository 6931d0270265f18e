// The codec: encodeTerm() and decodeTerm() keep the length of any text, each
// character is worked from its own code and position alone, and decoding the
// encoded text gives it back wherever no character's code plus its shift passes
// 255. The same holds for any position step, which takes short inputs to the
// 16-bit edges that the real step reaches only with long lines, and an input
// may ask to be repeated to just below, at or just above the longest line.

#include "core/termcodec.h"
#include "fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace quendral::core;
using quendral::fuzz::require;

namespace {

constexpr long largestCode = 255;
constexpr long largestShift = std::numeric_limits<std::int16_t>::max();

unsigned char codeOf(char character)
{
    return static_cast<unsigned char>(character);
}

/// Whether no character of the text has a code that passes 255 once shifted,
/// among the positions whose shift fits 16 bits (the others stay as they are).
bool everyShiftFits(std::string_view text, long step)
{
    if (text.size() > longestCodedLine) {
        return true;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const long shift = static_cast<long>(index + 1) * step;
        if (shift > largestShift) {
            return true;
        }
        if (codeOf(text[index]) + shift > largestCode) {
            return false;
        }
    }
    return true;
}

/// The text repeated and cut to a length, so that short inputs reach the
/// longest line that the codec works on.
std::string repeatedTo(std::string_view text, std::size_t length)
{
    std::string repeated;
    repeated.reserve(length);
    while (repeated.size() < length) {
        repeated.append(text.substr(0, length - repeated.size()));
    }
    return repeated;
}

std::string shifted(std::string_view text, detail::ShiftDirection direction, std::int16_t step)
{
    std::string copy(text);
    detail::shiftTerm(copy, direction, step);
    return copy;
}

void checkStep(std::string_view text, std::int16_t step)
{
    const std::string encoded = shifted(text, detail::ShiftDirection::Encode, step);
    const std::string decoded = shifted(text, detail::ShiftDirection::Decode, step);
    require(encoded.size() == text.size(), "encoding keeps the length");
    require(decoded.size() == text.size(), "decoding keeps the length");

    if (text.size() <= longestCodedLine) {
        const std::string_view firstHalf = text.substr(0, text.size() / 2);
        require(shifted(firstHalf, detail::ShiftDirection::Decode, step) == decoded.substr(0, firstHalf.size()),
                "each character is decoded from its own code and position alone");
    }

    if (everyShiftFits(text, step)) {
        require(shifted(encoded, detail::ShiftDirection::Decode, step) == text,
                "decoding the encoded text gives it back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto step = input.ConsumeIntegralInRange<std::int16_t>(1, std::numeric_limits<std::int16_t>::max());
    const bool atTheLongestLine = input.ConsumeBool();
    const auto edgeLength = input.ConsumeIntegralInRange<std::size_t>(longestCodedLine - 1, longestCodedLine + 1);
    std::string text = input.ConsumeRemainingBytesAsString();
    if (atTheLongestLine && !text.empty()) {
        text = repeatedTo(text, edgeLength);
    }

    checkStep(text, step);
    checkStep(text, positionStep);

    const std::string encoded = encodeTerm(text);
    const std::string decoded = decodeTerm(text);
    require(encoded.size() == text.size() && decoded.size() == text.size(), "the codec keeps the length");
    std::string inPlace = text;
    decodeTermInPlace(inPlace);
    require(inPlace == decoded, "decoding in place gives what decodeTerm gives");
    if (everyShiftFits(text, positionStep)) {
        require(decodeTerm(encoded) == text, "decoding the encoded term gives it back");
        require(isFaithfullyEncodable(text), "a term whose every shift fits is faithfully encodable");
    }
    return 0;
}
