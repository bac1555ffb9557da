#include "hosting/AccountUpdate.h"

#include "hosting/AccountHost.h"
#include "hosting/ServerConnection.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QFile>
#include <vector>

using ServerConnection::GoToRoot;

namespace AccountUpdate {

QString CheckMessage(const QString &currentEbayText, const QString &currentEmailText, const QString &newEbayText,
                     const QString &newEmailText)
{
    using namespace Account;
    if (newEmailText == currentEmailText && newEbayText == currentEbayText)
        return QLatin1String(NoDifferenceMessage);
    const CheckTexts &texts = UpdateCheckTexts();
    QString message = FieldCheckMessage(ModeUser, newEbayText, newEmailText, texts);
    if (message.isEmpty())
        message = CharacterCheckMessage(newEbayText, newEmailText, texts);
    if (message.isEmpty())
        message = KeyCheckMessage(DeriveAccountKeys(newEmailText, newEbayText), texts);
    return message;
}

namespace {

// One change made on the server, as it is undone.
struct Change
{
    QString folder; // where it was made, from the root
    QString from;   // a folder renamed from -> to; empty for the account file
    QString to;
};

QString Path(const QString &a, const QString &b)
{
    return a + u'/' + b;
}

void Enter(FtpClient &ftp, const QString &folder)
{
    GoToRoot(ftp);
    ftp.ChangeDir(folder);
}

// A folder that cannot be entered is missing; a dropped session is no answer.
bool Exists(FtpClient &ftp, const QString &folder)
{
    GoToRoot(ftp);
    const bool found = ftp.FolderExists(folder);
    if (!found && !ftp.Connected())
        throw FtpError(ftp.LastReply());
    return found;
}

void UndoOne(FtpClient &ftp, const Change &change, const QByteArray &original, const QString &localCopy)
{
    Enter(ftp, change.folder);
    if (!change.from.isEmpty()) {
        ftp.Rename(change.to, change.from);
        return;
    }
    if (!TextFile::SaveBytes(localCopy, original))
        throw FtpError(QStringLiteral("The account file cannot be written"));
    // The bytes as they were fetched.
    ftp.Mode(FtpTransferType::Image);
    AccountHost::StoreAccountFile(ftp, localCopy);
}

void Undo(FtpClient &ftp, const std::vector<Change> &done, const QByteArray &original, const QString &localCopy)
{
    bool reconnected = false;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        try {
            UndoOne(ftp, *it, original, localCopy);
        } catch (const FtpError &) {
            if (reconnected || ftp.Connected())
                continue;
            reconnected = true;
            try {
                AccountHost::Connect(ftp);
                UndoOne(ftp, *it, original, localCopy);
            } catch (const FtpError &) {
            }
        }
    }
}

// The account file with its three [UserDetails] keys set; every other line stays.
bool Rewrite(const QString &localCopy, const Account::AccountKeys &wanted)
{
    IniFile ini(localCopy);
    const QString details = QStringLiteral("UserDetails");
    return ini.WriteString(details, QStringLiteral("EbayId"), wanted.EbayId)
           && ini.WriteString(details, QStringLiteral("EmailFirst8"), wanted.EmailFirst8)
           && ini.WriteString(details, QStringLiteral("UpdatedDetails"), QStringLiteral("Yes"));
}

Result Update(FtpClient &ftp, const Account::AccountKeys &current, const Account::AccountKeys &wanted,
              const QString &localCopy)
{
    using Account::AccountPagesRoot;
    using Account::AccountsRoot;
    const QString &e = current.EbayId;
    const QString &m = current.EmailFirst8;
    const QString &e2 = wanted.EbayId;
    const QString &m2 = wanted.EmailFirst8;
    const bool nameChanges = e != e2;
    const bool mailChanges = m != m2;

    // Every target must be free before anything changes.
    if (nameChanges && (Exists(ftp, Path(AccountsRoot, e2)) || Exists(ftp, Path(AccountPagesRoot, e2))))
        return Result::NameTaken;
    if (mailChanges && Exists(ftp, Path(AccountsRoot, Path(e, m2))))
        return Result::Failed;
    const bool pageName = Exists(ftp, Path(AccountPagesRoot, e));
    const bool pageMail = pageName && Exists(ftp, Path(AccountPagesRoot, Path(e, m)));
    if (mailChanges && pageName && Exists(ftp, Path(AccountPagesRoot, Path(e, m2))))
        return Result::Failed;

    // Only a copy fetched now is sent back. It is fetched byte for byte, so
    // that an undo can put those very bytes back.
    QFile::remove(localCopy);
    Enter(ftp, Account::AccountFolder(current));
    ftp.Mode(FtpTransferType::Image);
    // A copy cut short is never sent back over the whole one.
    if (!Account::AccountFileWhole(localCopy, ftp.Download(Account::AccountFileName, localCopy)))
        return Result::Failed;
    QFile copy(localCopy);
    if (!copy.open(QIODevice::ReadOnly))
        return Result::Failed;
    const QByteArray original = copy.readAll();
    copy.close();
    if (!Rewrite(localCopy, wanted))
        return Result::Failed;

    std::vector<Change> done;
    try {
        // A rename onto itself changes nothing and has nothing to undo.
        const auto rename = [&](const QString &folder, const QString &from, const QString &to) {
            ftp.Rename(from, to);
            if (from != to)
                done.push_back({folder, from, to});
            ftp.ChangeDir(to);
        };
        Enter(ftp, AccountsRoot);
        rename(AccountsRoot, e, e2);
        rename(Path(AccountsRoot, e2), m, m2);
        // A refused or broken upload may have left part of a file: the original goes back.
        done.push_back({Account::AccountFolder(wanted), QString(), QString()});
        // Sent as text, as a new account's file is.
        ftp.Mode(FtpTransferType::Ascii);
        AccountHost::StoreAccountFile(ftp, localCopy);

        if (pageName) {
            Enter(ftp, AccountPagesRoot);
            rename(AccountPagesRoot, e, e2);
            if (pageMail)
                rename(Path(AccountPagesRoot, e2), m, m2);
        }
    } catch (const FtpError &) {
        Undo(ftp, done, original, localCopy);
        return Result::Failed;
    }
    return Result::Updated;
}

} // namespace

Result Run(FtpClient &ftp, const Account::AccountKeys &current, const Account::AccountKeys &wanted,
           const QString &localCopy)
{
    Result result = Result::Failed;
    try {
        result = Update(ftp, current, wanted, localCopy);
    } catch (const std::exception &) {
        result = Result::Failed;
    }
    QFile::remove(localCopy);
    return result;
}

} // namespace AccountUpdate
