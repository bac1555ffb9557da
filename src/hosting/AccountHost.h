#pragma once
#include "hosting/Account.h"

class FtpClient;

// The log-on's sequences on the account host. Each starts from the server's
// root; an FtpError that a step does not catch goes to the caller.
namespace AccountHost {

// Connects (nothing when connected) with the log-on's settings.
void Connect(FtpClient &ftp);

// Whether a new seller's user name is already an account folder. A failure
// on the way there counts as not taken.
bool UserNameTaken(FtpClient &ftp, const Account::AccountKeys &keys);

// Makes the account's folders, uploads its "User.ini" (TYPE A) and the
// register entry. Raises on the first failure. Finishing an account whose
// making broke off, folders that are there already are entered.
void CreateAccount(FtpClient &ftp, const Account::AccountKeys &keys, const QString &emailText,
                   const QString &dataFolder, bool finishing = false);

enum class Check { Found, NoUserFolder, NoEmailFolder };
// Whether the account's two folders exist. Reaching the accounts folder raises.
Check CheckAccountFolders(FtpClient &ftp, const Account::AccountKeys &keys);

// Downloads the account's "User.ini" to localFile in binary, so that its
// byte count can be checked; raises on failure. True when the server
// confirmed the count, false when it could not tell.
bool FetchAccountFile(FtpClient &ftp, const QString &accountFolder, const QString &localFile);

// Stores localFile as the account's "User.ini" in the current folder, in the
// session's type. A copy the host cut short would fail every later log-on, so
// a cut store sends the same file again, AccountFileStoreTries times in all;
// the last cut raises. True when the host confirmed the size, false when it
// could not tell (a text type, or neither SIZE nor LIST).
inline constexpr int AccountFileStoreTries = 3;
bool StoreAccountFile(FtpClient &ftp, const QString &localFile);

// Makes the account page's folders and an empty page when it has none. The
// temporary page in the data folder is deleted in every case.
void EnsureAccountPage(FtpClient &ftp, const Account::AccountKeys &keys, const QString &dataFolder);

} // namespace AccountHost
