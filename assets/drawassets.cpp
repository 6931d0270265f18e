// Draws the program icon, the product picture and the two sponsor banners into
// the folder given on the command line. The PNG files it writes are committed;
// the build only compiles them in, since fonts differ from machine to machine.

#include "assets/drawer/banners.h"
#include "assets/drawer/canvas.h"
#include "assets/drawer/icon.h"
#include "assets/drawer/productpicture.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace quendral::assets;

constexpr std::array iconSizes{16, 32, 48, 64, 128, 256};
// Quality 0 asks the PNG writer for its strongest compression; PNG stays lossless.
constexpr int smallestPngQuality = 0;
constexpr int expectedArguments = 2;

using PictureDrawer = QImage (*)(int scale);

bool save(const QImage &image, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG", smallestPngQuality)) {
        std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveBothScales(PictureDrawer draw, const QDir &folder, const QString &name)
{
    return save(draw(singleScale), folder, name + QStringLiteral(".png"))
        && save(draw(doubleScale), folder, name + QStringLiteral("@2x.png"));
}

bool saveIcons(const QDir &folder)
{
    for (const int size : iconSizes) {
        const QImage icon = size == windowIconSize ? drawWindowIcon() : drawIcon(size);
        if (!save(icon, folder, QStringLiteral("icon-%1.png").arg(size))) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != expectedArguments) {
        std::fprintf(stderr, "usage: drawassets <folder to write the pictures into>\n");
        return EXIT_FAILURE;
    }
    if (!QFontDatabase::families().contains(fontFamily())) {
        std::fprintf(stderr, "drawassets: the %s font is missing (Debian package fonts-lato)\n",
                     qPrintable(fontFamily()));
        return EXIT_FAILURE;
    }
    const QDir folder(arguments.at(1));
    const bool saved = saveIcons(folder) && saveBothScales(drawProductPicture, folder, QStringLiteral("product"))
        && saveBothScales(drawFirstBanner, folder, QStringLiteral("banner1"))
        && saveBothScales(drawSecondBanner, folder, QStringLiteral("banner2"));
    return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}
