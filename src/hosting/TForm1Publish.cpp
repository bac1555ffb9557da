#include "shell/TForm1.h"

// Listing folders and publishing.

void TForm1::AllocateListingFolder()
{
}
