#include "shell/TForm1.h"

// The listing page builder's handlers.

void TForm1::WireBuilder()
{
}

void TForm1::BuildListingPage()
{
}
