/*
 * Lists the file names that belong to a single run and removes those files from a data folder.
 * Both lists are built on first use and then handed out by reference. DeleteIn goes from the
 * folder's listing to the names, which lets it ignore letter case, while DeletePreviewCopyIn
 * probes exact paths in the order of its extensions.
 */
#include "shell/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace WorkingFiles {

const QStringList &Names()
{
    static const QStringList names = [] {
        QStringList n = {
            QStringLiteral("User.ini"), QStringLiteral("Common.ini"), QStringLiteral("tempsettings.ini"),
            QStringLiteral("FrameTemp.html"), QStringLiteral("topmenuTemp.html"), QStringLiteral("dataareaTemp.html"),
            QStringLiteral("TallowmereTemp.html"), QStringLiteral("HtmlPreview.html"), QStringLiteral("editor2.html"),
            QStringLiteral("editor2standard.html"), QStringLiteral("HtmlPreviewPre.html"), QStringLiteral("Online.html"),
            QStringLiteral("html.html"), QStringLiteral("editoroutput.html"), QStringLiteral("editor.html"),
            QStringLiteral("Maplink.txt"), QStringLiteral("MapPreview.html"), QStringLiteral("MapPreview.jpg"),
            QStringLiteral("Map.html"), QStringLiteral("Premap.html"), QStringLiteral("Premap2.html"),
            QStringLiteral("EbayUserFeedBack.html"), QStringLiteral("EbayUserFeedBackEDITTED.html"),
            QStringLiteral("EbayUserFeedBackEDITTEDSAFEUSAGE.html"), QStringLiteral("WebsitesReview.txt"),
        };
        // Adds 60 names in pairs, from "1.jpg" and "image1.html" up to "30.jpg" and
        // "image30.html".
        for (int i = 1; i <= 30; ++i) {
            n.append(QString::number(i) + QStringLiteral(".jpg"));
            n.append(QStringLiteral("image") + QString::number(i) + QStringLiteral(".html"));
        }
        return n;
    }();
    return names;
}

void DeleteIn(const QString &dataFolder)
{
    // QDir takes an empty path as the current directory, so without this test the files would be
    // deleted from wherever the program happens to run.
    if (dataFolder.isEmpty())
        return;
    // Both sides are lowered before comparing: "USER.INI" and "user.ini" in the folder both match
    // "User.ini" and both go.
    QSet<QString> wanted;
    for (const QString &name : Names())
        wanted.insert(name.toLower());
    // The names were written for a file system that ignores letter case, so
    // every spelling of a working file goes.
    const QDir dir(dataFolder);
    // Subfolders are not listed, so a folder that bears a working name stays. The listing is
    // complete before the first deletion, which therefore cannot disturb it.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (wanted.contains(entry.fileName().toLower()))
            QFile::remove(entry.absoluteFilePath());
    }
}

const QStringList &PreviewCopyExtensions()
{
    static const QStringList extensions = {
        QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"),
        QStringLiteral(".png"), QStringLiteral(".ico"), QStringLiteral(".emf"), QStringLiteral(".wmf"),
    };
    return extensions;
}

void DeletePreviewCopyIn(const QString &dataFolder)
{
    for (const QString &ext : PreviewCopyExtensions()) {
        const QString path = dataFolder + QStringLiteral("/imagepreview001") + ext;
        if (QFileInfo::exists(path)) {
            QFile::remove(path);
            // Ends at the first hit, even if the removal failed: with both a .bmp and a .jpg copy
            // present, only the .bmp is tried.
            return;
        }
    }
}

} // namespace WorkingFiles
