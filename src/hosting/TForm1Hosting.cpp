#include "shell/TForm1.h"

#include "platform/SingleLineEdit.h"

// Log-on, account and publishing handlers.

void TForm1::WireHosting()
{
    WireAccount();
    WireAccountSettings();
    WireSubmittedListings();
    // No line break typed or pasted into an edit reaches an ini file or a server.
    SingleLineEdit::KeepFirstLineIn(this);
}
