// The benchmarks: starts the program's start-up harness on the real, the empty
// and the synthetic word lists, times the loading and the lookup inside this
// process, and prints every figure as a line "name: value unit".
//
// quendral-bench [startup] [peers] [load] [lookup] [keys] [e2e] [suggest [FILE]]:
// only the groups named, or all. The e2e group needs an X display. suggest FILE measures the suggestions on one file of
// lines "misspelling<TAB>intended term"; without FILE, on the two sets kept with the tests, each figure named after its
// set, and on the lists of 1,000,000 terms.
//
// quendral-bench suggest-answers: prints every suggestion for the texts of the
// suggestion figures and for texts with slips of the fingers, to compare the
// answers of two builds (diff); no figures.

#include "keybench.h"
#include "loadbench.h"
#include "lookupbench.h"
#include "startupbench.h"
#include "suggestbench.h"
#include "typedprefixes.h"

#include "platform/qt/leanstyle_p.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>

namespace {

using namespace quendral::bench;

// Where the build put the harness and the word lists.
const std::filesystem::path harnessProgram = QUENDRAL_BENCH_HARNESS;
const std::filesystem::path peerHarnessProgram = QUENDRAL_BENCH_PEER_HARNESS;
const std::filesystem::path realWordLists = QUENDRAL_BENCH_REAL_WORDLISTS;
const std::filesystem::path syntheticWordLists = QUENDRAL_BENCH_SYNTHETIC_WORDLISTS;
const std::filesystem::path emptyWordLists = syntheticWordLists / "empty";
const std::filesystem::path wordLists300k = syntheticWordLists / "300k";
const std::filesystem::path wordLists1m = syntheticWordLists / "1m";
const std::filesystem::path suggestSets = QUENDRAL_BENCH_SUGGEST_SETS;

constexpr int startUpWarmUpRuns = 2;
// Odd, so that each median is a run of its own.
constexpr int startUpPairs = 11;
constexpr int loadWarmUpRuns = 3;
constexpr int loadRuns = 21;
constexpr std::size_t typedTermCount = 1000;
// The slow start-ups with a million terms are compared in fewer pairs.
constexpr int slowStartUpPairs = 5;
// The terms that the straightforward port is given: each of its keystrokes scans
// a whole list, about 2 ms at 98,000 terms and 20 ms at a million.
constexpr std::size_t listWidgetTermCount = 300;
constexpr std::size_t listWidget1mTermCount = 30;
// Terms typed into one window before the next window takes its turn.
constexpr std::size_t termsPerTurn = 25;
constexpr int indexRuns = 11;
constexpr int indexRuns1m = 3;
constexpr int suggestQueryRuns = 5;
constexpr std::size_t hardTerms100k = 100000;
constexpr std::size_t hardTerms1m = 1000000;
constexpr double ninetyNinth = 0.99;

struct Figure
{
    std::string name;
    double value = 0;
    std::string unit;
};

class Report
{
public:
    void add(std::string name, double value, std::string unit)
    {
        m_figures.push_back({std::move(name), value, std::move(unit)});
    }

    void print() const
    {
        for (const Figure &figure : m_figures) {
            std::printf("%s: %.*f %s\n", figure.name.c_str(), precisionOf(figure.value), figure.value,
                        figure.unit.c_str());
        }
    }

private:
    // Three significant digits or so, whatever the size.
    static int precisionOf(double value)
    {
        constexpr double hundred = 100;
        constexpr double ten = 10;
        if (value >= hundred || value <= -hundred) {
            return 0;
        }
        return value >= ten || value <= -ten ? 1 : 2;
    }

    std::vector<Figure> m_figures;
};

// The in-process figures stay on the processor they start on: moved by the
// scheduler between measurements, each run would start with cold caches at a
// moment of the scheduler's choosing, which scatters the medians from run to run.
void stayOnThisProcessor()
{
    const int current = sched_getcpu();
    if (current < 0) {
        return;
    }
    const auto processor = static_cast<std::size_t>(current);
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(processor, &processors);
    sched_setaffinity(0, sizeof processors, &processors);
}

[[noreturn]] void fail(const std::string &message)
{
    std::cerr << "quendral-bench: " << message << '\n';
    std::exit(EXIT_FAILURE);
}

void progress(const std::string &step)
{
    std::cerr << "quendral-bench: " << step << "...\n";
}

StartUpComparison compareStartUp(const StartUpBench &bench, const std::filesystem::path &wordLists)
{
    progress("start-up with " + wordLists.filename().string() + " against empty word lists");
    const auto comparison = bench.compare(wordLists, emptyWordLists);
    if (!comparison) {
        fail("the start-up harness failed on " + wordLists.string());
    }
    return *comparison;
}

void measureStartUp(Report &startUp, Report &memory)
{
    const StartUpBench bench(harnessProgram, startUpWarmUpRuns, startUpPairs);
    const StartUpComparison real = compareStartUp(bench, realWordLists);
    const StartUpComparison synthetic300k = compareStartUp(bench, wordLists300k);
    const StartUpComparison synthetic1m = compareStartUp(bench, wordLists1m);
    startUp.add("startup_full_ms", real.fullMilliseconds, "ms");
    startUp.add("startup_empty_ms", real.emptyMilliseconds, "ms");
    startUp.add("startup_ratio", real.ratio, "x");
    startUp.add("startup_300k_ratio", synthetic300k.ratio, "x");
    startUp.add("startup_1m_ratio", synthetic1m.ratio, "x");
    memory.add("rss_full_mb", real.fullMegabytes, "MB");
    memory.add("rss_empty_mb", real.emptyMegabytes, "MB");
    memory.add("rss_added_mb", real.addedMegabytes, "MB");
    memory.add("rss_300k_added_mb", synthetic300k.addedMegabytes, "MB");
    memory.add("rss_1m_added_mb", synthetic1m.addedMegabytes, "MB");
}

void measureLoad(Report &report)
{
    progress("loading the word lists");
    const auto sample = LoadBench::loadWordLists(realWordLists, loadWarmUpRuns, loadRuns);
    if (!sample) {
        fail("cannot read the word lists in " + realWordLists.string());
    }
    report.add("load_ms", sample->median(), "ms");
}

TermLists readLists(const std::filesystem::path &directory)
{
    auto lists = readTermLists(directory);
    if (!lists) {
        fail("cannot read the word lists in " + directory.string());
    }
    return std::move(*lists);
}

double typeInto(const std::filesystem::path &directory, const TypedPrefixes &typed, const std::vector<int> &expected)
{
    progress("typing " + std::to_string(typed.termCount()) + " terms into the main window on "
             + directory.filename().string());
    const auto times = LookupBench::typeIntoMainWindow(directory, typed, expected);
    if (!times) {
        fail("cannot load the main window on " + directory.string());
    }
    if (times->wrongSelections != 0) {
        fail(std::to_string(times->wrongSelections) + " lookups on " + directory.string()
             + " highlighted another entry than the first from the top");
    }
    return times->microseconds.median();
}

double typeIntoSynthetic(const std::filesystem::path &directory, const TypedPrefixes &typed)
{
    const TermLists lists = readLists(directory);
    return typeInto(directory, typed, LookupBench::findWithOrder(lists, typed));
}

void measureLookup(Report &report)
{
    const TermLists lists = readLists(realWordLists);
    const TypedPrefixes typed = TypedPrefixes::draw(lists, typedTermCount);

    progress("scanning the word lists from the top");
    std::vector<int> firstFromTop;
    const double byteScanMicroseconds = LookupBench::scanBytesFromTop(lists, typed, firstFromTop).median();
    std::vector<int> firstRowFromTop;
    const double scanMicroseconds = LookupBench::scanListFromTop(lists, typed, firstRowFromTop).median();
    if (firstRowFromTop != firstFromTop) {
        fail("the scan of the list's texts found other entries than the scan of its bytes");
    }
    const double lookupMicroseconds = typeInto(realWordLists, typed, firstFromTop);
    const double lookup300kMicroseconds = typeIntoSynthetic(wordLists300k, typed);
    const double lookup1mMicroseconds = typeIntoSynthetic(wordLists1m, typed);

    report.add("lookup_us", lookupMicroseconds, "us");
    report.add("lookup_300k_us", lookup300kMicroseconds, "us");
    report.add("lookup_1m_us", lookup1mMicroseconds, "us");
    report.add("lookup_scan_us", scanMicroseconds, "us");
    report.add("lookup_scan_ratio", scanMicroseconds / lookupMicroseconds, "x");
    report.add("lookup_bytescan_us", byteScanMicroseconds, "us");
    report.add("lookup_bytescan_ratio", byteScanMicroseconds / lookupMicroseconds, "x");
}

std::vector<MisspellingPair> readPairs(const std::filesystem::path &file)
{
    std::string reason;
    auto pairs = SuggestBench::readPairs(file, reason);
    if (!pairs) {
        fail(reason);
    }
    return std::move(*pairs);
}

void reportSuggestions(Report &report, const std::string &prefix, const SuggestFigures &figures)
{
    report.add(prefix + "suggest_pairs", static_cast<double>(figures.pairs), "pairs");
    report.add(prefix + "suggest_offered_pct", figures.offeredPercent, "%");
    report.add(prefix + "suggest_top1_pct", figures.top1Percent, "%");
    report.add(prefix + "suggest_top5_pct", figures.top5Percent, "%");
    report.add(prefix + "suggest_highlight_pct", figures.highlightPercent, "%");
    report.add(prefix + "suggest_us", figures.queryMicroseconds.median(), "us");
    report.add(prefix + "suggest_p99_us", figures.queryMicroseconds.percentile(ninetyNinth), "us");
    report.add(prefix + "suggest_index_ms", figures.indexMilliseconds.median(), "ms");
    report.add(prefix + "suggest_rss_added_mb", figures.addedMegabytes, "MB");
}

void measureSuggestions(Report &report, const std::string &file)
{
    const TermLists lists = readLists(realWordLists);
    if (!file.empty()) {
        progress("suggestions for " + file);
        reportSuggestions(report, "", SuggestBench::measure(lists, readPairs(file), indexRuns, suggestQueryRuns));
        return;
    }
    const std::vector<MisspellingPair> typos = readPairs(suggestSets / "typos.tsv");
    for (const std::string set : {"sound", "typos"}) {
        progress("suggestions for the " + set + " set");
        const auto pairs = readPairs(suggestSets / (set + ".tsv"));
        reportSuggestions(report, set + "_", SuggestBench::measure(lists, pairs, indexRuns, suggestQueryRuns));
    }
    // At a million terms only speed and memory count: the misspellings are those of
    // the typing errors, whatever terms they find there.
    progress("suggestions on the lists of 1,000,000 terms");
    const TermLists lists1m = readLists(wordLists1m);
    const SuggestFigures figures = SuggestBench::measure(lists1m, typos, indexRuns1m, 1);
    report.add("suggest_1m_us", figures.queryMicroseconds.median(), "us");
    report.add("suggest_1m_p99_us", figures.queryMicroseconds.percentile(ninetyNinth), "us");
    report.add("suggest_1m_index_ms", figures.indexMilliseconds.median(), "ms");
    report.add("suggest_1m_rss_added_mb", figures.addedMegabytes, "MB");
    // Lists made to defeat the index: every term one sound key, or vowels alone.
    const std::array<std::pair<std::string, HardLists (*)(std::size_t)>, 3> hardSets{{
        {"onekey_100k", &SuggestBench::oneSoundKey},
        {"vowels_100k", &SuggestBench::vowelsOnly},
        {"vowels_1m", &SuggestBench::vowelsOnly},
    }};
    for (const auto &[name, make] : hardSets) {
        progress("suggestions on the " + name + " lists");
        const HardLists hard = make(name.ends_with("1m") ? hardTerms1m : hardTerms100k);
        const SuggestFigures hardFigures = SuggestBench::measure(hard.lists, hard.texts, indexRuns1m, 1);
        report.add("suggest_" + name + "_us", hardFigures.queryMicroseconds.median(), "us");
        report.add("suggest_" + name + "_p99_us", hardFigures.queryMicroseconds.percentile(ninetyNinth), "us");
        report.add("suggest_" + name + "_max_us", hardFigures.queryMicroseconds.percentile(1), "us");
        report.add("suggest_" + name + "_index_ms", hardFigures.indexMilliseconds.median(), "ms");
    }
}

// Every answer of the suggester, for comparing two builds: the two sets and texts
// with slips of real terms on the real lists, the same on the lists of 1,000,000
// terms, and the texts of the lists made to defeat the index.
void writeSuggestAnswers()
{
    constexpr std::size_t slipTexts = 5000;
    const TermLists lists = readLists(realWordLists);
    const std::vector<MisspellingPair> typos = readPairs(suggestSets / "typos.tsv");
    for (const std::string set : {"sound", "typos"}) {
        SuggestBench::writeAnswers(stdout, set, lists, readPairs(suggestSets / (set + ".tsv")));
    }
    SuggestBench::writeAnswers(stdout, "slips", lists, SuggestBench::slipsOf(lists, slipTexts));
    const TermLists lists1m = readLists(wordLists1m);
    SuggestBench::writeAnswers(stdout, "typos_1m", lists1m, typos);
    SuggestBench::writeAnswers(stdout, "slips_1m", lists1m, SuggestBench::slipsOf(lists1m, slipTexts));
    const HardLists oneKey = SuggestBench::oneSoundKey(hardTerms100k);
    SuggestBench::writeAnswers(stdout, "onekey_100k", oneKey.lists, oneKey.texts);
    const HardLists vowels = SuggestBench::vowelsOnly(hardTerms100k);
    SuggestBench::writeAnswers(stdout, "vowels_100k", vowels.lists, vowels.texts);
    const HardLists vowels1m = SuggestBench::vowelsOnly(hardTerms1m);
    SuggestBench::writeAnswers(stdout, "vowels_1m", vowels1m.lists, vowels1m.texts);
}

std::vector<std::string> peerCommand(Peer peer, const std::filesystem::path &wordLists)
{
    const char *name = peer == Peer::ListWidget ? "listwidget" : peer == Peer::Completer ? "completer" : "entrybox";
    return {peerHarnessProgram.string(), name, wordLists.string()};
}

// Quendral's start-up on wordLists against a peer's command: the ratios
// Quendral / peer of time and of peak memory.
void compareStartUpWith(Report &report, const std::string &prefix, const std::filesystem::path &wordLists, int pairs,
                        const std::vector<std::string> &peer)
{
    progress("start-up of " + prefix + " (" + peer.back() + ") against Quendral on " + wordLists.filename().string());
    const StartUpBench bench(harnessProgram, startUpWarmUpRuns, pairs);
    const auto comparison = bench.compareCommands({harnessProgram.string(), wordLists.string()}, peer);
    if (!comparison) {
        fail("a start-up of " + prefix + " or of Quendral failed on " + wordLists.string());
    }
    report.add(prefix + "_startup_ratio", comparison->ratio, "x");
    report.add(prefix + "_rss_ratio", comparison->fullMegabytes / comparison->emptyMegabytes, "x");
}

// Quendral's start-up against a peer's on the same word lists.
void comparePeerStartUp(Report &report, const std::string &prefix, Peer peer, const std::filesystem::path &wordLists,
                        int pairs)
{
    compareStartUpWith(report, prefix, wordLists, pairs, peerCommand(peer, wordLists));
}

void measurePeerStartUp(Report &report)
{
    comparePeerStartUp(report, "peer_listwidget", Peer::ListWidget, realWordLists, startUpPairs);
    comparePeerStartUp(report, "peer_completer", Peer::Completer, realWordLists, startUpPairs);
    comparePeerStartUp(report, "peer_listwidget_1m", Peer::ListWidget, wordLists1m, slowStartUpPairs);
    comparePeerStartUp(report, "peer_completer_1m", Peer::Completer, wordLists1m, slowStartUpPairs);
    // The floor: a window with the entry box alone, which reads empty lists.
    // Against Quendral with its real lists it is the whole start-up's distance
    // to the floor; against Quendral with empty lists, that of the windows alone.
    const std::vector<std::string> floor = peerCommand(Peer::EntryBoxAlone, emptyWordLists);
    compareStartUpWith(report, "floor", realWordLists, startUpPairs, floor);
    compareStartUpWith(report, "floor_1m", wordLists1m, slowStartUpPairs, floor);
    comparePeerStartUp(report, "floor_empty", Peer::EntryBoxAlone, emptyWordLists, startUpPairs);
}

// Types the same terms as key events into Quendral, its two peers and the entry
// box alone, taking turns, and reports Quendral's figures against theirs; infix
// names the word lists ("" for the real ones, "_1m").
void compareKeys(Report &report, const std::string &infix, const std::filesystem::path &wordLists,
                 std::size_t listWidgetTerms)
{
    const TermLists lists = readLists(wordLists);
    const TermLists realLists = readLists(realWordLists);
    const TypedPrefixes typed = TypedPrefixes::draw(realLists, typedTermCount);
    const std::vector<int> expected = LookupBench::findWithOrder(lists, typed);

    progress("typing " + std::to_string(typed.termCount()) + " terms as keys into Quendral and its peers on "
             + wordLists.filename().string());
    const auto quendral = QuendralKeyWindow::load(wordLists, typed, expected);
    if (!quendral) {
        fail("cannot load the main window on " + wordLists.string());
    }
    PeerKeyWindow listWidget(Peer::ListWidget, lists, typed);
    PeerKeyWindow completer(Peer::Completer, lists, typed);
    PeerKeyWindow floor(Peer::EntryBoxAlone, lists, typed);
    // The paint's floor is the entry box alone drawn in the program's own style:
    // against the stock style's panel it would flatter the program.
    PeerKeyWindow paintFloor(Peer::EntryBoxAlone, lists, typed, &quendral::platform::qt::LeanStyle::instance());
    for (std::size_t first = 0; first < typed.termCount(); first += termsPerTurn) {
        const std::size_t last = first + termsPerTurn;
        quendral->typist().typeTerms(first, last);
        completer.typist().typeTerms(first, last);
        floor.typist().typeTerms(first, last);
        paintFloor.typist().typeTerms(first, last);
        if (first < listWidgetTerms) {
            listWidget.typist().typeTerms(first, std::min(last, listWidgetTerms));
        }
    }
    const KeyTimes &times = quendral->typist().times();
    if (times.wrongSelections != 0) {
        fail(std::to_string(times.wrongSelections) + " keystrokes on " + wordLists.string()
             + " highlighted another entry than the first from the top");
    }
    const double key = times.keyMicroseconds.median();
    const double paint = times.paintMicroseconds.median();
    const double floorKey = floor.typist().times().keyMicroseconds.median();
    report.add("key" + infix + "_us", key, "us");
    report.add("key" + infix + "_floor_us", floorKey, "us");
    report.add("key" + infix + "_floor_ratio", key / floorKey, "x");
    report.add("paint" + infix + "_us", paint, "us");
    report.add("paint" + infix + "_completer_ratio", paint / completer.typist().times().paintMicroseconds.median(),
               "x");
    const double floorPaint = paintFloor.typist().times().paintMicroseconds.median();
    report.add("paint" + infix + "_floor_us", floorPaint, "us");
    report.add("paint" + infix + "_floor_ratio", paint / floorPaint, "x");
    const double firstKeyPaint = times.firstKeyPaintMicroseconds.median();
    report.add("paint" + infix + "_first_key_us", firstKeyPaint, "us");
    report.add("paint" + infix + "_first_key_ratio", firstKeyPaint / paint, "x");
    report.add("peer_listwidget" + infix + "_key_ratio", key / listWidget.typist().times().keyMicroseconds.median(),
               "x");
    report.add("peer_completer" + infix + "_key_ratio", key / completer.typist().times().keyMicroseconds.median(), "x");
}

void measureKeys(Report &report)
{
    compareKeys(report, "", realWordLists, listWidgetTermCount);
    compareKeys(report, "_1m", wordLists1m, listWidget1mTermCount);
}

#ifdef QUENDRAL_BENCH_E2E_KEYS
const QString endToEndProgram = QStringLiteral(QUENDRAL_BENCH_E2E_KEYS);
// Each keystroke waits for the window to settle, about 20 ms.
constexpr std::size_t endToEndTermCount = 100;
constexpr int endToEndDeadlineMilliseconds = 600000;

struct EndToEnd
{
    double keyMilliseconds = 0;
    double firstKeyMilliseconds = 0;
};

// Lines "<window name>: <median ms> <first-key median ms> <keystrokes>", in the
// order of the programs.
std::vector<EndToEnd> parseEndToEnd(const QString &output)
{
    std::vector<EndToEnd> results;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.section(QLatin1Char(':'), -1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 3) {
            results.push_back({fields[0].toDouble(), fields[1].toDouble()});
        }
    }
    return results;
}

// X keystrokes into Quendral on the word lists of a directory and into the entry
// box alone, taking turns, each timed until its window's first damage.
void compareEndToEnd(Report &report, const std::string &infix, const std::filesystem::path &wordLists,
                     const QString &termsFile)
{
    progress("typing X key events into Quendral and the entry box alone on " + wordLists.filename().string());
    const QString stay = QStringLiteral("--stay");
    const QStringList arguments{termsFile,
                                QStringLiteral("Quendral"),
                                QString::fromStdString(harnessProgram.string()),
                                QString::fromStdString(wordLists.string()),
                                stay,
                                QStringLiteral("--"),
                                QStringLiteral("Quendral peer"),
                                QString::fromStdString(peerHarnessProgram.string()),
                                QStringLiteral("entrybox"),
                                QString::fromStdString(emptyWordLists.string()),
                                stay};
    QProcess endToEnd;
    endToEnd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endToEnd.start(endToEndProgram, arguments);
    if (!endToEnd.waitForFinished(endToEndDeadlineMilliseconds) || endToEnd.exitCode() != 0) {
        fail("the end-to-end keystrokes failed on " + wordLists.string());
    }
    const std::vector<EndToEnd> results = parseEndToEnd(QString::fromUtf8(endToEnd.readAllStandardOutput()));
    if (results.size() != 2) {
        fail("the end-to-end keystrokes gave no figures");
    }
    const EndToEnd &quendral = results[0];
    const EndToEnd &floor = results[1];
    report.add("e2e" + infix + "_key_ms", quendral.keyMilliseconds, "ms");
    report.add("e2e" + infix + "_key_floor_ratio", quendral.keyMilliseconds / floor.keyMilliseconds, "x");
    report.add("e2e" + infix + "_first_key_ms", quendral.firstKeyMilliseconds, "ms");
    report.add("e2e" + infix + "_first_key_ratio", quendral.firstKeyMilliseconds / quendral.keyMilliseconds, "x");
}

void measureEndToEnd(Report &report)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        fail("the end-to-end figures need an X display: run them through scripts/bench.sh, or under xvfb-run");
    }
    const TermLists lists = readLists(realWordLists);
    const TypedPrefixes typed = TypedPrefixes::draw(lists, endToEndTermCount);
    QTemporaryDir work;
    QFile terms(work.filePath(QStringLiteral("terms.txt")));
    if (!work.isValid() || !terms.open(QIODevice::WriteOnly)) {
        fail("cannot write the terms of the end-to-end keystrokes");
    }
    const auto &prefixes = typed.prefixes();
    for (std::size_t index = 0; index < prefixes.size(); ++index) {
        if (index + 1 == prefixes.size() || prefixes[index + 1].text.size() == 1) {
            terms.write(prefixes[index].text.toUtf8() + '\n');
        }
    }
    terms.close();
    compareEndToEnd(report, "", realWordLists, terms.fileName());
    compareEndToEnd(report, "_1m", wordLists1m, terms.fileName());
}
#else
void measureEndToEnd(Report & /*report*/)
{
    fail("the end-to-end figures need the X libraries XTEST and DAMAGE at build time");
}
#endif

// The groups of figures to measure: those named on the command line, or all.
struct Groups
{
    bool startUp = true;
    bool peers = true;
    bool load = true;
    bool lookup = true;
    bool keys = true;
    bool endToEnd = true;
    bool suggest = true;
    /// The file of misspellings for suggest, or empty for the two sets.
    std::string suggestFile;
};

const QStringList groupNames{QStringLiteral("startup"), QStringLiteral("peers"), QStringLiteral("load"),
                             QStringLiteral("lookup"),  QStringLiteral("keys"),  QStringLiteral("e2e"),
                             QStringLiteral("suggest")};

Groups groupsOf(const QStringList &arguments)
{
    if (arguments.size() <= 1) {
        return {};
    }
    Groups groups{false, false, false, false, false, false, false, {}};
    for (qsizetype place = 1; place < arguments.size(); ++place) {
        const QString &argument = arguments[place];
        if (argument == QLatin1String("suggest")) {
            groups.suggest = true;
            const bool fileFollows = place + 1 < arguments.size() && !groupNames.contains(arguments[place + 1]);
            if (fileFollows) {
                groups.suggestFile = arguments[++place].toStdString();
            }
        } else if (argument == QLatin1String("startup")) {
            groups.startUp = true;
        } else if (argument == QLatin1String("load")) {
            groups.load = true;
        } else if (argument == QLatin1String("lookup")) {
            groups.lookup = true;
        } else if (argument == QLatin1String("peers")) {
            groups.peers = true;
        } else if (argument == QLatin1String("keys")) {
            groups.keys = true;
        } else if (argument == QLatin1String("e2e")) {
            groups.endToEnd = true;
        } else {
            fail("unknown group " + argument.toStdString() + "; the groups are "
                 + groupNames.join(QStringLiteral(", ")).toStdString());
        }
    }
    return groups;
}

} // namespace

int main(int argc, char *argv[])
{
    // The windows of the in-process figures are never shown on a screen, and the
    // harness inherits the setting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (QCoreApplication::arguments().value(1) == QLatin1String("suggest-answers")) {
        writeSuggestAnswers();
        return EXIT_SUCCESS;
    }
    const Groups groups = groupsOf(QCoreApplication::arguments());

    Report startUp;
    Report load;
    Report lookup;
    Report memory;
    Report suggest;
    Report peers;
    Report keys;
    Report endToEnd;
    if (groups.startUp) {
        measureStartUp(startUp, memory);
    }
    if (groups.peers) {
        measurePeerStartUp(peers);
    }
    stayOnThisProcessor();
    if (groups.load) {
        measureLoad(load);
    }
    if (groups.lookup) {
        measureLookup(lookup);
    }
    if (groups.keys) {
        measureKeys(keys);
    }
    if (groups.endToEnd) {
        measureEndToEnd(endToEnd);
    }
    if (groups.suggest) {
        measureSuggestions(suggest, groups.suggestFile);
    }
    for (const Report *report : {&startUp, &load, &lookup, &keys, &endToEnd, &memory, &peers, &suggest}) {
        report->print();
    }
    return EXIT_SUCCESS;
}
