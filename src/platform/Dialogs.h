#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box, question, prompt and common dialog of the program goes
// through here, so that a test can answer it and record its exact text.
namespace Dialogs {

enum class Kind { Message, Question, InputBox, InputQuery, OpenFile, SaveFile, OpenPicture, Color, Font,
                  OpenPictures };
enum Button { Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8 };

struct Request
{
    Kind kind = Kind::Message;
    QString caption;   // window caption
    QString text;      // message, question or prompt (as the user reads it)
    QString value;     // starting text of a prompt, start folder of a file dialog
    QString filter;    // file dialogs
    int buttons = Ok;  // questions: the buttons offered
    QColor color;      // colour dialog preset
    QFont font;        // font dialog preset
    QWidget *parent = nullptr; // the window that asked; it stays in front of the others
};

struct Reply
{
    int button = Ok;   // the button pressed (Cancel for a cancelled prompt or dialog)
    QString text;      // prompt answer or chosen file name
    QStringList files; // the files chosen in a multiple-selection dialog
    QColor color;
    QFont font;
};

using Responder = std::function<Reply(const Request &)>;

// Replaces the real dialogs (an empty function restores them).
void SetResponder(Responder responder);
// Caption used when a call names none ("Tallowmere" by default).
void SetDefaultCaption(const QString &caption);
QString DefaultCaption();
// The window that dialogs are parented to when no other window asks.
void SetParentWindow(QWidget *parent);
// While it lives, the dialogs belong to the given window (a handler of that
// window opens one), so that window, not the main one, is in front when they close.
class AskingWindow
{
public:
    explicit AskingWindow(QWidget *window);
    ~AskingWindow();
    AskingWindow(const AskingWindow &) = delete;
    AskingWindow &operator=(const AskingWindow &) = delete;

private:
    QWidget *m_previous;
};

// "&&" in a text shows as one "&", as on the original platform.
QString DisplayText(const QString &text);

void ShowMessage(const QString &text, const QString &caption = QString());
// Returns the button pressed (Yes, No or Cancel).
int Question(const QString &text, int buttons = Yes | No, const QString &caption = QString());
// Input box: Cancel returns the starting text.
QString InputBox(const QString &caption, const QString &prompt, const QString &value);
// Input query: false on Cancel; value holds the answer on OK.
bool InputQuery(const QString &caption, const QString &prompt, QString &value);
// File dialogs: empty on Cancel.
QString OpenFileName(const QString &title, const QString &folder, const QString &filter);
QString OpenPictureName(const QString &title, const QString &folder, const QString &filter);
// The picture dialog with multiple selection: empty on Cancel.
QStringList OpenPictureNames(const QString &title, const QString &folder, const QString &filter);
QString SaveFileName(const QString &title, const QString &proposed, const QString &filter);
bool PickColor(QColor &color);
// The font dialog limited to sizes 8 to 11 points.
bool PickFont(QFont &font);

} // namespace Dialogs

// Opening a page in the user's default browser (replaceable for tests).
namespace Desktop {
using Opener = std::function<void(const QString &url)>;
void OpenUrl(const QString &url);
void SetOpener(Opener opener);
} // namespace Desktop
