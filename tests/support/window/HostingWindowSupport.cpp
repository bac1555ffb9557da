#include "window/HostingWindowSupport.h"

#include "core/TestSupport.h"
#include "hosting/Account.h"
#include "platform/FtpClient.h"
#include "shell/TForm1.h"

#include <QDir>

namespace TestSupport {

TForm1 *StartOnStandIn(ProgramFixture &fx, const HostingStandIn &hosting)
{
    TForm1 *form = fx.Start();
    hosting.LoadSettings();
    // This and the two checks below fill gaps: a folder or client that start-up already set is
    // kept.
    if (form->DataFolder.isEmpty())
        form->DataFolder = fx.DataFolder();
    QDir().mkpath(form->DataFolder);
    if (!form->AccountFtp)
        form->AccountFtp = new FtpClient(QStringLiteral("NMFTP1"), form);
    if (!form->DataFtp)
        form->DataFtp = new FtpClient(QStringLiteral("NMFTP_DATASERVER"), form);
    return form;
}

TForm1 *LogOnAsSeller(ProgramFixture &fx, const HostingStandIn &hosting, const QString &name, int counter)
{
    // The folder comes from the same derivation the tests check: "demo" gives demo/demoexam, so
    // the file is Misc/1/3/116/demo/demoexam/User.ini.
    const Account::AccountKeys keys = Account::DeriveAccountKeys(name + QStringLiteral("@example.com"), name);
    const QString account = keys.EbayId + u'/' + keys.EmailFirst8;
    WriteFile(hosting.FtpRoot() + QStringLiteral("Misc/1/3/116/") + account + QStringLiteral("/User.ini"),
              (QStringLiteral("[UserPlan]\r\nTallowmereTimesUsed=") + QString::number(counter)
               + QStringLiteral("\r\n[UserDetails]\r\nEbayId=") + keys.EbayId + QStringLiteral("\r\nEmailFirst8=")
               + keys.EmailFirst8 + QStringLiteral("\r\n"))
                  .toUtf8());
    WriteFile(hosting.FtpRoot() + QStringLiteral("Account/") + account + QStringLiteral("/Tallowmere.html"), "page");
    TForm1 *f = StartOnStandIn(fx, hosting);
    f->LogonMode = QStringLiteral("User");
    f->EditEbay->setText(name);
    f->EditEmail->setText(name + QStringLiteral("@example.com"));
    // Copied from the fields, so stored and typed names are equal when LOGONClick runs.
    f->StoredEbayId = f->EditEbay->text();
    f->StoredEmail = f->EditEmail->text();
    f->LOGONClick();
    // The front page is the sign of success. After a null the windows still exist and fx.Form()
    // reaches them.
    return f->FrontPage() == f->PanelStep1 ? f : nullptr;
}

} // namespace TestSupport
