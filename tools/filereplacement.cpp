#include "filereplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace quendral::tools {
namespace {

constexpr std::string_view suffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffixLength = 6;
// Names are random: a clash is a sign of something else than bad luck.
constexpr int createAttempts = 100;
// What a new file gets, less the umask, as with fopen().
constexpr mode_t newFileMode = 0666;
constexpr mode_t permissionBits = 07777;

/// A temporary that is written, or being written, and the file it replaces.
struct Temporary
{
    std::filesystem::path path;
    std::filesystem::path target;
};

std::string reasonOf(int error)
{
    return std::strerror(error);
}

std::string temporaryName(std::string_view fileName, std::mt19937 &random)
{
    std::uniform_int_distribution<std::size_t> pick(0, suffixCharacters.size() - 1);
    std::string name = ".";
    name.append(fileName).append(".");
    for (std::size_t index = 0; index < suffixLength; ++index) {
        name += suffixCharacters[pick(random)];
    }
    return name;
}

// A new file of its own beside target, open for writing; -1 with errno set when
// none could be made.
int createTemporary(const std::filesystem::path &target, std::mt19937 &random, std::filesystem::path &created)
{
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        std::filesystem::path candidate = target.parent_path() / temporaryName(target.filename().string(), random);
        const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (descriptor >= 0 || errno != EEXIST) {
            created = std::move(candidate);
            return descriptor;
        }
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A file that is replaced keeps its permissions, as it did when it was
// overwritten in place; a new one has those that open() gave it.
bool keepPermissions(int descriptor, const std::filesystem::path &target)
{
    struct stat old = {};
    if (::stat(target.c_str(), &old) != 0) {
        return true;
    }
    return ::fchmod(descriptor, old.st_mode & permissionBits) == 0;
}

// Writes bytes into a new temporary beside target and flushes it to the device;
// the failure's errno, or 0.
int writeTemporary(const std::filesystem::path &target, std::string_view bytes, std::mt19937 &random,
                   std::vector<Temporary> &temporaries)
{
    std::filesystem::path path;
    const int descriptor = createTemporary(target, random, path);
    if (descriptor < 0) {
        return errno;
    }
    temporaries.push_back({path, target});
    const bool written = keepPermissions(descriptor, target) && writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const int failure = errno;
    // On some file systems (NFS) a full disk shows only when the file is closed.
    if (::close(descriptor) != 0 && written) {
        return errno;
    }
    return written ? 0 : failure;
}

void removeTemporaries(const std::vector<Temporary> &temporaries, std::size_t from = 0)
{
    for (std::size_t index = from; index < temporaries.size(); ++index) {
        ::unlink(temporaries[index].path.c_str());
    }
}

void removeStaleTemporaries(const std::filesystem::path &directory, const std::vector<ReplacedFile> &files)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        for (const ReplacedFile &file : files) {
            if (isTemporaryOf(name, file.fileName)) {
                ::unlink(entries->path().c_str());
            }
        }
    }
}

bool flushDirectory(const std::filesystem::path &directory)
{
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool flushed = ::fsync(descriptor) == 0;
    const int failure = errno;
    ::close(descriptor);
    errno = failure;
    return flushed;
}

} // namespace

bool isTemporaryOf(std::string_view name, std::string_view fileName)
{
    if (name.size() != fileName.size() + 2 + suffixLength || !name.starts_with('.')) {
        return false;
    }
    name.remove_prefix(1);
    if (!name.starts_with(fileName) || name[fileName.size()] != '.') {
        return false;
    }
    return name.substr(fileName.size() + 1).find_first_not_of(suffixCharacters) == std::string_view::npos;
}

std::optional<ReplacementError> replaceFiles(const std::filesystem::path &directory,
                                             const std::vector<ReplacedFile> &files)
{
    // A directory in a file's place would fail only when renamed, after the
    // files before it were replaced.
    for (const ReplacedFile &file : files) {
        std::error_code error;
        if (std::filesystem::is_directory(directory / file.fileName, error)) {
            return ReplacementError{directory / file.fileName, reasonOf(EISDIR)};
        }
    }
    removeStaleTemporaries(directory, files);
    std::random_device seed;
    std::mt19937 random(seed());
    std::vector<Temporary> temporaries;
    for (const ReplacedFile &file : files) {
        const std::filesystem::path target = directory / file.fileName;
        if (const int failure = writeTemporary(target, file.bytes, random, temporaries)) {
            removeTemporaries(temporaries);
            return ReplacementError{target, reasonOf(failure)};
        }
    }
    for (std::size_t index = 0; index < temporaries.size(); ++index) {
        if (::rename(temporaries[index].path.c_str(), temporaries[index].target.c_str()) != 0) {
            const int failure = errno;
            removeTemporaries(temporaries, index);
            return ReplacementError{temporaries[index].target, reasonOf(failure), index};
        }
    }
    if (!flushDirectory(directory)) {
        return ReplacementError{directory, reasonOf(errno), temporaries.size()};
    }
    return std::nullopt;
}

} // namespace quendral::tools
