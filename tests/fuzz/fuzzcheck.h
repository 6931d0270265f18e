#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quendral::fuzz {

/// Ends the run when a property does not hold, naming it on standard error, so
/// that the fuzzer keeps the input that broke it as a crash file.
inline void require(bool holds, std::string_view property)
{
    if (holds) {
        return;
    }
    std::fprintf(stderr, "property does not hold: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
}

} // namespace quendral::fuzz
