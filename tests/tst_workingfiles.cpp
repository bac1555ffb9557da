#include "core/TestSupport.h"
#include "shell/WorkingFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

using namespace TestSupport;

namespace {
// Every file and folder under root, relative, sorted.
QStringList Tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(root).relativeFilePath(it.next()));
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
        for (const QString &name : WorkingFiles::Names())
            QVERIFY(WriteFile(data + "/" + name, "x"));
        // Other spellings of working files go too.
        const QStringList otherCase = {"Image1.html", "IMAGE30.HTML", "user.INI", "mappreview.JPG", "30.JPG"};
        for (const QString &name : otherCase)
            QVERIFY(WriteFile(data + "/" + name, "x"));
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
        expected << "Saves" << "Saves/one" << "previous_images";
        for (QString &e : expected)
            e.prepend("Tallowmere/");
        expected << "Tallowmere" << "User.ini" << "1.jpg";
        expected.sort();
        QCOMPARE(Tree(root.path()), expected);
    }

    void theListHasItsFixedEntries()
    {
        const QStringList &names = WorkingFiles::Names();
        QCOMPARE(names.size(), 25 + 60);
        QCOMPARE(names.first(), QString("User.ini"));
        QCOMPARE(names.at(24), QString("WebsitesReview.txt"));
        QCOMPARE(names.at(25), QString("1.jpg"));
        QCOMPARE(names.at(26), QString("image1.html"));
        QCOMPARE(names.last(), QString("image30.html"));
    }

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
