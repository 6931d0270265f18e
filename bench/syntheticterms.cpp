#include "syntheticterms.h"

#include <unordered_set>

namespace quendral::bench {
namespace {

constexpr std::size_t letterCount = 26;

} // namespace

std::string SyntheticTerms::suffix(std::size_t round)
{
    std::string letters;
    for (std::size_t rest = round; rest > 0; rest = (rest - 1) / letterCount) {
        letters.insert(letters.begin(), static_cast<char>('a' + (rest - 1) % letterCount));
    }
    return letters;
}

std::vector<std::string> SyntheticTerms::make(const std::vector<std::string> &realTerms, std::size_t count)
{
    std::vector<std::string> terms;
    if (realTerms.empty()) {
        return terms;
    }
    terms.reserve(count);
    std::unordered_set<std::string> made;
    made.reserve(count);
    for (std::size_t round = 0; terms.size() < count; ++round) {
        const std::string ending = suffix(round);
        const std::size_t wanted = count - terms.size();
        const std::size_t total = realTerms.size();
        for (std::size_t index = 0; index < total && terms.size() < count; ++index) {
            // Index k is taken when it carries the share wanted/total past a whole
            // number, which spreads a partial round over the whole list.
            if (wanted < total && (index + 1) * wanted / total == index * wanted / total) {
                continue;
            }
            std::string term = realTerms[index] + ending;
            if (made.insert(term).second) {
                terms.push_back(std::move(term));
            }
        }
    }
    return terms;
}

} // namespace quendral::bench
