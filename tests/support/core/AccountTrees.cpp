/*
 * Puts a known demo account under an FTP root and takes snapshots of the two account trees, so
 * that two states can be compared as maps. The root is joined to the relative paths as it stands
 * and so must end with a slash.
 */
#include "AccountTrees.h"

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace TestSupport {

QByteArray DemoAccountFile(int counter)
{
    return "\r\n\r\n[UserPlan]\r\n\r\n\r\nTallowmereTimesUsed=" + QByteArray::number(counter)
           + "\r\n\r\n\r\n[UserDetails]\r\nEbayId=demo\r\nEmailFirst8=demoexam\r\nV2\r\n\r\n";
}

bool SeedDemoAccount(const QString &root, int counter)
{
    // Both trees go first, so nothing left from earlier use can show up in a later snapshot.
    QDir(root + QStringLiteral("Misc/1/3/116")).removeRecursively();
    QDir(root + QStringLiteral("Account")).removeRecursively();
    return WriteFile(root + QStringLiteral("Misc/1/3/116/demo/demoexam/User.ini"), DemoAccountFile(counter))
           && WriteFile(root + QStringLiteral("Account/demo/demoexam/Tallowmere.html"), "page");
}

QMap<QString, QByteArray> AccountTrees(const QString &root)
{
    QMap<QString, QByteArray> tree;
    for (const char *top : {"Misc/1/3/116", "Account"}) {
        QDirIterator it(root + QLatin1String(top), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keys are relative to the root, such as "Account/demo/demoexam/Tallowmere.html", so
            // snapshots of different roots compare equal. Folders get a marker value, which makes
            // an empty folder count too.
            tree.insert(QDir(root).relativeFilePath(path),
                        QFileInfo(path).isDir() ? QByteArray("<folder>") : ReadFile(path));
        }
    }
    return tree;
}

} // namespace TestSupport
