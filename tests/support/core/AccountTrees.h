#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

namespace TestSupport {

// The demo account's "User.ini" with the given counter, as the stand-in seeds it.
QByteArray DemoAccountFile(int counter);

// Empties both account trees under an FTP root ("Misc/1/3/116", "Account") and
// puts the demo account in them (user name "demo", e-mail "demo@example.com").
bool SeedDemoAccount(const QString &root, int counter);

// Every folder and file under both account trees, with the files' bytes.
QMap<QString, QByteArray> AccountTrees(const QString &root);

} // namespace TestSupport
