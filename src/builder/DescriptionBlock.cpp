// The "Item Description" block: the description, its scrolling bands and the
// standard information, and the web rendition's picture harvest.
#include "builder/ListingPageBuilder.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The leading slash belongs to the name, because both names are appended directly to DataFolder.
const QString kDescriptionFile = QStringLiteral("/editoroutput.html");
const QString kStandardFile = QStringLiteral("/editorstandardoutput.html");
// The two limits are also written out as 30 and 20 in the messages of HarvestAndRewrite, so a
// change here has to be made there too.
constexpr int kDescriptionPictures = 30;
constexpr int kStandardPictures = 20;

// Lower case that keeps every character in its place, so that a position in
// the lower-cased text is the same position in the original.
QString LowerInPlace(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.toLower();
    return out;
}

// The test against 128 is needed because isLetter() also accepts letters outside ASCII. The length
// check comes first, so an index at or past the end gives false.
bool IsDriveLetterAt(const QString &s, qsizetype i)
{
    return i + 1 < s.size() && s.at(i).isLetter() && s.at(i).unicode() < 128 && s.at(i + 1) == u':';
}

// Removes every occurrence of a "file:" prefix (any case); before an absolute
// Linux path the prefix leaves its "/" behind.
void DropPrefix(QString &s, const QString &prefix, bool keepSlash)
{
    qsizetype i = 0;
    while ((i = s.indexOf(prefix, i, Qt::CaseInsensitive)) >= 0) {
        const qsizetype after = i + prefix.size();
        if (keepSlash && !IsDriveLetterAt(s, after)) {
            s.replace(i, prefix.size(), QStringLiteral("/"));
            i += 1;
        } else {
            s.remove(i, prefix.size());
        }
    }
}

} // namespace

QString LocalReferencePath(const QString &reference)
{
    QString s = reference;
    DropPrefix(s, QStringLiteral("file:///"), true);
    DropPrefix(s, QStringLiteral("file://"), false);
    DropPrefix(s, QStringLiteral("file:/"), true);
    s.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return s;
}

// Decodes in a single pass over the original text, so what comes out is not decoded a second time:
// "&amp;lt;" gives "&lt;" and not "<". Names that the pattern does not list stay as they are.
QString DecodeCharacterReferences(const QString &text)
{
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    QString out;
    qsizetype last = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        char32_t code = 0;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
            const uint value = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // A reference to no character (or to a lone surrogate) stays as written.
            if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                continue;
            code = value;
        } else {
            static const QHash<QString, char32_t> named = {{QStringLiteral("amp"), U'&'},  {QStringLiteral("lt"), U'<'},
                                                           {QStringLiteral("gt"), U'>'},   {QStringLiteral("quot"), U'"'},
                                                           {QStringLiteral("apos"), U'\''}, {QStringLiteral("nbsp"), U'\u00a0'}};
            // The table holds the same six names as the pattern. A name added only to the pattern
            // would give code 0 here.
            code = named.value(name);
        }
        // Copies everything since the last decoded reference. A reference passed over by the
        // continue above did not move last, so it is copied here as it was written.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // fromUcs4 makes a surrogate pair of a code above 0xFFFF, which one QChar could not hold.
        out += QString::fromUcs4(&code, 1);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString PictureReferencePath(const QString &reference)
{
    // The document escapes the address for HTML, the address itself is
    // percent-encoded (UTF-8).
    const QString path = LocalReferencePath(DecodeCharacterReferences(reference));
    return QUrl::fromPercentEncoding(path.toUtf8());
}

QString LocalFileAddress(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// Tells whether the body would show nothing. "<body><p>&nbsp;</p></body>" is empty, as only a
// space is left once the tags are gone. A text without a complete body element counts as not
// empty, so its lines are still written to the page.
bool DocumentIsEmpty(const QString &documentText)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = body.match(documentText);
    if (!m.hasMatch())
        return false;
    QString inner = m.captured(1);
    static const QRegularExpression picture(QStringLiteral("<(img|embed|object|iframe|video)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Pictures and embedded objects have to be looked for before the tags are removed, or a
    // description made only of pictures would count as empty.
    if (inner.contains(picture))
        return false;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    inner.remove(tag);
    inner.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    return inner.trimmed().isEmpty();
}

// Drops the lines with a meta or doctype entry among the first six (index 0 to 5), as the document
// is placed inside a page that has its own head. A matching line goes as a whole, and later lines
// are kept whatever they hold.
QStringList DocumentEntries(const QStringList &lines)
{
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        if (i < 6
            && (l.contains(QLatin1String("META")) || l.contains(QLatin1String("meta"))
                || l.contains(QLatin1String("DOCTYPE")) || l.contains(QLatin1String("doctype"))))
            continue;
        out.append(l);
    }
    return out;
}

QString ScrollingExcerpt(const QString &text)
{
    // The editor's text ends its lines in LF; the page's lines end in CR LF.
    QString lines = text;
    // All line ends are first brought to LF. Otherwise the last replacement would turn an existing
    // CR LF into CR CR LF.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // The 250 characters are counted after the conversion, so each line end takes two of them.
    QString excerpt = lines.left(250);
    if (excerpt.size() < 250)
        return excerpt;
    // A cut between CR and LF would leave a bare CR in the page.
    if (excerpt.endsWith(u'\r'))
        excerpt.chop(1);
    return excerpt + QStringLiteral("...");
}

// For text between tags only, where a double quote may stand as it is. Attribute values need their
// quotes escaped and go through AttributeText instead. A "&quot;" typed by the seller is still
// shown as typed, since its "&" has become "&amp;" by then.
QString EscapeHtmlText(const QString &text)
{
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

QStringList ListingPageBuilder::DescriptionBoxHead(const QString &title) const
{
    return ListingBoxHead(title, BoxInnerColor(title), QStringLiteral("DescriptionBoxBody"));
}

QStringList ListingPageBuilder::Bands(bool web) const
{
    PageValues v = Values();
    v.insert(QStringLiteral("Line1"), EscapeHtmlText(m_line1));
    v.insert(QStringLiteral("Line2"), m_line2);
    // BandText is itself a template, filled from the values inserted so far, so Line1 and Line2
    // have to go in before it. value(0) gives an empty text if the template has no line.
    v.insert(QStringLiteral("BandText"), PageLines(QStringLiteral("BandText"), v).value(0));
    QStringList lines{QStringLiteral("<Center>")};
    lines += PageLines(QStringLiteral("ScrollingBand1"), v);
    if (!m_line2.isEmpty())
        lines += PageLines(QStringLiteral("ScrollingBand2"), v);
    lines.append(web ? QStringLiteral("</Center><BR>") : QStringLiteral("</Center>"));
    return lines;
}

// The first band is written here with an empty text, unlike in Bands. WriteDescriptionPart uses
// this when there is a seller's message but no description to scroll.
QStringList ListingPageBuilder::EmptyTextBands() const
{
    PageValues v = Values();
    v.insert(QStringLiteral("Line2"), m_line2);
    v.insert(QStringLiteral("BandText"), QString());
    QStringList lines{QStringLiteral("<Center>")};
    lines += PageLines(QStringLiteral("ScrollingBand1"), v);
    if (!m_line2.isEmpty())
        lines += PageLines(QStringLiteral("ScrollingBand2"), v);
    lines.append(QStringLiteral("</Center>"));
    return lines;
}

// The local rendition has to come first: its description part sets m_line1 from the editor's text
// and may clear both lines, and the web rendition then reads what it left.
void ListingPageBuilder::WriteDescriptionBlocks()
{
    WriteDescriptionPart(m_lists.DescriptionLocal, false);
    WriteInformationPart(m_lists.DescriptionLocal, false);
    WriteDescriptionPart(m_lists.DescriptionWeb, true);
    WriteInformationPart(m_lists.DescriptionWeb, true);
}

// Only the web rendition changes addresses, adds uploads and can show the limit messages. For the
// local one limit and description have no effect.
QStringList ListingPageBuilder::DocumentBoxLines(const QStringList &lines, bool web, int limit, bool description)
{
    return web ? HarvestAndRewrite(lines, limit, description) : DocumentEntries(lines);
}

QStringList ListingPageBuilder::DescriptionBox(const QString &title, const QStringList &content) const
{
    return DescriptionBoxHead(title) + content + ListingBoxClose(BoxInnerColor(title));
}

// Writes the description box and then the bands. The content comes from the editor's file if that
// has any, with the seller's raw HTML after it, otherwise from the raw HTML alone, and failing
// both from the message in m_line2.
void ListingPageBuilder::WriteDescriptionPart(QStringList &list, bool web)
{
    const QString title = QStringLiteral("Description");
    const QString file = m_in.DataFolder + kDescriptionFile;
    const QString &raw = m_in.DescriptionHtml;

    // No description: the seller's message alone in the box.
    auto messageOnly = [&] {
        list += DescriptionBox(title, {QStringLiteral("<BR><BR>")});
        list += EmptyTextBands();
    };

    if (!QFileInfo::exists(file)) {
        if (!raw.isEmpty()) {
            list += DescriptionBox(title, {raw});
            if (!m_line1.isEmpty())
                list += Bands(web);
        } else if (!m_line2.isEmpty()) {
            messageOnly();
        }
        return;
    }

    QStringList lines;
    // A file that exists but cannot be loaded ends this part with nothing added to the list.
    if (!TextFile::LoadLines(file, lines))
        return;
    if (!DocumentIsEmpty(lines.join(QStringLiteral("\r\n")))) {
        QStringList content = DocumentBoxLines(lines, web, kDescriptionPictures, true);
        if (!web) {
            // The excerpt is made anew from the editor's current text. Without an EditorText
            // function, or when it returns no value, the line stays empty and no bands follow.
            m_line1.clear();
            if (m_in.EditorText) {
                if (const std::optional<QString> text = m_in.EditorText())
                    m_line1 = ScrollingExcerpt(*text);
            }
            // The web pass does not look at ScrollingMessage itself: it finds the two members
            // already emptied here.
            if (!m_in.ScrollingMessage) {
                // The seller's message is erased, not only hidden.
                m_line1.clear();
                m_line2.clear();
            }
        }
        // The raw HTML joins after DocumentBoxLines has run, so its pictures are neither uploaded
        // nor counted, and its addresses stay as typed.
        if (!raw.isEmpty())
            content.append(raw);
        list += DescriptionBox(title, content);
    } else if (!raw.isEmpty()) {
        list += DescriptionBox(title, {raw});
    } else if (!m_line2.isEmpty()) {
        messageOnly();
    }
    // In the local rendition an excerpt made only of spaces counts as no text.
    if (web ? !m_line1.isEmpty() : !QString(m_line1).remove(u' ').isEmpty())
        list += Bands(web);
}

void ListingPageBuilder::WriteInformationPart(QStringList &list, bool web)
{
    // This line break is written even when the standard information is switched off, so it follows
    // the description part in both renditions.
    list.append(QStringLiteral("<BR>"));
    if (!m_in.StandardDescription)
        return;
    const QString title = QStringLiteral("Information");
    const QString file = m_in.DataFolder + kStandardFile;
    const QString &raw = m_in.StandardHtml;
    const QString gap = QStringLiteral("<BR><BR>");

    if (!QFileInfo::exists(file)) {
        if (!raw.isEmpty())
            list += DescriptionBox(title, {raw, gap});
        return;
    }
    QStringList lines;
    if (!TextFile::LoadLines(file, lines))
        return;
    // From here on the gap stays in the list even if the document turns out to be empty and there
    // is no raw HTML to show.
    list.append(gap);
    if (!DocumentIsEmpty(lines.join(QStringLiteral("\r\n")))) {
        QStringList content = DocumentBoxLines(lines, web, kStandardPictures, false);
        if (!raw.isEmpty())
            content.append(raw);
        content.append(gap);
        list += DescriptionBox(title, content);
    } else if (!raw.isEmpty()) {
        list += DescriptionBox(title, {raw, gap});
    }
}

// Works in two rounds. The first searches the joined document for src values that name existing
// local pictures and adds them to the uploads; the second goes through the lines again and puts
// the web address in place of each one found.
QStringList ListingPageBuilder::HarvestAndRewrite(const QStringList &lines, int limit, bool description)
{
    struct Picture
    {
        QString written; // the address as the document writes it
        QString remote;  // its name in the listing folder
    };
    QList<Picture> found;

    static const QString kSrc = QStringLiteral("src=\"");
    static const QStringList kMarkers = {QStringLiteral(".gif\""), QStringLiteral(".jpg\""),
                                         QStringLiteral(".jpeg\""), QStringLiteral(".bmp\""),
                                         QStringLiteral(".tif\""), QStringLiteral(".png\"")};
    QString original = lines.join(QString());
    // search and original must keep the same length: positions are found in the lower-cased text
    // and used to cut the address, in its own case, out of the original. Each removal below is
    // therefore made in both.
    QString search = LowerInPlace(original);
    for (;;) {
        // The search starts from the beginning each time. It ends because each round removes the
        // src=" that it found.
        const qsizetype p = search.indexOf(kSrc);
        if (p < 0)
            break;
        // The window grows from 10 to 500 characters until a marker fits in it;
        // the first listed marker that fits is taken.
        const QStringView window = QStringView(search).mid(p, 500);
        // The smallest end of any marker in the window, that is, how far the window must reach to
        // hold a whole one.
        qsizetype firstEnd = -1;
        for (const QString &m : kMarkers) {
            const qsizetype at = window.indexOf(m);
            if (at >= 0 && (firstEnd < 0 || at + m.size() < firstEnd))
                firstEnd = at + m.size();
        }
        if (firstEnd < 0) {
            // No picture here: pass over this src=" and go on.
            search.remove(p, kSrc.size());
            original.remove(p, kSrc.size());
            continue;
        }
        const qsizetype fits = qMax<qsizetype>(10, firstEnd);
        qsizetype markerEnd = -1;
        for (const QString &m : kMarkers) {
            const qsizetype at = window.indexOf(m);
            if (at >= 0 && at + m.size() <= fits) {
                markerEnd = at + m.size();
                break;
            }
        }
        // The marker's end includes the closing quote, hence the -1. For src="a.gif" the marker
        // starts at 6 and ends at 11, so the length is 11 - 1 - 5 = 5, which is "a.gif".
        const qsizetype pathLength = markerEnd - 1 - kSrc.size();
        const QString rawPath = original.mid(p + kSrc.size(), pathLength);
        search.remove(p, kSrc.size() + pathLength);
        original.remove(p, kSrc.size() + pathLength);

        const QString path = PictureReferencePath(rawPath);
        // Without a LocalFileExists function a relative path is refused, as it would be looked up
        // in the program's current folder. Web addresses fail this test too and stay as they are
        // in the page.
        const bool exists = m_in.LocalFileExists
                                ? m_in.LocalFileExists(path)
                                : (QDir::isAbsolutePath(path) && QFileInfo(path).isFile());
        if (!exists)
            continue;
        // Only pictures that exist count towards the limit, and one used twice counts twice. Those
        // above it are not uploaded and keep their local address.
        if (found.size() >= limit) {
            if (description) {
                // The member remembers that the message was shown, so a document with many
                // pictures too many does not show it once for each.
                if (!m_maxImagesShown)
                    Message(QStringLiteral("A maximum of 30 images can be added to the item description area"));
                m_maxImagesShown = true;
            } else {
                Message(QStringLiteral("A maximum of 20 images can be added to the item description area\r\n"
                                       "Up to 30 images can be added to the item images area"));
            }
            continue;
        }
        // The name that Append returns is the one to link to, not the one passed in. The path
        // itself keeps its case, since the file is read from there.
        const QString remote = m_uploads.Append(path, FlattenedFileName(LowerInPlace(path)));
        found.append({rawPath, remote});
    }

    QStringList rewritten;
    rewritten.reserve(lines.size());
    for (const QString &line : lines) {
        // The whole address as written gives way to the web one.
        QString l = line;
        // Each entry replaces at most one place in a line. A picture used twice in a line has two
        // entries: the first turns the first place into a web address, and the second then finds
        // the next place.
        for (const Picture &pic : found) {
            // Only as a src value: another picture's address may hold this one's.
            const qsizetype at = l.indexOf(kSrc + pic.written, 0, Qt::CaseInsensitive);
            if (at >= 0)
                l.replace(at + kSrc.size(), pic.written.size(), WebAddress(pic.remote));
        }
        // Addresses that were not replaced lose their file: prefix here.
        rewritten.append(LocalReferencePath(l));
    }
    // The head lines are dropped only now. There is one rewritten line for each line of the
    // document, so the first six are still the document's own.
    return DocumentEntries(rewritten);
}
