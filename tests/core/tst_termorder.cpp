#include "core/termorder.h"
#include "fuzz/reference.h"

#include <QStringList>
#include <QTest>

#include <array>
#include <utility>

using quendral::core::TermOrder;
namespace reference = quendral::fuzz::reference;

namespace {

// "F1: m, not n" for each byte where the order's table and the reference part.
template <typename Table, typename Reference>
QStringList differences(Table table, Reference expected)
{
    QStringList differing;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        if (table(byte) != expected(byte)) {
            differing << QStringLiteral("%1: %2, not %3")
                             .arg(value, 2, 16, QLatin1Char('0'))
                             .arg(table(byte), 2, 16, QLatin1Char('0'))
                             .arg(expected(byte), 2, 16, QLatin1Char('0'));
        }
    }
    return differing;
}

} // namespace

// The term order's tables of Windows-1252 against what the C library knows of
// each byte's character (tests/fuzz/reference.h): a wrong entry, such as an
// accented letter folded to the wrong base letter, sorts its terms away from
// where a user looks for them, and every search of the sorted list would agree
// with the wrong order.
class TestTermOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachByteCountsAsItsBaseLetterAtTheFirstLevel()
    {
        QCOMPARE(differences(TermOrder::toPrimary, reference::firstLevelOf).join(u", "), QString());
        // Spot checks of the reference itself.
        QCOMPARE(reference::firstLevelOf(0xF1), 'n');
        QCOMPARE(reference::firstLevelOf(0xC6), 'a');
        QCOMPARE(reference::firstLevelOf(0xDF), 's');
        QCOMPARE(reference::firstLevelOf(0xD7), 0xD7);
    }

    void eachByteHasItsLowercaseForm()
    {
        const auto lowercase = [](unsigned char byte) { return reference::CodePage::windows1252().lowercaseOf(byte); };
        QCOMPARE(differences(TermOrder::toLower, lowercase).join(u", "), QString());
    }

    // Terms that share their beginning up to a byte that differs, at each place of
    // the eight-byte words that the order compares at once and of the last bytes
    // that follow them, against the order made without core/. "" as the second
    // byte leaves the second term ending before that place.
    void agreesWithTheReferenceWhereverTwoTermsPart_data()
    {
        QTest::addColumn<QByteArray>("leftByte");
        QTest::addColumn<QByteArray>("rightByte");

        QTest::newRow("letters") << QByteArray("a") << QByteArray("b");
        QTest::newRow("case alone") << QByteArray("a") << QByteArray("A");
        QTest::newRow("accent alone") << QByteArray("e") << QByteArray("\xE9");
        QTest::newRow("accent and case") << QByteArray("\xC9") << QByteArray("e");
        QTest::newRow("blank and letter") << QByteArray(" ") << QByteArray("a");
        QTest::newRow("high bytes") << QByteArray("\xFF") << QByteArray("\x80");
        QTest::newRow("one term ends") << QByteArray("a") << QByteArray("");
    }

    void agreesWithTheReferenceWhereverTwoTermsPart()
    {
        QFETCH(QByteArray, leftByte);
        QFETCH(QByteArray, rightByte);

        constexpr int longest = 26;
        const QByteArray shared = "abcdefghijklmnopqrstuvwxyz";
        for (int length = 1; length <= longest; ++length) {
            for (int place = 0; place < length; ++place) {
                // The bytes after the place differ too, so that only the first
                // difference may decide.
                const QByteArray left = shared.left(place) + leftByte + QByteArray(length - place - 1, 'z');
                const QByteArray right = shared.left(place) + rightByte + QByteArray(length - place - 1, 'a');
                // Each way round: the pair as made, then turned round.
                const std::array pairs{std::pair{left, right}, std::pair{right, left}};
                for (const auto &[first, second] : pairs) {
                    const std::string_view one(first.constData(), static_cast<std::size_t>(first.size()));
                    const std::string_view other(second.constData(), static_cast<std::size_t>(second.size()));
                    QVERIFY2(TermOrder::less(one, other) == reference::less(one, other),
                             qPrintable(QStringLiteral("%1 before %2")
                                            .arg(QString::fromLatin1(first), QString::fromLatin1(second))));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTermOrder)
#include "tst_termorder.moc"
