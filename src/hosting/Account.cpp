#include "hosting/Account.h"

#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"


namespace Account {

// The order is part of the data: DeriveAccountKeys numbers its replacements by position, so moving
// or inserting an entry changes the keys of existing accounts. ToolTexts::Stripped also relies on
// the full stop and blank being the first two.
const QList<QChar> &AccountKeyCharacters()
{
    static const QList<QChar> characters = {
        u'.', u' ', u'\\', u'/', u':', u'!', u'"', QChar(0x00A3), u'$', u'%', u'^', u'&', u'*', u'(', u')', u'+',
        u'<', u'>', u',', u':', u';', QChar(0x00AC), u'@', u'#', u'~', u'{', u'}', u'[', u']', u'|', u'`',
    };
    return characters;
}

AccountKeys DeriveAccountKeys(const QString &email, const QString &userName)
{
    const QList<QChar> &characters = AccountKeyCharacters();
    AccountKeys keys;

    QString mail = email;
    for (const QChar c : characters)
        mail.remove(c, Qt::CaseInsensitive);
    // Cut after the removal, so listed characters don't use up places: "A.b@CDEFGHI" gives
    // "abcdefgh". Shorter text gives a shorter key.
    keys.EmailFirst8 = mail.toLower().left(8);

    // The second colon never matches: the first pass has replaced every colon.
    QString id = userName;
    // Position n becomes 49 + n, so "Joe.B" turns into "Joex-50-xB" and a blank into "x-51-x". The
    // inserted text holds only x, hyphens and digits, none of them listed, so later passes leave
    // it alone.
    for (int n = 1; n <= characters.size(); ++n)
        id.replace(characters[n - 1], QStringLiteral("x-%1-x").arg(49 + n), Qt::CaseInsensitive);
    keys.EbayId = id.toLower();
    return keys;
}

QString AccountFolder(const AccountKeys &keys)
{
    // Slashes and full stops are gone from both keys, so each stays a single folder level.
    return AccountsRoot + u'/' + keys.EbayId + u'/' + keys.EmailFirst8;
}

QString RegisterEntryName(const AccountKeys &keys)
{
    return QStringLiteral("V4") + keys.EbayId + keys.EmailFirst8 + QStringLiteral(".ini");
}

QStringList NewAccountFileLines(const AccountKeys &keys)
{
    // ListingCounterFromAccountFile reads the counter back by this section and key name, so both
    // places must agree.
    return {QString(), QString(), QStringLiteral("[UserPlan]"), QString(), QString(),
            QStringLiteral("TallowmereTimesUsed=0"), QString(), QString(), QStringLiteral("[UserDetails]"),
            QStringLiteral("EbayId=") + keys.EbayId, QStringLiteral("EmailFirst8=") + keys.EmailFirst8,
            QStringLiteral("V2"), QString()};
}

QStringList RegisterEntryLines(const QStringList &accountFileLines, const QString &emailText)
{
    return accountFileLines
           + QStringList{QStringLiteral("[OneOffE]"), QStringLiteral("E=") + emailText, QStringLiteral("V2")};
}

QStringList AccountPageLines()
{
    return {QStringLiteral("<HTML><HEAD></HEAD><BODY><DIV align=\"center\"><TABLE><TBODY><TR><TD valign=\"top\" "
                           "align=\"left\" width=\"750\"><FONT face=\"Tahoma\" size=\"-1\"><BR>"),
            QStringLiteral("</FONT></TD></TR></TBODY></TABLE></DIV></BODY></HTML>")};
}

QStringList FirstTimeIniLines(const QString &ebayText, const QString &emailText)
{
    return {QStringLiteral("[Details]"), QStringLiteral("EbayID=") + ebayText, QStringLiteral("Email=") + emailText};
}

const CheckTexts &LogonCheckTexts()
{
    // Filled by position, so the entries must follow the field order of CheckTexts.
    static const CheckTexts texts{
        QStringLiteral("Your username must contain text - Please try again"),
        QStringLiteral("Your email address must contain text - Please try again"),
        QStringLiteral("Your email address is not a valid email address (no @ or .) - Please try again"),
        QStringLiteral("username"),
        QStringLiteral("email address"),
        QStringLiteral("Please enter a proper email address"),
        QStringLiteral("Please enter a proper username"),
    };
    return texts;
}

const CheckTexts &UpdateCheckTexts()
{
    static const CheckTexts texts{
        QStringLiteral("Your new eBay username must contain text - Please try again"),
        QStringLiteral("Your new email address must contain text - Please try again"),
        QStringLiteral("Your new email address is not a valid email address (no @ or .) - Please try again"),
        QStringLiteral("new eBay username"),
        QStringLiteral("new email address"),
        QStringLiteral("Please enter a proper email address"),
        QStringLiteral("Please enter a proper eBay id"),
    };
    return texts;
}

QString FieldCheckMessage(const QString &mode, const QString &ebayText, const QString &emailText,
                          const CheckTexts &texts)
{
    // These two modes skip the field checks altogether, even for empty fields.
    if (mode == ModeFirstUse || mode == ModeDifferentUser)
        return QString();
    if (ebayText.isEmpty())
        return texts.EmptyName;
    if (emailText.isEmpty())
        return texts.EmptyEmail;
    if (!emailText.contains(u'@'))
        return texts.NoAt;
    return QString();
}

namespace {
// Reports the first refused character only. A line break is refused because these texts end up in
// "key=value" lines, where it would start a new line.
QString RefusedCharacter(const QString &text, const QString &field)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("Your ") + field
                   + QStringLiteral(" can not hold a line break or control character - Please try again");
        if (!TextFile::FitsWindows1252(QString(c))) {
            // A character outside the basic plane takes two UTF-16 units, so both are quoted; one
            // half alone would not be readable.
            const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            return QStringLiteral("Your ") + field + QStringLiteral(" can not hold the character \"") + text.mid(i, n)
                   + QStringLiteral("\" - Please try again");
        }
    }
    return QString();
}
} // namespace

QString CharacterCheckMessage(const QString &ebayText, const QString &emailText, const CheckTexts &texts)
{
    // The username is reported first; the email address is examined only when the name passes.
    const QString name = RefusedCharacter(ebayText, texts.NameField);
    return name.isEmpty() ? RefusedCharacter(emailText, texts.EmailField) : name;
}

QString KeyCheckMessage(const AccountKeys &keys, const CheckTexts &texts)
{
    // Text such as "@." passes the field check but loses all its characters in the key. A username
    // can't be emptied that way, as its characters are replaced, not removed.
    if (keys.EmailFirst8.isEmpty())
        return texts.NoEmailKey;
    if (keys.EbayId.isEmpty())
        return texts.NoEbayKey;
    return QString();
}

QString ModeAfterStoredCheck(const QString &mode, const QString &ebayText, const QString &emailText,
                             const QString &storedEbayId, const QString &storedEmail)
{
    // The comparison is case-sensitive. If either stored value is empty there is nobody to differ
    // from, so the mode stays as given.
    if ((ebayText != storedEbayId || emailText != storedEmail) && !storedEbayId.isEmpty() && !storedEmail.isEmpty())
        return ModeDifferentUser;
    return mode;
}

bool RewritesFirstTimeIni(const QString &mode)
{
    return mode == ModeFirstUse || mode == ModeDifferentUser;
}

QString ListingCounterFromAccountFile(const QString &path)
{
    const QString counter = IniFile(path).ReadString(QStringLiteral("UserPlan"), QStringLiteral("TallowmereTimesUsed"));
    // An empty reading counts as "0", so callers get a counter text in either case.
    return counter.isEmpty() ? QStringLiteral("0") : counter;
}

AccountFileKeys ReadAccountFileKeys(const QString &path)
{
    const IniFile ini(path);
    const QString details = QStringLiteral("UserDetails");
    return {!ini.ReadString(QStringLiteral("UserPlan"), QStringLiteral("TallowmereTimesUsed")).isEmpty(),
            ini.ReadString(details, QStringLiteral("EbayId")), ini.ReadString(details, QStringLiteral("EmailFirst8"))};
}

bool AccountFileWhole(const QString &path, bool sizeConfirmed, const AccountFileKeys &required)
{
    if (!RegularFile::Is(path))
        return false;
    const AccountFileKeys held = ReadAccountFileKeys(path);
    if (!sizeConfirmed && (!held.Counter || held.EbayId.isEmpty() || held.EmailFirst8.isEmpty()))
        return false;
    return (held.Counter || !required.Counter) && (required.EbayId.isEmpty() || held.EbayId == required.EbayId)
           && (required.EmailFirst8.isEmpty() || held.EmailFirst8 == required.EmailFirst8);
}

} // namespace Account
