#include "core/termcodec.h"

#include <QTest>

using namespace quendral::core;
using detail::ShiftDirection;

Q_DECLARE_METATYPE(ShiftDirection)

namespace {

static_assert(positionStep == 128, "the rows below are worked out for a position step of 128");

constexpr int longestLine = static_cast<int>(longestCodedLine);
constexpr int largestCode = 255;
/// Codes below this move at the first position when encoded; codes from it on
/// move there when decoded.
constexpr int firstShift = positionStep;

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

/// A line of length characters: first, then length - 1 times rest.
QByteArray line(char first, char rest, int length)
{
    return first + QByteArray(length - 1, rest);
}

/// The codes 0 and 255 at each of positions 2 to 255, after first.
QByteArray edgeCodesAfter(char first)
{
    const int pairs = 127;
    QByteArray text(1, first);
    for (int pair = 0; pair < pairs; ++pair) {
        text.append('\0').append('\xFF');
    }
    return text;
}

/// What a line of one repeated character becomes under a shift of shift per
/// position (negative to decode): the positions whose shifted code stays within
/// 0 to 255 move, and from the first that would leave that range on, every
/// character stays as it is.
QByteArray shiftedRun(char character, int shift, int length)
{
    const int code = static_cast<unsigned char>(character);
    // A shift of 0 is no shift; no row asks for it.
    // cppcheck-suppress zerodivcond
    const int moving = shift > 0 ? (largestCode - code) / shift : code / -shift;
    QByteArray run;
    for (int position = 1; position <= moving; ++position) {
        run.append(static_cast<char>(code + position * shift));
    }
    run.append(QByteArray(length - moving, character));
    return run;
}

} // namespace

class TermCodecTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shiftsEachPosition_data();
    void shiftsEachPosition();
    void leavesShiftsPastSixteenBits_data();
    void leavesShiftsPastSixteenBits();
    void roundTrip_data();
    void roundTrip();
    void roundTripsEveryCodeAtEveryPosition();
};

void TermCodecTest::shiftsEachPosition_data()
{
    QTest::addColumn<ShiftDirection>("direction");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    const auto encode = ShiftDirection::Encode;
    const auto decode = ShiftDirection::Decode;
    const QByteArray nul(1, '\0');

    // Literals split after a hex escape that a letter follows, kept on one line.
    // clang-format off
    QTest::newRow("only the first letter moves when encoded") << encode << QByteArray("abc") << QByteArray("\xE1" "bc");
    QTest::newRow("only the first letter moves when decoded") << decode << QByteArray("\xE1" "bc") << QByteArray("abc");
    // clang-format on
    QTest::newRow("code 0 first encoded to 128") << encode << nul << QByteArray("\x80");
    QTest::newRow("code 127 first encoded to 255") << encode << QByteArray("\x7F") << QByteArray("\xFF");
    QTest::newRow("code 128 first stays plain when encoded") << encode << QByteArray("\x80") << QByteArray("\x80");
    QTest::newRow("code 255 first stays plain when encoded") << encode << QByteArray("\xFF") << QByteArray("\xFF");
    QTest::newRow("code 128 first decoded to 0") << decode << QByteArray("\x80") << nul;
    QTest::newRow("code 255 first decoded to 127") << decode << QByteArray("\xFF") << QByteArray("\x7F");
    QTest::newRow("code 201 first decoded to a letter") << decode << QByteArray("\xC9") << QByteArray("I");
    QTest::newRow("code 0 first stays as stored when decoded") << decode << nul << nul;
    QTest::newRow("code 127 first stays as stored when decoded") << decode << QByteArray("\x7F") << QByteArray("\x7F");
    QTest::newRow("codes 0 and 255 at positions 2 to 255 stay when encoded")
        << encode << edgeCodesAfter('a') << edgeCodesAfter('\xE1');
    QTest::newRow("codes 0 and 255 at positions 2 to 255 stay when decoded")
        << decode << edgeCodesAfter('\xE1') << edgeCodesAfter('a');
    QTest::newRow("empty text encoded") << encode << QByteArray() << QByteArray();
    QTest::newRow("empty text decoded") << decode << QByteArray() << QByteArray();

    // From position 256 on the shift does not fit 16 bits. Wrapped to 16 bits it
    // would come back as 128 at positions 513, 1025, ... and move those letters.
    QTest::newRow("longest line encoded") << encode << QByteArray(longestLine, 'z') << line('\xFA', 'z', longestLine);
    QTest::newRow("longest line decoded")
        << decode << QByteArray(longestLine, '\xFA') << line('z', '\xFA', longestLine);
    QTest::newRow("line one past the longest encoded unchanged")
        << encode << QByteArray(longestLine + 1, 'a') << QByteArray(longestLine + 1, 'a');
    QTest::newRow("line one past the longest decoded unchanged")
        << decode << QByteArray(longestLine + 1, '\xE1') << QByteArray(longestLine + 1, '\xE1');
}

void TermCodecTest::shiftsEachPosition()
{
    QFETCH(ShiftDirection, direction);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    if (direction == ShiftDirection::Encode) {
        QCOMPARE(bytes(encodeTerm(view(text))), expected);
        return;
    }
    QCOMPARE(bytes(decodeTerm(view(text))), expected);
    std::string inPlace = text.toStdString();
    decodeTermInPlace(inPlace);
    QCOMPARE(bytes(inPlace), expected);
}

void TermCodecTest::leavesShiftsPastSixteenBits_data()
{
    QTest::addColumn<ShiftDirection>("direction");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // With the real step no character that moves stands where the shift passes 16
    // bits, so smaller steps show that such characters are kept. Shifts wrapped to
    // 16 bits would come back small where these lines end: 4 to 24 at positions
    // 16,385 to 16,390 with step 4, and -2 at position 32,767 with step 2. Those
    // characters must stay as they are.
    const int shortLine = 16390;
    const int shortLineStep = 4;
    const int longestLineStep = 2;
    QTest::newRow("step 4 encoded") << ShiftDirection::Encode << shortLineStep << QByteArray(shortLine, 'x')
                                    << shiftedRun('x', shortLineStep, shortLine);
    QTest::newRow("step 4 decoded") << ShiftDirection::Decode << shortLineStep << QByteArray(shortLine, 'x')
                                    << shiftedRun('x', -shortLineStep, shortLine);
    QTest::newRow("step 2 encoded") << ShiftDirection::Encode << longestLineStep << QByteArray(longestLine, 'x')
                                    << shiftedRun('x', longestLineStep, longestLine);
    QTest::newRow("step 2 decoded") << ShiftDirection::Decode << longestLineStep << QByteArray(longestLine, 'x')
                                    << shiftedRun('x', -longestLineStep, longestLine);
}

void TermCodecTest::leavesShiftsPastSixteenBits()
{
    QFETCH(ShiftDirection, direction);
    QFETCH(int, step);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    std::string shifted = text.toStdString();
    detail::shiftTerm(shifted, direction, static_cast<std::int16_t>(step));
    QCOMPARE(bytes(shifted), expected);
}

void TermCodecTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("term");
    QTest::addColumn<QByteArray>("decoded");

    const QByteArray longTerm(300, 'z');
    const QByteArray lateAccent(QByteArray(29, 'a') + "\xE9");
    QTest::newRow("letters, blank and apostrophe") << QByteArray("Bell's palsy") << QByteArray("Bell's palsy");
    QTest::newRow("accented letters after the first") << QByteArray("M\xE9ni\xE8re") << QByteArray("M\xE9ni\xE8re");
    QTest::newRow("accented letter far along a line") << lateAccent << lateAccent;
    QTest::newRow("codes 0 and 255 after the first") << QByteArray("a\0\xFF", 3) << QByteArray("a\0\xFF", 3);
    QTest::newRow("code 0 at the first position") << QByteArray(1, '\0') << QByteArray(1, '\0');
    QTest::newRow("code 127 at the first position") << QByteArray("\x7F") << QByteArray("\x7F");
    QTest::newRow("code 128 at the first position") << QByteArray("\x80") << QByteArray(1, '\0');
    QTest::newRow("code 255 at the first position") << QByteArray("\xFF") << QByteArray("\x7F");
    QTest::newRow("accented first letter") << QByteArray("\xC5ngstr\xF6m") << QByteArray("Engstr\xF6m");
    QTest::newRow("letters beyond position 256") << longTerm << longTerm;
    QTest::newRow("empty term") << QByteArray() << QByteArray();
}

void TermCodecTest::roundTrip()
{
    QFETCH(QByteArray, term);
    QFETCH(QByteArray, decoded);

    QCOMPARE(bytes(decodeTerm(encodeTerm(view(term)))), decoded);
    QCOMPARE(isFaithfullyEncodable(view(term)), decoded == term);
}

void TermCodecTest::roundTripsEveryCodeAtEveryPosition()
{
    const int lastPosition = 300;
    QStringList failures;
    for (int position = 1; position <= lastPosition; ++position) {
        for (int code = 0; code <= largestCode; ++code) {
            // The NULs before it always come back as they were.
            QByteArray term(position - 1, '\0');
            term.append(static_cast<char>(code));
            const bool comesBack = bytes(decodeTerm(encodeTerm(view(term)))) == term;
            const bool shouldComeBack = position > 1 || code < firstShift;
            if (comesBack != shouldComeBack) {
                failures << QStringLiteral("code %1 at position %2 %3")
                                .arg(code)
                                .arg(position)
                                .arg(comesBack ? QStringLiteral("given back") : QStringLiteral("not given back"));
            }
            if (isFaithfullyEncodable(view(term)) != comesBack) {
                failures << QStringLiteral("code %1 at position %2 misjudged").arg(code).arg(position);
            }
        }
    }
    QCOMPARE(failures, QStringList());
}

QTEST_GUILESS_MAIN(TermCodecTest)
#include "tst_termcodec.moc"
