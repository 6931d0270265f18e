#include "ui/listscroll.h"

#include <QTest>

using quendral::ui::topIndexShowing;

// Where a term list stands when an entry is highlighted: still where it was while
// the entry stands wholly in view, else with the entry in its middle, as near as
// the list's ends allow.
class ListScrollTest : public QObject
{
    Q_OBJECT

    /// The list stays where it is.
    static constexpr int stays = -1;

private Q_SLOTS:
    void theHighlightStandsInTheMiddleUnlessWhollyInView_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("topIndex");
        QTest::addColumn<int>("rowsInView");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("newTopIndex");

        QTest::newRow("in view on the top row") << 20 << 20 << 10 << 100 << stays;
        QTest::newRow("in view on the bottom row") << 29 << 20 << 10 << 100 << stays;
        QTest::newRow("just below the bottom row") << 30 << 20 << 10 << 100 << 25;
        QTest::newRow("just above the top row") << 19 << 20 << 10 << 100 << 14;
        QTest::newRow("far below") << 80 << 0 << 10 << 100 << 75;
        QTest::newRow("an odd number of rows in view") << 50 << 0 << 7 << 100 << 47;
        QTest::newRow("near the start, the list at its top") << 3 << 50 << 10 << 100 << 0;
        QTest::newRow("near the end, the list at its end") << 97 << 0 << 10 << 100 << 90;
        QTest::newRow("the last entry") << 99 << 0 << 10 << 100 << 90;
        QTest::newRow("a list shorter than its rows") << 4 << 0 << 10 << 5 << stays;
        QTest::newRow("a list lower than one row") << 50 << 0 << 0 << 100 << 50;
        QTest::newRow("a list lower than one row, at the entry") << 50 << 50 << 0 << 100 << 50;
        QTest::newRow("no highlight") << -1 << 20 << 10 << 100 << stays;
        QTest::newRow("an index beyond the list") << 100 << 0 << 10 << 100 << stays;
        QTest::newRow("an empty list") << 0 << 0 << 10 << 0 << stays;
    }

    void theHighlightStandsInTheMiddleUnlessWhollyInView()
    {
        QFETCH(int, index);
        QFETCH(int, topIndex);
        QFETCH(int, rowsInView);
        QFETCH(int, count);
        QFETCH(int, newTopIndex);

        const auto top = topIndexShowing(index, topIndex, rowsInView, count);

        QCOMPARE(top.value_or(stays), newTopIndex);
    }
};

QTEST_APPLESS_MAIN(ListScrollTest)
#include "tst_listscroll.moc"
