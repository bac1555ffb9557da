#include "shell/TForm1.h"

#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/DocumentText.h"
#include "shell/Program.h"

// Writing the document shown in a browser to a file.

namespace {

// Lays the document out as the line-based readers expect it: the doctype,
// <html>, <head>, each child of the head, </head>, the body and </html>, each
// starting a line of its own.
const char *const kSerializeDocument = R"JS(
(function () {
  var d = document;
  if (!d || !d.documentElement) return null;
  function startTag(el) {
    var s = '<' + el.tagName.toLowerCase();
    for (var i = 0; i < el.attributes.length; ++i) {
      var a = el.attributes[i];
      s += ' ' + a.name + '="' + a.value.replace(/&/g, '&amp;').replace(/"/g, '&quot;') + '"';
    }
    return s + '>';
  }
  var lines = [];
  var dt = d.doctype;
  if (dt) {
    var id = '';
    if (dt.publicId) id += ' PUBLIC "' + dt.publicId + '"';
    if (dt.systemId) id += (dt.publicId ? ' "' : ' SYSTEM "') + dt.systemId + '"';
    lines.push('<!DOCTYPE ' + dt.name + id + '>');
  }
  lines.push(startTag(d.documentElement));
  var head = d.head;
  lines.push(head ? startTag(head) : '<head>');
  if (head) {
    for (var n = head.firstChild; n; n = n.nextSibling) {
      if (n.nodeType === 1) lines.push(n.outerHTML);
      else if (n.nodeType === 8) lines.push('<!--' + n.data + '-->');
    }
  }
  lines.push('</head>');
  // The line ends after </body> land in the body when the file is read back;
  // dropping them keeps the body from growing with every save.
  lines.push(d.body ? d.body.outerHTML.replace(/\s+<\/body>$/i, '</body>') : '<body></body>');
  lines.push('</html>');
  return lines.join('\n');
})()
)JS";

} // namespace

bool TForm1::SaveBrowserDocument(WebBrowser *browser, const QString &file)
{
    // A browser that was never given a document has nothing to write.
    if (!browser || browser->url().isEmpty())
        return false;
    // A document still loading is waited for, so that a blank or half-loaded
    // page is never written over the file; one that failed to load is not the
    // document that was meant.
    if (browser->Busy() && !browser->WaitForLoad(ProgramWaitMs(10000)))
        return false;
    if (!browser->LastLoadSucceeded())
        return false;
    const QVariant html = browser->RunJavaScript(QString::fromLatin1(kSerializeDocument));
    if (html.typeId() != QMetaType::QString)
        return false;
    // Written whole or not at all: a failed write leaves the old file.
    return TextFile::SavePage(file, TextFile::SplitLines(EscapeDocumentNonAscii(html.toString())));
}
