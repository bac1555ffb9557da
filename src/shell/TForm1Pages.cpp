#include "shell/TForm1.h"

// Main window pages and navigation.

void TForm1::WirePages()
{
}

void TForm1::SetInitialMenuState()
{
}

void TForm1::StartNewListing()
{
}

void TForm1::ResetListing()
{
}

void TForm1::BitBtnDONEClick()
{
}

bool TForm1::SaveBrowserDocument(WebBrowser *, const QString &)
{
    return false;
}
