/*
 * Measures picked pictures, judges them against a byte budget, finds their captions and copies
 * their files. It keeps no state: Add takes the entries and the count and returns new ones, which
 * the caller must store for the next call.
 */
#include "editors/ImageList.h"

#include "editors/FileSizes.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ImageList {

qint64 MeasureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return UnreadableFileBytes;
    return info.size();
}

QString BudgetMessage(qint64 budget)
{
    return QStringLiteral("File(s) too large. Image List must be less than ") + FileSizes::MegabytesText(budget)
         + QStringLiteral("Mb in total");
}

Addition Add(const QStringList &entries, const QStringList &picked, qint64 bytes, qint64 budget,
             const std::function<qint64(const QString &)> &measure)
{
    Addition a;
    a.entries = entries;
    a.bytes = bytes;
    bool previousRefused = false;
    for (const QString &file : picked.mid(0, MaxImages)) {
        const qint64 size = measure(file);
        // The count is compared before the file is added. With a budget of 3000000 and 2900000
        // used, a file of 500000 is accepted, and the next one is refused.
        if (budget < a.bytes) {
            if (!previousRefused)
                ++a.budgetMessages;
            previousRefused = true;
            continue;
        }
        previousRefused = false;
        a.entries.append(file);
        a.bytes += size;
    }
    return a;
}

QString CaptionOf(const QStringList &paths, const QStringList &captions, const QString &path)
{
    // Searching from the end lets a newer caption win over an older pair for the same path. The
    // shorter list sets the start, so both indexes stay in range.
    for (qsizetype i = qMin(paths.size(), captions.size()) - 1; i >= 0; --i)
        if (paths.at(i) == path)
            return captions.at(i);
    return QString();
}

bool CopyFileWhole(const QString &file, const QString &target)
{
    const QFileInfo from(file), to(target);
    if (!from.isFile())
        return false;
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true; // already there; copying onto itself would empty it
    return RegularFile::Copy(file, target);
}

bool CopyIntoFolder(const QString &file, const QString &folder, QString *copyPath)
{
    const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
    if (copyPath)
        *copyPath = target;
    return CopyFileWhole(file, target);
}

} // namespace ImageList
