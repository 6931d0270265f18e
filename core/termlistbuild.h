#pragma once

#include "termlist.h"

#include <memory>
#include <optional>
#include <string>

#if QUENDRAL_TERM_LISTS_ON_THREADS
#include <future>
#endif

namespace quendral::core {

/// A term list being made from the bytes of a word-list file, on a thread of its
/// own where the C++ run time has threads and one can be started (else at once),
/// so that the lists of several files are made side by side and while the next
/// file is read.
class TermListBuild
{
public:
    explicit TermListBuild(std::string fileBytes);

    /// The term list, once made; throws what making it threw. Called once.
    TermList take();

private:
    /// The bytes, where the thread finds them; they stay here if no thread starts.
    std::unique_ptr<std::string> m_bytes;
    /// Made at once.
    std::optional<TermList> m_list;
#if QUENDRAL_TERM_LISTS_ON_THREADS
    /// Being made on a thread; waited for before the bytes go.
    std::future<TermList> m_building;
#endif
};

} // namespace quendral::core
