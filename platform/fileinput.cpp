#include "platform/fileinput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace quendral::platform {
namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

FileError lastError()
{
    return {std::strerror(errno)};
}

} // namespace

std::variant<std::string, FileError> readFile(const std::filesystem::path &path)
{
    std::error_code status;
    if (std::filesystem::is_directory(path, status)) {
        return FileError{std::strerror(EISDIR)};
    }
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        return lastError();
    }
    std::string bytes;
    constexpr std::size_t chunkSize = 1 << 16;
    std::size_t filled = 0;
    for (;;) {
        bytes.resize(filled + chunkSize);
        const std::size_t got = std::fread(bytes.data() + filled, 1, chunkSize, file.get());
        filled += got;
        if (got < chunkSize) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        return lastError();
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace quendral::platform
