#include "shell/TForm1.h"

// Log-on, account and publishing handlers.

void TForm1::WireHosting()
{
    WireAccount();
}
