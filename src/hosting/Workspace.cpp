#include "hosting/Workspace.h"

namespace Workspace {

QString BlankEditorDocument()
{
    return QStringLiteral("<html><head></head><body><BR></body></html>");
}

QStringList SilentPictureProtectionLines()
{
    return {
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"),
        QStringLiteral("var messageprotect=\"\";"),
        QStringLiteral("function clickIE() {if (document.all) {return false;}}"),
        QStringLiteral("function clickNS(e) {if"),
        QStringLiteral("(document.layers||(document.getElementById&&!document.all)) {"),
        QStringLiteral("if (e.which==2||e.which==3) {return false;}}}"),
        QStringLiteral("if (document.layers)"),
        QStringLiteral("{document.captureEvents(Event.MOUSEDOWN);document.onmousedown=clickNS;}"),
        QStringLiteral("else{document.onmouseup=clickNS;document.oncontextmenu=clickIE;}"),
        QStringLiteral("document.oncontextmenu=new Function(\"return false\")"),
        QStringLiteral("</SCRIPT> "),
    };
}

QStringList ScrollbarExampleLines()
{
    QStringList lines{QStringLiteral("<html><head>"),
                      QStringLiteral("<BODY leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">")};
    lines += SilentPictureProtectionLines();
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
