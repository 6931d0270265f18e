#pragma once

// The test framework of the Windows build's tests: doctest, which cross-compiles
// with MinGW (Qt Test has no MinGW build in Debian). A test function is a
// TEST_CASE, each row of its table a SUBCASE named after what it covers; a
// REQUIRE that fails ends its row, a CHECK only counts. The texts of the platform
// interface, UTF-16, are shown in UTF-8 between quotes.

#include "platform/win32/widetext_p.h"

#include <doctest/doctest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quendral::testing {

/// A row's name as SUBCASE takes it.
inline doctest::String rowName(std::string_view name)
{
    return {name.data(), static_cast<doctest::String::size_type>(name.size())};
}

/// A UTF-16 text as a failed check shows it.
inline doctest::String shown(std::u16string_view text)
{
    const std::string utf8 = '"' + platform::win32::utf8FromWide(platform::win32::toWide(text)) + '"';
    return {utf8.data(), static_cast<doctest::String::size_type>(utf8.size())};
}

} // namespace quendral::testing

template <>
struct doctest::StringMaker<std::u16string>
{
    static String convert(const std::u16string &text) { return quendral::testing::shown(text); }
};

template <>
struct doctest::StringMaker<std::u16string_view>
{
    static String convert(std::u16string_view text) { return quendral::testing::shown(text); }
};

/// A UTF-16 literal, without its terminating zero. (A literal is an array; the
/// check of C arrays has no say over its type.)
template <std::size_t size>
struct doctest::StringMaker<char16_t[size]> // NOLINT(modernize-avoid-c-arrays)
{
    // NOLINTNEXTLINE(modernize-avoid-c-arrays)
    static String convert(const char16_t (&text)[size]) { return quendral::testing::shown({text, size - 1}); }
};
