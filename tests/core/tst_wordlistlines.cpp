#include "core/wordlistlines.h"

#include <QTest>

using namespace quendral::core;
using namespace std::string_view_literals;

namespace {

QByteArray raw(std::string_view bytes)
{
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

} // namespace

class WordListLinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsLines_data();
    void splitsLines();
    void splitsLinesOfEveryLength_data();
    void splitsLinesOfEveryLength();
    void countsLineEnds_data();
    void countsLineEnds();
    void findsLineEndsByWordsAndByBlocks();
};

void WordListLinesTest::splitsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("expected");

    const QByteArray empty;

    QTest::newRow("lines ended by CR") << QByteArray("a\rb\rc") << QByteArrayList{"a", "b", "c"};
    QTest::newRow("lines ended by CR LF") << QByteArray("a\r\nb\r\nc") << QByteArrayList{"a", "b", "c"};
    QTest::newRow("lines ended by a lone LF") << QByteArray("a\nb\nc") << QByteArrayList{"a", "b", "c"};
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd") << QByteArrayList{"a", "b", "c", "d"};
    QTest::newRow("LF before CR ends two lines") << QByteArray("a\n\rb") << QByteArrayList{"a", empty, "b"};
    QTest::newRow("no final line end") << QByteArray("abdomen") << QByteArrayList{"abdomen"};
    QTest::newRow("one line end at the end") << QByteArray("a\r\n") << QByteArrayList{"a"};
    QTest::newRow("two line ends at the end") << QByteArray("a\r\n\r\n") << QByteArrayList{"a", empty};
    QTest::newRow("lone CR at the end") << QByteArray("a\r") << QByteArrayList{"a"};
    QTest::newRow("lone CR after a CR LF at the end") << QByteArray("a\r\n\r") << QByteArrayList{"a", empty};
    QTest::newRow("empty lines between terms") << QByteArray("a\r\n\r\n\rb") << QByteArrayList{"a", empty, empty, "b"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QByteArrayList{empty};
    QTest::newRow("empty file") << QByteArray() << QByteArrayList();
    QTest::newRow("NUL and high bytes are ordinary characters")
        << raw("\0a\0\r\n\x80\xE9\xFF"sv) << QByteArrayList{raw("\0a\0"sv), raw("\x80\xE9\xFF"sv)};
}

void WordListLinesTest::splitsLinesOfEveryLength_data()
{
    QTest::addColumn<QByteArray>("lineEnd");

    QTest::newRow("CR") << QByteArray("\r");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
}

void WordListLinesTest::splitsLinesOfEveryLength()
{
    QFETCH(QByteArray, lineEnd);

    // Lines of every length from empty to past two blocks of sixteen bytes, each
    // made of bytes that differ from a line end only in their high bit, so that
    // line ends fall at every place in a block and no other byte ends a line.
    constexpr int longest = 33;
    QByteArrayList lines;
    for (int length = 0; length <= longest; ++length) {
        lines << QByteArray(length, length % 2 == 0 ? '\x8D' : '\x8A');
    }
    const QByteArray bytes = lines.join(lineEnd) + "x";
    lines.back() += "x";

    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QByteArrayList visited;
    forEachLine(text, [&](std::size_t offset, std::size_t length) {
        visited << bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    });
    QCOMPARE(visited, lines);
}

void WordListLinesTest::countsLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("carriageReturns");
    QTest::addColumn<int>("lineFeeds");

    QTest::newRow("empty") << QByteArray() << 0 << 0;
    QTest::newRow("shorter than a block") << QByteArray("a\r\nb\rc\n") << 2 << 2;
    QTest::newRow("at every place of two blocks and their tail") << QByteArray("\r\n").repeated(20) << 20 << 20;
    QTest::newRow("high bytes next to line ends") << QByteArray("\x8D\r\x8A\n\x8D").repeated(9) << 9 << 9;
    // More blocks than a tally of a byte can count before it is added up.
    QTest::newRow("more than 255 blocks") << QByteArray("abdomen\r\n").repeated(1000) << 1000 << 1000;
    QTest::newRow("more than 255 blocks of line ends only") << QByteArray(5000, '\r') << 5000 << 0;
}

void WordListLinesTest::countsLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, carriageReturns);
    QFETCH(int, lineFeeds);

    // Both ways of counting, whichever this processor uses.
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (const auto &counts : {detail::countLineEndsByWords(text), detail::countLineEndsByBlocks(text)}) {
        QCOMPARE(counts.carriageReturns, static_cast<std::size_t>(carriageReturns));
        QCOMPARE(counts.lineFeeds, static_cast<std::size_t>(lineFeeds));
    }
}

void WordListLinesTest::findsLineEndsByWordsAndByBlocks()
{
    // Line ends at every place of two blocks and of the bytes after them, among
    // bytes that differ from a line end only in their high bit.
    QByteArray bytes;
    for (int length = 0; length <= 33; ++length) {
        bytes += QByteArray(length, '\x8D') + (length % 3 == 0 ? "\r\n" : length % 3 == 1 ? "\r" : "\n");
    }
    bytes += QByteArray(40, '\x8A');
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (std::size_t start = 0; start <= text.size(); ++start) {
        const std::size_t found = text.find_first_of("\r\n", start);
        const std::size_t expected = found == std::string_view::npos ? text.size() : found;
        QCOMPARE(detail::findLineEndByWords(text, start), expected);
        QCOMPARE(detail::findLineEndByBlocks(text, start), expected);
    }
}

void WordListLinesTest::splitsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, expected);

    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QByteArrayList visited;
    forEachLine(text, [&](std::size_t offset, std::size_t length) {
        visited << bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    });
    QCOMPARE(visited, expected);
}

QTEST_GUILESS_MAIN(WordListLinesTest)
#include "tst_wordlistlines.moc"
