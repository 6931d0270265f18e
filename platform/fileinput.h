#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace quendral::platform {

/// Why a file could not be read: the system's own words ("No such file or
/// directory").
struct FileError
{
    std::string reason;
};

/// The bytes of a file, or why they could not be read. A directory, anything else
/// that is not a regular file (a pipe, a device: "Not a regular file"), or a file
/// that cannot be opened or read to its end gives an error, never an empty result.
std::variant<std::string, FileError> readFile(const std::filesystem::path &path);

} // namespace quendral::platform
