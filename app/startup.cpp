#include "app/startup.h"

#include "platform/platform.h"
#include "ui/frmmain.h"
#include "ui/frmstartup.h"

namespace quendral::app {
namespace {

/// The start-up: false when it ended with an error reported to the user.
bool Main(ui::FrmStartUp &frmStartUp, ui::FrmMain &frmMain)
{
    frmStartUp.show();
    // Nothing is painted while the word lists load unless the splash is painted now.
    frmStartUp.refresh();
    return frmMain.load();
}

} // namespace

int runQuendral(platform::Platform &platform)
{
    ui::FrmStartUp frmStartUp(platform);
    ui::FrmMain frmMain(platform, frmStartUp);
    if (!Main(frmStartUp, frmMain)) {
        return startUpFailedStatus;
    }
    return platform.run();
}

} // namespace quendral::app
