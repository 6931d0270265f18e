#include "wordlistlines.h"

namespace quendral::core {

std::vector<std::string_view> splitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    forEachLine(bytes, [&](std::size_t offset, std::size_t length) { lines.push_back(bytes.substr(offset, length)); });
    return lines;
}

} // namespace quendral::core
