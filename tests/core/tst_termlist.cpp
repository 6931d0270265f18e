/*
 * Checks how TermList orders, searches and loads Windows-1252 terms. A list is filled in two ways,
 * by listOf term by term and by fromWordList from the encoded file that wordListFile makes, and
 * several tests require both ways to give the same sequence. Expected indices count in the sorted
 * order, not in the order a row names its terms. The search is also held against scanFromTop, a
 * plain scan that folds case by other means, and the last tests go past 16-bit indices and around
 * lines of 16 MiB.
 */
#include "core/termcodec.h"
#include "core/termlist.h"
#include "core/windows1252.h"

#include <QTest>

#include <algorithm>

using namespace quendral::core;

namespace {

constexpr int longestCodedLength = static_cast<int>(longestCodedLine);

// Borrows the bytes, so the array must outlive the view; the calls here use it within one
// expression.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Copies by length, so NUL bytes within a term are kept.
QByteArray bytes(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

TermList listOf(const QByteArrayList &terms)
{
    TermList list;
    for (const QByteArray &term : terms) {
        list.add(view(term));
    }
    return list;
}

QByteArrayList termsOf(const TermList &list)
{
    QByteArrayList terms;
    for (std::size_t index = 0; index < list.size(); ++index) {
        terms << bytes(list.term(index));
    }
    return terms;
}

/// The terms as the lines of a word-list file: each encoded, joined by CR LF,
/// with no line end after the last.
QByteArray wordListFile(const QByteArrayList &terms)
{
    QByteArrayList lines;
    for (const QByteArray &term : terms) {
        // In a line short enough to be coded, a first byte of 128 or more does not survive
        // encoding and decoding, so terms for a file begin with a lower one: 0xC5 stays as it is
        // when encoded, then decodes to 0x45.
        lines << bytes(encodeTerm(view(term)));
    }
    // join puts line ends between lines alone, so an empty last term leaves no line of its own
    // unless the caller adds a CR LF.
    return lines.join("\r\n");
}

QString unicode(std::string_view windows1252)
{
    return QString::fromStdU16String(fromWindows1252(windows1252));
}

/// The prefix search as the lookup defines it, entry by entry from the top, with
/// Unicode's case folding in place of the term order's own tables.
int scanFromTop(const TermList &list, std::string_view prefix)
{
    // Compared as Unicode text, so that the expected result comes from Qt's folding: É matches é
    // but not e.
    const QString wanted = unicode(prefix);
    for (std::size_t index = 0; index < list.size(); ++index) {
        // An empty prefix would match here, while findFirstWithPrefix gives -1 for it, so callers
        // must pass at least one character.
        if (unicode(list.term(index)).startsWith(wanted, Qt::CaseInsensitive)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

/// The prefixes to search for in a term: each of its beginnings, those in
/// capitals and in lowercase where Windows-1252 holds them at the same length,
/// and each beginning followed by a letter that makes it match less.
QByteArrayList prefixesOf(const QByteArray &term)
{
    QByteArrayList prefixes;
    // Starts at 1, so an empty term yields no prefixes and scanFromTop gets no empty one.
    for (qsizetype length = 1; length <= term.size(); ++length) {
        const QByteArray prefix = term.left(length);
        prefixes << prefix << prefix + 'q';
        const QString text = unicode(view(prefix));
        for (const QString &changed : {text.toUpper(), text.toLower()}) {
            const auto encoded = toWindows1252(changed.toStdU16String());
            // Drops a changed form that has no encoding or another length: ß becomes SS, two bytes
            // for one, and the capital of µ is a Greek letter outside Windows-1252.
            if (encoded && encoded->size() == static_cast<std::size_t>(prefix.size())) {
                prefixes << bytes(*encoded);
            }
        }
    }
    return prefixes;
}

const TermList &largeList()
{
    // Built on first use and kept for the later rows, so the 40,000 terms are encoded and sorted
    // once.
    static const TermList list = [] {
        // More than 32,767, the largest index a signed 16-bit number holds, so indices past it can
        // be asked for.
        const int termCount = 40000;
        const int digits = 5;
        QByteArrayList terms;
        for (int number = termCount - 1; number >= 0; --number) {
            // Padding to five digits makes the sorted order that of the numbers, so a term's index
            // is its number: case00042 is at 42.
            terms << "case" + QByteArray::number(number).rightJustified(digits, '0');
        }
        return TermList::fromWordList(wordListFile(terms).toStdString());
    }();
    return list;
}

} // namespace

class TermListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsOrder_data();
    void keepsOrder();
    void sameSequenceInAnyOrder();
    void loadsInTheOrderOfAdding_data();
    void loadsInTheOrderOfAdding();
    void findsFirstWithPrefix_data();
    void findsFirstWithPrefix();
    void searchEqualsScanFromTop();
    void loadsWordList_data();
    void loadsWordList();
    void findsBeyondSixteenBitIndices_data();
    void findsBeyondSixteenBitIndices();
    void keepsLinesOfSixteenMegabytes_data();
    void keepsLinesOfSixteenMegabytes();
};

void TermListTest::keepsOrder_data()
{
    QTest::addColumn<QByteArrayList>("added");
    QTest::addColumn<QByteArrayList>("expected");

    QTest::newRow("case ignored") << QByteArrayList{"Zygoma", "acid", "Abscess", "abdomen"}
                                  << QByteArrayList{"abdomen", "Abscess", "acid", "Zygoma"};
    // The accent decides only between terms otherwise alike: Ménière follows Meniere but stays
    // before meninges.
    QTest::newRow("accented beside plain")
        << QByteArrayList{"menopause", "M\xE9ni\xE8re", "membrane", "meninges", "Meniere"}
        << QByteArrayList{"membrane", "Meniere", "M\xE9ni\xE8re", "meninges", "menopause"};
    QTest::newRow("empty entry first") << QByteArrayList{"abdomen", "", "acid"}
                                       << QByteArrayList{"", "abdomen", "acid"};
    QTest::newRow("duplicates kept") << QByteArrayList{"acid", "abdomen", "acid"}
                                     << QByteArrayList{"abdomen", "acid", "acid"};
    // Blank and hyphen count as characters, blank first; were they skipped, bone-graft would stand
    // before bone marrow.
    QTest::newRow("blanks and hyphens before letters") << QByteArrayList{"bones", "bone-graft", "bone marrow", "bone"}
                                                       << QByteArrayList{"bone", "bone marrow", "bone-graft", "bones"};
}

void TermListTest::keepsOrder()
{
    QFETCH(QByteArrayList, added);
    QFETCH(QByteArrayList, expected);

    QCOMPARE(termsOf(listOf(added)), expected);
}

// Terms alike but for case or accent need a fixed order among themselves, or the sequence would
// depend on how they came in. The three arrangements are compared with one another, not with a
// written sequence.
void TermListTest::sameSequenceInAnyOrder()
{
    const QByteArrayList terms = {"acid",       "Acid",          "ACID",       "",     "M\xE9ni\xE8re",
                                  "Meniere",    "m\xE9ni\xE8re", "abdomen",    "acid", "bone marrow",
                                  "bone-graft", "an\xC6sthesia", "anaesthesia"};
    QByteArrayList reversed = terms;
    std::reverse(reversed.begin(), reversed.end());
    QByteArrayList rotated = terms;
    std::rotate(rotated.begin(), rotated.begin() + rotated.size() / 2, rotated.end());

    const QByteArrayList sequence = termsOf(listOf(terms));
    QCOMPARE(termsOf(listOf(reversed)), sequence);
    QCOMPARE(termsOf(listOf(rotated)), sequence);
    // The reversed file ends in acid, and its empty term lies in the middle, so the missing last
    // line end loses nothing.
    QCOMPARE(termsOf(TermList::fromWordList(wordListFile(reversed).toStdString())), sequence);
}

void TermListTest::loadsInTheOrderOfAdding_data()
{
    QTest::addColumn<QByteArrayList>("terms");

    // The terms share 13 bytes, so the order is settled from the fourteenth on.
    QTest::newRow("shared beginning longer than eight bytes")
        << QByteArrayList{"cardiomyopathy", "cardiomyopathies", "cardiomyopath", "cardiomyopathy of pregnancy"};
    QTest::newRow("only case differs after a shared beginning")
        << QByteArrayList{"addisonian crisis", "Addisonian crisis", "addison's disease", "ADDISONIAN CRISIS"};
    QTest::newRow("only an accent differs after a shared beginning")
        << QByteArrayList{"meniere's disease", "m\xE9ni\xE8re's disease", "M\xC9NI\xC8RE'S DISEASE", "meniere"};
    QTest::newRow("a term beside its own beginning") << QByteArrayList{"abdomen", "abdominal", "abdome", "abdomens"};
    QTest::newRow("difference in the last bytes of the file")
        << QByteArrayList{"abcdefghijklmnop", "abcdefghijklmnoq", "acid", "acie"};
    // 0x8A and 0x8D: a line feed and a carriage return with the high bit set.
    const QByteArray feedLike("a\x8A");
    const QByteArray returnLike("a\x8D");
    // Taken for line ends, these bytes would cut the terms short. The b is added with +, because
    // written straight after the hex escape it would be read as one more hex digit.
    QTest::newRow("bytes that differ from a line end only in their high bit")
        << QByteArrayList{feedLike, returnLike, returnLike + 'b', feedLike + 'b'};
    QTest::newRow("empty terms among others") << QByteArrayList{"", "b", "", "a"};
    QTest::newRow("blanks, hyphens and digits") << QByteArrayList{"bone-graft", "bone marrow", "bone1", "bone"};
    QTest::newRow("capitals and lowercase alike but for their bytes") << QByteArrayList{"acid", "ACID", "Acid", "aCid"};
}

void TermListTest::loadsInTheOrderOfAdding()
{
    QFETCH(QByteArrayList, terms);

    // GIVEN the terms in a word-list file, each line ended, so that an empty term
    // at the end is a line too, in their sorted order, in the reverse of it and in
    // the order of the table
    const QByteArrayList sorted = termsOf(listOf(terms));
    QByteArrayList reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    for (const QByteArrayList &fileOrder : {sorted, reversed, terms}) {
        // WHEN the file is loaded THEN its terms stand as if added one by one
        const QByteArray file = wordListFile(fileOrder) + "\r\n";
        QCOMPARE(termsOf(TermList::fromWordList(file.toStdString())), sorted);
    }
}

void TermListTest::findsFirstWithPrefix_data()
{
    QTest::addColumn<QByteArrayList>("terms");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<int>("expected");

    const QByteArrayList abdomen = {"abdomen", "Abscess", "acid"};
    QTest::newRow("lowercase prefix finds the first entry") << abdomen << QByteArray("ab") << 0;
    QTest::newRow("capitals find a capitalised entry") << abdomen << QByteArray("ABS") << 1;
    QTest::newRow("mixed case finds a lowercase entry") << abdomen << QByteArray("Ac") << 2;
    QTest::newRow("whole term") << abdomen << QByteArray("abdomen") << 0;
    QTest::newRow("no entry continues the prefix") << abdomen << QByteArray("abx") << -1;
    QTest::newRow("longer than every entry") << abdomen << QByteArray("acids") << -1;
    QTest::newRow("inside an entry, not at its start") << abdomen << QByteArray("cid") << -1;
    QTest::newRow("empty prefix") << abdomen << QByteArray() << -1;

    // Sorted, the terms are abdomen 0, acid 1 and acid 2; the upper acid is wanted.
    QTest::newRow("duplicate gives the first") << QByteArrayList{"acid", "abdomen", "acid"} << QByteArray("acid") << 1;
    QTest::newRow("empty entry passed over") << QByteArrayList{"", "abdomen"} << QByteArray("a") << 1;
    QTest::newRow("empty prefix beside an empty entry") << QByteArrayList{"", "abdomen"} << QByteArray() << -1;
    QTest::newRow("blank is part of the prefix")
        << QByteArrayList{"bones", "bone marrow", "bone"} << QByteArray("bone ") << 1;

    // Already in sorted order, so the indices can be read off here: Meniere 1, Ménière 2, meninges
    // 3.
    const QByteArrayList meniere = {"membrane", "Meniere", "M\xE9ni\xE8re", "meninges", "menopause"};
    QTest::newRow("plain prefix finds the plain term") << meniere << QByteArray("meni") << 1;
    QTest::newRow("accented prefix finds the accented term") << meniere << QByteArray("m\xE9") << 2;
    QTest::newRow("accented capital matches accented lowercase") << meniere << QByteArray("M\xC9NI") << 2;
    // Meniere lacks the è, and Ménière has é where the prefix has e.
    QTest::newRow("accent in another place") << meniere << QByteArray("meni\xE8") << -1;
    QTest::newRow("accent where the term has none") << meniere << QByteArray("m\xE9nin") << -1;
    // Ménière sorts among the terms with meni without matching it, so the search has to go on past
    // it.
    QTest::newRow("plain prefix passes an accented term above it")
        << QByteArrayList{"M\xE9ni\xE8re", "meninges"} << QByteArray("meni") << 1;
}

void TermListTest::findsFirstWithPrefix()
{
    QFETCH(QByteArrayList, terms);
    QFETCH(QByteArray, prefix);
    QFETCH(int, expected);

    QCOMPARE(listOf(terms).findFirstWithPrefix(view(prefix)), expected);
}

// Among the terms are capital and lowercase bytes that lie 16 apart (0x8A and 0x9A) or 96 apart
// (0x9F and 0xFF), and also 0xD7 and 0xF7, which lie 32 apart like a letter's two cases but are
// the signs × and ÷, so one must not find the other.
void TermListTest::searchEqualsScanFromTop()
{
    // Literals split after a hex escape that a letter follows, kept on one line.
    // clang-format off
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const QByteArrayList terms = {
        "", "a", "A", "abdomen", "Abdomen", "ABDOMINAL", "abscess", "Abscess", "acid", "acid", "acid base",
        "acid-base", "acidosis", "Achilles tendon", "\xE6sthesia", "\xC6sthesia", "aesthesia",
        "b\xE9" "b\xE9", "bebe", "B\xC9" "B\xC9", "caf\xE9", "cafe", "CAF\xC9 au lait", "\xDF", "ss", "s\xDF",
        "\x8A" "abin", "\x9A" "abin", "sabin", "\xFF" "a", "\x9F" "A", "ya", "\x80" "uro", "\xD7" "x", "\xF7" "x",
        "\xB5" "m", "1-alpha", "2nd", "O'Brien", "O\x92" "Brien", "o brien", "M\xE9ni\xE8re", "Meniere",
        "meninges", "\xD0" "a", "\xF0" "a", "da", "\xDE" "a", "\xFE" "a", "ta"};
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // clang-format on
    const TermList list = listOf(terms);

    QStringList mismatches;
    for (const QByteArray &term : terms) {
        for (const QByteArray &prefix : prefixesOf(term)) {
            const int found = list.findFirstWithPrefix(view(prefix));
            const int scanned = scanFromTop(list, view(prefix));
            if (found != scanned) {
                mismatches
                    << QStringLiteral("\"%1\": search %2, scan %3").arg(unicode(view(prefix))).arg(found).arg(scanned);
            }
        }
    }
    QCOMPARE(mismatches, QStringList());
}

void TermListTest::loadsWordList_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("expected");

    QTest::newRow("every line decoded") << wordListFile({"cyst", "abdomen", "caf\xE9 au lait", "Bell's palsy"})
                                        << QByteArrayList{"abdomen", "Bell's palsy", "caf\xE9 au lait", "cyst"};
    QTest::newRow("term filed in the wrong file")
        << wordListFile({"heart", "zygoma", "abdomen"}) << QByteArrayList{"abdomen", "heart", "zygoma"};
    QTest::newRow("duplicates and empty lines kept")
        << wordListFile({"", "acid", "", "acid"}) << QByteArrayList{"", "", "acid", "acid"};
    QTest::newRow("line end after the last line")
        << QByteArray(wordListFile({"acid", "abdomen"}) + "\r\n") << QByteArrayList{"abdomen", "acid"};
    // The first CR LF ends abdomen and the second ends an empty line, hence one empty term.
    QTest::newRow("two line ends after the last line")
        << QByteArray(wordListFile({"acid", "abdomen"}) + "\r\n\r\n") << QByteArrayList{"", "abdomen", "acid"};
    // No bytes means no lines, not one empty term.
    QTest::newRow("empty file") << QByteArray() << QByteArrayList();

    // One byte past the longest coded line. It is put in as it is and must come back whole.
    const QByteArray tooLong(longestCodedLength + 1, 'b');
    QTest::newRow("line too long to decode kept as stored")
        << QByteArray(tooLong + "\r\n" + wordListFile({"acid"})) << QByteArrayList{"acid", tooLong};
}

void TermListTest::loadsWordList()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, expected);

    QCOMPARE(termsOf(TermList::fromWordList(file.toStdString())), expected);
}

void TermListTest::findsBeyondSixteenBitIndices_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<int>("expected");

    QTest::newRow("first term") << QByteArray("case0") << 0;
    QTest::newRow("first term past 32,767") << QByteArray("CASE32768") << 32768;
    // case39990 to case39999 match, and the first of them is wanted.
    QTest::newRow("prefix of the last ten terms") << QByteArray("case3999") << 39990;
    QTest::newRow("last term") << QByteArray("case39999") << 39999;
    // Sorts after case39999, so no term stands at or after it and the result is -1.
    QTest::newRow("prefix past the last term") << QByteArray("case4") << -1;
}

void TermListTest::findsBeyondSixteenBitIndices()
{
    QFETCH(QByteArray, prefix);
    QFETCH(int, expected);

    QCOMPARE(largeList().findFirstWithPrefix(view(prefix)), expected);
}

void TermListTest::keepsLinesOfSixteenMegabytes_data()
{
    QTest::addColumn<qsizetype>("length");

    // 2 to the power of 24, or 16,777,216 bytes. Since the test also makes a line one byte longer
    // than the row's length, the rows cover lengths from 2 below this to 2 above it.
    constexpr qsizetype sixteenMegabytes = qsizetype{1} << 24;
    QTest::newRow("two bytes short of 16 MiB") << sixteenMegabytes - 2;
    QTest::newRow("one byte short of 16 MiB") << sixteenMegabytes - 1;
    QTest::newRow("16 MiB") << sixteenMegabytes;
    QTest::newRow("one byte more than 16 MiB") << sixteenMegabytes + 1;
}

void TermListTest::keepsLinesOfSixteenMegabytes()
{
    QFETCH(qsizetype, length);

    // GIVEN two long lines, one byte apart in length, among short terms and out of order
    const QByteArray longC(length, 'c');
    const QByteArray longB(length + 1, 'b');
    const QByteArrayList added{"acid", longC, longB, "abdomen"};
    // Shortens a long term to its length and its letter, so a failed comparison prints a readable
    // line instead of megabytes.
    const auto summary = [](const TermList &list) {
        QStringList terms;
        for (const QByteArray &term : termsOf(list)) {
            const bool isLong = term.size() > longestCodedLength;
            // front needs a term that is not empty, which holds for the four added here.
            const bool sameBytes = term.count(term.front()) == term.size();
            terms << (!isLong         ? QString::fromLatin1(term)
                          : sameBytes ? QString::number(term.size()) + u" times " + QChar::fromLatin1(term.front())
                                      : u"mixed bytes"_qs);
        }
        return terms.join(u", ");
    };
    // b before c puts the longer line at index 2 and the other at 3, the indices searched for at
    // the end.
    const QString expected = u"abdomen, acid, "_qs + QString::number(length + 1) + u" times b, "
        + QString::number(length) + u" times c";

    // WHEN they are loaded from a word list or added one by one
    const TermList loaded = TermList::fromWordList(wordListFile(added).toStdString());
    const TermList built = listOf(added);

    // THEN every term keeps its whole length, in order, and the search finds them
    QCOMPARE(summary(loaded), expected);
    QCOMPARE(summary(built), expected);
    QCOMPARE(loaded.findFirstWithPrefix("bb"), 2);
    QCOMPARE(built.findFirstWithPrefix("cc"), 3);
}

QTEST_GUILESS_MAIN(TermListTest)
#include "tst_termlist.moc"
