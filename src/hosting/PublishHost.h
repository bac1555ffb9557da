#pragma once
#include "hosting/Account.h"

#include <QString>

class FtpClient;

// Publishing's sequences on the two hosts. Each starts from the server's root.
namespace PublishHost {

// The folder search's connection: connect (nothing when connected), then the
// root. False when that raised; the client has then been reconnected once
// more, and reconnected tells whether that worked.
bool ConnectAtRoot(FtpClient &ftp, bool *reconnected);

// Whether the listing folder already exists in the dated folder. Entering the
// dated folder raises; a failing probe counts as free.
bool ListingFolderTaken(FtpClient &ftp, const QString &datedFolder, const QString &folderName);

// Downloads the account file, sets its counter and stores it again; raises.
// A copy that may have been cut short (see Account::AccountFileWhole, with
// what the log-on's copy held) raises before anything is stored.
void WriteAccountCounter(FtpClient &ftp, const QString &accountFolder, const QString &localCopy,
                         const QString &counter, const Account::AccountFileKeys &required);

// Enters the listing folder on the data host, making it first (an existing
// folder is fine); raises when it cannot be entered.
void EnterListingFolder(FtpClient &ftp, const QString &datedFolder, const QString &folderName);

// Uploads a file; raises unless the server's size of it is the local file's
// (a transfer broken off early, whatever the server said after it, or a
// server that cannot tell).
void StoreFile(FtpClient &ftp, const QString &localPath, const QString &remoteName);

// Why a file cannot be stored for a reason of its own (empty when it can be
// tried): the local file cannot be read, or the host cannot hold its name.
QString FileProblem(const QString &localPath, const QString &remoteName);

// Stores one file in the listing folder: pictures after "TYPE I", everything
// else after "TYPE L 8"; two more tries after a reconnect. False when all
// three failed, or at once when the file itself is at fault; fileProblem then
// tells why (empty when it was the connection).
bool UploadWithRetries(FtpClient &ftp, const QString &localPath, const QString &remoteName,
                       const QString &datedFolder, const QString &folderName, QString *fileProblem);

} // namespace PublishHost
