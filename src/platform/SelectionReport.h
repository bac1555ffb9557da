#pragma once
#include <QObject>
#include <QString>

class WebBrowser;

// The formatting at a document's caret, as the document's queryCommandValue
// answers it ("fontname", "fontsize", "forecolor", "backcolor"). A query that
// failed is empty; FontSize is "mixed" when the selected text has more than
// one size (the browser would answer for the selection's start alone).
struct SelectionFormat
{
    QString FontName;
    QString FontSize;
    QString ForeColor;
    QString BackColor;
};

// Has a browser's documents report their SelectionFormat a moment after the
// selection last moved. The reporting script runs in the helper world of
// every document the browser loads, out of reach of the document's scripts,
// and answers through a web channel of that world, so no question is asked
// per event.
class SelectionReport : public QObject
{
    Q_OBJECT
public:
    // Starts the reports of the browser's next loads; the object lives as
    // long as the browser.
    static SelectionReport *Attach(WebBrowser *browser);

Q_SIGNALS:
    void Reported(const SelectionFormat &format);

private:
    explicit SelectionReport(WebBrowser *browser);
};
