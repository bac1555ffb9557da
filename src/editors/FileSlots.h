#pragma once
#include <QString>
#include <QStringList>

// The file, link and hosted-file slots: what each kind of file slot accepts
// and how the prompts' answers are judged.
namespace FileSlots {

enum class Kind { Video, Spreadsheet, Pdf, PowerPoint, Audio, Word };
// The byte budgets the slots share.
enum class Pool { Media, Office, Pdf };

struct KindInfo
{
    Kind kind;
    Pool pool;
    QString title;         // the open dialog's title
    QStringList extensions; // filter and kind test, in order
    QString wrongKind;     // message for a file of another kind
    QString question;      // "Add a description of ... ?"
    QString prompt;        // the description prompt
    QString defaultDescription; // followed by the slot number
};

const KindInfo &Info(Kind kind);
const QList<Kind> &AllKinds();

// An open-dialog filter: every extension together, then each on its own:
// "All (*.avi *.mpg);;.avi (*.avi);;.mpg (*.mpg)".
QString DialogFilter(const QStringList &extensions);
// The kind test: one of the extensions anywhere in the lower-cased path.
bool HasExtension(const QString &path, const QStringList &extensions);

// Music: its own kinds and a fixed allowance.
QStringList MusicFilterExtensions();
QStringList MusicExtensions();
constexpr qint64 MusicAllowance = 2000000;

// Longest description or link the prompts accept.
constexpr int MaxPromptLength = 250;

// The flash file's width and height prompts.
enum class Dimension { Empty, Letters, NotWhole, TooWide, Accepted };
// A width: digits only, at most 750.
Dimension CheckFlashWidth(const QString &answer);
// A height: any answer without letters or the refused characters.
Dimension CheckFlashHeight(const QString &answer);

} // namespace FileSlots
