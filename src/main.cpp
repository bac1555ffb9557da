/*
 * Starts the program, shows the main form and runs the event loop, then destroys the windows while
 * the application object still exists.
 */
#include "shell/Application.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TallowmereApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowmere"));
    TForm1 *form = CreateProgramWindows();
    form->show();
    const int rc = app.exec();
    DestroyProgramWindows();
    return rc;
}
