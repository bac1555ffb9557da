/*
 * Holds the table of file kinds with their extensions and prompt texts, and judges file paths and
 * flash dimensions against fixed rules. Info looks up a row, whose extensions can then go to
 * DialogFilter for the open dialog and to HasExtension for the chosen path. The width check builds
 * on the height check, so a stricter height rule tightens both.
 */
#include "editors/FileSlots.h"

namespace FileSlots {

namespace {

KindInfo Make(Kind kind, Pool pool, const char *title, const char *extensions, const char *wrongKind,
              const char *what, const char *prompt, const char *label)
{
    // The extensions are split at single blanks and keep their order, which is also the order of
    // the dialog's filters. The default description ends in a blank so that a slot number can
    // follow it directly.
    return {kind,
            pool,
            QString::fromLatin1(title),
            QString::fromLatin1(extensions).split(u' '),
            QString::fromLatin1(wrongKind),
            QStringLiteral("Add a description of the %1 file?").arg(QLatin1String(what)),
            QString::fromLatin1(prompt),
            QString::fromLatin1(label) + QStringLiteral(" File Link ")};
}

const QList<KindInfo> &Table()
{
    // Built on the first call and kept until the program ends, so the references Info returns stay
    // valid. Extensions must be lower case, because HasExtension lowers only the path.
    static const QList<KindInfo> table{
        Make(Kind::Video, Pool::Media, "Select a VIDEO File to upload",
             ".avi .mpg .wmv .mov .asf .asx .mp4 .qt .rm .swf .divx", "Error (102) - Not a video file", "video",
             "Add a description of the video file", "VIDEO"),
        Make(Kind::Spreadsheet, Pool::Office, "Select an SPREADSHEET File to upload", ".xls .csv .wks .xml .123",
             "Error (103) - Not an Excel file", "Excel", "Add a description of the Excel file", "EXCEL"),
        Make(Kind::Pdf, Pool::Pdf, "Select a PDF File to upload", ".pdf", "Error (104) - Not a PDF file", "PDF",
             "Add a description of the PDF file", "PDF"),
        Make(Kind::PowerPoint, Pool::Office, "Select a POWERPOINT File to upload", ".ppt .pps",
             "Error (105) - Not a Powerpoint file", "Powerpoint", "Add a Description of the Powerpoint file",
             "POWERPOINT"),
        Make(Kind::Audio, Pool::Media, "Select an AUDIO File to upload",
             ".mp3 .wav .aac .mid .wma .midi .aif .mp4 .mpa .ra .ram", "Error (106) - Not an audio file", "audio",
             "Add a description of the audio file", "AUDIO"),
        Make(Kind::Word, Pool::Office, "Select a WORD File to upload", ".doc .txt .rtf .wpd .wps",
             "Error (107) - Not a Word file", "Word", "Add a description of the Word file", "WORD"),
    };
    return table;
}

// Characters the flash dimensions refuse beside the letters.
bool HasLetterOrSign(const QString &answer)
{
    // Read as UTF-8 because some of these signs lie outside ASCII. The full stop and the blank are
    // not among them, so "50.5" passes this test.
    static const QString signs = QString::fromUtf8("!£$%^&*()-_+={}[]:;#~,/\\|¬\"@`");
    for (const QChar c : answer) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || signs.contains(c))
            return true;
    }
    return false;
}

} // namespace

const KindInfo &Info(Kind kind)
{
    for (const KindInfo &info : Table())
        if (info.kind == kind)
            return info;
    // A kind without a row gets the first one, Video. A new kind therefore needs a row in Table as
    // well as a place in AllKinds.
    return Table().first();
}

const QList<Kind> &AllKinds()
{
    static const QList<Kind> kinds{Kind::Video, Kind::Spreadsheet, Kind::Pdf,
                                   Kind::PowerPoint, Kind::Audio, Kind::Word};
    return kinds;
}

QString DialogFilter(const QStringList &extensions)
{
    // For ".ppt" and ".pps", patterns gives "*.ppt *.pps" for the combined entry and single gives
    // one entry for each.
    QStringList patterns, single;
    for (const QString &ext : extensions) {
        patterns.append(u'*' + ext);
        single.append(ext + QStringLiteral(" (*") + ext + u')');
    }
    return QStringLiteral("All (") + patterns.join(u' ') + QStringLiteral(");;") + single.join(QStringLiteral(";;"));
}

bool HasExtension(const QString &path, const QStringList &extensions)
{
    const QString lower = path.toLower();
    for (const QString &ext : extensions)
        if (lower.contains(ext))
            return true;
    return false;
}

QStringList MusicFilterExtensions()
{
    return {QStringLiteral(".mp3"), QStringLiteral(".wav"), QStringLiteral(".mid"), QStringLiteral(".midi"),
            QStringLiteral(".wma")};
}

// The list is shorter than the dialog's, yet ".midi" files still pass HasExtension, since their
// names contain ".mid".
QStringList MusicExtensions()
{
    return {QStringLiteral(".mp3"), QStringLiteral(".wav"), QStringLiteral(".mid"), QStringLiteral(".wma")};
}

Dimension CheckFlashHeight(const QString &answer)
{
    if (answer.isEmpty())
        return Dimension::Empty;
    return HasLetterOrSign(answer) ? Dimension::Letters : Dimension::Accepted;
}

// Letters and signs are reported first, so "50%" gives Letters and "50.5" gives NotWhole. Of plain
// digits, 750 is accepted and 751 is TooWide. Passing the first check also means the answer is not
// empty, which the digit loop alone would let through.
Dimension CheckFlashWidth(const QString &answer)
{
    const Dimension first = CheckFlashHeight(answer);
    if (first != Dimension::Accepted)
        return first;
    for (const QChar c : answer)
        if (c < u'0' || c > u'9')
            return Dimension::NotWhole;
    // Digits only: a number too long to convert is far above the limit.
    bool ok = false;
    const qint64 width = answer.toLongLong(&ok);
    return ok && width <= 750 ? Dimension::Accepted : Dimension::TooWide;
}

} // namespace FileSlots
