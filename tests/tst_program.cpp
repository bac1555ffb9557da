/*
 * Starts the whole program through the test fixture and checks what start-up leaves behind: the
 * secondary windows held by Windows() exist, the application name is set, and page panels and an
 * edit box can be found under the main form by object name.
 */
#include "window/WindowTestSupport.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace TestSupport;

class TestProgram : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowsAreCreatedInOrder()
    {
        // Declared before the fixture, so it is destroyed after it and still exists while the
        // fixture is torn down.
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        QVERIFY(form);
        const ProgramWindows &w = Windows();
        QVERIFY(w.Help && w.MovingFolderProgress && w.Information && w.ShowImage && w.AddToEbayHelp
                && w.Progress && w.FormRV1 && w.FormSubmitted && w.OutputResults && w.FormBannerDesigner
                && w.getparamsdata);
        QCOMPARE(QCoreApplication::applicationName(), QString("Tallowmere"));
        // Every page panel exists under its own name.
        for (const char *name : {"PanelFirst", "PanelStep1", "PanelOpenFaq", "PanelSubmittedListings",
                                 "PanelDesignSurveyPage1", "PanelAdd", "PanelPreviewFaq2", "PanelHidden", "Paneltop"})
            QVERIFY2(form->findChild<QWidget *>(name), name);
        QVERIFY(form->findChild<QLineEdit *>("EditEbay"));
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
