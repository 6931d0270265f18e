#include <QImage>
#include <QSet>
#include <QTest>

namespace {

constexpr int windowIconColours = 16;

QString sharpName(const QString &path)
{
    return QString(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
}

QImage loaded(const QString &path)
{
    QImage image(path);
    if (image.isNull()) {
        qWarning("%s does not load", qPrintable(path));
    }
    return image;
}

void addPictureRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("product picture") << QStringLiteral(":/quendral/product.png") << QSize(250, 150);
    QTest::newRow("first sponsor's banner") << QStringLiteral(":/quendral/banner1.png") << QSize(468, 65);
    QTest::newRow("second sponsor's banner") << QStringLiteral(":/quendral/banner2.png") << QSize(468, 65);
}

} // namespace

class AssetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureHasItsSize_data();
    void pictureHasItsSize();
    void sharpPictureIsTwiceTheSize_data();
    void sharpPictureIsTwiceTheSize();
    void pictureIsOpaque_data();
    void pictureIsOpaque();
    void windowIconHasSixteenColoursAtMost();
};

void AssetsTest::pictureHasItsSize_data()
{
    addPictureRows();
    QTest::newRow("window icon") << QStringLiteral(":/quendral/icon-32.png") << QSize(32, 32);
}

void AssetsTest::pictureHasItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QCOMPARE(loaded(path).size(), size);
}

void AssetsTest::sharpPictureIsTwiceTheSize_data()
{
    addPictureRows();
}

// Qt reads name@2x.png as the sharp form of name.png: twice the pixels in the same room.
void AssetsTest::sharpPictureIsTwiceTheSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QImage sharp = loaded(sharpName(path));
    QCOMPARE(sharp.size(), size * 2);
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(size));
}

void AssetsTest::pictureIsOpaque_data()
{
    addPictureRows();
}

// The pictures are 24-bit colour: whatever lies behind them must not show through.
void AssetsTest::pictureIsOpaque()
{
    QFETCH(QString, path);

    QCOMPARE(loaded(path).hasAlphaChannel(), false);
    QCOMPARE(loaded(sharpName(path)).hasAlphaChannel(), false);
}

void AssetsTest::windowIconHasSixteenColoursAtMost()
{
    const QImage icon = loaded(QStringLiteral(":/quendral/icon-32.png"));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            colours.insert(icon.pixel(x, y));
        }
    }
    QCOMPARE_GT(colours.size(), 1);
    QCOMPARE_LE(colours.size(), windowIconColours);
}

QTEST_GUILESS_MAIN(AssetsTest)
#include "tst_assets.moc"
