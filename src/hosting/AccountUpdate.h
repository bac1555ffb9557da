#pragma once
#include "hosting/Account.h"

#include <QString>

class FtpClient;

// The account settings' update on the account host: the seller's account
// folders renamed to new keys in both trees and its account file told so.
namespace AccountUpdate {

inline constexpr const char *NoDifferenceMessage =
    "eBay username and email address are no different - account not updated";
inline constexpr const char *NameTakenMessage =
    "Error - An account already exists with this eBay username - Please try again";

// The checks of the new names before anything is sent, with the log-on's
// rules; the message to show, or empty when the update may go on.
QString CheckMessage(const QString &currentEbayText, const QString &currentEmailText, const QString &newEbayText,
                     const QString &newEmailText);

enum class Result { Updated, NameTaken, Failed };

// Renames "Misc/1/3/116/{EbayId}/{EmailFirst8}" and "Account/{EbayId}/{EmailFirst8}"
// from the current keys to the new ones and sets the account file's
// [UserDetails] EbayId, EmailFirst8 and UpdatedDetails ("Yes"); every other
// line of it stays. Before any change every target must be free in both
// trees (a taken user name: NameTaken; a taken e-mail folder: Failed); a
// missing level of the account page's folders is left for the log-on to
// make. A failure after the first change undoes what was done, in reverse,
// reconnecting once when the session dropped: then Failed, and the account
// is as it was. An account file that may have been cut short on its way
// here (see Account::AccountFileWhole) fails before any change. localCopy is
// the account file's working copy; it is gone afterwards. Never throws.
Result Run(FtpClient &ftp, const Account::AccountKeys &current, const Account::AccountKeys &wanted,
           const QString &localCopy);

} // namespace AccountUpdate
