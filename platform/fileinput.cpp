#include "platform/fileinput.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace quendral::platform {
namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

constexpr const char *notRegularFile = "Not a regular file";

FileReadError lastError()
{
    return {std::strerror(errno)};
}

/// Asks the system to back the room that bytes has reserved with huge pages
/// where whole ones fit, before anything is written there. A word list of a few
/// megabytes then costs a few page faults instead of one for every four
/// kilobytes, which at first touch cost more than reading the file does. Only a
/// hint: where the system has no huge pages to give, nothing changes.
void adviseHugePages([[maybe_unused]] std::string &bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t hugePage = std::size_t{1} << 21;
    char *const begin = bytes.data();
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    // From the first huge page's boundary within the room to the last one.
    const std::size_t toFirst = (hugePage - address % hugePage) % hugePage;
    if (bytes.capacity() <= toFirst) {
        return;
    }
    const std::size_t length = (bytes.capacity() - toFirst) / hugePage * hugePage;
    if (length > 0) {
        // A refusal leaves the room as it was: the read goes on without the hint.
        madvise(begin + toFirst, length, MADV_HUGEPAGE);
    }
#endif
}

} // namespace

std::variant<std::string, FileReadError> readFile(const std::filesystem::path &path)
{
    // A pipe or a device in place of a word list would block the start-up or feed
    // it without end; only a regular file is read.
    std::error_code status;
    const std::filesystem::file_status kind = std::filesystem::status(path, status);
    if (std::filesystem::is_directory(kind)) {
        return FileReadError{std::strerror(EISDIR)};
    }
    if (std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind)) {
        return FileReadError{notRegularFile};
    }
    errno = 0;
#ifdef _WIN32
    // The wide name: a narrow one would lose what the ANSI code page cannot hold.
    const std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"rb"));
#else
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
#endif
    if (!file) {
        return lastError();
    }
    std::error_code sizeStatus;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, sizeStatus);
    return readToEnd(*file, sizeStatus ? std::optional<std::uintmax_t>() : fileSize);
}

std::variant<std::string, FileReadError> readToEnd(std::FILE &file, std::optional<std::uintmax_t> expectedSize)
{
    std::string bytes;
    constexpr std::size_t chunkSize = 1 << 16;
    // Read at once into room for the whole file and one byte more, which shows its
    // end: a buffer grown chunk by chunk is copied at every growth and ends with up
    // to twice the room the file needs, which a term list then keeps for the run.
    // Chunks follow only for a file that grew meanwhile or whose size is unknown.
    std::size_t wanted = expectedSize ? static_cast<std::size_t>(*expectedSize) + 1 : chunkSize;
    std::size_t filled = 0;
    bytes.reserve(wanted);
    adviseHugePages(bytes);
    for (;;) {
        bytes.resize(filled + wanted);
        const std::size_t got = std::fread(bytes.data() + filled, 1, wanted, &file);
        filled += got;
        if (got < wanted) {
            break;
        }
        wanted = chunkSize;
    }
    if (std::ferror(&file) != 0) {
        return lastError();
    }
    bytes.resize(filled);
    // A file that shrank after its size was read would leave the room of its old
    // size unused, for the whole run.
    if (bytes.capacity() - bytes.size() > chunkSize) {
        bytes.shrink_to_fit();
    }
    return bytes;
}

} // namespace quendral::platform
