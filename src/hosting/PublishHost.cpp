#include "hosting/PublishHost.h"

#include "builder/UploadList.h"
#include "hosting/Account.h"
#include "hosting/AccountHost.h"
#include "hosting/Publishing.h"
#include "hosting/ServerConnection.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

using ServerConnection::GoToRoot;

namespace PublishHost {

namespace {

void Settings(FtpClient &ftp)
{
    ftp.Vendor = 2411;
    ftp.TimeOut = 5000;
}

void TypeFor(FtpClient &ftp, const QString &localPath)
{
    // When the server refuses the wanted type, Local8 is tried instead. An error from that second
    // Mode goes to the caller, where UploadWithRetries counts it as a failed try.
    try {
        ftp.Mode(Publishing::IsPictureExtension(localPath) ? FtpTransferType::Image : FtpTransferType::Local8);
    } catch (const FtpError &) {
        ftp.Mode(FtpTransferType::Local8);
    }
}

// A later try: connect again, back into the listing folder, then the upload.
void RetryUpload(FtpClient &ftp, const QString &localPath, const QString &remoteName, const QString &datedFolder,
                 const QString &folderName)
{
    Settings(ftp);
    ftp.Connect();
    ftp.Passive = true;
    ftp.Mode(FtpTransferType::Local8);
    GoToRoot(ftp);
    ftp.ChangeDir(datedFolder);
    ftp.ChangeDir(folderName);
    TypeFor(ftp, localPath);
    StoreFile(ftp, localPath, remoteName);
}

} // namespace

void StoreFile(FtpClient &ftp, const QString &localPath, const QString &remoteName)
{
    // A file the server cannot confirm may be cut short: the listing is not published on it.
    if (!ftp.Upload(localPath, remoteName))
        throw FtpError(QStringLiteral("The server cannot tell whether all of %1 arrived").arg(remoteName));
}

bool ConnectAtRoot(FtpClient &ftp, bool *reconnected)
{
    *reconnected = false;
    try {
        Settings(ftp);
        ftp.Connect();
        ftp.Passive = true;
        ftp.ChangeDir(QStringLiteral("/"));
        GoToRoot(ftp);
        return true;
    } catch (const FtpError &) {
    }
    // This pass only restores the connection: the result stays false even when it works, and the
    // caller learns of it through reconnected.
    try {
        ftp.Disconnect();
        Settings(ftp);
        ftp.Connect();
        ftp.Passive = true;
        ftp.ChangeDir(QStringLiteral("/"));
        *reconnected = true;
    } catch (const FtpError &) {
    }
    return false;
}

bool ListingFolderTaken(FtpClient &ftp, const QString &datedFolder, const QString &folderName)
{
    // The client stays in the dated folder afterwards, so a further probe with a relative path
    // needs GoToRoot first.
    ftp.ChangeDir(datedFolder);
    return ftp.FolderExists(folderName);
}

void WriteAccountCounter(FtpClient &ftp, const QString &accountFolder, const QString &localCopy,
                         const QString &counter, const Account::AccountFileKeys &required)
{
    ftp.ChangeDir(accountFolder);
    const bool whole = ftp.Download(Account::AccountFileName, localCopy);
    if (!QFileInfo::exists(localCopy))
        return;
    // Written back, a cut copy would lose the account's lines for good.
    if (!Account::AccountFileWhole(localCopy, whole, required))
        throw FtpError(QStringLiteral("The account file came incomplete"));
    if (!IniFile(localCopy).WriteString(QStringLiteral("UserPlan"), QStringLiteral("TallowmereTimesUsed"), counter))
        throw FtpError(QStringLiteral("The account file cannot be written"));
    GoToRoot(ftp);
    ftp.ChangeDir(accountFolder);
    // In the type the session has; a store cut short goes again, and raises
    // when it stays short. One the host cannot confirm is kept as it is.
    AccountHost::StoreAccountFile(ftp, localCopy);
    QFile::remove(localCopy);
}

void EnterListingFolder(FtpClient &ftp, const QString &datedFolder, const QString &folderName)
{
    GoToRoot(ftp);
    ftp.ChangeDir(datedFolder);
    // An existing folder makes MakeDirectory raise, which is ignored; if the folder is really
    // missing, the ChangeDir below raises instead.
    try {
        ftp.MakeDirectory(folderName);
    } catch (const FtpError &) {
    }
    ftp.ChangeDir(folderName);
}

QString FileProblem(const QString &localPath, const QString &remoteName)
{
    if (RegularFile::Measure(localPath) < 0)
        return QStringLiteral("It cannot be read: it is not a file, or you are not allowed to open it");
    static const QRegularExpression separatorOrControl(QStringLiteral("[/\\\\\\x00-\\x1f]"));
    if (remoteName.isEmpty() || remoteName.size() > MaxRemoteNameLength || !TextFile::FitsWindows1252(remoteName)
        || remoteName.contains(separatorOrControl))
        return QStringLiteral("The host cannot hold its name");
    return QString();
}

bool UploadWithRetries(FtpClient &ftp, const QString &localPath, const QString &remoteName,
                       const QString &datedFolder, const QString &folderName, QString *fileProblem)
{
    *fileProblem = FileProblem(localPath, remoteName);
    if (!fileProblem->isEmpty())
        return false;
    // "553": the host does not take the name, whatever the connection does.
    QString nameRefused;
    const auto attempt = [&](const std::function<void()> &store) {
        try {
            store();
            return true;
        } catch (const FtpError &e) {
            nameRefused = e.Code() == 553 ? QString::fromStdString(e.what()) : QString();
            return false;
        }
    };
    const bool stored = attempt([&] {
        TypeFor(ftp, localPath);
        StoreFile(ftp, localPath, remoteName);
    }) || attempt([&] { RetryUpload(ftp, localPath, remoteName, datedFolder, folderName); }) || attempt([&] {
        ftp.Disconnect();
        RetryUpload(ftp, localPath, remoteName, datedFolder, folderName);
    });
    if (!stored && !nameRefused.isEmpty())
        *fileProblem = QStringLiteral("The host does not accept its name (") + nameRefused + u')';
    return stored;
}

} // namespace PublishHost
