#pragma once

namespace quendral::suggest {

/// Asks the memory for the line that holds a figure, without waiting for it: a
/// hint, where the compiler has one, that the figure is read soon.
template <typename Figure>
void prefetch(const Figure *figure)
{
#if defined(__GNUC__)
    __builtin_prefetch(figure);
#else
    static_cast<void>(figure);
#endif
}

} // namespace quendral::suggest
