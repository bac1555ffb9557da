/*
 * Builds two page scripts as lists of lines: one lets copies of a picture fall down the page, the
 * other lets them rise. The caller gives the picture's address and a settings object whose members
 * are finished JavaScript lines; the preview functions supply such sets. Each script declares its
 * variables, gives every copy a starting place, writes the copies into the document and then moves
 * them step by step with a timer. The C++ side only puts text together, so the settings lines must
 * declare the very names the scripts use: no, snowdistance, doc_width, doc_height and the loop
 * counter i.
 */
#include "builder/FloatingEffectScript.h"

namespace FloatingEffectScript {

FallingSettings PreviewFalling()
{
    // "190" is neither "windowheight" nor "pageheight", the two values the script compares with,
    // so snowheight() returns the root element's offsetHeight. The 580 by 190 in the last line are
    // starting values, replaced as soon as the browser reports a window size. That line also
    // declares i, the counter of all the loops.
    return {QStringLiteral("var no = 3;"),
            QStringLiteral("var snowdistance = \"190\";"),
            QStringLiteral("var i, doc_width = 580, doc_height = 190;")};
}

RisingSettings PreviewRising()
{
    // The first line ends in a JavaScript comment, so the entries must be written one to a line:
    // joined without line breaks, everything after it would be commented out. There is no distance
    // line, because rising copies start again at doc_height.
    return {QStringLiteral("var no = 3; // image number or falling rate"),
            QStringLiteral("var i, doc_width = 800, doc_height = 1800;")};
}

namespace {

// Both scripts start each copy the same way: a random place, sway and steps.
QStringList StartingPlace()
{
    // Goes inside a loop over i and needs the arrays and doc_width declared before it. The 50
    // keeps a start clear of the right edge: in a width of 800, xp lies below 750. am is the sway,
    // up to 20 pixels to each side; stx moves the sway on by 0.02 to 0.12 radians a step, and sty
    // is the way travelled per step, 0.7 to 1.7 pixels.
    return {QStringLiteral("dx[i] = 0;"),
            QStringLiteral("xp[i] = Math.random() * (doc_width - 50);"),
            QStringLiteral("yp[i] = Math.random() * doc_height;"),
            QStringLiteral("am[i] = Math.random() * 20;"),
            QStringLiteral("stx[i] = 0.02 + Math.random() / 10;"),
            QStringLiteral("sty[i] = 0.7 + Math.random();")};
}

} // namespace

// The copies are written into the document while it is parsed, so the script
// must stand in the body (or where the parser opens one).
QStringList Falling(const QString &pic, const FallingSettings &settings)
{
    // The order of the lines matters. SizeLine comes before the window is measured, so its numbers
    // survive only if the browser reports no size; CountLine comes before the first loop. pic is
    // put between double quotes as it stands, so it must already be fit for a JavaScript string.
    // The closing div is written with a backslash before its slash, so that the HTML parser
    // doesn't take it for an end tag inside the script.
    QStringList s;
    // snowfall() adds sty to each copy's height and, once a copy is within 50 pixels of the
    // bottom, sends it back to 0 with a new column and new steps: with doc_height 600, a copy at
    // 550.5 starts again. The column drawn is xp + am * sin(dx), which gives the sway. The window
    // is measured anew on every step, so a resized window is followed at once. Each step sets a
    // timer of 10 ms for the next.
    s << QStringLiteral("<script type=\"text/javascript\">")
      << QStringLiteral("var snowsrc=\"") + pic + QStringLiteral("\"")
      << settings.CountLine
      << QStringLiteral("var hidesnowtime = 0;")
      << settings.DistanceLine
      << QStringLiteral("function snowroot() {")
      << QStringLiteral("return (document.compatMode && document.compatMode != \"BackCompat\") ? document.documentElement : document.body;")
      << QStringLiteral("}")
      << QStringLiteral("var dx = new Array(), xp = new Array(), yp = new Array();")
      << QStringLiteral("var am = new Array(), stx = new Array(), sty = new Array();")
      << settings.SizeLine
      << QStringLiteral("if (window.innerWidth) {")
      << QStringLiteral("doc_width = window.innerWidth;")
      << QStringLiteral("doc_height = window.innerHeight;")
      << QStringLiteral("} else if (snowroot()) {")
      << QStringLiteral("doc_width = snowroot().clientWidth;")
      << QStringLiteral("doc_height = snowroot().clientHeight;")
      << QStringLiteral("}")
      << QStringLiteral("for (i = 0; i < no; ++i) {")
      << StartingPlace()
      << QStringLiteral("document.write('<div id=\"dot' + i + '\" style=\"position: absolute; z-index: ' + i + '; visibility: visible; top: 15px; left: 15px;\"><img src=\"' + snowsrc + '\" border=\"0\"><\\/div>');")
      << QStringLiteral("}")
      << QStringLiteral("function snowheight() {")
      << QStringLiteral("var root = snowroot();")
      << QStringLiteral("if (snowdistance == \"windowheight\") return window.innerHeight ? window.innerHeight : root.clientHeight;")
      << QStringLiteral("if (snowdistance == \"pageheight\") return root.scrollHeight;")
      << QStringLiteral("return root.offsetHeight;")
      << QStringLiteral("}")
      << QStringLiteral("function snowfall() {")
      << QStringLiteral("doc_width = (window.innerWidth ? window.innerWidth : snowroot().clientWidth) - 10;")
      << QStringLiteral("doc_height = snowheight();")
      << QStringLiteral("for (i = 0; i < no; ++i) {")
      << QStringLiteral("yp[i] += sty[i];")
      << QStringLiteral("if (yp[i] > doc_height - 50) {")
      << QStringLiteral("xp[i] = Math.random() * (doc_width - am[i] - 30);")
      << QStringLiteral("yp[i] = 0;")
      << QStringLiteral("stx[i] = 0.02 + Math.random() / 10;")
      << QStringLiteral("sty[i] = 0.7 + Math.random();")
      << QStringLiteral("}")
      << QStringLiteral("dx[i] += stx[i];")
      << QStringLiteral("var dot = document.getElementById(\"dot\" + i);")
      << QStringLiteral("if (dot) {")
      << QStringLiteral("dot.style.top = yp[i] + \"px\";")
      << QStringLiteral("dot.style.left = xp[i] + am[i] * Math.sin(dx[i]) + \"px\";")
      << QStringLiteral("}")
      << QStringLiteral("}")
      << QStringLiteral("snowtimer = setTimeout(snowfall, 10);")
      << QStringLiteral("}")
      << QStringLiteral("function hidesnow() {")
      << QStringLiteral("if (window.snowtimer) clearTimeout(snowtimer);")
      << QStringLiteral("for (i = 0; i < no; ++i) document.getElementById(\"dot\" + i).style.visibility = \"hidden\";")
      << QStringLiteral("}")
      << QStringLiteral("snowfall();")
      << QStringLiteral("if (hidesnowtime > 0) setTimeout(hidesnow, hidesnowtime * 1000);")
      << QStringLiteral("</script>");
    // The script's last lines start it: snowfall() runs once and from then on keeps itself going.
    // With hidesnowtime at 0, hidesnow() isn't scheduled; a value of 5 would stop the timer and
    // hide the copies after 5000 ms.
    return s;
}

// The counterpart of Falling: sty is subtracted, and a copy above -50 starts again at doc_height
// with a new column and new steps. The window is measured again only then, through risesize(), not
// on every step. The scroll offset is added to the drawn height, so the copies stay in the visible
// part of a scrolled page; yp itself doesn't contain it.
QStringList Rising(const QString &pic, const RisingSettings &settings)
{
    QStringList s;
    // snow holds the same address three times, and j runs 0, 1, 2, 0 over it, so all copies show
    // one picture. ns4up picks browsers with document.layers, which get layer elements and
    // positions without "px"; the others get div elements. Creating and moving a copy must use the
    // same branch, since the moving code looks for the kind of element that was written.
    s << QStringLiteral("<script language=\"JavaScript1.2\">")
      << QStringLiteral("<!-- Begin")
      << settings.CountLine
      << QStringLiteral("var speed = 2; // the lower the number the faster the image moves")
      << QStringLiteral("var snow = new Array();")
      << QStringLiteral("snow[0] = \"") + pic + QStringLiteral("\"")
      << QStringLiteral("snow[1] = \"") + pic + QStringLiteral("\"")
      << QStringLiteral("snow[2] = \"") + pic + QStringLiteral("\"")
      << QStringLiteral("var ns4up = (document.layers) ? 1 : 0;")
      << QStringLiteral("var ns6up = (document.getElementById && !document.all) ? 1 : 0;")
      << QStringLiteral("var dx = new Array(), xp = new Array(), yp = new Array();")
      << QStringLiteral("var am = new Array(), stx = new Array(), sty = new Array();")
      << settings.SizeLine
      << QStringLiteral("if (window.innerWidth) {")
      << QStringLiteral("doc_width = window.innerWidth;")
      << QStringLiteral("doc_height = window.innerHeight;")
      << QStringLiteral("} else if (document.body) {")
      << QStringLiteral("doc_width = document.body.clientWidth;")
      << QStringLiteral("doc_height = document.body.clientHeight;")
      << QStringLiteral("}")
      << QStringLiteral("function risesize() {")
      << QStringLiteral("if (ns4up) {")
      << QStringLiteral("doc_width = window.innerWidth;")
      << QStringLiteral("doc_height = window.innerHeight;")
      << QStringLiteral("} else if (ns6up) {")
      << QStringLiteral("doc_width = window.innerWidth - 5;")
      << QStringLiteral("doc_height = window.innerHeight - 5;")
      << QStringLiteral("} else if (document.body) {")
      << QStringLiteral("doc_width = document.body.clientWidth;")
      << QStringLiteral("doc_height = document.body.clientHeight;")
      << QStringLiteral("}")
      << QStringLiteral("}")
      << QStringLiteral("var j = 0;")
      << QStringLiteral("for (i = 0; i < no; ++i) {")
      << StartingPlace()
      << QStringLiteral("if (ns4up) document.write('<layer name=\"dot' + i + '\" left=\"15\" top=\"15\" visibility=\"show\"><img src=\"' + snow[j] + '\" border=\"0\"><\\/layer>');")
      << QStringLiteral("else document.write('<div id=\"dot' + i + '\" style=\"position: absolute; top: 15px; left: 15px; width: 1px;\"><img src=\"' + snow[j] + '\" border=\"0\"><\\/div>');")
      << QStringLiteral("j = (j + 1) % snow.length;")
      << QStringLiteral("}")
      << QStringLiteral("function snowrise() {")
      << QStringLiteral("var scroll = window.pageYOffset ? window.pageYOffset : (document.body ? document.body.scrollTop : 0);")
      << QStringLiteral("for (i = 0; i < no; ++i) {")
      << QStringLiteral("yp[i] -= sty[i];")
      << QStringLiteral("if (yp[i] < -50) {")
      << QStringLiteral("xp[i] = Math.random() * (doc_width - am[i] - 30);")
      << QStringLiteral("yp[i] = doc_height;")
      << QStringLiteral("stx[i] = 0.02 + Math.random() / 10;")
      << QStringLiteral("sty[i] = 0.7 + Math.random();")
      << QStringLiteral("risesize();")
      << QStringLiteral("}")
      << QStringLiteral("dx[i] += stx[i];")
      << QStringLiteral("if (ns4up) {")
      << QStringLiteral("document.layers[\"dot\" + i].top = yp[i] + scroll;")
      << QStringLiteral("document.layers[\"dot\" + i].left = xp[i] + am[i] * Math.sin(dx[i]);")
      << QStringLiteral("} else {")
      << QStringLiteral("var dot = document.getElementById(\"dot\" + i);")
      << QStringLiteral("if (dot) {")
      << QStringLiteral("dot.style.top = (yp[i] + scroll) + \"px\";")
      << QStringLiteral("dot.style.left = xp[i] + am[i] * Math.sin(dx[i]) + \"px\";")
      << QStringLiteral("}")
      << QStringLiteral("}")
      << QStringLiteral("}")
      << QStringLiteral("setTimeout(snowrise, speed);")
      << QStringLiteral("}")
      << QStringLiteral("snowrise();")
      << QStringLiteral("// End -->")
      << QStringLiteral("</script>");
    // snowrise() is called once and then repeats through setTimeout with speed, 2 ms, and has no
    // way to stop. The HTML comment opened at the top hides the script from browsers that don't
    // run it; its end must stay behind "//", or the script would read it as code.
    return s;
}

} // namespace FloatingEffectScript
