#include "core/termlist.h"
#include "core/windows1252.h"
#include "suggest/alignmentpattern.h"
#include "suggest/plainspelling.h"
#include "suggest/soundkey.h"
#include "suggest/spellingdistance.h"
#include "suggest/suggester.h"
#include "suggest/termindex.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <set>
#include <unordered_map>

using namespace quendral::core;
using namespace quendral::suggest;
using namespace Qt::StringLiterals;

namespace {

using TermLists = std::array<TermList, 3>;

constexpr std::array<const char *, 3> wordListNames = {"vornb.dl_", "vornc.dl_", "vorna.dl_"};

/// The real word lists that the build made beside the program.
std::optional<TermLists> realLists()
{
    const QDir directory(qEnvironmentVariable("QUENDRAL_RUNTIME_DIR"));
    TermLists lists;
    for (std::size_t slot = 0; slot < lists.size(); ++slot) {
        QFile file(directory.filePath(QString::fromLatin1(wordListNames[slot])));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        lists[slot] = TermList::fromWordList(file.readAll().toStdString());
    }
    return lists;
}

TermList listOf(std::initializer_list<std::string_view> terms)
{
    TermList list;
    for (const std::string_view term : terms) {
        list.add(term);
    }
    return list;
}

QString textOf(std::string_view bytes)
{
    return QString::fromStdU16String(fromWindows1252(bytes));
}

QStringList termsOf(const std::vector<Suggestion> &suggestions)
{
    QStringList terms;
    for (const Suggestion &suggestion : suggestions) {
        terms << textOf(suggestion.term);
    }
    return terms;
}

const TermList &listOf(const TermLists &lists, TermListId list)
{
    return lists[static_cast<std::size_t>(list)];
}

/// What every answer must be, whatever the text: at most eight suggestions, each
/// the term that its list holds at its index, none twice.
void checkAnswer(const TermLists &lists, const std::vector<Suggestion> &suggestions)
{
    QVERIFY(suggestions.size() <= Suggester::mostSuggestions);
    std::set<std::string_view> seen;
    for (const Suggestion &suggestion : suggestions) {
        const TermList &list = listOf(lists, suggestion.list);
        QVERIFY(suggestion.index >= 0 && static_cast<std::size_t>(suggestion.index) < list.size());
        QCOMPARE(textOf(list.term(static_cast<std::size_t>(suggestion.index))), textOf(suggestion.term));
        QVERIFY2(seen.insert(suggestion.term).second, qPrintable(u"suggested twice: "_s + textOf(suggestion.term)));
    }
}

constexpr unsigned char caseBit = 0x20;
constexpr unsigned char firstAccented = 0xC0;
constexpr unsigned char firstSmallAccented = 0xE0;

/// Whether a byte of Windows-1252 is a capital: A to Z, or an accented capital
/// (0xD7 is the sign for times).
bool isCapital(char character)
{
    constexpr unsigned char times = 0xD7;
    const auto byte = static_cast<unsigned char>(character);
    return (byte >= 'A' && byte <= 'Z') || (byte >= firstAccented && byte < firstSmallAccented && byte != times);
}

/// A byte of Windows-1252 as a letter a to z where it is one, in either case and
/// with or without an accent, as the suggestions compare letters; others as they
/// are.
unsigned char folded(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z') {
        return static_cast<unsigned char>(byte | caseBit);
    }
    // The letters from 0xE0 (and their capitals from 0xC0), each as the letter it
    // carries; 0xE6, 0xF0, 0xFE and 0xDF are letters of their own, 0xF7 the sign
    // for division.
    constexpr std::string_view plain = "aaaaaa\xE6"
                                       "ceeeeiiii\xF0"
                                       "nooooo\xF7"
                                       "ouuuuy\xFEy";
    if (byte >= firstAccented && byte != 0xDF) {
        return static_cast<unsigned char>(plain[(byte | caseBit) - firstSmallAccented]);
    }
    return byte;
}

/// The Damerau-Levenshtein distance of two texts, case and accents ignored (each letter left
/// out, added or replaced, or two neighbours swapped, is one edit, and no part is
/// edited twice), or bound + 1 once it is sure to exceed bound.
std::size_t editDistance(std::string_view left, std::string_view right, std::size_t bound)
{
    const std::size_t gap = left.size() > right.size() ? left.size() - right.size() : right.size() - left.size();
    if (gap > bound) {
        return bound + 1;
    }
    const auto at = [](std::string_view text, std::size_t index) {
        return folded(static_cast<unsigned char>(text[index]));
    };
    const std::size_t width = right.size() + 1;
    std::vector<std::size_t> rows(3 * width);
    const auto row = [&rows, width](std::size_t index) {
        return rows.begin() + static_cast<std::ptrdiff_t>((index % 3) * width);
    };
    for (std::size_t column = 0; column < width; ++column) {
        row(0)[static_cast<std::ptrdiff_t>(column)] = column;
    }
    for (std::size_t line = 1; line <= left.size(); ++line) {
        const auto current = row(line);
        const auto before = row(line - 1);
        const auto twoBefore = row(line + 1);
        current[0] = line;
        std::size_t best = line;
        for (std::size_t column = 1; column < width; ++column) {
            const auto place = static_cast<std::ptrdiff_t>(column);
            const std::size_t replaced = at(left, line - 1) == at(right, column - 1) ? 0 : 1;
            std::size_t cost = std::min({before[place] + 1, current[place - 1] + 1, before[place - 1] + replaced});
            if (line > 1 && column > 1 && at(left, line - 1) == at(right, column - 2)
                && at(left, line - 2) == at(right, column - 1)) {
                cost = std::min(cost, twoBefore[place - 2] + 1);
            }
            current[place] = cost;
            best = std::min(best, cost);
        }
        if (best > bound) {
            return bound + 1;
        }
    }
    return row(left.size())[static_cast<std::ptrdiff_t>(right.size())];
}

} // namespace

namespace {

/// While it is at most this, every allocation of this many bytes or more fails,
/// as it does in a process whose memory is nearly used up.
std::atomic<std::size_t> smallestFailingBlock{std::numeric_limits<std::size_t>::max()};

/// Memory that runs out for large blocks while it lives.
class LargeBlocksFail
{
public:
    explicit LargeBlocksFail(std::size_t smallest) { smallestFailingBlock = smallest; }
    ~LargeBlocksFail() { smallestFailingBlock = std::numeric_limits<std::size_t>::max(); }
    LargeBlocksFail(const LargeBlocksFail &) = delete;
    LargeBlocksFail &operator=(const LargeBlocksFail &) = delete;
};

/// A block far larger than anything but the index of a large list asks for: the
/// index of the build's word lists, or of 100,000 terms, needs blocks this large.
constexpr std::size_t indexBlock = std::size_t{64} * 1024;

/// Terms "ba" followed by four letters counting from "aaaa", as many as asked.
TermList countedTerms(int count)
{
    constexpr int letters = 26;
    constexpr int places = 4;
    TermList terms;
    for (int number = 0; number < count; ++number) {
        std::string term = "ba";
        for (int place = places - 1, rest = number; place >= 0; --place) {
            int power = 1;
            for (int step = 0; step < place; ++step) {
                power *= letters;
            }
            term += static_cast<char>('a' + (rest / power) % letters);
        }
        terms.add(term);
    }
    return terms;
}

} // namespace

void *operator new(std::size_t size)
{
    if (size >= smallestFailingBlock.load(std::memory_order_relaxed)) {
        throw std::bad_alloc();
    }
    if (void *block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

/// One edit of a text at a place within it, by its kind: 0 leaves the place's
/// letter out, 1 adds the letter there, 2 puts the letter in its place, 3 swaps
/// it with the next one; any other kind leaves the text as it is.
void editAt(std::string &text, std::size_t place, char letter, int kind)
{
    switch (kind) {
    case 0:
        text.erase(place, 1);
        break;
    case 1:
        text.insert(place, 1, letter);
        break;
    case 2:
        text[place] = letter;
        break;
    case 3:
        if (place + 1 < text.size()) {
            std::swap(text[place], text[place + 1]);
        }
        break;
    default:
        break;
    }
}

/// One slip of the fingers at a random place of a text that is not empty: a
/// letter left out, a letter a to z added or put in another's place, or two
/// neighbours swapped.
void slipOnce(std::string &typed, QRandomGenerator &random)
{
    const auto place = static_cast<std::size_t>(random.bounded(static_cast<quint32>(typed.size())));
    const auto letter = static_cast<char>('a' + random.bounded(26));
    editAt(typed, place, letter, random.bounded(4));
}

/// The sound keys one edit from a key as the index compares them, by their first
/// twelve symbols: the key itself, each of those symbols left out, replaced or
/// swapped with the next, and a symbol added before any of them or after the last.
std::set<std::string> keysOneEditFrom(const std::string &key)
{
    constexpr std::size_t compared = 12;
    constexpr std::string_view symbols = "abdfghjklmnprstvwxy";
    std::set<std::string> near{key.substr(0, compared)};
    const std::size_t reach = std::min(key.size(), compared);
    for (std::size_t place = 0; place < reach; ++place) {
        std::string edited = key;
        near.insert(edited.erase(place, 1).substr(0, compared));
        if (place + 1 < key.size()) {
            edited = key;
            std::swap(edited[place], edited[place + 1]);
            near.insert(edited.substr(0, compared));
        }
        for (const char symbol : symbols) {
            edited = key;
            edited[place] = symbol;
            near.insert(edited.substr(0, compared));
        }
    }
    for (std::size_t place = 0; place <= reach; ++place) {
        for (const char symbol : symbols) {
            near.insert(std::string(key).insert(place, 1, symbol).substr(0, compared));
        }
    }
    return near;
}

Q_DECLARE_METATYPE(TermListId)

class SuggesterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void findsTermsBySound_data();
    void findsTermsBySound();
    void offersOnlyWhenNoTermBegins_data();
    void offersOnlyWhenNoTermBegins();
    void answersAnyText_data();
    void answersAnyText();
    void findsEveryTermWithinTwoEdits();
    void findsTermsUnlikeTheRestOfTheirGroup_data();
    void findsTermsUnlikeTheRestOfTheirGroup();
    void boundsTheSlipsFromBelow();
    void stopsTheSoundDistanceOnlyBeyondItsBound_data();
    void stopsTheSoundDistanceOnlyBeyondItsBound();
    void findsExactlyTheTermsWhoseKeysLieOneEditAway();
    void buildsItsIndexWhenFirstAsked();
    void suggestsATermInTwoListsOnce();
    void answersBesideTheLongestTerm();
    void indexesOnlyWhatCanBeSuggested();
    void buildsItsIndexOnAThreadWhenStarted();
    void memoryRunningOutForTheIndexLeavesNoSuggestions();
    void suggestsATermAfterOneSlip();
    void ranksWithinTheTextsReach_data();
    void ranksWithinTheTextsReach();
    void offersGibberishNothing();

private:
    std::optional<TermLists> m_lists;
    std::optional<Suggester> m_suggester;
};

void SuggesterTest::initTestCase()
{
    m_lists = realLists();
    QVERIFY2(m_lists, "the build's word lists are missing: build the project first");
    m_suggester.emplace((*m_lists)[0], (*m_lists)[1], (*m_lists)[2]);
}

void SuggesterTest::findsTermsBySound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("intended");
    QTest::addColumn<TermListId>("list");

    QTest::newRow("pn heard as n, the list of p") << u"numonitis"_s << u"pneumonitis"_s << TermListId::IQ;
    QTest::newRow("mn heard as n") << u"nemonic"_s << u"mnemonic"_s << TermListId::IQ;
    QTest::newRow("ps heard as s, another list") << u"soriatic"_s << u"psoriatic"_s << TermListId::IQ;
    QTest::newRow("pt heard as t, another list") << u"tosis"_s << u"ptosis"_s << TermListId::IQ;
    QTest::newRow("psych written sik") << u"sikology"_s << u"psychology"_s << TermListId::IQ;
    QTest::newRow("rh and eu heard as r and u") << u"rumatic"_s << u"rheumatic"_s << TermListId::RZ;
    QTest::newRow("ph written f, another list") << u"farmacy"_s << u"pharmacy"_s << TermListId::IQ;
    QTest::newRow("ph and y written f and i, soft c written s") << u"fizician"_s << u"physician"_s << TermListId::IQ;
    QTest::newRow("soft c written s, another list") << u"sirrosis"_s << u"cirrhosis"_s << TermListId::AH;
    QTest::newRow("ch written k, another list") << u"kolangitis"_s << u"cholangitis"_s << TermListId::AH;
    QTest::newRow("x heard as z") << u"zerostomia"_s << u"xerostomia"_s << TermListId::RZ;
    QTest::newRow("soft g written j, another list") << u"jinjival"_s << u"gingival"_s << TermListId::AH;
    QTest::newRow("cy written si, another list") << u"sistoscopy"_s << u"cystoscopy"_s << TermListId::AH;
    QTest::newRow("a doubled letter written once") << u"diarrea"_s << u"diarrhea"_s << TermListId::AH;
    QTest::newRow("one vowel for another") << u"anemea"_s << u"anemia"_s << TermListId::AH;
    QTest::newRow("rrh written r") << u"hemorage"_s << u"hemorrhage"_s << TermListId::AH;
    QTest::newRow("s written z") << u"nauzea"_s << u"nausea"_s << TermListId::IQ;
    QTest::newRow("ch written k in the middle") << u"trakeostomy"_s << u"tracheostomy"_s << TermListId::RZ;
    QTest::newRow("pneu written noo") << u"noomonia"_s << u"pneumonia"_s << TermListId::IQ;
    QTest::newRow("typed in capitals") << u"SIRROSIS"_s << u"cirrhosis"_s << TermListId::AH;
}

void SuggesterTest::findsTermsBySound()
{
    QFETCH(QString, typed);
    QFETCH(QString, intended);
    QFETCH(TermListId, list);

    QVERIFY(m_suggester->isOffered(typed.toStdU16String()));
    const std::vector<Suggestion> suggestions = m_suggester->suggestions(typed.toStdU16String());
    checkAnswer(*m_lists, suggestions);
    // The lists may gain spellings near these; the term meant stays among the
    // first three.
    const QStringList terms = termsOf(suggestions);
    const qsizetype place = terms.indexOf(intended);
    QVERIFY2(place >= 0 && place < 3, qPrintable(terms.join(u", "_s)));
    QCOMPARE(suggestions[static_cast<std::size_t>(place)].list, list);
}

void SuggesterTest::offersOnlyWhenNoTermBegins_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offered");

    QTest::newRow("two characters") << u"nu"_s << false;
    QTest::newRow("three characters that begin no term") << u"nuq"_s << true;
    QTest::newRow("the beginning of a term") << u"pneumo"_s << false;
    QTest::newRow("the beginning of a term in capitals") << u"PNEUMO"_s << false;
    QTest::newRow("a whole term") << u"pneumonia"_s << false;
    QTest::newRow("a term and a letter more") << u"pneumoniax"_s << true;
    QTest::newRow("a character that Windows-1252 cannot hold") << u"pneum\u03B1"_s << true;
}

void SuggesterTest::offersOnlyWhenNoTermBegins()
{
    QFETCH(QString, text);
    QFETCH(bool, offered);

    QCOMPARE(m_suggester->isOffered(text.toStdU16String()), offered);
    if (!offered) {
        QVERIFY(m_suggester->suggestions(text.toStdU16String()).empty());
    }
}

void SuggesterTest::answersAnyText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("the longest entry text") << QString(32767, u'x');
    QTest::newRow("a long term repeated") << u"cardiomyopathy"_s.repeated(2000);
    QTest::newRow("digits only") << u"0123456789"_s;
    QTest::newRow("punctuation only") << u"'-.,;:!?()"_s;
    QTest::newRow("blanks") << u"          "_s;
    QTest::newRow("Greek, which Windows-1252 cannot hold") << u"\u03C0\u03BD\u03B5\u03C5\u03BC\u03C9\u03BD"_s;
    QTest::newRow("accented letters") << u"c\u00E9ph\u00E4l\u00EEtis"_s;
    QTest::newRow("a letter repeated") << QString(40, u'e');
    QTest::newRow("a control character") << u"numo\u0001nia"_s;
}

void SuggesterTest::answersAnyText()
{
    QFETCH(QString, text);

    checkAnswer(*m_lists, m_suggester->suggestions(text.toStdU16String()));
}

// Two random edits of any term (a letter left out, added, replaced, or two swapped)
// still find it among the candidates of the index.
void SuggesterTest::findsEveryTermWithinTwoEdits()
{
    const TermLists &lists = *m_lists;
    const TermIndex index({&lists.front(), &lists[1], &lists.back()});
    QRandomGenerator random(13);
    std::vector<TermIndex::Candidate> candidates;
    for (int round = 0; round < 2000; ++round) {
        const auto term = static_cast<std::uint32_t>(random.bounded(static_cast<quint32>(index.termCount())));
        std::string typed = plainSpelling(index.termOf(term));
        for (int edit = 0; edit < 2 && !typed.empty(); ++edit) {
            slipOnce(typed, random);
        }
        candidates.clear();
        index.findCandidates(typed, soundKey(typed), candidates);
        QVERIFY2(std::any_of(candidates.begin(), candidates.end(),
                             [term](const TermIndex::Candidate &candidate) { return candidate.term == term; }),
                 qPrintable(textOf(typed) + u" does not find "_s + textOf(index.termOf(term))));
    }
}

// The index passes over a group of terms that begin alike when none of them can
// be near at a glance, judged by the letters and lengths of the whole group: a
// term unlike the others of its group, with a letter that none of them holds,
// much longer or shorter than they are, is found all the same.
void SuggesterTest::findsTermsUnlikeTheRestOfTheirGroup_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meant");
    const QString longTerm = u"cardio"_s + QString(80, u'm') + u"pathy"_s;
    QTest::newRow("far longer than the rest, by more than any span kept")
        << QStringList{u"cardia"_s, u"cardiac"_s, longTerm} << QString(longTerm).replace(2, 1, u'x') << longTerm;
    QTest::newRow("longer than the rest, within the span kept")
        << QStringList{u"cardia"_s, u"cardiac"_s, u"cardiomyopathy"_s, u"cardiomyopathies"_s} << u"cardiomyopathiez"_s
        << u"cardiomyopathies"_s;
    QTest::newRow("shorter than the rest")
        << QStringList{u"renal"_s, u"renally"_s, u"renalography"_s} << u"renl"_s << u"renal"_s;
    QTest::newRow("letters that no other term of the group holds")
        << QStringList{u"hepatic"_s, u"hepatitis"_s, u"hepatozymbx"_s} << u"hepatozymbq"_s << u"hepatozymbx"_s;
    QTest::newRow("without letters that every other term holds")
        << QStringList{u"gastrectomy"_s, u"gastrectomies"_s, u"gastro"_s} << u"gastrp"_s << u"gastro"_s;
}

void SuggesterTest::findsTermsUnlikeTheRestOfTheirGroup()
{
    QFETCH(QStringList, terms);
    QFETCH(QString, typed);
    QFETCH(QString, meant);
    TermList list;
    for (const QString &term : terms) {
        list.add(term.toStdString());
    }
    const TermList none;
    const TermIndex index({&list, &none, &none});
    std::vector<TermIndex::Candidate> candidates;
    // A key near no term's, so that only the spelling finds the term.
    index.findCandidates(plainSpelling(typed.toStdString()), "wwwwwwww", candidates);
    QStringList found;
    for (const TermIndex::Candidate &candidate : candidates) {
        found << textOf(index.termOf(candidate.term));
    }
    QVERIFY2(found.contains(meant), qPrintable(typed + u" finds "_s + found.join(u", "_s)));
}

// The least cost of a term's edits, which spares most measures by slips, never
// passes the measure itself: terms of the real lists (some with hyphens, spaces
// or digits, which cost less to leave out) against texts a few slips from other
// terms, and from themselves, with a hyphen or a digit typed now and then.
void SuggesterTest::boundsTheSlipsFromBelow()
{
    const TermLists &lists = *m_lists;
    const TermIndex index({&lists.front(), &lists[1], &lists.back()});
    QRandomGenerator random(29);
    constexpr int anyBound = std::numeric_limits<int>::max() / 8;
    for (int round = 0; round < 4000; ++round) {
        const auto count = static_cast<quint32>(index.termCount());
        const auto source = static_cast<std::uint32_t>(random.bounded(count));
        std::string typed = plainSpelling(index.termOf(source));
        for (int edit = random.bounded(5); edit > 0 && !typed.empty(); --edit) {
            slipOnce(typed, random);
        }
        if (random.bounded(8) == 0 && !typed.empty()) {
            const char other = random.bounded(2) == 0 ? '-' : '7';
            typed[static_cast<std::size_t>(random.bounded(static_cast<quint32>(typed.size())))] = other;
        }
        const SpellingDistance distance(typed);
        const AlignmentPattern pattern(typed);
        for (const std::uint32_t term : {source, static_cast<std::uint32_t>(random.bounded(count))}) {
            const std::string spelling = plainSpelling(index.termOf(term));
            const std::size_t edits = pattern.distanceTo(spelling, TermIndex::longestIndexed);
            QVERIFY2(distance.leastTypingCost(spelling, edits) <= distance.typingTo(spelling, anyBound),
                     qPrintable(textOf(typed) + u" against "_s + textOf(spelling)));
        }
    }
}

// The sound distance stops early only where it is certain to pass its bound: a
// distance measured with its own value as the bound comes out the same, also
// where a rule writes several letters for fewer at less than they would cost
// alone (phth heard as t, at the beginning), either way round.
void SuggesterTest::stopsTheSoundDistanceOnlyBeyondItsBound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("term");
    QTest::newRow("t typed for a beginning phth") << u"tisis"_s << u"phthisis"_s;
    QTest::newRow("a beginning phth typed for t") << u"phthisis"_s << u"tisis"_s;
    QTest::newRow("f typed for ph") << u"oftalmology"_s << u"ophthalmology"_s;
    QTest::newRow("ph typed for f") << u"sulphur"_s << u"sulfur"_s;
    QTest::newRow("a letter left out") << u"cardiomyopathy"_s << u"cardiomyopthy"_s;
}

void SuggesterTest::stopsTheSoundDistanceOnlyBeyondItsBound()
{
    QFETCH(QString, typed);
    QFETCH(QString, term);
    constexpr int anyBound = std::numeric_limits<int>::max() / 8;
    const SpellingDistance distance(typed.toStdString());
    const int whole = distance.to(term.toStdString(), anyBound);
    QCOMPARE(distance.to(term.toStdString(), whole), whole);
}

// The keys looked up against every term's key: a candidate counts as found by its
// key exactly when its key's first twelve symbols are those of a key one edit from
// the typed key, and every such term whose key is as long within one comes. The
// typed keys are keys of terms, some of them longer than twelve symbols, with a
// symbol left out, added, replaced or swapped.
void SuggesterTest::findsExactlyTheTermsWhoseKeysLieOneEditAway()
{
    constexpr std::size_t compared = 12;
    constexpr std::string_view symbols = "abdfghjklmnprstvwxy";
    const TermLists &lists = *m_lists;
    const TermIndex index({&lists.front(), &lists[1], &lists.back()});
    std::unordered_map<std::string, std::vector<std::uint32_t>> byKey;
    std::vector<std::uint32_t> longKeys;
    for (std::uint32_t term = 0; term < index.termCount(); ++term) {
        const std::string key = soundKey(index.termOf(term));
        byKey[key.substr(0, compared)].push_back(term);
        if (key.size() > compared) {
            longKeys.push_back(term);
        }
    }
    QVERIFY(!longKeys.empty());
    QRandomGenerator random(29);
    std::vector<TermIndex::Candidate> candidates;
    for (int round = 0; round < 300; ++round) {
        const std::uint32_t term = round % 3 == 0
            ? longKeys[random.bounded(static_cast<quint32>(longKeys.size()))]
            : static_cast<std::uint32_t>(random.bounded(static_cast<quint32>(index.termCount())));
        std::string typedKey = soundKey(index.termOf(term));
        if (typedKey.empty()) {
            continue;
        }
        const auto place = static_cast<std::size_t>(random.bounded(static_cast<quint32>(typedKey.size())));
        const char symbol = symbols[random.bounded(static_cast<quint32>(symbols.size()))];
        // One in five keys is left as it is.
        editAt(typedKey, place, symbol, random.bounded(5));
        if (typedKey.empty()) {
            continue;
        }
        std::set<std::uint32_t> near;
        for (const std::string &key : keysOneEditFrom(typedKey)) {
            if (const auto found = byKey.find(key); found != byKey.end()) {
                near.insert(found->second.begin(), found->second.end());
            }
        }
        candidates.clear();
        index.findCandidates(plainSpelling(index.termOf(term)), typedKey, candidates);
        std::set<std::uint32_t> came;
        for (const TermIndex::Candidate &candidate : candidates) {
            QVERIFY2(came.insert(candidate.term).second, qPrintable(textOf(index.termOf(candidate.term))));
            QVERIFY2(candidate.foundByKey == near.contains(candidate.term),
                     qPrintable(QString::fromStdString(typedKey) + u": "_s + textOf(index.termOf(candidate.term))));
        }
        for (const std::uint32_t nearTerm : near) {
            const std::size_t length = index.keyLength(nearTerm);
            const std::size_t apart = length > typedKey.size() ? length - typedKey.size() : typedKey.size() - length;
            QVERIFY2(
                apart > 1 || came.contains(nearTerm),
                qPrintable(QString::fromStdString(typedKey) + u" does not find "_s + textOf(index.termOf(nearTerm))));
        }
    }
}

// Made, and asked about a text for which no suggestions are offered, while memory
// runs out for the index's large blocks, the suggester has not tried to build its
// index: the first text offered builds it then. A build tried meanwhile would have
// failed and left no suggestions.
void SuggesterTest::buildsItsIndexWhenFirstAsked()
{
    std::optional<Suggester> suggester;
    {
        const LargeBlocksFail failing(indexBlock);
        suggester.emplace((*m_lists)[0], (*m_lists)[1], (*m_lists)[2]);
        QVERIFY(suggester->suggestions(u"nu").empty());
    }
    const std::vector<Suggestion> first = suggester->suggestions(u"sirrosis");
    QVERIFY(!first.empty());
    suggester->buildIndex();
    QCOMPARE(termsOf(suggester->suggestions(u"sirrosis")), termsOf(first));
}

void SuggesterTest::suggestsATermInTwoListsOnce()
{
    const TermLists lists = {listOf({"cirrhosis", "cyst"}), listOf({"kidney"}), listOf({"cirrhosis", "sclerosis"})};
    Suggester suggester(lists[0], lists[1], lists[2]);
    const std::vector<Suggestion> suggestions = suggester.suggestions(u"sirosis");
    checkAnswer(lists, suggestions);
    QCOMPARE(termsOf(suggestions).first(), u"cirrhosis"_s);
    QCOMPARE(termsOf(suggestions).count(u"cirrhosis"_s), 1);
    // Where it stands first.
    QCOMPARE(suggestions.front().list, TermListId::AH);
}

// A word-list line may be 32,767 bytes long; texts near it, and as long as it, are
// answered at once.
void SuggesterTest::answersBesideTheLongestTerm()
{
    const std::string longest(32767, 'a');
    const TermLists lists = {listOf({longest, "abdomen"}), listOf({"kidney"}), listOf({"spleen"})};
    Suggester suggester(lists[0], lists[1], lists[2]);
    for (const std::u16string &text :
         {std::u16string(u"aab"), std::u16string(32766, u'a') + u'b', std::u16string(u"abdomenx")}) {
        const std::vector<Suggestion> suggestions = suggester.suggestions(text);
        checkAnswer(lists, suggestions);
        QVERIFY(!termsOf(suggestions).contains(textOf(longest)));
    }
    QCOMPARE(termsOf(suggester.suggestions(u"abdomenx")), QStringList{u"abdomen"_s});
}

// The empty term and terms too long to be measured take no room in the index;
// the others keep their numbers through the three lists.
void SuggesterTest::indexesOnlyWhatCanBeSuggested()
{
    const std::string tooLong(TermIndex::longestIndexed + 1, 'b');
    const std::string longest(TermIndex::longestIndexed, 'c');
    const TermLists lists = {listOf({"", "", "abdomen", tooLong, longest}), listOf({""}),
                             listOf({"rib", "", "spleen"})};
    const TermIndex index({&lists.front(), &lists[1], &lists.back()});
    QStringList indexed;
    for (std::size_t term = 0; term < index.termCount(); ++term) {
        indexed << textOf(index.termOf(term)) + u' ' + QString::number(index.numberOf(term));
    }
    QCOMPARE(indexed, (QStringList{u"abdomen 2"_s, textOf(longest) + u" 4"_s, u"rib 7"_s, u"spleen 8"_s}));

    Suggester suggester(lists[0], lists[1], lists[2]);
    QCOMPARE(termsOf(suggester.suggestions(u"spleex"_s.toStdU16String())), QStringList{u"spleen"_s});
    const std::vector<Suggestion> nearLongest = suggester.suggestions(
        std::u16string(TermIndex::longestIndexed - 1, u'c') + u'x');
    checkAnswer(lists, nearLongest);
    QCOMPARE(termsOf(nearLongest), QStringList{textOf(longest)});
}

// Started, the index is built off the caller's thread; once it is ready the
// answers are those of an index built at once.
void SuggesterTest::buildsItsIndexOnAThreadWhenStarted()
{
    Suggester started((*m_lists)[0], (*m_lists)[1], (*m_lists)[2]);
    started.startIndex();
    started.waitForIndex();
    for (const char16_t *text : {u"sirrosis", u"numonia", u"kolangitis"}) {
        QCOMPARE(termsOf(started.suggestions(text)), termsOf(m_suggester->suggestions(text)));
    }
}

void SuggesterTest::memoryRunningOutForTheIndexLeavesNoSuggestions()
{
    // GIVEN lists whose index needs blocks of memory far larger than anything
    // else that a query asks for
    constexpr int termCount = 100000;
    const TermList ah = countedTerms(termCount);
    const TermList iq;
    const TermList rz;
    Suggester suggester(ah, iq, rz);

    // WHEN memory runs out while the index is built on its thread
    {
        const LargeBlocksFail failing(indexBlock);
        suggester.startIndex();
        suggester.waitForIndex();
    }

    // THEN no text is offered suggestions from then on (an index would suggest
    // "baazqq" among others here), and nothing was thrown
    QVERIFY(suggester.isOffered(u"bzq"));
    QCOMPARE(suggester.suggestions(u"bzq").size(), std::size_t{0});
}

// Any term of the lists with one slip of the fingers (a letter left out, added or
// replaced, or two neighbours swapped) has that term among its first five
// suggestions, unless the text so typed is a term or begins one (the list then
// highlights it, and nothing is suggested), or five other terms lie as few edits
// from it; or the term is one that is never suggested: longer than the longest
// term indexed, or left by the slip with fewer than three characters. Two kinds of
// term are not held to it, by the ranking's design: a term with a character other
// than a letter (a hyphen, a full stop, a digit), which costs a fifth of an edit
// to leave out or add, as a user often does, so that terms without it may come
// first ("din-" offers dyn, dina, idin before dia-); and a term with capitals (a
// name, a brand) when the text has none, which comes after lower-case terms about
// as near ("lucy" offers luce, luc, Lucey, loci, leucyl before Bucy). And since a
// spelling by sound counts less than an edit, a suggestion before the term one
// edit further than the slip counts as near as the slip ("afist" offers aphist,
// by f for ph, before lfist).
void SuggesterTest::suggestsATermAfterOneSlip()
{
    const TermLists &lists = *m_lists;
    constexpr int slips = 10000;
    constexpr std::size_t bestFive = 5;
    std::vector<std::string_view> terms;
    for (const TermList &list : lists) {
        for (std::size_t entry = 0; entry < list.size(); ++entry) {
            terms.push_back(list.term(entry));
        }
    }
    QRandomGenerator random(25);
    int checked = 0;
    QStringList failures;
    for (int round = 0; round < slips; ++round) {
        const std::string_view term = terms[random.bounded(static_cast<quint32>(terms.size()))];
        const auto otherThanLetter = [](char byte) {
            const unsigned char plain = plainBytes()[static_cast<unsigned char>(byte)];
            return plain < 'a' || plain > 'z';
        };
        if (term.empty() || term.size() > TermIndex::longestIndexed
            || std::any_of(term.begin(), term.end(), otherThanLetter)) {
            continue;
        }
        std::string typed(term);
        slipOnce(typed, random);
        const std::u16string text = fromWindows1252(typed);
        const bool capitalsLost = std::any_of(term.begin(), term.end(), isCapital)
            && std::none_of(typed.begin(), typed.end(), isCapital);
        if (!m_suggester->isOffered(text) || text.size() < Suggester::shortestText || capitalsLost) {
            continue;
        }
        ++checked;
        const std::vector<Suggestion> suggestions = m_suggester->suggestions(text);
        const auto firstFive = suggestions.begin()
            + static_cast<std::ptrdiff_t>(std::min(bestFive, suggestions.size()));
        if (std::any_of(suggestions.begin(), firstFive,
                        [term](const Suggestion &suggestion) { return suggestion.term == term; })) {
            continue;
        }
        const std::size_t slip = editDistance(typed, term, 1);
        std::set<std::string_view> asNear;
        for (const std::string_view other : terms) {
            if (other != term && editDistance(typed, other, slip) <= slip) {
                asNear.insert(other);
            }
        }
        // A spelling by sound counts less than an edit: a suggestion before the
        // term one edit further than the slip may be as near.
        for (const Suggestion &suggestion : suggestions) {
            if (suggestion.term == term) {
                break;
            }
            if (editDistance(typed, suggestion.term, slip + 1) <= slip + 1) {
                asNear.insert(suggestion.term);
            }
        }
        if (asNear.size() < bestFive) {
            failures << textOf(typed) + u" -> "_s + textOf(term) + u": "_s + termsOf(suggestions).join(u", "_s);
        }
    }
    QVERIFY(checked > slips / 3);
    QVERIFY2(failures.isEmpty(),
             qPrintable(QString::number(failures.size()) + u" of "_s + QString::number(checked) + u":\n"_s
                        + failures.join(u'\n')));
}

void SuggesterTest::ranksWithinTheTextsReach_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("suggested");

    // Two letters replaced: too far for a text of three, not for one of ten.
    QTest::newRow("two edits from a short term") << u"bqq"_s << QStringList{};
    QTest::newRow("two edits from a long term") << u"carduologx"_s << QStringList{u"cardiology"_s};
    // Disney lies one edit from the text, dyspnea one edit and a spelling by
    // sound: about as near, the name comes after the lower-case term.
    QTest::newRow("a name after a lower-case term about as near")
        << u"disnea"_s << QStringList{u"dyspnea"_s, u"Disney"_s};
    QTest::newRow("a name typed with its capital") << u"Disnea"_s << QStringList{u"Disney"_s, u"dyspnea"_s};
}

void SuggesterTest::ranksWithinTheTextsReach()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, suggested);

    const TermLists lists = {listOf({"box", "cardiology", "Disney", "dyspnea"}), listOf({"kidney"}),
                             listOf({"spleen"})};
    Suggester suggester(lists[0], lists[1], lists[2]);
    const std::vector<Suggestion> suggestions = suggester.suggestions(typed.toStdU16String());
    checkAnswer(lists, suggestions);
    QCOMPARE(termsOf(suggestions), suggested);
}

// Gibberish of three letters lies two edits or more from every term of the real
// lists: an empty popup, not eight unrelated terms.
void SuggesterTest::offersGibberishNothing()
{
    for (const char16_t *text : {u"qzx", u"xqj"}) {
        QVERIFY(m_suggester->isOffered(text));
        QCOMPARE(termsOf(m_suggester->suggestions(text)), QStringList{});
    }
}

QTEST_GUILESS_MAIN(SuggesterTest)
#include "tst_suggester.moc"
