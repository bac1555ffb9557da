#pragma once
#include "core/TestSupport.h"
#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <memory>

class TForm1;

namespace TestSupport {

// Answers the program's dialogs in a test. Each expected dialog is matched in
// order by its text; a dialog that was not expected fails the test at once
// with its text (and is answered with Cancel/No).
class DialogScript
{
public:
    DialogScript();
    ~DialogScript();

    // Expect a dialog whose text equals `text` (empty: any text) and answer it.
    DialogScript &Expect(Dialogs::Kind kind, const QString &text, int button = Dialogs::Ok,
                         const QString &answer = QString());
    // Expect the multiple-selection picture dialog and answer it with files
    // (none: Cancel).
    DialogScript &ExpectPictures(const QStringList &files);
    // The same with a whole reply (a colour or a font).
    DialogScript &Expect(Dialogs::Kind kind, const QString &text, const Dialogs::Reply &reply);
    // Every dialog seen, in order.
    QList<Dialogs::Request> Seen() const { return m_seen; }
    QStringList SeenTexts() const;
    // True when every expected dialog has been shown.
    bool AllShown() const { return m_expected.isEmpty(); }

private:
    struct Expected { Dialogs::Kind kind; QString text; Dialogs::Reply reply; };
    QList<Expected> m_expected;
    QList<Dialogs::Request> m_seen;
};

// The program's windows in a temporary program folder, for one test case.
class ProgramFixture
{
public:
    explicit ProgramFixture(bool withProgramFiles = true);
    ~ProgramFixture();
    // Creates the windows (runs the main window's start-up).
    TForm1 *Start();
    TForm1 *Form() const { return m_form; }
    TempProgramFolder &Folder() { return m_folder; }
    QString DataFolder() const { return m_folder.DataFolder(); }
private:
    TempProgramFolder m_folder;
    TForm1 *m_form = nullptr;
};

// Waits while events run, until pred() holds or the time-out passes.
bool WaitUntil(const std::function<bool()> &pred, int timeoutMs = 10000);

} // namespace TestSupport
