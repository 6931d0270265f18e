// The term list: for any entries and any prefix, the search gives the index that
// a plain scan from the top gives, the first entry that begins with the prefix
// when case is ignored, case as Unicode maps it (reference.h), not as the term
// order's own table does. Every beginning of every entry is searched as well, and
// the entries stand in the order that reference.h makes from the C library's
// letters.

#include "core/termlist.h"
#include "core/termorder.h"
#include "fuzzcheck.h"
#include "reference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace quendral::core;
using quendral::fuzz::require;

namespace {

constexpr std::size_t mostTerms = 64;
constexpr std::size_t longestTerm = 24;

int scanFromTop(const TermList &list, std::string_view prefix)
{
    if (prefix.empty()) {
        return -1;
    }
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (quendral::fuzz::reference::beginsIgnoringCase(list.term(index), prefix)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void checkSearch(const TermList &list, std::string_view prefix)
{
    require(list.findFirstWithPrefix(prefix) == scanFromTop(list, prefix),
            "the search gives the first entry from the top that begins with the prefix");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string prefix = input.ConsumeRandomLengthString(longestTerm);
    std::vector<std::string> terms;
    while (input.remaining_bytes() > 0 && terms.size() < mostTerms) {
        terms.push_back(input.ConsumeRandomLengthString(longestTerm));
    }

    TermList list;
    for (const std::string &term : terms) {
        list.add(term);
    }
    require(list.size() == terms.size(), "every term added is an entry");
    for (std::size_t index = 1; index < list.size(); ++index) {
        require(!quendral::fuzz::reference::less(list.term(index), list.term(index - 1)),
                "the entries stand in the order that the C library's letters give");
    }
    // The order itself, on every pair of terms as they came.
    for (std::size_t left = 0; left < terms.size(); ++left) {
        for (std::size_t right = 0; right < terms.size(); ++right) {
            require(TermOrder::less(terms[left], terms[right])
                        == quendral::fuzz::reference::less(terms[left], terms[right]),
                    "the term order compares two terms as the C library's letters do");
        }
    }

    checkSearch(list, prefix);
    for (const std::string &term : terms) {
        for (std::size_t length = 1; length <= term.size(); ++length) {
            checkSearch(list, std::string_view(term).substr(0, length));
        }
    }
    return 0;
}
