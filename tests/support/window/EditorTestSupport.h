#pragma once
#include <QSize>
#include <QString>

class TForm1;
class WebBrowser;

namespace TestSupport {

class ProgramFixture;

// The document's body as HTML.
QString Body(WebBrowser *browser);
// Selects the first occurrence of word in the document's text.
bool SelectWord(WebBrowser *browser, const QString &word);

// Starts the windows and shows the main window on the Add page's first tab,
// where the two editors are.
TForm1 *StartOnEditorsPage(ProgramFixture &program, const QSize &size);
// Writes an editor's source document (this body) into the data folder and
// loads it, as the log-on does; true once design mode is on.
bool LoadEditorDocument(TForm1 *form, WebBrowser *editor, const QString &file, const QString &body);
// Loads both editors, each while its tab shows (as the seller looks at them);
// editor 1's tab is left showing.
bool LoadBothEditors(TForm1 *form, const QString &body1, const QString &body2);

} // namespace TestSupport
