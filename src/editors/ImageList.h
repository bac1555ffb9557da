#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The rules of the image list that do not need its window.
namespace ImageList {

constexpr int MaxImages = 30;
// What a file counts when its size cannot be read.
constexpr qint64 UnreadableFileBytes = 25000;

// The file's size in bytes, UnreadableFileBytes when it cannot be read.
qint64 MeasureFile(const QString &path);

// "File(s) too large. Image List must be less than 3Mb in total"
QString BudgetMessage(qint64 budget);

struct Addition
{
    QStringList entries;   // the list entries plus every accepted file (may exceed 30)
    qint64 bytes = 0;      // the new byte count (all accepted files counted)
    int budgetMessages = 0; // one per run of refused files
};

// Adds the first 30 picked files to the entries: a file is refused only when
// the count before it is already over the budget.
Addition Add(const QStringList &entries, const QStringList &picked, qint64 bytes, qint64 budget,
             const std::function<qint64(const QString &)> &measure = MeasureFile);

// The caption of a path: that of the last pair whose path equals it exactly.
QString CaptionOf(const QStringList &paths, const QStringList &captions, const QString &path);

// Copies file into folder under its own name, replacing an older copy whole
// (written beside it, then renamed in). A file already in that place stays
// as it is. False when nothing was copied.
bool CopyIntoFolder(const QString &file, const QString &folder, QString *copyPath = nullptr);
// The same to an exact target path.
bool CopyFileWhole(const QString &file, const QString &target);

} // namespace ImageList
