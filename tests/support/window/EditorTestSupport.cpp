/*
 * Opens the editors page and works on the editors' documents through files and injected
 * JavaScript. StartOnEditorsPage comes first, because loading writes into the form's DataFolder,
 * which it sets and creates. Body and SelectWord then act on whatever document the browser holds.
 */
#include "EditorTestSupport.h"

#include "WindowTestSupport.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace TestSupport {

QString Body(WebBrowser *browser)
{
    return browser->RunJavaScript(QStringLiteral("document.body.innerHTML")).toString();
}

bool SelectWord(WebBrowser *browser, const QString &word)
{
    // JSON does the quoting, so quotes and backslashes in the word cannot break the script. The
    // word travels in a one-element array, and the script takes it out with [0].
    const QString arg = QString::fromUtf8(QJsonDocument(QJsonArray{word}).toJson(QJsonDocument::Compact));
    // Each text node is searched by itself and with case respected: a word split by markup, as in
    // <b>wo</b>rd, is not found and gives false.
    return browser->RunJavaScript(QStringLiteral(
        "(function(word){var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT),n;"
        "while((n=w.nextNode())){var i=n.data.indexOf(word);if(i>=0){var r=document.createRange();"
        "r.setStart(n,i);r.setEnd(n,i+word.length);var s=getSelection();s.removeAllRanges();s.addRange(r);"
        "return true;}}return false;})(%1[0])").arg(arg)).toBool();
}

TForm1 *StartOnEditorsPage(ProgramFixture &program, const QSize &size)
{
    TForm1 *form = program.Start();
    form->DataFolder = program.DataFolder();
    QDir().mkpath(form->DataFolder);
    form->resize(size);
    form->show();
    form->ShowPage(form->PanelAdd);
    form->PageControlAdd1->setCurrentIndex(0);
    form->PageControlAdd1->show();
    form->PageControlAdd1->raise();
    QTest::qWaitForWindowActive(form);
    return form;
}

bool LoadEditorDocument(TForm1 *form, WebBrowser *editor, const QString &file, const QString &body)
{
    const QString path = form->DataFolder + QStringLiteral("/") + file;
    // The body goes in as raw HTML, so a literal < or & has to be escaped by the caller.
    if (!WriteFile(path, (QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>")).toUtf8()))
        return false;
    editor->Navigate(path);
    // Design mode is polled separately after the load, for up to WaitUntil's default of 10
    // seconds.
    return editor->WaitForLoad() && WaitUntil([&] { return editor->DesignMode() == QLatin1String("on"); });
}

bool LoadBothEditors(TForm1 *form, const QString &body1, const QString &body2)
{
    // Editor 2 goes first so that the tab of editor 1 ends up showing. If editor 2 fails, the tab
    // is still switched back, but editor 1 is not loaded.
    form->PageControl1->setCurrentIndex(1);
    const bool second = LoadEditorDocument(form, form->WebBrowserHtmlEditor2, QStringLiteral("editorstandard.html"), body2);
    form->PageControl1->setCurrentIndex(0);
    return second && LoadEditorDocument(form, form->WebBrowserHtmlEditor, QStringLiteral("editor.html"), body1);
}

} // namespace TestSupport
