/*
 * Turns a seller's texts into the script lines of a page: a mouse-button blocker or an opening
 * alert. PictureProtectionLines chooses between the silent blocker, the alerting one and no lines
 * at all, while PopUpMessageLines stands alone. Text from outside enters a script only through
 * ScriptStringLiteral. No state is kept, so calls may come in any order.
 */
#include "builder/PageScripts.h"

namespace PageScripts {

QString SilentProtectionText()
{
    // PictureProtectionLines compares with this text letter by letter; a stored text that differs
    // in one letter or in case is shown as a message instead.
    return QStringLiteral("Do Not Display Message");
}

QString ScriptStringLiteral(const QString &value)
{
    QString out;
    out.reserve(value.size());
    // One pass over the input, so a backslash added by an escape is not escaped again: a"b becomes
    // a\"b. A single quote passes unchanged, so the result fits only between double quotes.
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '<': out += QLatin1String("\\u003C"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        default: out += c;
        }
    }
    return out;
}

QStringList SilentPictureProtectionLines()
{
    // The function clickNS runs over three entries, so their order matters. The last assignment to
    // oncontextmenu comes after the if/else and replaces clickIE there.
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

QStringList MessagePictureProtectionLines(const QString &message)
{
    return {
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"),
        QStringLiteral("var messageprotect = \"") + ScriptStringLiteral(message) + QStringLiteral("\";"),
        QStringLiteral("function rtclickcheck(keyp){ if (navigator.appName == \"Netscape\" && keyp.which == 3) "
                       "{ alert(messageprotect); return false; }"),
        QStringLiteral("if (navigator.appVersion.indexOf(\"MSIE\") != -1 && event.button == 2) "
                       "{ alert(messageprotect); return false; } }"),
        QStringLiteral("document.onmousedown = rtclickcheck;"),
        QStringLiteral("</SCRIPT>"),
    };
}

QStringList PictureProtectionLines(const QString &message, bool silentWhenEmpty)
{
    // The only place where silentWhenEmpty counts; a non-empty text is treated alike with either
    // value.
    if (message.isEmpty())
        return silentWhenEmpty ? SilentPictureProtectionLines() : QStringList();
    if (message == SilentProtectionText())
        return SilentPictureProtectionLines();
    return MessagePictureProtectionLines(message);
}

QStringList PopUpMessageLines(const QString &message)
{
    if (message.isEmpty())
        return {};
    return {
        QStringLiteral("<script language=\"javascript\">"),
        QStringLiteral("alert(\"") + ScriptStringLiteral(message) + QStringLiteral("\");"),
        QStringLiteral("</script>"),
    };
}

} // namespace PageScripts
