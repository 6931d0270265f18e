#include "suggestbench.h"

#include "core/letterrange.h"
#include "core/lookup.h"
#include "core/termcodec.h"
#include "core/termorder.h"
#include "core/windows1252.h"
#include "suggest/suggester.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <set>

#include <malloc.h>
#include <unistd.h>

namespace quendral::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double percent = 100;
constexpr std::size_t bestFive = 5;
constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The resident memory of this process in bytes, after handing back to the system
// what the allocator holds free, so that only memory in use counts.
double residentBytes()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Where the term meant stands among the suggestions, from 0; the count of them when
// it is not there.
std::size_t rankOf(const std::vector<suggest::Suggestion> &suggestions, const std::string &intended)
{
    const auto found = std::find_if(
        suggestions.begin(), suggestions.end(),
        [&intended](const suggest::Suggestion &suggestion) { return suggestion.term == intended; });
    return static_cast<std::size_t>(found - suggestions.begin());
}

// The highlight of the term lists as the lookup's runs leave it: which entry of
// which list was highlighted last.
class Highlight
{
public:
    explicit Highlight(const TermLists &lists)
        : m_lists(lists)
    {
    }

    void follow(const core::LookupRun &run)
    {
        if (!run.highlight) {
            return;
        }
        const int index = run.highlight->index;
        m_hasHighlight = index >= 0;
        m_highlighted = m_hasHighlight
            ? m_lists[static_cast<std::size_t>(run.highlight->list)].term(static_cast<std::size_t>(index))
            : std::string_view();
    }

    /// Empties the box, as before each text is typed.
    void clear() { m_hasHighlight = false; }
    bool highlights(std::string_view term) const { return m_hasHighlight && m_highlighted == term; }

private:
    const TermLists &m_lists;
    std::string_view m_highlighted;
    bool m_hasHighlight = false;
};

constexpr std::string_view vowels = "aeiouy";
constexpr unsigned hardSeed = 20250101;
constexpr std::size_t hardTextCount = 400;

// The three lists of some terms, each term in the list of its first letter (the
// a-h list for any other), read as a word-list file would be.
TermLists listsOf(const std::set<std::string> &terms)
{
    std::array<std::vector<std::string_view>, 3> byList;
    for (const std::string &term : terms) {
        const auto list = core::letterRange(
            static_cast<char16_t>(core::TermOrder::toLower(static_cast<unsigned char>(term.front()))));
        byList[static_cast<std::size_t>(list.value_or(core::TermListId::AH))].push_back(term);
    }
    TermLists lists;
    for (std::size_t slot = 0; slot < byList.size(); ++slot) {
        std::sort(byList[slot].begin(), byList[slot].end(),
                  [](std::string_view left, std::string_view right) { return core::TermOrder::less(left, right); });
        std::string bytes;
        for (const std::string_view term : byList[slot]) {
            bytes += core::encodeTerm(term);
            bytes += "\r\n";
        }
        lists[slot] = core::TermList::fromWordList(std::move(bytes));
    }
    return lists;
}

std::string vowelRun(std::mt19937 &random, std::size_t shortest, std::size_t longest)
{
    std::uniform_int_distribution<std::size_t> length(shortest, longest);
    std::uniform_int_distribution<std::size_t> vowel(0, vowels.size() - 1);
    std::string run(length(random), 'a');
    for (char &letter : run) {
        letter = vowels[vowel(random)];
    }
    return run;
}

MisspellingPair textOf(const std::string &text, const std::string &meant)
{
    return {core::fromWindows1252(text), meant};
}

} // namespace

HardLists SuggestBench::oneSoundKey(std::size_t termCount)
{
    constexpr std::size_t longestRun = 8;
    std::mt19937 random(hardSeed);
    std::set<std::string> terms;
    while (terms.size() < termCount) {
        std::string term(1, 'p');
        term.append(vowelRun(random, 1, longestRun)).push_back('n');
        terms.insert(std::move(term));
    }
    HardLists hard{listsOf(terms), {}};
    std::uniform_int_distribution<std::size_t> pick(0, terms.size() - 1);
    const std::vector<std::string> all(terms.begin(), terms.end());
    for (std::size_t text = 0; text < hardTextCount; ++text) {
        const std::string &term = all[pick(random)];
        // One sound from the key: another last consonant, or one added.
        std::string typed = term;
        if (text % 2 == 0) {
            typed.back() = 'm';
        } else {
            typed.push_back('t');
        }
        hard.texts.push_back(textOf(typed, term));
    }
    return hard;
}

HardLists SuggestBench::vowelsOnly(std::size_t termCount)
{
    constexpr std::size_t shortest = 3;
    constexpr std::size_t longest = 12;
    std::mt19937 random(hardSeed);
    std::set<std::string> terms;
    while (terms.size() < termCount) {
        terms.insert(vowelRun(random, shortest, longest));
    }
    HardLists hard{listsOf(terms), {}};
    std::uniform_int_distribution<std::size_t> pick(0, terms.size() - 1);
    const std::vector<std::string> all(terms.begin(), terms.end());
    for (std::size_t text = 0; text < hardTextCount; ++text) {
        const std::string &term = all[pick(random)];
        hard.texts.push_back(textOf(text % 2 == 0
                                        ? term + vowelRun(random, longest + 1 - term.size(), longest + 2 - term.size())
                                        : term.substr(0, 2) + "x" + term.substr(2),
                                    term));
    }
    return hard;
}

std::optional<std::vector<MisspellingPair>> SuggestBench::readPairs(const std::filesystem::path &file,
                                                                    std::string &reason)
{
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) {
        reason = "cannot read " + file.string() + ": " + input.errorString().toStdString();
        return std::nullopt;
    }
    std::vector<MisspellingPair> pairs;
    const QList<QByteArray> lines = input.readAll().split('\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = QString::fromUtf8(lines[number]).remove(QLatin1Char('\r'));
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const auto intended = core::toWindows1252(line.mid(tab + 1).toStdU16String());
        if (tab < 0 || !intended) {
            reason = file.string() + ":" + std::to_string(number + 1) + ": no tab, or an intended term that "
                + "Windows-1252 cannot hold";
            return std::nullopt;
        }
        pairs.push_back({line.left(tab).toStdU16String(), *intended});
    }
    return pairs;
}

FoundCounts SuggestBench::countFound(const TermLists &lists, suggest::Suggester &suggester,
                                     const std::vector<MisspellingPair> &pairs)
{
    Highlight view(lists);
    core::Lookup lookup(lists[0], lists[1], lists[2]);
    FoundCounts counts;
    for (const MisspellingPair &pair : pairs) {
        lookup.textChanged(u"");
        view.clear();
        for (std::size_t length = 1; length <= pair.typed.size(); ++length) {
            view.follow(lookup.textChanged(std::u16string_view(pair.typed).substr(0, length)));
        }
        // The box emptied shows the hint and highlights the first a-h term, which
        // is not what the text found.
        const bool highlighted = !pair.typed.empty() && view.highlights(pair.intended);
        const std::vector<suggest::Suggestion> suggestions = suggester.suggestions(pair.typed);
        const std::size_t rank = rankOf(suggestions, pair.intended);
        const bool suggested = rank < suggestions.size();
        ++counts.pairs;
        counts.offered += static_cast<std::size_t>(!suggestions.empty());
        counts.highlighted += static_cast<std::size_t>(highlighted);
        counts.first += static_cast<std::size_t>(highlighted || (suggested && rank == 0));
        counts.inFive += static_cast<std::size_t>(highlighted || (suggested && rank < bestFive));
    }
    return counts;
}

std::vector<MisspellingPair> SuggestBench::slipsOf(const TermLists &lists, std::size_t textCount)
{
    constexpr unsigned slipSeed = 20270102;
    constexpr int slipKinds = 4;
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
    std::mt19937 random(slipSeed);
    std::vector<MisspellingPair> pairs;
    const std::size_t termCount = lists[0].size() + lists[1].size() + lists[2].size();
    if (termCount == 0) {
        return pairs;
    }
    std::uniform_int_distribution<std::size_t> pickTerm(0, termCount - 1);
    std::uniform_int_distribution<std::size_t> pickLetter(0, letters.size() - 1);
    std::uniform_int_distribution<int> pickKind(0, slipKinds - 1);
    std::uniform_int_distribution<int> pickSlips(1, 2);
    while (pairs.size() < textCount) {
        std::size_t number = pickTerm(random);
        std::size_t slot = 0;
        while (number >= lists[slot].size()) {
            number -= lists[slot].size();
            ++slot;
        }
        const std::string term(lists[slot].term(number));
        std::string typed = term;
        for (int slip = pickSlips(random); slip > 0 && !typed.empty(); --slip) {
            const std::size_t place = std::uniform_int_distribution<std::size_t>(0, typed.size() - 1)(random);
            const char letter = letters[pickLetter(random)];
            switch (pickKind(random)) {
            case 0:
                typed.erase(place, 1);
                break;
            case 1:
                typed.insert(place, 1, letter);
                break;
            case 2:
                typed[place] = letter;
                break;
            default:
                if (place + 1 < typed.size()) {
                    std::swap(typed[place], typed[place + 1]);
                }
                break;
            }
        }
        pairs.push_back(textOf(typed, term));
    }
    return pairs;
}

void SuggestBench::writeAnswers(std::FILE *out, const std::string &set, const TermLists &lists,
                                const std::vector<MisspellingPair> &pairs)
{
    suggest::Suggester suggester(lists[0], lists[1], lists[2]);
    suggester.buildIndex();
    for (const MisspellingPair &pair : pairs) {
        std::string line = set + "\t" + QString::fromStdU16String(pair.typed).toStdString() + "\t";
        for (const suggest::Suggestion &suggestion : suggester.suggestions(pair.typed)) {
            line += std::to_string(static_cast<int>(suggestion.list)) + ":" + std::to_string(suggestion.index) + " ";
        }
        line += "\n";
        std::fputs(line.c_str(), out);
    }
}

SuggestFigures SuggestBench::measure(const TermLists &lists, const std::vector<MisspellingPair> &pairs, int indexRuns,
                                     int queryRuns)
{
    SuggestFigures figures;
    figures.pairs = pairs.size();
    for (int run = 0; run < indexRuns; ++run) {
        auto suggester = std::make_unique<suggest::Suggester>(lists[0], lists[1], lists[2]);
        const double before = residentBytes();
        const Clock::time_point start = Clock::now();
        suggester->buildIndex();
        figures.indexMilliseconds.add(microsecondsSince(start) / 1000);
        figures.addedMegabytes = std::max(figures.addedMegabytes, (residentBytes() - before) / bytesPerMegabyte);
    }

    suggest::Suggester suggester(lists[0], lists[1], lists[2]);
    suggester.buildIndex();
    const FoundCounts counts = countFound(lists, suggester, pairs);
    for (int run = 0; run < queryRuns; ++run) {
        for (const MisspellingPair &pair : pairs) {
            const Clock::time_point start = Clock::now();
            const auto suggestions = suggester.suggestions(pair.typed);
            figures.queryMicroseconds.add(microsecondsSince(start));
        }
    }
    if (!pairs.empty()) {
        const auto share = [&pairs](std::size_t count) {
            return percent * static_cast<double>(count) / static_cast<double>(pairs.size());
        };
        figures.offeredPercent = share(counts.offered);
        figures.highlightPercent = share(counts.highlighted);
        figures.top1Percent = share(counts.first);
        figures.top5Percent = share(counts.inFive);
    }
    return figures;
}

} // namespace quendral::bench
