/*
 * Converts between text and the bytes of files, and loads and saves whole files in one go. Loading
 * runs from bytes through DecodeText to SplitLines; saving joins the lines first and then encodes
 * them, and every save ends in SaveBytes. One table, kHigh, serves both directions of the
 * Windows-1252 mapping, so the two stay inverse to each other. Pages take a separate path that
 * never switches to UTF-8.
 */
#include "platform/TextFile.h"

#include "platform/RegularFile.h"

#include <QSaveFile>

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252; 0 where the byte is undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The byte for a UTF-16 unit, or -1 when there is none. U+20AC is entry 0 and gives 0x80; U+0081
// has a 0 entry and stays 0x81; U+0080 gives -1, because byte 0x80 already means U+20AC.
int ToWindows1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c && c != 0)
            return 0x80 + i;
    // The undefined bytes pass through as their C1 controls, as Windows does.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0)
        return c;
    return -1;
}

QByteArray Encode1252(const QString &text, bool references)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int b = ToWindows1252(c);
        if (b >= 0) {
            out.append(char(b));
            continue;
        }
        // EncodeText asks for no references only after FitsWindows1252 has passed, so the question
        // mark does not come up on that path.
        if (!references) {
            out.append('?');
            continue;
        }
        char32_t cp = c;
        // A surrogate pair is one character and must give one reference: U+1F600 becomes
        // "&#128512;". Skipping the low half keeps it from being written again as a second
        // reference. A lone surrogate is written under its own number.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
            ++i;
        }
        out.append("&#" + QByteArray::number(quint32(cp)) + ';');
    }
    return out;
}

} // namespace

namespace TextFile {

QString FromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Where char is signed, bytes from 0x80 up are negative, so the cast must come before the
        // range test and the table index.
        const uchar b = uchar(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QString DecodeText(const QByteArray &bytes)
{
    // Bytes that happen to be valid UTF-8 are no sign of it ("\xC9\x92" is
    // Windows-1252 "\u00C9\u2019"): only the mark says so.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return FromWindows1252(bytes);
}

bool FitsWindows1252(const QString &text)
{
    for (QChar c : text)
        if (ToWindows1252(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray EncodeText(const QString &text)
{
    if (FitsWindows1252(text))
        return Encode1252(text, false);
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QByteArray EncodePage8Bit(const QString &text)
{
    return Encode1252(text, true);
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            // For "a\r\n\r\nb" this yields "a", "" and "b": the LF of a pair is skipped, so it
            // ends no line of its own, while blank lines in the middle are kept.
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool LoadText(const QString &path, QString &text)
{
    QByteArray bytes;
    if (!RegularFile::ReadAll(path, bytes, MaxReadBytes)) {
        text.clear();
        return false;
    }
    text = DecodeText(bytes);
    return true;
}

bool LoadLines(const QString &path, QStringList &lines)
{
    QString text;
    const bool ok = LoadText(path, text);
    // After a failed read the text is empty, which splits into an empty list, so old contents of
    // the list never survive.
    lines = SplitLines(text);
    return ok;
}

QStringList LoadLines(const QString &path)
{
    QStringList lines;
    LoadLines(path, lines);
    return lines;
}

bool SaveBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, must not reach commit(), which would put the cut-off file
    // in place of the old one.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool SaveText(const QString &path, const QString &text)
{
    return SaveBytes(path, EncodeText(text));
}

bool SaveLines(const QString &path, const QStringList &lines)
{
    // The lines are joined before encoding because the encoding is chosen for the file as a whole:
    // one character outside Windows-1252 turns all of it into UTF-8.
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return SaveText(path, text);
}

bool SavePage(const QString &path, const QStringList &entries)
{
    QByteArray bytes;
    for (const QString &e : entries) {
        bytes += EncodePage8Bit(e);
        bytes += "\r\n";
    }
    return SaveBytes(path, bytes);
}

} // namespace TextFile
