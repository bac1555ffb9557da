/*
 * Assembles the logins of the account host and the data host from values scattered over several
 * sections of an ini file. Users are joined from pieces, ports are added up from three numbers,
 * and passwords interleave file pieces with the fixed PasswordPieces. The key lists are therefore
 * part of the file format.
 */
#include "hosting/ConnectionParameters.h"

#include "platform/HostSettings.h"
#include "platform/IniFile.h"

#include <stdexcept>

PasswordPieces PasswordPieces::FromSettings()
{
    return {HostSettings::Value(QStringLiteral("PasswordPiece1")),
            HostSettings::Value(QStringLiteral("PasswordPiece2")),
            HostSettings::Value(QStringLiteral("PasswordPiece3"))};
}

int StrictInteger(const QString &text)
{
    bool ok = false;
    int start = 0;
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        start = 1;
    // A sign alone, or an empty text, has no digit after start and fails here.
    bool digits = text.size() > start;
    // isDigit also accepts digits of other scripts; the bound of 128 keeps only 0 to 9.
    for (int i = start; i < text.size(); ++i)
        digits = digits && text.at(i).isDigit() && text.at(i).unicode() < 128;
    const int value = digits ? text.toInt(&ok) : 0;
    // ok is still false when the digit check failed, and toInt leaves it false for a number beyond
    // the int range, so both cases throw.
    if (!ok)
        throw std::invalid_argument("'" + text.toStdString() + "' is not a valid integer value");
    return value;
}

namespace {

QString Joined(const IniFile &file, const char *section, std::initializer_list<const char *> keys)
{
    QString joined;
    // Pieces are joined in the order of the list, not by the numbers in the key names; reordering
    // a list changes the result.
    for (const char *key : keys)
        joined += file.ReadString(QLatin1String(section), QLatin1String(key));
    return joined;
}

QString PortSum(const IniFile &file, const char *section, std::initializer_list<const char *> keys)
{
    int sum = 0;
    // Numbers 10, 8 and 3 give "21". A missing or empty part throws instead of counting as 0.
    for (const char *key : keys)
        sum += StrictInteger(file.ReadString(QLatin1String(section), QLatin1String(key)));
    return QString::number(sum);
}

QString Password(const IniFile &file, const char *section, const PasswordPieces &pieces,
                 std::initializer_list<const char *> firstKeys, std::initializer_list<const char *> secondKeys)
{
    return pieces.First + Joined(file, section, firstKeys) + pieces.Second + Joined(file, section, secondKeys)
           + pieces.Third;
}

} // namespace

void ReadConnectionParameters(const IniFile &file, const PasswordPieces &pieces, ConnectionParameters &params)
{
    params.AccountHost = file.ReadString(QStringLiteral("awx"), QStringLiteral("hh"));
    // The sum is complete before the assignment, so a throw leaves the old port in place.
    params.AccountPort = PortSum(file, "apnn", {"ap8", "ap5", "ap1"});
    params.AccountUser = Joined(file, "axnn", {"a1", "a7", "a2", "a3", "a85", "a42", "a43"});
    params.AccountPassword = Password(file, "awxnn", pieces, {"aw10", "aw74", "aw12"}, {"aw92", "aw43"});
    params.DataHost = file.ReadString(QStringLiteral("dpwx"), QStringLiteral("hh"));
    params.DataPort = PortSum(file, "dppnn", {"dp8", "dp2", "dp5"});
    params.DataUser = Joined(file, "dpxnn", {"d99", "d87", "d22", "d3", "d5", "d26", "d25"});
    params.DataPassword = Password(file, "dpwxnn", pieces, {"dw2", "dw48", "dw12"}, {"dw28", "dw76"});
}
