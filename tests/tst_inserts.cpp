/*
 * Drives the insert commands of a two-editor program (lists, tables, pictures, links) through its
 * real windows and checks what arrives in the edited documents. A case scripts the answers to the
 * coming dialogs, starts a command by mouse click, menu action or direct slot call, then polls the
 * editor's document until the result shows. Lists, tables and wide pictures travel further: the
 * command writes an HTML fragment to the data folder, a hidden browser loads it, and its content
 * is pasted through the clipboard, so files and clipboard are checked too. One set of windows
 * serves the whole run, so a case must begin with Reset() and queue its dialogs before the command
 * that opens them.
 */
#include "window/WindowTestSupport.h"
#include "window/EditorTestSupport.h"
#include "builder/ListingPageBuilder.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

QVariant Js(WebBrowser *b, const QString &script)
{
    return b->RunJavaScript(script);
}

// Runs a script in the world where the program's editor helpers run.
QVariant InHelperWorld(WebBrowser *b, const QString &script)
{
    // runJavaScript returns at once and hands the value to the callback later, so the function has
    // to wait here before it can return anything. If no answer comes in that time, the caller gets
    // an invalid QVariant.
    bool done = false;
    QVariant result;
    b->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    WaitUntil([&] { return done; }, 5000);
    return result;
}

// Records every document command the program sends to this document (the
// real command still runs).
void RecordCommands(WebBrowser *b)
{
    // Call this after the document has loaded, since the list and the replaced execCommand live on
    // the document object and go with it. Each world has its own view of that object, so only
    // calls made from the helper world are caught. The arguments are copied into a real array
    // because JSON.stringify would write the arguments object as {"0":...}. The original is
    // applied to document because it fails on any other receiver.
    InHelperWorld(b, QStringLiteral(
        "(function(){document.__sent=[];var run=document.execCommand;"
        "document.execCommand=function(){document.__sent.push(Array.prototype.slice.call(arguments));"
        "return run.apply(document,arguments);};return true;})()"));
}

// Reads the list in the same world that RecordCommands wrote it; from the page's own world __sent
// would be undefined. The result has one entry per call, each an array of that call's arguments,
// for example [["createlink",false,""]]. Without an earlier RecordCommands it is an empty array.
QJsonArray SentCommands(WebBrowser *b)
{
    return QJsonDocument::fromJson(
               InHelperWorld(b, QStringLiteral("JSON.stringify(document.__sent||[])")).toString().toUtf8())
        .array();
}

// The selector is pasted between single quotes in the script, so it must not contain a single
// quote itself. A script that gives no number counts as 0.
int CountIn(WebBrowser *b, const char *selector)
{
    return b->RunJavaScript(QStringLiteral("document.querySelectorAll('%1').length").arg(QLatin1String(selector))).toInt();
}

// A missing file and an empty file both give an empty array; cases that care about the difference
// ask QFile::exists.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A real picture of the given width.
QString MakePicture(const QString &path, int width, int height = 40)
{
    // QImage::save does not create folders, so the folder is made first. The data is JPEG whatever
    // the name ends in, which lets callers try odd names. A failed save gives an empty string,
    // which callers must check before they use the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const bool saved = picture.save(path, "JPEG");
    return saved ? path : QString();
}

// Bullets of the fragment pages in a document (the browser may add an empty item).
int Bullets(WebBrowser *b, const char *list)
{
    // Only items whose whole text is "Bullet" and a number count, so "Bullet 12" does and an empty
    // item does not. The list argument is a tag name such as ul or ol, which tells the two kinds
    // of list apart.
    return b->RunJavaScript(QStringLiteral(
        "Array.prototype.filter.call(document.querySelectorAll('%1 li'),function(l){"
        "return /^Bullet \\d+$/.test(l.textContent);}).length").arg(QLatin1String(list))).toInt();
}

// The program's windows, made once for all cases (the browsers take a while
// to start); each case gets fresh documents and its own dialog script.
struct InsertFixture
{
    // Declared before program so that a dialog script already exists while the windows start and
    // is destroyed after them.
    std::unique_ptr<DialogScript> dialogs = std::make_unique<DialogScript>();
    ProgramFixture program;
    // A plain pointer that this struct never deletes; it is set once by the constructor and used
    // by all cases.
    TForm1 *form = nullptr;

    InsertFixture() { form = StartOnEditorsPage(program, QSize(1200, 800)); }

    // Both editors with fresh documents, editor 1's tab showing.
    bool Reset(const QString &body1 = QStringLiteral("<BR>"), const QString &body2 = QStringLiteral("<BR>"))
    {
        // The old script is destroyed before the new one is made. A plain assignment would build
        // the new one first, and two scripts would exist for a moment.
        dialogs.reset();
        dialogs = std::make_unique<DialogScript>();
        // Leftover fragment files go away, so a later QFile::exists or ReadAll speaks only about
        // the running case.
        for (const char *name : {"bullets.html", "img.html", "tableinput.html", "tableinput2.html"})
            QFile::remove(File(name));
        // Both settings are put back because cases change them: refusedPictureNames lowers the
        // size limit to 10 and picturesByWidth turns the documents flag to "no".
        form->MaxImageFileSize = 3000000;
        form->StartInDocumentsFlag = "yes";
        return LoadBothEditors(form, body1, body2);
    }
    DialogScript &Dialogs() { return *dialogs; }
    // Any number other than 1 means editor 2.
    WebBrowser *Editor(int n) const { return n == 1 ? form->WebBrowserHtmlEditor : form->WebBrowserHtmlEditor2; }
    QString File(const QString &name) const { return form->DataFolder + "/" + name; }
    // The folder name holds a blank on purpose of coverage: each picture path built on it needs
    // encoding before it can serve as an address. It ends with a slash, so callers append a file
    // name directly.
    QString PicturesFolder() { return program.Folder().Path() + "Pictures In/"; }
};

// Lets the browsers finish whatever they still do (a paste that should not come).
void Settle()
{
    // WaitUntil can show that something arrived but not that nothing will, so checks for absence
    // or for a second paste come after this fixed wait. qWait keeps the event loop running, which
    // the browsers need in order to deliver a late paste.
    QTest::qWait(400);
}

} // namespace

// Qt Test runs each private slot as a case. A slot with a twin ending in _data runs once per row
// of that table, and QFETCH picks the row's values by column name. A failing QVERIFY or QCOMPARE
// returns from the slot at once, so cleaning up is left to the Reset() at the start of the next
// case.
class TestInserts : public QObject
{
    Q_OBJECT
    std::unique_ptr<InsertFixture> fx;

private Q_SLOTS:
    // Runs once before the first case, and cleanupTestCase once after the last. The windows are
    // destroyed there explicitly, while the QApplication they depend on still exists.
    void initTestCase() { fx = std::make_unique<InsertFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    void bulletListLandsInEditor1()
    {
        QVERIFY(fx->Reset());
        // Taken after Reset and compared at the end, to show that a list meant for editor 1 leaves
        // editor 2 exactly as it was.
        const QString other = Body(fx->Editor(2));
        fx->Dialogs().Expect(Kind::InputQuery, "Enter number of bullet points", Dialogs::Ok, "3");
        QTest::mouseClick(fx->form->Ebullets, Qt::LeftButton);
        QVERIFY(fx->Dialogs().AllShown());
        // Seen() holds what the prompt offered, not what the script answered: the command proposes
        // 10 and the scripted answer is 3.
        QCOMPARE(fx->Dialogs().Seen().first().value, QString("10"));
        QCOMPARE(fx->Dialogs().Seen().first().caption, QString("Tallowmere"));
        QCOMPARE(ReadAll(fx->File("bullets.html")),
                 QByteArray("<HTML><HEAD></HEAD><BODY>\r\n<BR><P>\r\n<ul>\r\n<li>Bullet 1</li>\r\n<li>Bullet 2</li>\r\n"
                            "<li>Bullet 3</li>\r\n</ul>\r\n</P><BR>\r\n</BODY></HTML>\r\n"));
        WebBrowser *e = fx->Editor(1);
        QVERIFY2(WaitUntil([&] { return Bullets(e, "ul") == 3; }), qPrintable(Body(e)));
        // The list is counted again after the wait because a second paste would arrive after the
        // first count had already reached 3, and would raise it to 6.
        Settle();
        QCOMPARE(Bullets(e, "ul"), 3);
        QCOMPARE(Body(fx->Editor(2)), other);
        // The clipboard keeps the fragment.
        QVERIFY(QApplication::clipboard()->mimeData()->html().contains("Bullet 2"));
    }

    void numberedListGoesToTheShownEditor()
    {
        QVERIFY(fx->Reset());
        const QString other = Body(fx->Editor(1));
        // The list commands have no target of their own; the tab that is showing decides which
        // editor gets the list. Both editors share bullets.html, whereas tables use one file per
        // editor.
        fx->form->PageControl1->setCurrentIndex(1);
        fx->Dialogs().Expect(Kind::InputQuery, "Enter number of bullet points", Dialogs::Ok, "2");
        QTest::mouseClick(fx->form->Image54, Qt::LeftButton);
        QCOMPARE(ReadAll(fx->File("bullets.html")),
                 QByteArray("<HTML><HEAD></HEAD><BODY>\r\n<BR><P>\r\n<ol>\r\n<li>Bullet 1</li>\r\n<li>Bullet 2</li>\r\n"
                            "</ol>\r\n<P><BR>\r\n</BODY></HTML>\r\n"));
        WebBrowser *e2 = fx->Editor(2);
        QVERIFY2(WaitUntil([&] { return Bullets(e2, "ol") == 2; }), qPrintable(Body(e2)));
        Settle();
        QCOMPARE(Body(fx->Editor(1)), other);
    }

    // Accepted counts run from 1 to 100, and the rows sit on both sides of each limit. A row with
    // 0 items stands for a refusal and names the message; an empty message means that no message
    // box is expected.
    void listCounts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("message");
        QTest::newRow("1 item") << "1" << 1 << "";
        QTest::newRow("100 items") << "100" << 100 << "";
        QTest::newRow("zero") << "0" << 0 << "Bullet points number can not be zero or less";
        QTest::newRow("negative") << "-3" << 0 << "Bullet points number can not be zero or less";
        QTest::newRow("101") << "101" << 0 << "Bullet points number can not be more than 100";
        QTest::newRow("letters") << "abc" << 0
                                 << "Bullet points number must be a whole number - example: 1, 2, 3...";
    }
    void listCounts()
    {
        QFETCH(QString, answer);
        QFETCH(int, items);
        QFETCH(QString, message);
        QVERIFY(fx->Reset());
        fx->Dialogs().Expect(Kind::InputQuery, "Enter number of bullet points", Dialogs::Ok, answer);
        if (!message.isEmpty())
            fx->Dialogs().Expect(Kind::Message, message);
        fx->form->EbulletsClick();
        QVERIFY(fx->Dialogs().AllShown());
        WebBrowser *e = fx->Editor(1);
        if (items == 0) {
            // A refused count must stop the command before it writes the fragment. Reset removed
            // any older file, so its absence is proof.
            QVERIFY(!QFile::exists(fx->File("bullets.html")));
            Settle();
            QCOMPARE(CountIn(e, "li"), 0);
            return;
        }
        // The page has one line per item and six fixed ones: the opening HTML line, the break, the
        // list's opening and closing tags, the closing break and the closing HTML line. Three
        // items give 9 lines, 100 items give 106.
        QCOMPARE(ReadAll(fx->File("bullets.html")).count("\r\n"), items + 6);
        QVERIFY2(WaitUntil([&] { return Bullets(e, "ul") == items; }), qPrintable(Body(e)));
    }

    // The expected line count is 2 for the table tags, 2 for each row and 2 for each cell. One by
    // one gives 2 + 2 + 2 = 6; fifty by fifty gives 2 + 100 + 5000 = 5102. A count of 0 marks a
    // refusal.
    void tables_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("1 x 1") << "1" << "1" << 6 << "";
        QTest::newRow("50 x 50") << "50" << "50" << 5102 << "";
        // Both answers are bad here, yet only the row message is expected, which fixes the order
        // of the checks. The next row has a valid row number, so the check of the columns gets its
        // turn.
        QTest::newRow("rows are checked first") << "x" << "0" << 0 << "Row number can not be zero or less";
        QTest::newRow("then the columns") << "51" << "2" << 0 << "Column number can not be more than 50";
        QTest::newRow("rows not a number") << "2" << "1.5" << 0
                                           << "Row number must be a whole number - example: 1, 2, 3...";
    }
    void tables()
    {
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(int, lines);
        QFETCH(QString, message);
        QVERIFY(fx->Reset());
        // The prompts ask for columns first, although the answers are checked rows first. Both
        // prompts therefore appear even when the first answer is already unusable.
        fx->Dialogs()
            .Expect(Kind::InputQuery, "Enter number of columns", Dialogs::Ok, columns)
            .Expect(Kind::InputQuery, "Enter number of rows", Dialogs::Ok, rows);
        if (!message.isEmpty())
            fx->Dialogs().Expect(Kind::Message, message);
        QTest::mouseClick(fx->form->Etable, Qt::LeftButton);
        QVERIFY(fx->Dialogs().AllShown());
        // The values the prompts offer before the answer: 2 columns and 5 rows.
        QCOMPARE(fx->Dialogs().Seen().at(0).value, QString("2"));
        QCOMPARE(fx->Dialogs().Seen().at(1).value, QString("5"));
        WebBrowser *e = fx->Editor(1);
        if (lines == 0) {
            QVERIFY(!QFile::exists(fx->File("tableinput.html")));
            Settle();
            QCOMPARE(CountIn(e, "table"), 0);
            return;
        }
        const QByteArray page = ReadAll(fx->File("tableinput.html"));
        QVERIFY(page.startsWith("<table border=\"1\">\r\n<TR>\r\n<TD Width=\"50\">\r\n</TD>\r\n"));
        QVERIFY(page.endsWith("</TR>\r\n</table>\r\n"));
        QCOMPARE(page.count("\r\n"), lines);
        // Together with the line above, this shows that every line feed follows a carriage return;
        // a bare one would make this count larger.
        QCOMPARE(page.count("\n"), lines);
        const int cells = columns.toInt() * rows.toInt();
        // The cells are counted in the editor, up to 2500 for the largest table. The failure text
        // is cut to 300 characters because such a document is long.
        QVERIFY2(WaitUntil([&] { return CountIn(e, "table td") == cells; }), qPrintable(Body(e).left(300)));
        QCOMPARE(CountIn(fx->Editor(2), "table"), 0);
    }

    void tableInEditor2()
    {
        QVERIFY(fx->Reset());
        fx->form->PageControl1->setCurrentIndex(1);
        // Cancel at either prompt ends the command.
        fx->Dialogs().Expect(Kind::InputQuery, "Enter number of columns", Dialogs::Cancel);
        // The three ways into the command are used in turn: the slot itself, the menu action and a
        // real click on the button.
        fx->form->tablec2Click();
        fx->Dialogs()
            .Expect(Kind::InputQuery, "Enter number of columns", Dialogs::Ok, "2")
            .Expect(Kind::InputQuery, "Enter number of rows", Dialogs::Cancel);
        fx->form->InsertTable2->trigger();
        QVERIFY(fx->Dialogs().AllShown());
        // Checked after both cancelled runs, so neither a missing column number nor a missing row
        // number may leave a fragment behind.
        QVERIFY(!QFile::exists(fx->File("tableinput2.html")));

        fx->Dialogs()
            .Expect(Kind::InputQuery, "Enter number of columns", Dialogs::Ok, "2")
            .Expect(Kind::InputQuery, "Enter number of rows", Dialogs::Ok, "3");
        QTest::mouseClick(fx->form->tablec2, Qt::LeftButton);
        QVERIFY(fx->Dialogs().AllShown());
        WebBrowser *e2 = fx->Editor(2);
        // Two columns and three rows must give 3 rows. The cell count below is 6 even with the
        // answers swapped, so this is the check that tells rows from columns.
        QVERIFY2(WaitUntil([&] { return CountIn(e2, "table tr") == 3; }), qPrintable(Body(e2)));
        QCOMPARE(CountIn(e2, "table td"), 6);
        // Editor 2 writes tableinput2.html; the file of editor 1 must stay absent.
        QVERIFY(!QFile::exists(fx->File("tableinput.html")));
        QCOMPARE(CountIn(fx->Editor(1), "table"), 0);
        QVERIFY(QApplication::clipboard()->mimeData()->html().contains("<table", Qt::CaseInsensitive));
    }

    void picturesByWidth()
    {
        QVERIFY(fx->Reset());
        // The documents folder, as the desktop names it.
        QTemporaryDir config;
        const QString documents = fx->PicturesFolder() + "My Documents";
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(WriteFile(config.path() + "/user-dirs.dirs", ("XDG_DOCUMENTS_DIR=\"" + documents + "\"\n").toUtf8()));
        // Qt finds the documents folder through user-dirs.dirs in the folder this variable names.
        // Pointing it at a temporary folder makes the expected start folder independent of the
        // machine's own settings.
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // The two widths lie on either side of the limit: 728 goes in as it is, 729 is the first
        // that has to be narrowed.
        const QString exact = MakePicture(fx->PicturesFolder() + "Shop/Exact728.JPG", 728);
        const QString wide = MakePicture(fx->PicturesFolder() + "Shop/Wide729.jpg", 729);
        QVERIFY(!exact.isEmpty() && !wide.isEmpty());

        WebBrowser *e = fx->Editor(1);
        fx->Dialogs().Expect(Kind::OpenPicture, "", Dialogs::Ok, exact);
        QTest::mouseClick(fx->form->Eimage, Qt::LeftButton);
        const Dialogs::Request asked = fx->Dialogs().Seen().value(0);
        QCOMPARE(asked.caption, QString("Select an IMAGE File to upload)"));
        // Canonical paths are compared because a temporary folder may be reached through a link,
        // and one folder can then have two spellings.
        QCOMPARE(QDir(asked.value).canonicalPath(), QDir(documents).canonicalPath());
        QVERIFY(asked.filter.contains("All files (*)"));
        // naturalWidth is the width of the loaded file, not of the element, so reaching 728 shows
        // that the browser found and decoded the picture.
        QVERIFY2(WaitUntil([&] {
            return Js(e, "(function(){var i=document.querySelector('img');return i&&i.complete?i.naturalWidth:0;})()")
                       .toInt() == 728;
        }), qPrintable(Body(e)));
        // The path keeps its letter case.
        QCOMPARE(Js(e, "document.querySelector('img').getAttribute('src')").toString(),
                 QUrl::fromLocalFile(exact).toString(QUrl::FullyEncoded));
        // A picture that fits is inserted without a fragment page; only the wide one below goes
        // through img.html.
        QVERIFY(!QFile::exists(fx->File("img.html")));

        // Without the documents flag the dialog starts at home.
        fx->form->StartInDocumentsFlag = "no";
        fx->Dialogs().Expect(Kind::OpenPicture, "", Dialogs::Ok, wide);
        fx->form->InsertImage1->trigger();
        // If the variable was not set before, this leaves it empty, which Qt treats like an unset
        // one.
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(fx->Dialogs().Seen().value(1).value, QDir::homePath());
        QCOMPARE(ReadAll(fx->File("img.html")), "<BR><img src=\"" + QUrl::fromLocalFile(wide).toEncoded() + "\" width=728><BR>\r\n");
        QVERIFY2(WaitUntil([&] { return CountIn(e, "img") == 2; }), qPrintable(Body(e)));
        // The document holds two pictures by now, so the wide one is looked up by its file name
        // rather than taken as the first img.
        const QString wideInEditor = "Array.prototype.find.call(document.images,function(i){"
                                     "return i.src.indexOf('Wide729.jpg')>=0;})";
        QVERIFY2(WaitUntil([&] { return Js(e, wideInEditor + ".naturalWidth").toInt() == 729; }), qPrintable(Body(e)));
        // The file keeps its 729 pixels; only the element is narrowed, by a width attribute of 728
        // that the layout then follows.
        QCOMPARE(Js(e, wideInEditor + ".getAttribute('width')").toString(), QString("728"));
        QCOMPARE(Js(e, wideInEditor + ".width").toInt(), 728);
    }

    // A file name may hold what an address reads otherwise: the picture the
    // seller picked is the one shown, and the one the page builder takes.
    void picturePaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("decoy"); // the file the raw path would name instead
        QTest::addColumn<int>("width");
        // Read as a raw address, everything from # on is a fragment and everything from ? on is a
        // query, so "photo#2.jpg" would lead to "photo". "%20" would be decoded to a blank. The
        // wide rows repeat this for the route through the fragment page.
        QTest::newRow("hash") << "photo#2.jpg" << "photo" << 300;
        QTest::newRow("question mark") << "what?.jpg" << "what" << 300;
        QTest::newRow("percent twenty") << "a%20b.jpg" << "a b.jpg" << 300;
        QTest::newRow("blanks") << "my  lamp photo.jpg" << "" << 300;
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Gr\u00f6\u00dfe \u00bd caf\u00e9 \u65e5.jpg") << "" << 300;
        QTest::newRow("hash, wide") << "wide#3.jpg" << "wide" << 1000;
        QTest::newRow("percent twenty, wide") << "c%20d.jpg" << "c d.jpg" << 1000;
        QTest::newRow("beyond ASCII, wide") << QString::fromUtf8("caf\u00e9 \u65e5.jpg") << "" << 1000;
    }
    void picturePaths()
    {
        QFETCH(QString, name);
        QFETCH(QString, decoy);
        QFETCH(int, width);
        QVERIFY(fx->Reset());
        const QString folder = fx->PicturesFolder() + "Odd names/";
        // Each row starts with an empty folder, so a file of an earlier row cannot be picked up in
        // place of this one.
        QVERIFY(QDir(folder).removeRecursively());
        const QString path = MakePicture(folder + name, width);
        QVERIFY(!path.isEmpty());
        // The decoy is a valid picture of half the width, 150 against 300 or 500 against 1000. If
        // the wrong file were loaded, naturalWidth would give it away instead of the picture
        // merely failing to load.
        if (!decoy.isEmpty()) {
            QImage other(width / 2, 30, QImage::Format_RGB32);
            other.fill(Qt::red);
            QVERIFY(other.save(folder + decoy, "JPEG"));
        }
        WebBrowser *e = fx->Editor(1);
        fx->Dialogs().Expect(Kind::OpenPicture, "", Dialogs::Ok, path);
        fx->form->EimageClick();
        QVERIFY(fx->Dialogs().AllShown());
        // Pictures up to 728 keep their width on the page: 300 stays 300, while 1000 is shown at
        // 728.
        const int shown = qMin(width, 728);
        QVERIFY2(WaitUntil([&] {
            return Js(e, "(function(){var i=document.querySelector('img');return i&&i.complete?i.naturalWidth:0;})()")
                       .toInt() == width;
        }), qPrintable(Body(e)));
        QCOMPARE(Js(e, "document.querySelector('img').width").toInt(), shown);
        // The document names that file, and so will the page and the upload.
        const QString src = Js(e, "document.querySelector('img').getAttribute('src')").toString();
        QVERIFY2(src.startsWith("file:///"), qPrintable(src));
        QCOMPARE(PictureReferencePath(src), path);
        // The same check on the document's serialized text: the first section call drops
        // everything up to the first src=", the second keeps what precedes the next quote.
        QCOMPARE(PictureReferencePath(Js(e, "document.body.innerHTML").toString().section("src=\"", 1).section('"', 0, 0)),
                 path);
    }

    void refusedPictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ampersand") << "a&b.jpg" << "&";
        QTest::newRow("double quote") << "a\"b.jpg" << "\"";
        QTest::newRow("angle bracket") << "a<b.jpg" << "<";
    }
    void refusedPictureNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QVERIFY(fx->Reset());
        // Quotes and angle brackets are legal in file names on Linux, but Windows would not let
        // these files be created.
        const QString path = MakePicture(fx->PicturesFolder() + name, 100);
        QVERIFY(!path.isEmpty());
        // Refused before the size test.
        fx->form->MaxImageFileSize = 10;
        // Any real JPEG is larger than the limit of 10 bytes, so this picture breaks both rules.
        // Only the message about the name is scripted, which shows which test comes first.
        fx->Dialogs()
            .Expect(Kind::OpenPicture, "", Dialogs::Ok, path)
            .Expect(Kind::Message, "Could not add this image because it contains \"" + shown + "\":\r\n\r\n" + path
                                       + "\r\n\r\nPlease rename so that the " + shown
                                       + " character is removed, then re-add the image");
        fx->form->EimageClick();
        QVERIFY(fx->Dialogs().AllShown());
        Settle();
        QCOMPARE(CountIn(fx->Editor(1), "img"), 0);
    }

    void pictureBudget()
    {
        QVERIFY(fx->Reset());
        // Real pictures padded after their end to the size wanted.
        auto padded = [&](const QString &name, qint64 size) {
            const QString path = MakePicture(fx->PicturesFolder() + name, 300);
            QFile f(path);
            if (path.isEmpty() || !f.open(QIODevice::Append) || f.size() > size)
                return QString();
            // Zero bytes fill the file up to the exact size. JPEG readers stop at the end marker,
            // so the picture still loads.
            f.write(QByteArray(size - f.size(), '\0'));
            return path;
        };
        // The limit set by Reset is 3000000 bytes: a file of exactly that size is accepted, one
        // byte more is refused.
        const QString atBudget = padded("budget.jpg", 3000000);
        const QString over = padded("over.jpg", 3000001);
        QVERIFY(!atBudget.isEmpty() && !over.isEmpty());
        fx->Dialogs()
            .Expect(Kind::OpenPicture, "", Dialogs::Ok, over)
            .Expect(Kind::Message, "File is too large. It Must be less than 3Mb");
        fx->form->EimageClick();
        QVERIFY(fx->Dialogs().AllShown());
        fx->Dialogs().Expect(Kind::OpenPicture, "", Dialogs::Ok, atBudget);
        fx->form->EimageClick();
        WebBrowser *e = fx->Editor(1);
        QVERIFY2(WaitUntil([&] { return CountIn(e, "img") == 1; }), qPrintable(Body(e)));
        QCOMPARE(Js(e, "document.querySelector('img').getAttribute('src')").toString(),
                 QUrl::fromLocalFile(atBudget).toString(QUrl::FullyEncoded));
    }

    void pictureKinds()
    {
        QVERIFY(fx->Reset());
        const QString doc = fx->PicturesFolder() + "x.doc";
        const QString text = fx->PicturesFolder() + "photo.jpg.txt";
        const QString folder = fx->PicturesFolder() + "folder.jpg";
        QVERIFY(WriteFile(doc, "not a picture"));
        QVERIFY(WriteFile(text, "not a picture either"));
        QVERIFY(QDir().mkpath(folder));
        // The same .doc file gets error 115 from one button and 117 from the other. The text file
        // is turned down without a message, so the next scripted dialog is already the cancelled
        // picture prompt.
        fx->Dialogs()
            .Expect(Kind::OpenPicture, "", Dialogs::Ok, doc)
            .Expect(Kind::Message, "Error (115) - Not an image file")
            .Expect(Kind::OpenPicture, "", Dialogs::Ok, doc)
            .Expect(Kind::Message, "Error (117) - Not an image file")
            .Expect(Kind::OpenPicture, "", Dialogs::Ok, text)
            .Expect(Kind::OpenPicture, "", Dialogs::Cancel);
        fx->form->EimageClick();
        fx->form->Image68Click();
        fx->form->EimageClick();
        fx->form->EimageClick();
        QVERIFY(fx->Dialogs().AllShown());
        // A real TIFF (where Qt can write one) passes the kind test, but the editor cannot show it.
        if (QImageWriter::supportedImageFormats().contains("tiff")) {
            const QString tiff = fx->PicturesFolder() + "scan.tif";
            QImage picture(50, 20, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(tiff, "TIFF"));
            fx->Dialogs().Expect(Kind::OpenPicture, "", Dialogs::Ok, tiff);
            fx->form->EimageClick();
            QVERIFY(fx->Dialogs().AllShown());
        }
        // A file that cannot be read tells why.
        fx->Dialogs().Expect(Kind::OpenPicture, "", Dialogs::Ok, folder).Expect(Kind::Message, "");
        fx->form->EimageClick();
        QVERIFY(fx->Dialogs().AllShown());
        const QStringList seen = fx->Dialogs().SeenTexts();
        // The wording after the fixed part depends on the system, so the test asks only that the
        // message begins this way and, in the next check, that some reason follows.
        QVERIFY2(seen.last().startsWith("Cannot open file \"" + folder + "\". "), qPrintable(seen.last()));
        QVERIFY(seen.last().size() > QString("Cannot open file \"" + folder + "\". ").size());
        Settle();
        QCOMPARE(CountIn(fx->Editor(1), "img"), 0);
        QCOMPARE(CountIn(fx->Editor(2), "img"), 0);
        QVERIFY(!QFile::exists(fx->File("img.html")));
    }

    void linkAddressReachesTheDocumentAsIs_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("href");
        QTest::newRow("quotes and ampersand") << "http://a.test/?q=\"x\"&y=1" << "http://a.test/?q=\"x\"&y=1";
        QTest::newRow("script breakout") << "x');document.title='pwned';('\\"
                                         << "http://x');document.title='pwned';('\\";
        // The form the prompt offers becomes an address that works on eBay.
        QTest::newRow("without a scheme") << "www.example.com/shop" << "http://www.example.com/shop";
    }
    void linkAddressReachesTheDocumentAsIs()
    {
        QFETCH(QString, address);
        QFETCH(QString, href);
        QVERIFY(fx->Reset("<p>Hello world</p>"));
        WebBrowser *e = fx->Editor(1);
        // The link is made from the selection, so a word must be selected first; it becomes the
        // text of the link.
        QVERIFY(SelectWord(e, "Hello"));
        fx->Dialogs().Expect(Kind::InputQuery, "Type website address, e.g. www.example.com", Dialogs::Ok, address);
        QTest::mouseClick(fx->form->Ehyperlink, Qt::LeftButton);
        QVERIFY(fx->Dialogs().AllShown());
        QCOMPARE(fx->Dialogs().Seen().first().value, QString());
        // getAttribute gives the address as it was stored. The href property would return a
        // normalized address, with the quotes encoded, and hide a difference.
        QCOMPARE(Js(e, "document.querySelector('a').getAttribute('href')").toString(), href);
        QCOMPARE(Js(e, "document.querySelector('a').textContent").toString(), QString("Hello"));
        QVERIFY(Js(e, "document.title").toString() != "pwned");
    }

    void refusedLinks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("javascript") << "javascript:alert(1)" << "Not a website address - Please try again";
        QTest::newRow("blank and case") << " JavaScript:alert(1)" << "Not a website address - Please try again";
        QTest::newRow("251 characters") << "http://a.test/" + QString(237, 'a') << "Must be less than 250 characters";
    }
    void refusedLinks()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        QVERIFY(fx->Reset("<p>Hello world</p>"));
        WebBrowser *e = fx->Editor(1);
        RecordCommands(e);
        QVERIFY(SelectWord(e, "Hello"));
        // A refusal shows its message and then opens the prompt again, so the script needs a
        // Cancel at the end to leave that loop.
        fx->Dialogs()
            .Expect(Kind::InputQuery, "", Dialogs::Ok, address)
            .Expect(Kind::Message, message)
            .Expect(Kind::InputQuery, "", Dialogs::Cancel);
        fx->form->EhyperlinkClick();
        QVERIFY(fx->Dialogs().AllShown());
        // Prompted again with the text.
        QCOMPARE(fx->Dialogs().Seen().at(2).value, address);
        // No command at all may reach the document; the check for links below would not notice one
        // that had no effect.
        QCOMPARE(SentCommands(e), QJsonArray());
        QCOMPARE(CountIn(e, "a"), 0);
    }

    void linkPromptsOfEditor2()
    {
        QVERIFY(fx->Reset("<BR>", "<p>Standard words</p>"));
        fx->form->PageControl1->setCurrentIndex(1);
        WebBrowser *e2 = fx->Editor(2);
        RecordCommands(e2);
        const QString prompt = "Enter website address, e.g. http://www.example.com";
        // Cancel sends nothing; OK on an empty prompt sends an empty address.
        fx->Dialogs().Expect(Kind::InputQuery, prompt, Dialogs::Cancel);
        fx->form->Image63Click();
        QCOMPARE(SentCommands(e2), QJsonArray());
        fx->Dialogs().Expect(Kind::InputQuery, prompt, Dialogs::Ok, "");
        QTest::mouseClick(fx->form->Image51, Qt::LeftButton);
        // The list grows over the whole case. It was empty after the cancelled prompt, so the
        // single entry here comes from the empty answer.
        QCOMPARE(SentCommands(e2), QJsonArray({QJsonArray{"createlink", false, ""}}));
        // 250 characters are accepted.
        const QString longest = "http://a.test/" + QString(236, 'b');
        QVERIFY(SelectWord(e2, "words"));
        fx->Dialogs().Expect(Kind::InputQuery, prompt, Dialogs::Ok, longest);
        fx->form->InsertLink2->trigger();
        QVERIFY(fx->Dialogs().AllShown());
        QCOMPARE(Js(e2, "document.querySelector('a').getAttribute('href')").toString(), longest);
        QCOMPARE(CountIn(fx->Editor(1), "a"), 0);
    }

    // Puts three inserts into one document, each at its own line. Their order is read with
    // compareDocumentPosition, where bit 4 means that the argument comes later in the document.
    void editorWithListTableAndWidePicture()
    {
        QVERIFY(fx->Reset("<p>Vintage tea set, complete and boxed.</p><p>In the box:</p><p>Sizes in cm:</p>"
                          "<p>The whole set:</p>"));
        const QString wide = MakePicture(fx->PicturesFolder() + "Tea Set.jpg", 1000, 300);
        QVERIFY(!wide.isEmpty());
        WebBrowser *e = fx->Editor(1);
        // The seller clicks at the end of a line before each insert.
        auto caretAfter = [&](const QString &line) {
            // A failure in here only leaves the lambda; the case is still marked as failed.
            // Collapsing the selection matters, because a paste over selected text would replace
            // the line.
            QVERIFY(SelectWord(e, line));
            Js(e, "getSelection().collapseToEnd()");
        };
        caretAfter("In the box:");
        fx->Dialogs().Expect(Kind::InputQuery, "Enter number of bullet points", Dialogs::Ok, "3");
        fx->form->EbulletsClick();
        // Each insert is awaited before the caret moves on. The paste comes later than the click
        // and goes to wherever the caret is by then.
        QVERIFY(WaitUntil([&] { return Bullets(e, "ul") == 3; }));
        caretAfter("Sizes in cm:");
        fx->Dialogs()
            .Expect(Kind::InputQuery, "Enter number of columns", Dialogs::Ok, "3")
            .Expect(Kind::InputQuery, "Enter number of rows", Dialogs::Ok, "2");
        fx->form->EtableClick();
        QVERIFY(WaitUntil([&] { return CountIn(e, "table td") == 6; }));
        caretAfter("The whole set:");
        fx->Dialogs().Expect(Kind::OpenPicture, "", Dialogs::Ok, wide);
        fx->form->EimageClick();
        QVERIFY(WaitUntil([&] {
            return Js(e, "(function(){var i=document.querySelector('img');return i&&i.complete?i.naturalWidth:0;})()")
                       .toInt() == 1000;
        }));
        // A screenshot is taken only when the environment variable names a folder. Nothing in the
        // checks depends on it.
        const QString shots = qEnvironmentVariable("TALLOWMERE_SHOT_DIR");
        if (!shots.isEmpty()) {
            QTest::qWait(500);
            fx->form->grab().save(shots + "/editor1-inserts.png");
            QTest::qWait(3000);
        }
        QVERIFY(fx->Dialogs().AllShown());
        // Scaled to the page's width, kept in proportion.
        QCOMPARE(Js(e, "document.querySelector('img').width").toInt(), 728);
        // The height follows the width: 300 * 728 / 1000 = 218.4, reported as 218.
        QCOMPARE(Js(e, "document.querySelector('img').height").toInt(), 218);
        // Empty cells can be clicked into; what makes them so is not saved with the document.
        QVERIFY(Js(e, "document.querySelector('td').offsetHeight").toInt() >= 12);
        QVERIFY(!Js(e, "document.documentElement.outerHTML").toString().contains("1.2em"));
        // Everything landed in order.
        QVERIFY2(Js(e, "(function(){var u=document.querySelector('ul'),t=document.querySelector('table'),"
                       "i=document.querySelector('img');return !!(u.compareDocumentPosition(t)&4)"
                       "&&!!(t.compareDocumentPosition(i)&4);})()").toBool(), qPrintable(Body(e)));
    }

    // Two lists in quick succession: the second insert cuts the first one's load
    // short, which pastes nothing; the second pastes once, and a later load
    // that no insert started owes nothing.
    void eachPasteBelongsToItsInsert()
    {
        QVERIFY(fx->Reset());
        WebBrowser *e = fx->Editor(1);
        WebBrowser *hidden = fx->form->WebBrowserHiddenBullets;
        fx->Dialogs()
            .Expect(Kind::InputQuery, "Enter number of bullet points", Dialogs::Ok, "3")
            .Expect(Kind::InputQuery, "Enter number of bullet points", Dialogs::Ok, "2");
        // No wait stands between the two commands, so the second starts while the first page is
        // still loading in the same hidden browser.
        fx->form->EbulletsClick();
        fx->form->EorderedClick();
        QVERIFY(fx->Dialogs().AllShown());
        QVERIFY2(WaitUntil([&] { return Bullets(e, "ol") == 2; }), qPrintable(Body(e)));
        Settle();
        // No bullets from the first command may show up, and exactly one numbered list may exist:
        // a leftover paste of the first load would have brought a second one.
        QCOMPARE(Bullets(e, "ul"), 0);
        QCOMPARE(CountIn(e, "ol"), 1);

        // Loads the very page that was just pasted, but directly instead of through a command. The
        // counts must not change.
        hidden->Navigate(fx->File("bullets.html"));
        QVERIFY(hidden->WaitForLoad());
        Settle();
        QCOMPARE(CountIn(e, "ol"), 1);
        QCOMPARE(Bullets(e, "ol"), 2);
    }

    void loadNoCommandStartedPastesNothing()
    {
        QVERIFY(fx->Reset());
        const QString page = fx->File("other.html");
        QVERIFY(WriteFile(page, "<html><body><ul><li>Foreign</li></ul></body></html>"));
        // All three hidden browsers are tried, since each has its own paste into an editor to hold
        // back.
        for (WebBrowser *hidden : {fx->form->WebBrowserHiddenBullets, fx->form->WebBrowserhiddentable,
                                   fx->form->WebBrowserhiddentable2}) {
            hidden->Navigate(page);
            QVERIFY(hidden->WaitForLoad());
        }
        // A failed load that a command started pastes nothing either.
        fx->form->LoadFragmentPage(fx->form->WebBrowserhiddentable, fx->File("missing.html"));
        // WaitForLoad has to return true here although the page does not exist: it tells that the
        // load has ended, not that it succeeded.
        QVERIFY(fx->form->WebBrowserhiddentable->WaitForLoad());
        Settle();
        QVERIFY(!Body(fx->Editor(1)).contains("Foreign"));
        QVERIFY(!Body(fx->Editor(2)).contains("Foreign"));
        QCOMPARE(CountIn(fx->Editor(1), "li"), 0);
    }
};

// Supplies main() with the QApplication that the windows need. The include after it brings in the
// moc output, which is required because a Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TestInserts)
#include "tst_inserts.moc"
