#include "shell/TForm1.h"

// The content editors' handlers.

void TForm1::WireEditors()
{
}
