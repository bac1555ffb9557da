#include "platform/ProcessSetup.h"
#include "shell/Application.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

int main(int argc, char *argv[])
{
    ProcessSetup::UseProgramFonts(ProcessSetup::ExecutableFolder());
    ProcessSetup::ChooseRendering();
    ProcessSetup::QuietEngineLog();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TallowmereApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowmere"));
    TForm1 *form = CreateProgramWindows();
    form->show();
    const int rc = app.exec();
    DestroyProgramWindows();
    return rc;
}
