/*
 * Supplies the contents of two small HTML pages as fixed text. It writes no file itself; the
 * caller saves what it gets.
 */
#include "hosting/Workspace.h"

#include "builder/PageScripts.h"

namespace Workspace {

QString BlankEditorDocument()
{
    // The BR gives the body one empty line instead of no content.
    return QStringLiteral("<html><head></head><body><BR></body></html>");
}

QStringList ScrollbarExampleLines()
{
    QStringList lines{QStringLiteral("<html><head>"),
                      QStringLiteral("<BODY leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">")};
    // The entries stand in page order, so the script lines land inside the body, ahead of both
    // messages.
    lines += PageScripts::SilentPictureProtectionLines();
    // The two messages share a delay of 100 ms and differ in step: 5 pixels a time is about 50 a
    // second, 10 pixels about 100.
    lines += {
        QStringLiteral("<B><FONT face=\"Verdana\" size=\"-1\" color=\"#000000\">"),
        QStringLiteral("<MARQUEE width=\"350\" height=\"25\" scrollamount=\"5\" scrolldelay=\"100\" bgcolor=\"#dddddd\" "
                       "loop=\"0\" behavior=\"scroll\" direction=\"left\">"),
        QStringLiteral("<blink>&gt; </blink>&gt; Free Postage"),
        QStringLiteral("</MARQUEE></FONT></B>"),
        QStringLiteral("<B><FONT face=\"Verdana\" size=\"-1\" color=\"#ffffff\">"),
        QStringLiteral("<MARQUEE width=\"350\" height=\"25\" scrollamount=\"10\" scrolldelay=\"100\" bgcolor=\"#cc0000\" "
                       "loop=\"0\" behavior=\"scroll\" direction=\"left\">"),
        QStringLiteral("<blink>&gt; </blink>&gt; Great Value - Check out my other items for sale!"),
        QStringLiteral("</MARQUEE></FONT></B>"),
        QStringLiteral("</body></html>"),
    };
    return lines;
}

} // namespace Workspace
