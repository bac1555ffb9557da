#include "shell/TForm1.h"

// The main window's help handlers.

void TForm1::WireHelp()
{
}
