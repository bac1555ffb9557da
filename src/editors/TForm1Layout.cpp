#include "shell/TForm1.h"

// Layout width of the page.

void TForm1::RadioButtonWidth1Click()
{
}

void TForm1::RadioButtonWidth2Click()
{
}

void TForm1::RadioButtonWidth3Click()
{
}
