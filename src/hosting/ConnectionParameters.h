#pragma once
#include <QString>

class IniFile;

// Host, port, user and password of the account FTP host and of the data FTP
// host. Ports are decimal text. The passwords live only in memory.
struct ConnectionParameters
{
    QString AccountHost;
    QString AccountPort;
    QString AccountUser;
    QString AccountPassword;
    QString DataHost;
    QString DataPort;
    QString DataUser;
    QString DataPassword;
};

// The three fixed pieces that both server passwords are built around
// (settings PasswordPiece1, PasswordPiece2, PasswordPiece3).
struct PasswordPieces
{
    QString First;
    QString Second;
    QString Third;
    static PasswordPieces FromSettings();
};

// Sets the eight items from the parameter file, in their order. A port key
// that is not a whole number ends the reading there with std::invalid_argument:
// the items before it have their new values, the later ones keep theirs.
void ReadConnectionParameters(const IniFile &file, const PasswordPieces &pieces, ConnectionParameters &params);

// Delphi's StrToInt on an ini value: optional sign, decimal digits; throws
// std::invalid_argument otherwise (an empty value too).
int StrictInteger(const QString &text);
