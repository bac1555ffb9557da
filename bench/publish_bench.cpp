// Drives the program as a seller does: log-on as a new seller, 30 pictures
// into the image list, a gallery view, "DONE", then "Publish Listing", and
// prints how long each took. bench/publish_benchmark.py runs it.
//
//   publish_bench <program folder> <picture folder> <view 1-6> <seller name>
//
// The program folder holds the program's files and the stand-in's settings.
// Lines printed (times in milliseconds from the press):
//   done_new=<ms>            "DONE" with the 30 new pictures
//   done_again=<ms>          "DONE" once more, the copies made before
//   finished=<ms>            "Publish Listing" until the label "Finished!" has been painted
//   after_title=<ms>         the title prompt's answer until then
//   publish_handler=<ms>     ... until the handler returned
//   fixed_waits=<ms>         the program's fixed waits (LocalWait::For) until "Finished!"
//   folder=<listing folder path under the FTP root>
//   upload=<local path>\t<remote name>   one line per file of the upload list
// then the same lines, each with the prefix "second_", for the next listing
// published in the same run (after "DONE" again).

#include "platform/Dialogs.h"
#include "platform/LocalWait.h"
#include "platform/ProcessSetup.h"
#include "shell/Application.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "platform/WebBrowser.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace {

QElapsedTimer clock_;
qint64 pressedAt = -1;
qint64 titledAt = -1;
qint64 finishedPaintedAt = -1;
qint64 fixedWaitsAtFinish = -1;
QLabel *label = nullptr;
QStringList unexpected;

bool IsFinished(const QString &text)
{
    return text.startsWith(QLatin1String("Finished!"));
}

class PaintWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == label && pressedAt >= 0 && finishedPaintedAt < 0
            && IsFinished(label->text())) {
            finishedPaintedAt = clock_.elapsed();
            fixedWaitsAtFinish = LocalWait::FixedWaitsMs();
        }
        return false;
    }
};

bool WaitFor(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

qint64 Timed(const std::function<void()> &action)
{
    const qint64 start = clock_.elapsed();
    action();
    return clock_.elapsed() - start;
}

} // namespace

int main(int argc, char **argv)
{
    // What the program's own start sets before the web engine starts.
    ProcessSetup::UseProgramFonts(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    ProcessSetup::ChooseRendering();
    ProcessSetup::QuietEngineLog();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TallowmereApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowmere"));
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: publish_bench <program folder> <picture folder> <view 1-6> <seller name>\n");
        return 2;
    }
    const int view = args.at(3).toInt();
    const QString seller = args.at(4);
    QStringList pictures;
    const QDir pictureFolder(args.at(2));
    for (const QString &name : pictureFolder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        pictures << pictureFolder.absoluteFilePath(name);

    Dialogs::SetResponder([&](const Dialogs::Request &r) {
        Dialogs::Reply reply;
        if (r.kind == Dialogs::Kind::Question && r.text == QLatin1String("Are you a completely new user to this program?")) {
            reply.button = Dialogs::Yes;
        } else if (r.kind == Dialogs::Kind::InputQuery && r.text == QLatin1String("Please choose a username")) {
            reply.text = seller;
        } else if (r.kind == Dialogs::Kind::InputQuery && r.text == QLatin1String("Please enter your email address")) {
            reply.text = seller + QStringLiteral("@example.com");
        } else if (r.kind == Dialogs::Kind::InputQuery && r.text == QLatin1String("Title of your listing")) {
            titledAt = clock_.elapsed();
            reply.text = QStringLiteral("Thirty pictures");
        } else if (r.kind == Dialogs::Kind::OpenPictures) {
            reply.files = pictures;
        } else {
            unexpected << r.text;
            reply.button = r.kind == Dialogs::Kind::Question ? Dialogs::No : Dialogs::Cancel;
        }
        return reply;
    });
    Desktop::SetOpener([](const QString &) {});

    SetProgramFolder(QDir(args.at(1)).absolutePath() + u'/');
    TForm1 *f = CreateProgramWindows();
    f->show();
    clock_.start();
    label = f->LabelUploadingdata;
    PaintWatch paints;
    label->installEventFilter(&paints);
    const auto fail = [&](const char *what) {
        std::fprintf(stderr, "%s (label: %s)\n", what, qPrintable(label->text()));
        for (const QString &text : std::as_const(unexpected))
            std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(text));
        return 1;
    };

    f->LOGONClick();
    if (f->FrontPage() != f->PanelStep1)
        return fail("the log-on did not reach the main menu");

    f->ButtonAddImagesClick();
    if (f->ListBoxfilestoprocess->count() != pictures.size())
        return fail("the pictures did not all reach the image list");
    QRadioButton *const views[] = {f->RadioButton1v2, f->RadioButton1, f->RadioButton2, f->RadioButton3,
                                   f->RadioButton5, f->RadioButton4};
    if (view < 1 || view > 6)
        return fail("no such view");
    views[view - 1]->setChecked(true);
    WaitFor([f] { return !f->WebBrowserHtmlEditor->Busy(); }, 30000);

    const qint64 doneNew = Timed([f] { f->BitBtnDONEClick(); });
    if (!f->ListingBuildComplete)
        return fail("the page was not built");
    // One publish: "Publish Listing" pressed on the upload page, until "Finished!" has been painted.
    struct Published
    {
        qint64 finished = -1, afterTitle = -1, handler = -1, fixedWaits = -1;
        QStringList locals, remotes;
        QString folder;
    };
    const auto publish = [&](Published &p) {
        p.locals = f->UploadList.LocalPaths;
        p.remotes = f->UploadList.RemoteNames;
        // ListingUrl ends in "<dated folder>/<listing folder>/".
        p.folder = QStringLiteral("Drive/") + f->ListingUrl.section(u'/', -3, -2) + u'/';
        f->ButtonSubmitareaClick();
        WaitFor([f] { return f->ButtonPublishListing->isVisible(); }, 10000);
        // Everything shown so far is painted before the press.
        WaitFor([] { return false; }, 300);
        finishedPaintedAt = -1;
        titledAt = -1;
        pressedAt = clock_.elapsed();
        const qint64 waitedBefore = LocalWait::FixedWaitsMs();
        f->ButtonPublishListing->click();
        p.handler = clock_.elapsed() - pressedAt;
        WaitFor([] { return finishedPaintedAt >= 0; }, 10000);
        if (finishedPaintedAt < 0)
            return false;
        p.finished = finishedPaintedAt - pressedAt;
        p.afterTitle = finishedPaintedAt - titledAt;
        // The handler goes on after "Finished!" (the page is built again): its
        // fixed waits up to the paint are those the label waited for.
        p.fixedWaits = fixedWaitsAtFinish - waitedBefore;
        return true;
    };
    const auto print = [](const char *prefix, const Published &p) {
        std::printf("%sfinished=%lld\n", prefix, static_cast<long long>(p.finished));
        std::printf("%safter_title=%lld\n", prefix, static_cast<long long>(p.afterTitle));
        std::printf("%spublish_handler=%lld\n", prefix, static_cast<long long>(p.handler));
        std::printf("%sfixed_waits=%lld\n", prefix, static_cast<long long>(p.fixedWaits));
        std::printf("%sfolder=%s\n", prefix, qPrintable(p.folder));
        for (int i = 0; i < qMin(p.locals.size(), p.remotes.size()); ++i)
            std::printf("%supload=%s\t%s\n", prefix, qPrintable(p.locals.at(i)), qPrintable(p.remotes.at(i)));
    };

    Published first;
    if (!publish(first))
        return fail("publishing did not show \"Finished!\"");

    const qint64 doneAgain = Timed([f] { f->BitBtnDONEClick(); });

    // The next listing, as a seller publishes it without starting the program again.
    Published second;
    if (!publish(second))
        return fail("the second publish did not show \"Finished!\"");

    std::printf("done_new=%lld\n", static_cast<long long>(doneNew));
    std::printf("done_again=%lld\n", static_cast<long long>(doneAgain));
    print("", first);
    print("second_", second);
    std::fflush(stdout);
    const int rc = unexpected.isEmpty() ? 0 : fail("publishing showed a message");
    DestroyProgramWindows();
    return rc;
}
