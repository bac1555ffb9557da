#pragma once
#include "core/HostingStandIn.h"
#include "window/WindowTestSupport.h"

class TForm1;

namespace TestSupport {

// Starts the windows of fx with the stand-in's settings, a data folder and both
// FTP clients (unconnected), as the start-up leaves them.
TForm1 *StartOnStandIn(ProgramFixture &fx, const HostingStandIn &hosting);

// Starts the windows on the stand-in and logs on as a returning seller whose
// account (user name `name`, e-mail name + "@example.com") holds the counter.
// Null when the log-on did not reach the main menu.
TForm1 *LogOnAsSeller(ProgramFixture &fx, const HostingStandIn &hosting, const QString &name, int counter);

} // namespace TestSupport
