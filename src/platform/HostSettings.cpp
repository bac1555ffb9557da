/*
 * Holds the host entries of the settings file in one process-wide table, which Load refills and
 * the lookups read without touching the disk. Keys are lowercased both when stored and when looked
 * up, so case does not matter.
 */
#include "platform/HostSettings.h"

#include "platform/IniFile.h"

#include <QHash>

namespace {
QHash<QString, QString> &Values()
{
    static QHash<QString, QString> values;
    return values;
}
} // namespace

namespace HostSettings {

void Load(const QString &programFolder)
{
    // Without this, keys removed from the file would survive a second Load.
    Values().clear();
    IniFile ini(programFolder + QLatin1String(FileName));
    for (const QString &key : ini.ReadSection(QStringLiteral("Hosts")))
        Values().insert(key.toLower(), ini.ReadString(QStringLiteral("Hosts"), key));
}

QString Value(const QString &key)
{
    return Values().value(key.toLower());
}

void SetValue(const QString &key, const QString &value)
{
    Values().insert(key.toLower(), value);
}

QString BaseAddress(const QString &hostOrAddress)
{
    QString v = hostOrAddress.trimmed();
    if (v.isEmpty())
        return QString();
    if (!v.contains(QLatin1String("://")))
        v = QStringLiteral("http://www.") + v;
    while (v.endsWith(u'/'))
        v.chop(1);
    return v;
}

QString HostBase(const QString &key)
{
    return BaseAddress(Value(key));
}

} // namespace HostSettings
