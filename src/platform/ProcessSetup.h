#pragma once
#include <QString>

// What the program sets before its application object exists: the web engine
// reads it as it starts, and its helper processes inherit it.
namespace ProcessSetup {

// The folder of the running program file (where its installed files lie).
QString ExecutableFolder();

// Points fontconfig at the font configuration shipped beside the program
// (fonts/fonts.conf), so that the faces listing pages name resolve to their
// metric-compatible stand-ins. A configuration the user chose is kept. True
// when the program's configuration is in use.
bool UseProgramFonts(const QString &programFilesFolder);

// Where the machine has no GPU device, the web engine and the views render in
// software instead of trying GPU set-ups that fail with errors on the
// terminal, or emulating OpenGL at a large cost in memory.
void ChooseRendering(const QString &gpuDevicesFolder = QStringLiteral("/dev/dri"));

// The engine's informational start-up report stays off the terminal; its
// warnings and errors still show.
void QuietEngineLog();

} // namespace ProcessSetup
