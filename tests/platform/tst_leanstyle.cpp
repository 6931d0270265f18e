#include "platform/qt/leanstyle_p.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

using quendral::platform::qt::LeanStyle;

namespace {

/// A style of the same kind as the lean one, drawing as Qt does.
std::unique_ptr<QStyle> plainStyle()
{
    return std::unique_ptr<QStyle>(QStyleFactory::create(QApplication::style()->name()));
}

QImage blankImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x12, 0x34, 0x56));
    return image;
}

QImage drawnScrollBar(const QStyle &style, const QStyleOptionSlider &option)
{
    QImage image = blankImage(option.rect.size());
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter);
    return image;
}

/// A window that paints itself in a colour of its own, which changes without a
/// change of any palette.
class Backdrop : public QWidget
{
public:
    QColor colour{0xd4, 0xd0, 0xc8};

protected:
    void paintEvent(QPaintEvent * /*event*/) override { QPainter(this).fillRect(rect(), colour); }
};

} // namespace

class TestLeanStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each state the user can put a scroll bar in, the slider at both ends (where
    // it meets the arrows) and between them; rows of one size share a groove.
    void aScrollBarIsDrawnAsBefore_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("sunken");
        const int none = QStyle::SC_None;
        QTest::newRow("short, slider at the top") << 40 << 0 << none << false;
        QTest::newRow("short, slider at the bottom") << 40 << 100 << none << false;
        QTest::newRow("a term list's, slider at the top") << 147 << 0 << none << false;
        QTest::newRow("a term list's, slider between") << 147 << 37 << none << false;
        QTest::newRow("a term list's, slider at the bottom") << 147 << 100 << none << false;
        QTest::newRow("slider hovered") << 147 << 60 << int(QStyle::SC_ScrollBarSlider) << false;
        QTest::newRow("slider pressed") << 147 << 60 << int(QStyle::SC_ScrollBarSlider) << true;
        QTest::newRow("down arrow pressed at the bottom") << 147 << 100 << int(QStyle::SC_ScrollBarAddLine) << true;
        QTest::newRow("up arrow pressed at the top") << 147 << 0 << int(QStyle::SC_ScrollBarSubLine) << true;
        QTest::newRow("page above pressed") << 147 << 80 << int(QStyle::SC_ScrollBarSubPage) << true;
        QTest::newRow("tall") << 1000 << 3 << none << false;
    }

    void aScrollBarIsDrawnAsBefore()
    {
        QFETCH(int, height);
        QFETCH(int, value);
        QFETCH(int, active);
        QFETCH(bool, sunken);
        QScrollBar bar(Qt::Vertical);
        bar.resize(17, height);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.rect = QRect(0, 0, 17, height);
        option.orientation = Qt::Vertical;
        option.state |= QStyle::State_Enabled;
        if (sunken) {
            option.state |= QStyle::State_Sunken;
        }
        option.minimum = 0;
        option.maximum = 100;
        option.pageStep = 10;
        option.singleStep = 1;
        option.sliderPosition = value;
        option.sliderValue = value;
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SubControl(active);

        const std::unique_ptr<QStyle> plain = plainStyle();
        QCOMPARE(drawnScrollBar(LeanStyle::instance(), option), drawnScrollBar(*plain, option));
    }

    // A slider drawn where another of its size was drawn before, as it moves
    // with the highlight at every keystroke; then over another groove's pixels.
    void aSliderMovedIsDrawnAsBefore()
    {
        QScrollBar bar(Qt::Vertical);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.state |= QStyle::State_Enabled;
        option.minimum = 0;
        option.maximum = 98000;
        option.pageStep = 9;
        option.singleStep = 1;
        option.subControls = QStyle::SC_All;
        const std::unique_ptr<QStyle> plain = plainStyle();
        for (const int height : {147, 148}) {
            option.rect = QRect(0, 0, 17, height);
            for (const int value : {41234, 41240, 700, 1, 97000, 97999, 50000}) {
                option.sliderPosition = value;
                option.sliderValue = value;
                QCOMPARE(drawnScrollBar(LeanStyle::instance(), option), drawnScrollBar(*plain, option));
            }
        }
    }

    // Through the widgets themselves, so that the painter is the one of a paint
    // event: an entry box with and without the focus, and a scroll bar.
    void theWidgetsAreDrawnAsBefore_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("entry box without the focus") << false;
        QTest::newRow("entry box with the focus") << true;
    }

    void theWidgetsAreDrawnAsBefore()
    {
        QFETCH(bool, focused);
        const std::unique_ptr<QStyle> plain = plainStyle();
        QWidget window;
        window.resize(520, 200);
        // Takes the focus where the boxes must not have it.
        auto *elsewhere = new QWidget(&window);
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        elsewhere->setGeometry(0, 100, 10, 10);
        auto *leanEdit = new QLineEdit(QStringLiteral("adenocarcinoma"), &window);
        auto *plainEdit = new QLineEdit(QStringLiteral("adenocarcinoma"), &window);
        auto *leanBar = new QScrollBar(Qt::Vertical, &window);
        auto *plainBar = new QScrollBar(Qt::Vertical, &window);
        leanEdit->setStyle(&LeanStyle::instance());
        plainEdit->setStyle(plain.get());
        leanBar->setStyle(&LeanStyle::instance());
        plainBar->setStyle(plain.get());
        leanEdit->setGeometry(0, 0, 473, 19);
        plainEdit->setGeometry(0, 30, 473, 19);
        for (QScrollBar *bar : {leanBar, plainBar}) {
            bar->setRange(0, 98000);
            bar->setPageStep(9);
            bar->setValue(41234);
        }
        leanBar->setGeometry(480, 0, 17, 147);
        plainBar->setGeometry(500, 0, 17, 147);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        elsewhere->setFocus();
        // Each box grabbed while it has the focus, if the row asks for it.
        const auto grabbed = [focused](QLineEdit *edit) {
            edit->setCursorPosition(4);
            if (focused) {
                edit->setFocus();
            }
            return edit->grab().toImage();
        };
        const QImage leanBox = grabbed(leanEdit);
        QCOMPARE(leanEdit->hasFocus(), focused);
        const QImage plainBox = grabbed(plainEdit);
        QCOMPARE(plainEdit->hasFocus(), focused);
        QCOMPARE(leanBox, plainBox);
        QCOMPARE(leanBar->grab().toImage(), plainBar->grab().toImage());
    }
    // The entry box as the window shows it, repainted in place through the window's
    // own pixels, where a panel drawn before over the same pixels is copied: each
    // row repaints both boxes the same way and compares what the window shows.
    void anEntryBoxRepaintedIsDrawnAsBefore_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("painted again unchanged") << QStringLiteral("none");
        QTest::newRow("painted again with the focus") << QStringLiteral("focus");
        QTest::newRow("after a keystroke") << QStringLiteral("text");
        QTest::newRow("part of it painted again") << QStringLiteral("part");
        QTest::newRow("keystrokes, each repainting the text's part") << QStringLiteral("keys");
        QTest::newRow("over another background") << QStringLiteral("background");
        QTest::newRow("disabled") << QStringLiteral("disabled");
        QTest::newRow("reaching past the window's edge") << QStringLiteral("wide");
    }

    void anEntryBoxRepaintedIsDrawnAsBefore()
    {
        QFETCH(QString, change);
        const std::unique_ptr<QStyle> plain = plainStyle();
        QWidget window;
        window.resize(520, 100);
        auto *elsewhere = new QWidget(&window);
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        elsewhere->setGeometry(0, 80, 10, 10);
        auto *leanEdit = new QLineEdit(QStringLiteral("adeno"), &window);
        auto *plainEdit = new QLineEdit(QStringLiteral("adeno"), &window);
        leanEdit->setStyle(&LeanStyle::instance());
        plainEdit->setStyle(plain.get());
        leanEdit->setGeometry(3, 5, 473, 19);
        plainEdit->setGeometry(3, 40, 473, 19);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        elsewhere->setFocus();
        // What the window shows of a box after it is painted twice with the change.
        const auto shown = [&](QLineEdit *edit) {
            if (change == QLatin1String("focus")) {
                edit->setFocus();
            } else if (change == QLatin1String("text")) {
                edit->setText(QStringLiteral("adenoc"));
            } else if (change == QLatin1String("background")) {
                QPalette palette = window.palette();
                palette.setColor(QPalette::Window, QColor(0x9a, 0x40, 0x21));
                window.setPalette(palette);
            } else if (change == QLatin1String("disabled")) {
                edit->setEnabled(false);
            } else if (change == QLatin1String("wide")) {
                edit->setGeometry(QRect(edit->geometry().topLeft(), QSize(window.width() + 9, edit->height())));
                QTest::keyClicks(edit, QStringLiteral("carcinoma"));
                QCoreApplication::processEvents();
            } else if (change == QLatin1String("keys")) {
                edit->setFocus();
                for (const char *typed : {"adenoc", "adenoca", "adenoc", "aden", "adenoma"}) {
                    QTest::keyClicks(edit, QLatin1String(typed).mid(edit->text().size()));
                    if (edit->text() != QLatin1String(typed)) {
                        edit->setText(QLatin1String(typed));
                    }
                    QCoreApplication::processEvents();
                }
                return window.screen()
                    ->grabWindow(window.winId())
                    .toImage()
                    .copy(edit->geometry().adjusted(-3, -3, 3, 3));
            }
            for (int round = 0; round < 2; ++round) {
                if (change == QLatin1String("part")) {
                    edit->repaint(QRect(1, 2, 40, 9));
                } else {
                    edit->repaint();
                }
            }
            const QRect rect = edit->geometry().adjusted(-3, -3, 3, 3) & window.rect();
            return window.screen()
                ->grabWindow(window.winId(), rect.x(), rect.y(), rect.width(), rect.height())
                .toImage();
        };
        const QImage lean = shown(leanEdit);
        QCOMPARE(leanEdit->hasFocus(), change == QLatin1String("focus") || change == QLatin1String("keys"));
        const QImage plainBox = shown(plainEdit);
        QCOMPARE(lean, plainBox);
    }

    // A term list's frame as the window shows it, repainted in place through the
    // window's own pixels, where a frame drawn before over the same pixels under
    // its edges is copied: each row changes both lists the same way and compares
    // what the window shows.
    void aListFrameRepaintedIsDrawnAsBefore_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("painted again unchanged") << QStringLiteral("none");
        QTest::newRow("scrolled, the scroll bar repainted inside the frame") << QStringLiteral("scroll");
        QTest::newRow("part of an edge painted again") << QStringLiteral("edge");
        QTest::newRow("hidden and shown again, as at a first keystroke") << QStringLiteral("shown");
        QTest::newRow("with the focus") << QStringLiteral("focus");
        QTest::newRow("over another background") << QStringLiteral("background");
        QTest::newRow("disabled") << QStringLiteral("disabled");
        QTest::newRow("resized") << QStringLiteral("resized");
        QTest::newRow("reaching past the window's edge") << QStringLiteral("wide");
        QTest::newRow("a raised box frame") << QStringLiteral("box");
        QTest::newRow("translucent, over a backdrop that changes") << QStringLiteral("translucent");
    }

    void aListFrameRepaintedIsDrawnAsBefore()
    {
        QFETCH(QString, change);
        const std::unique_ptr<QStyle> plain = plainStyle();
        Backdrop window;
        window.resize(520, 360);
        auto *elsewhere = new QWidget(&window);
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        elsewhere->setGeometry(0, 340, 10, 10);
        QStringList terms;
        for (int term = 0; term < 300; ++term) {
            terms << QStringLiteral("adenoma %1").arg(term);
        }
        QStringListModel model(terms);
        auto *leanList = new QListView(&window);
        auto *plainList = new QListView(&window);
        leanList->setStyle(&LeanStyle::instance());
        plainList->setStyle(plain.get());
        for (QListView *list : {leanList, plainList}) {
            list->setModel(&model);
            list->setUniformItemSizes(true);
            if (change == QLatin1String("translucent")) {
                // The frame's lines take their colour from the window's.
                QPalette palette = list->palette();
                palette.setColor(QPalette::Window, QColor(0x30, 0x60, 0x90, 0x80));
                list->setPalette(palette);
            }
        }
        leanList->setGeometry(3, 5, 472, 147);
        plainList->setGeometry(3, 180, 472, 147);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        elsewhere->setFocus();
        // What the window shows of a list after it is painted twice with the change.
        const auto shown = [&](QListView *list) {
            for (int round = 0; round < 2; ++round) {
                if (change == QLatin1String("scroll")) {
                    list->verticalScrollBar()->setValue(round * 40 + 17);
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("edge")) {
                    list->repaint(QRect(10, 0, 50, 1));
                    list->repaint(QRect(list->width() - 1, 20, 1, 30));
                } else if (change == QLatin1String("shown")) {
                    list->hide();
                    QCoreApplication::processEvents();
                    list->show();
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("focus")) {
                    list->setFocus();
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("background")) {
                    QPalette palette = window.palette();
                    palette.setColor(QPalette::Window, QColor(0x9a, 0x40, 0x21 + round));
                    window.setPalette(palette);
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("disabled")) {
                    list->setEnabled(round == 1);
                    QCoreApplication::processEvents();
                    list->setEnabled(false);
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("resized")) {
                    list->resize(list->width() - 20 * (round + 1), list->height() - 9);
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("wide")) {
                    list->resize(window.width() + 9, list->height());
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("translucent")) {
                    window.colour = round == 0 ? QColor(0x20, 0xa0, 0x40) : QColor(0xe0, 0x30, 0x70);
                    window.update();
                    QCoreApplication::processEvents();
                } else if (change == QLatin1String("box")) {
                    list->setFrameStyle(QFrame::Box | QFrame::Raised);
                    list->setLineWidth(2 + round);
                    QCoreApplication::processEvents();
                }
                list->repaint();
            }
            const QRect rect = list->geometry().adjusted(-3, -3, 3, 3) & window.rect();
            return window.screen()
                ->grabWindow(window.winId(), rect.x(), rect.y(), rect.width(), rect.height())
                .toImage();
        };
        const QImage lean = shown(leanList);
        QCOMPARE(leanList->hasFocus(), change == QLatin1String("focus"));
        const QImage plainShown = shown(plainList);
        QCOMPARE(lean, plainShown);
    }
};

QTEST_MAIN(TestLeanStyle)
#include "tst_leanstyle.moc"
