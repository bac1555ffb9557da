#include "shell/TForm1.h"

// Saved listings: blank listing, save, open, delete.

void TForm1::WireSavedListings()
{
}
