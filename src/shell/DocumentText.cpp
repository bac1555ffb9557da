/*
 * Rewrites an HTML text as pure ASCII in one pass from left to right. EscapeDocumentNonAscii cuts
 * it into stretches of markup, script and style, and AppendEscaped adds each stretch to the output
 * in the escape form of its kind. ASCII characters, tags included, go through unchanged.
 */
#include "shell/DocumentText.h"

#include <QRegularExpression>

namespace {

enum class TextKind { Markup, Script, Style };

void AppendEscaped(QString &out, const QString &text, TextKind kind)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        if (kind == TextKind::Script) {
            // UTF-16 units, as JavaScript counts them.
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        char32_t cp = c.unicode();
        // A surrogate pair counts as one character here: U+1F600 gives 128512 in markup, where a
        // script gets two escapes.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, text.at(++i));
        // The space ends a CSS escape; without it, é followed by "a" would read as \e9a.
        if (kind == TextKind::Style)
            out += QStringLiteral("\\%1 ").arg(quint32(cp), 0, 16);
        else
            out += QStringLiteral("&#%1;").arg(quint32(cp));
    }
}

} // namespace

QString EscapeDocumentNonAscii(const QString &html)
{
    // The last class keeps a longer tag name, such as scripture, from counting as script.
    static const QRegularExpression rawTextStart(QStringLiteral("<(script|style)[\\s/>]"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        // Markup up to the end of the next script or style start tag, then its
        // raw text up to the closing tag.
        const QRegularExpressionMatch m = rawTextStart.match(html, i);
        const qsizetype tagEnd = m.hasMatch() ? html.indexOf(u'>', m.capturedStart()) : -1;
        if (tagEnd < 0) {
            AppendEscaped(out, html.mid(i), TextKind::Markup);
            break;
        }
        AppendEscaped(out, html.mid(i, tagEnd + 1 - i), TextKind::Markup);
        const bool script = m.captured(1).compare(QLatin1String("script"), Qt::CaseInsensitive) == 0;
        qsizetype close = html.indexOf(script ? QLatin1String("</script") : QLatin1String("</style"), tagEnd + 1,
                                       Qt::CaseInsensitive);
        if (close < 0)
            close = html.size();
        AppendEscaped(out, html.mid(tagEnd + 1, close - tagEnd - 1), script ? TextKind::Script : TextKind::Style);
        // The closing tag is left for the next pass, which takes it as markup.
        i = close;
    }
    return out;
}

