#include "window/HostingWindowSupport.h"

#include "platform/FtpClient.h"
#include "shell/TForm1.h"

#include <QDir>

namespace TestSupport {

TForm1 *StartOnStandIn(ProgramFixture &fx, const HostingStandIn &hosting)
{
    TForm1 *form = fx.Start();
    hosting.LoadSettings();
    if (form->DataFolder.isEmpty())
        form->DataFolder = fx.DataFolder();
    QDir().mkpath(form->DataFolder);
    if (!form->AccountFtp)
        form->AccountFtp = new FtpClient(QStringLiteral("NMFTP1"), form);
    if (!form->DataFtp)
        form->DataFtp = new FtpClient(QStringLiteral("NMFTP_DATASERVER"), form);
    return form;
}

} // namespace TestSupport
