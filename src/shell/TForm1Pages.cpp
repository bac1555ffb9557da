#include "shell/TForm1.h"

// Main window pages and navigation.

void TForm1::WirePages()
{
}
