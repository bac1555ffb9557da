#pragma once
#include <QString>
#include <QStringList>

// The files of the data folder that belong to one run of the program only.
namespace WorkingFiles {

// The working file names, relative to the data folder, in their order.
const QStringList &Names();

// Deletes every file directly in `dataFolder` whose name matches a working
// file name without regard to letter case. Nothing outside the folder is
// touched; a file that cannot be deleted is passed over.
void DeleteIn(const QString &dataFolder);

// The image window's preview copy: "imagepreview001" with these extensions,
// in the order they are tried.
const QStringList &PreviewCopyExtensions();
// Deletes the first preview copy in `dataFolder` that exists.
void DeletePreviewCopyIn(const QString &dataFolder);

} // namespace WorkingFiles
