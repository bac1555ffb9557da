#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The seller's account on the account host: the two keys that name its
// folders, the folder layout, and the small files the log-on writes.
namespace Account {

// The 31 characters the keys are derived from, in their fixed order
// (the colon stands twice, at places 5 and 20).
const QList<QChar> &AccountKeyCharacters();

struct AccountKeys
{
    QString EbayId;
    QString EmailFirst8;
};

// EmailFirst8: the e-mail without any listed character, lower case, at most 8
// characters. EbayId: every listed character n replaced by "x-" + (49 + n) + "-x",
// then lower case.
AccountKeys DeriveAccountKeys(const QString &email, const QString &userName);

// Folders and names on the account host (from its root).
inline const QString AccountsRoot = QStringLiteral("Misc/1/3/116");
inline const QString AccountPagesRoot = QStringLiteral("Account");
inline const QString RegisterFolder = QStringLiteral("allproductusers/productnewusers/tallowmere");
inline const QString AccountFileName = QStringLiteral("User.ini");
inline const QString AccountPageName = QStringLiteral("Tallowmere.html");

QString AccountFolder(const AccountKeys &keys);
QString RegisterEntryName(const AccountKeys &keys);

// A new account's "User.ini", line by line.
QStringList NewAccountFileLines(const AccountKeys &keys);
// The register entry: the account file's lines followed by the typed e-mail.
QStringList RegisterEntryLines(const QStringList &accountFileLines, const QString &emailText);
// The empty account page written when the account has none.
QStringList AccountPageLines();

// "FirstTime.ini" as the log-on writes it (whole: other keys are dropped).
QStringList FirstTimeIniLines(const QString &ebayText, const QString &emailText);

// Log-on modes.
inline const QString ModeUser = QStringLiteral("User");
inline const QString ModeFirstOrNew = QStringLiteral("FirstORNew");
inline const QString ModeFirstUse = QStringLiteral("Firstuse");
inline const QString ModeDifferentUser = QStringLiteral("Differentuser");

// The texts of the checks below: the log-on's, and the account update's for
// the new names (the same checks, so that every new name can log on).
struct CheckTexts
{
    QString EmptyName;
    QString EmptyEmail;
    QString NoAt;
    QString NameField;  // "Your " + field + " can not hold ..."
    QString EmailField;
    QString NoEmailKey;
    QString NoEbayKey;
};
const CheckTexts &LogonCheckTexts();
const CheckTexts &UpdateCheckTexts();

// The check of the two fields for a stored (or no) seller; the message to show,
// or empty when they pass. A new or different seller's fields are not checked.
QString FieldCheckMessage(const QString &mode, const QString &ebayText, const QString &emailText,
                          const CheckTexts &texts = LogonCheckTexts());
// Both texts name folders and files on the account host and lines of its
// files: a line break or control character, or a character that has no
// Windows-1252 form, is refused with a message naming the field; empty when
// they pass. Checked in every mode, before anything is sent.
QString CharacterCheckMessage(const QString &ebayText, const QString &emailText,
                              const CheckTexts &texts = LogonCheckTexts());
// The check of the derived keys; the message to show, or empty.
QString KeyCheckMessage(const AccountKeys &keys, const CheckTexts &texts = LogonCheckTexts());
// A seller other than the stored one becomes a different user.
QString ModeAfterStoredCheck(const QString &mode, const QString &ebayText, const QString &emailText,
                             const QString &storedEbayId, const QString &storedEmail);
// Whether the log-on rewrites "FirstTime.ini" in this mode.
bool RewritesFirstTimeIni(const QString &mode);

// The account's listing counter from a local copy of "User.ini"; "0" when empty.
QString ListingCounterFromAccountFile(const QString &path);

// What a copy of "User.ini" holds of the lines every rewrite must keep: the
// counter, and the [UserDetails] names (empty where it has none).
struct AccountFileKeys
{
    bool Counter = false;
    QString EbayId;
    QString EmailFirst8;
};
AccountFileKeys ReadAccountFileKeys(const QString &path);
// Whether a fetched copy may be taken for whole. A transfer cut short can end
// with "226", so beside the byte count, the copy must hold what an earlier
// whole copy (required) held: the counter, and the same [UserDetails] names.
// A copy whose byte count the server could not confirm must hold the counter
// and both names in any case.
bool AccountFileWhole(const QString &path, bool sizeConfirmed, const AccountFileKeys &required = {});

} // namespace Account
