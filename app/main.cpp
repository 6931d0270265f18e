#include "app/startup.h"
#include "platform/qt/qtplatform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quendral::platform::qt::QtPlatform platform(QApplication::applicationDirPath().toStdU16String());
    return quendral::app::runQuendral(platform);
}
