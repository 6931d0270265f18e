#include "childprocess.h"

#include <chrono>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace quendral::bench {
namespace {

constexpr double kibibytesPerMebibyte = 1024.0;

class SpawnActions
{
public:
    SpawnActions()
    {
        posix_spawn_file_actions_init(&m_actions);
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
            posix_spawn_file_actions_addopen(&m_actions, stream, "/dev/null", O_WRONLY, 0);
        }
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions &) = delete;
    SpawnActions &operator=(const SpawnActions &) = delete;

    const posix_spawn_file_actions_t *get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
};

} // namespace

RunCost runChild(const std::vector<std::string> &command)
{
    std::vector<char *> arguments;
    for (const std::string &argument : command) {
        arguments.push_back(const_cast<char *>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const SpawnActions actions;

    RunCost cost;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, arguments.front(), actions.get(), nullptr, arguments.data(), environ) != 0) {
        return cost;
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the child's own peak, not that of the bench's other children.
    if (wait4(child, &status, 0, &usage) != child) {
        return cost;
    }
    const auto end = std::chrono::steady_clock::now();
    cost.wallMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    cost.peakResidentMegabytes = static_cast<double>(usage.ru_maxrss) / kibibytesPerMebibyte;
    cost.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}

} // namespace quendral::bench
