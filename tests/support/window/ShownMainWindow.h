#pragma once
#include "window/WindowTestSupport.h"
#include "shell/TForm1.h"

#include <QDir>

namespace TestSupport {

// The program's windows in a temporary program folder with the main window on
// screen and its data folder made; dialogs are answered by `dialogs`.
struct ShownMainWindow
{
    DialogScript dialogs;
    ProgramFixture program;
    TForm1 *form = nullptr;

    // A returning seller: FirstTime.ini and one saved listing exist before start-up.
    explicit ShownMainWindow(bool returningSeller = false)
    {
        if (returningSeller) {
            WriteFile(program.DataFolder() + QStringLiteral("/FirstTime.ini"), "[Details]\r\nEbayID=seller\r\nEmail=seller@example.com\r\n");
            WriteFile(program.DataFolder() + QStringLiteral("/Saves/Flag.dat"), "First listing\r\n");
        }
        form = program.Start();
        form->DataFolder = program.DataFolder();
        QDir().mkpath(form->DataFolder);
        form->resize(1000, 700);
        form->show();
    }
};

} // namespace TestSupport
