#include "termlistbuild.h"

#include <system_error>
#include <utility>

namespace quendral::core {

TermListBuild::TermListBuild(std::string fileBytes)
    : m_bytes(std::make_unique<std::string>(std::move(fileBytes)))
{
#if QUENDRAL_TERM_LISTS_ON_THREADS
    try {
        m_building = std::async(std::launch::async,
                                [bytes = m_bytes.get()] { return TermList::fromWordList(std::move(*bytes)); });
        return;
    } catch (const std::system_error &) {
        // No thread could be started: the list is made here.
    }
#endif
    m_list = TermList::fromWordList(std::move(*m_bytes));
}

TermList TermListBuild::take()
{
#if QUENDRAL_TERM_LISTS_ON_THREADS
    if (m_building.valid()) {
        return m_building.get();
    }
#endif
    return std::move(*m_list);
}

} // namespace quendral::core
