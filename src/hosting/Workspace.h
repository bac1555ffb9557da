#pragma once
#include <QString>
#include <QStringList>

// Files the log-on prepares for the seller's workspace.
namespace Workspace {

// The one-line document both editors start from at every log-on.
QString BlankEditorDocument();

// "ScrollbarExample.html": two scrolling messages under the silent script.
QStringList ScrollbarExampleLines();

} // namespace Workspace
