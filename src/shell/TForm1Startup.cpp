#include "shell/TForm1.h"

// Start-up and shutdown of the main window.

void TForm1::FormCreate()
{
}

void TForm1::DeleteWorkingFiles()
{
}

bool TForm1::DownloadUrlToFile(const QString &, const QString &)
{
    return false;
}

void TForm1::FormCloseQuery(bool &)
{
}

void TForm1::FormClose()
{
}

void TForm1::FormResize()
{
}

void TForm1::WireStartup()
{
}
