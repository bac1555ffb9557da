#include "hosting/AccountHost.h"

#include "hosting/ServerConnection.h"
#include "platform/FtpClient.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

using ServerConnection::GoToRoot;

namespace AccountHost {

namespace {

QString AccountPageFolder(const Account::AccountKeys &keys)
{
    return Account::AccountPagesRoot + u'/' + keys.EbayId + u'/' + keys.EmailFirst8;
}

// Changes into a folder, making it first when it is missing.
void EnterOrMake(FtpClient &ftp, const QString &folder)
{
    // A successful test has already entered the folder, so a ChangeDir here would look for a
    // folder of the same name one level deeper.
    if (ftp.FolderExists(folder))
        return;
    ftp.MakeDirectory(folder);
    ftp.ChangeDir(folder);
}

} // namespace

void Connect(FtpClient &ftp)
{
    ftp.Vendor = 2411;
    ftp.TimeOut = 5000;
    ftp.Connect();
}

bool UserNameTaken(FtpClient &ftp, const Account::AccountKeys &keys)
{
    try {
        Connect(ftp);
        GoToRoot(ftp);
        ftp.ChangeDir(Account::AccountsRoot);
        return ftp.FolderExists(keys.EbayId);
    } catch (const FtpError &) {
        // A refused connection or a missing accounts folder ends here too, so false does not prove
        // that the name is free.
        return false;
    }
}

void CreateAccount(FtpClient &ftp, const Account::AccountKeys &keys, const QString &emailText,
                   const QString &dataFolder, bool finishing)
{
    Connect(ftp);
    GoToRoot(ftp);
    ftp.ChangeDir(Account::AccountsRoot);
    // The order matters: the e-mail folder is made inside the user folder just entered, and the
    // loop ends with the session where "User.ini" belongs.
    for (const QString &folder : {keys.EbayId, keys.EmailFirst8}) {
        if (finishing) {
            EnterOrMake(ftp, folder);
        } else {
            ftp.MakeDirectory(folder);
            ftp.ChangeDir(folder);
        }
    }

    const QString local = dataFolder + QStringLiteral("/User.ini");
    const QStringList accountLines = Account::NewAccountFileLines(keys);
    if (!TextFile::SaveLines(local, accountLines))
        throw FtpError(QStringLiteral("The account file cannot be written"));
    Connect(ftp);
    ftp.Mode(FtpTransferType::Ascii);
    ftp.Upload(local, Account::AccountFileName);

    GoToRoot(ftp);
    ftp.ChangeDir(Account::RegisterFolder);
    // The same local file serves twice: its lines are read back, extended with the e-mail and
    // saved over it, so it ends up holding the register entry, not the account file.
    QStringList lines;
    if (!TextFile::LoadLines(local, lines))
        throw FtpError(QStringLiteral("The account file cannot be read"));
    if (!TextFile::SaveLines(local, Account::RegisterEntryLines(lines, emailText)))
        throw FtpError(QStringLiteral("The register entry cannot be written"));
    ftp.Upload(local, Account::RegisterEntryName(keys));
}

bool StoreAccountFile(FtpClient &ftp, const QString &localFile)
{
    for (int tried = 1;; ++tried) {
        try {
            return ftp.Upload(localFile, Account::AccountFileName);
        } catch (const FtpStoreCut &) {
            if (tried >= AccountFileStoreTries || !ftp.Connected())
                throw;
        }
    }
}

Check CheckAccountFolders(FtpClient &ftp, const Account::AccountKeys &keys)
{
    GoToRoot(ftp);
    ftp.ChangeDir(Account::AccountsRoot);
    // Finding the user folder moves the session into it, so the next test looks for the e-mail
    // folder inside it. After Found the session stands in the e-mail folder.
    if (!ftp.FolderExists(keys.EbayId))
        return Check::NoUserFolder;
    if (!ftp.FolderExists(keys.EmailFirst8))
        return Check::NoEmailFolder;
    return Check::Found;
}

bool FetchAccountFile(FtpClient &ftp, const QString &accountFolder, const QString &localFile)
{
    ftp.ChangeDir(accountFolder);
    ftp.Mode(FtpTransferType::Image);
    return ftp.Download(Account::AccountFileName, localFile);
}

void EnsureAccountPage(FtpClient &ftp, const Account::AccountKeys &keys, const QString &dataFolder)
{
    const QString folder = AccountPageFolder(keys);
    bool present = false;
    // A missing folder raises in ChangeDir and leaves present false, the same answer as a folder
    // without the page.
    try {
        GoToRoot(ftp);
        ftp.ChangeDir(folder);
        present = ftp.FileExists(Account::AccountPageName);
    } catch (const FtpError &) {
    }
    if (!present) {
        GoToRoot(ftp);
        ftp.ChangeDir(Account::AccountPagesRoot);
        EnterOrMake(ftp, keys.EbayId);
        EnterOrMake(ftp, keys.EmailFirst8);
    }

    const QString temp = dataFolder + QStringLiteral("/TallowmereTemp.html");
    try {
        GoToRoot(ftp);
        ftp.ChangeDir(folder);
        TextFile::SaveLines(temp, Account::AccountPageLines());
    } catch (const FtpError &) {
    }
    // The page is looked for again just before the upload, so an existing one is not replaced by
    // the empty one.
    try {
        GoToRoot(ftp);
        ftp.ChangeDir(folder);
        if (!ftp.FileExists(Account::AccountPageName))
            ftp.Upload(temp, Account::AccountPageName);
    } catch (const FtpError &) {
    }
    QFile::remove(temp);
}

} // namespace AccountHost
