#include "mainwindowfixture.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace quendral;
using namespace Qt::StringLiterals;

namespace {

constexpr QSize productPictureSize{250, 150};

/// What the user sees while the About window is up.
struct AboutVisit
{
    bool aboutUp = false;
    bool mainWindowShown = true;
    QRect aboutGeometry;
};

AboutVisit seen(const QWidget *about, const QWidget *mainWindow)
{
    AboutVisit visit;
    visit.aboutUp = about != nullptr;
    visit.mainWindowShown = mainWindow->isVisible();
    visit.aboutGeometry = about ? about->frameGeometry() : QRect();
    return visit;
}

QRect centredOnTheScreen(QSize size)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size};
}

void clickOk(QWidget *about)
{
    if (auto *ok = about ? about->findChild<QPushButton *>(u"Command1"_s) : nullptr) {
        QTest::mouseClick(ok, Qt::LeftButton);
    }
}

/// The ways that the About window can be left.
enum class WayOut { Ok, CloseEvent, Escape };

void leave(QWidget *about, WayOut way)
{
    if (!about) {
        return;
    }
    switch (way) {
    case WayOut::Ok:
        clickOk(about);
        break;
    case WayOut::CloseEvent:
        about->close();
        break;
    case WayOut::Escape:
        // The key goes where the keyboard focus is: the window's only tab stop.
        QTest::keyClick(about->findChild<QPushButton *>(u"Command1"_s), Qt::Key_Escape);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(WayOut)

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<testing::MainWindowFixture>();
        QVERIFY(m_fixture->load({"abdomen", "caecum", "calcium"}, {"kidney"}, {"rib"}));
    }

    void cleanup() { m_fixture.reset(); }

    void showsInPlaceOfTheMainWindowAndGivesItBackUnchanged_data()
    {
        QTest::addColumn<int>("visits");
        QTest::newRow("one visit") << 1;
        QTest::newRow("two visits") << 2;
    }

    void showsInPlaceOfTheMainWindowAndGivesItBackUnchanged()
    {
        QFETCH(int, visits);
        // GIVEN "ca" typed, with "caecum" highlighted in the a-h list
        QWidget *mainWindow = m_fixture->window();
        QTest::keyClicks(m_fixture->txtMain(), u"ca"_s);
        const QPoint place = mainWindow->frameGeometry().topLeft();

        // WHEN the user chooses "&About" and clicks "OK", once or more
        for (int visit = 0; visit < visits; ++visit) {
            AboutVisit visitSeen;
            m_fixture->chooseAbout([&](QWidget *about) {
                visitSeen = seen(about, mainWindow);
                clickOk(about);
            });

            // THEN the About window stood alone, fitted to its picture and centred
            QVERIFY(visitSeen.aboutUp);
            QCOMPARE(visitSeen.mainWindowShown, false);
            QCOMPARE(visitSeen.aboutGeometry, centredOnTheScreen(productPictureSize));
        }

        // AND the main window is back as it was, with the focus in the entry box
        QCOMPARE(testing::visibleTopLevel(u"frmAbout"_s), nullptr);
        QCOMPARE(mainWindow->isVisible(), true);
        QCOMPARE(mainWindow->frameGeometry().topLeft(), place);
        QCOMPARE(m_fixture->txtMain()->text(), u"ca"_s);
        QCOMPARE(m_fixture->shownInDisplayArea(), u"lstAH"_s);
        QCOMPARE(testing::highlightedTerm(*m_fixture->list(u"lstAH"_s)), u"caecum"_s);
        QCOMPARE(m_fixture->frmMain().lookup().peakLength(), 2);
        QCOMPARE(testing::firstLetterOf(m_fixture->frmMain().lookup()), u"c"_s);
        QTRY_COMPARE(testing::focusedWidgetName(), u"txtMain"_s);

        // AND the next keystroke goes on with the lookup
        QTest::keyClicks(m_fixture->txtMain(), u"l"_s);
        QCOMPARE(testing::highlightedTerm(*m_fixture->list(u"lstAH"_s)), u"calcium"_s);
    }

    void everyWayOutBringsTheMainWindowBack_data()
    {
        QTest::addColumn<WayOut>("way");
        QTest::newRow("OK") << WayOut::Ok;
        QTest::newRow("close event") << WayOut::CloseEvent;
        QTest::newRow("Escape") << WayOut::Escape;
    }

    void everyWayOutBringsTheMainWindowBack()
    {
        QFETCH(WayOut, way);
        bool stillUpAfterwards = true;
        m_fixture->chooseAbout([&](QWidget *about) {
            leave(about, way);
            stillUpAfterwards = testing::visibleTopLevel(u"frmAbout"_s) != nullptr;
        });

        QCOMPARE(stillUpAfterwards, false);
        QCOMPARE(m_fixture->window()->isVisible(), true);
        QTRY_COMPARE(testing::focusedWidgetName(), u"txtMain"_s);
    }

    void theFocusGoesBackToTheEntryBox()
    {
        // GIVEN the keyboard focus in the a-h list, after a click on an entry
        QTest::keyClicks(m_fixture->txtMain(), u"c"_s);
        QListView *lstAH = m_fixture->list(u"lstAH"_s);
        const QModelIndex caecum = lstAH->model()->index(testing::highlightedRow(*lstAH), 0);
        testing::clickAsUser(*lstAH->viewport(), lstAH->visualRect(caecum).center());
        QTRY_COMPARE(testing::focusedWidgetName(), u"lstAH"_s);

        // WHEN the user goes to the About window and back
        m_fixture->chooseAbout(clickOk);

        // THEN the focus is in the entry box, the first control in the tab order
        QTRY_COMPARE(testing::focusedWidgetName(), u"txtMain"_s);
    }

    void theBannersGoOnChangingWhileAboutIsUp()
    {
        m_fixture->chooseAbout([this](QWidget *about) {
            QVERIFY(m_fixture->tickTimer1());
            clickOk(about);
        });

        QCOMPARE(m_fixture->find<QLabel>(u"Image1"_s)->isVisible(), false);
        QCOMPARE(m_fixture->find<QLabel>(u"Image2"_s)->isVisible(), true);
    }

private:
    std::unique_ptr<testing::MainWindowFixture> m_fixture;
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
