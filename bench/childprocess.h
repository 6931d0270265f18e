#pragma once

#include <string>
#include <vector>

namespace quendral::bench {

/// What one run of a program cost, as the system counted it.
struct RunCost
{
    /// From just before the program was started to just after it had ended.
    double wallMilliseconds = 0;
    /// The greatest resident memory the program had, in mebibytes.
    double peakResidentMegabytes = 0;
    /// The exit status, or -1 when it did not exit normally.
    int exitStatus = -1;
};

/// Starts a program with its arguments, waits for it to end and gives what it
/// cost. Its standard output and error go to the null device. The environment is
/// the caller's. A program that cannot be started gives exit status -1.
RunCost runChild(const std::vector<std::string> &command);

} // namespace quendral::bench
