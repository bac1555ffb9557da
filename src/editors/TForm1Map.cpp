#include "shell/TForm1.h"

// The location map.

void TForm1::Map_DeleteUKClick()
{
}

void TForm1::Map_DeleteUSAClick()
{
}

// Filled by the location map: captures the map page as the page's picture.
void TForm1::CaptureMapPreview()
{
}
