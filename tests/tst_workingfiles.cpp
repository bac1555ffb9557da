/*
 * Checks on real files in temporary folders which names the working-file deletion removes and
 * which it leaves. The expected names are built here on their own and compared with the program's
 * list, so a change to either side shows up. Each deletion test fills a folder, makes one call and
 * compares the whole remaining tree, which catches both a file left behind and one deleted too
 * many.
 */
#include "core/TestSupport.h"
#include "shell/WorkingFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

using namespace TestSupport;

namespace {
// The working files, in their order, as the design lists them.
QStringList WorkingFileList()
{
    QStringList names = {"User.ini", "Common.ini", "tempsettings.ini", "FrameTemp.html", "topmenuTemp.html",
                         "dataareaTemp.html", "TallowmereTemp.html", "HtmlPreview.html", "editor2.html",
                         "editor2standard.html", "HtmlPreviewPre.html", "Online.html", "html.html",
                         "editoroutput.html", "editor.html", "Maplink.txt", "MapPreview.html", "MapPreview.jpg",
                         "Map.html", "Premap.html", "Premap2.html", "EbayUserFeedBack.html",
                         "EbayUserFeedBackEDITTED.html", "EbayUserFeedBackEDITTEDSAFEUSAGE.html",
                         "WebsitesReview.txt"};
    // Adds 60 names in pairs, "1.jpg", "image1.html", "2.jpg" and so on. The order counts, because
    // theListHasItsFixedEntries compares the lists entry by entry.
    for (int n = 1; n <= 30; ++n)
        names << QString::number(n) + ".jpg" << "image" + QString::number(n) + ".html";
    return names;
}

// Every file and folder under root, relative, sorted.
QStringList Tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(root).relativeFilePath(it.next()));
    // Directory order is not fixed, so sorting is what makes two trees comparable.
    entries.sort();
    return entries;
}
} // namespace

class TestWorkingFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exactlyTheKeepSetRemains()
    {
        QTemporaryDir root;
        const QString data = root.path() + "/Tallowmere";
        for (const QString &name : WorkingFileList())
            QVERIFY(WriteFile(data + "/" + name, "x"));
        // Other spellings of working files go too.
        const QStringList otherCase = {"Image1.html", "IMAGE30.HTML", "user.INI", "mappreview.JPG", "30.JPG"};
        for (const QString &name : otherCase)
            QVERIFY(WriteFile(data + "/" + name, "x"));
        // Near misses of the working names: 0 and 31 lie just outside 1 to 30, and "01" is not
        // "1". Saves/User.ini and previous_images/1.jpg carry working names but sit in subfolders,
        // which must not be searched.
        const QStringList keep = {
            "FirstTime.ini", "savewidth.ini", "theme.ini", "defaultlayout.dat", "editorstandarddescription.html",
            "htmldescriptionstandard.txt", "editorstandard.html", "editorstandardoutput.html", "bullets.html",
            "31.jpg", "image31.html", "0.jpg", "01.jpg", "image01.html", "imagepreview001.jpg",
            "Saves/Flag.dat", "Saves/one/data.ini", "Saves/User.ini", "previous_images/1.jpg",
        };
        for (const QString &name : keep)
            QVERIFY(WriteFile(data + "/" + name, "keep"));
        // Outside the data folder nothing is touched.
        QVERIFY(WriteFile(root.path() + "/User.ini", "outside"));
        QVERIFY(WriteFile(root.path() + "/1.jpg", "outside"));

        WorkingFiles::DeleteIn(data);

        QStringList expected = keep;
        // Tree lists folders as well as files, so those made along with the files are expected
        // too.
        expected << "Saves" << "Saves/one" << "previous_images";
        for (QString &e : expected)
            e.prepend("Tallowmere/");
        // Added after the loop because these entries sit beside the data folder and take no
        // prefix.
        expected << "Tallowmere" << "User.ini" << "1.jpg";
        expected.sort();
        QCOMPARE(Tree(root.path()), expected);
    }

    void theListHasItsFixedEntries()
    {
        QCOMPARE(WorkingFiles::Names(), WorkingFileList());
    }

    // Of three files that differ only in extension, just the .gif is to be deleted.
    void onlyTheFirstPreviewCopyGoes()
    {
        QTemporaryDir root;
        for (const char *ext : {".gif", ".png", ".wmf"})
            QVERIFY(WriteFile(root.path() + "/imagepreview001" + ext, "x"));
        WorkingFiles::DeletePreviewCopyIn(root.path());
        QCOMPARE(Tree(root.path()), QStringList({"imagepreview001.png", "imagepreview001.wmf"}));
    }
};

QTEST_GUILESS_MAIN(TestWorkingFiles)
#include "tst_workingfiles.moc"
