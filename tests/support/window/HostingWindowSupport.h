#pragma once
#include "core/HostingStandIn.h"
#include "window/WindowTestSupport.h"

class TForm1;

namespace TestSupport {

// Starts the windows of fx with the stand-in's settings, a data folder and both
// FTP clients (unconnected), as the start-up leaves them.
TForm1 *StartOnStandIn(ProgramFixture &fx, const HostingStandIn &hosting);

} // namespace TestSupport
