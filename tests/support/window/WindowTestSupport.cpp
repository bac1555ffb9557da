/*
 * Replaces the program's dialogs with scripted answers and ties its windows to a temporary folder.
 * DialogScript installs itself as the responder and compares each request with the head of its
 * queue, so it has to exist before the code that raises dialogs runs. WaitUntil keeps events
 * running while a test waits.
 */
#include "WindowTestSupport.h"

#include "platform/Dialogs.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace TestSupport {

DialogScript::DialogScript()
{
    // The responder holds this object's address, so the object must stay where it is until its
    // destructor removes the responder. A second script alive at the same time would replace this
    // one.
    Dialogs::SetResponder([this](const Dialogs::Request &r) {
        // Recorded before matching, so unexpected dialogs appear in Seen() too.
        m_seen.append(r);
        if (!m_expected.isEmpty()) {
            // A copy, because removeFirst() destroys the entry before its reply is returned. After
            // a mismatch the head stays queued and AllShown() remains false.
            const Expected e = m_expected.first();
            if (e.kind == r.kind && (e.text.isEmpty() || e.text == r.text)) {
                m_expected.removeFirst();
                return e.reply;
            }
        }
        // qFail records the failure but does not leave this function, so the program still needs
        // an answer.
        QTest::qFail(qPrintable(QStringLiteral("Unexpected dialog: ") + r.text), __FILE__, __LINE__);
        Dialogs::Reply reply;
        reply.button = Dialogs::Cancel;
        if (r.kind == Dialogs::Kind::Question)
            reply.button = (r.buttons & Dialogs::Cancel) ? Dialogs::Cancel : Dialogs::No;
        return reply;
    });
    Desktop::SetOpener([](const QString &) {});
}

DialogScript::~DialogScript()
{
    Dialogs::SetResponder({});
}

DialogScript &DialogScript::Expect(Dialogs::Kind kind, const QString &text, int button, const QString &answer)
{
    Expected e;
    e.kind = kind;
    e.text = text;
    e.reply.button = button;
    e.reply.text = answer;
    m_expected.append(e);
    return *this;
}

DialogScript &DialogScript::Expect(Dialogs::Kind kind, const QString &text, const Dialogs::Reply &reply)
{
    m_expected.append({kind, text, reply});
    return *this;
}

DialogScript &DialogScript::ExpectPictures(const QStringList &files)
{
    Dialogs::Reply reply;
    reply.button = files.isEmpty() ? Dialogs::Cancel : Dialogs::Ok;
    reply.files = files;
    return Expect(Dialogs::Kind::OpenPictures, QString(), reply);
}

QStringList DialogScript::SeenTexts() const
{
    QStringList texts;
    for (const Dialogs::Request &r : m_seen)
        texts.append(r.text);
    return texts;
}

ProgramFixture::ProgramFixture(bool withProgramFiles) : m_folder(withProgramFiles)
{
    // Done before Start(), so the windows are created with the temporary folder already set.
    SetProgramFolder(m_folder.Path());
}

ProgramFixture::~ProgramFixture()
{
    // The windows go here, before the member m_folder is destroyed and its directory removed.
    if (m_form)
        DestroyProgramWindows();
}

TForm1 *ProgramFixture::Start()
{
    m_form = CreateProgramWindows();
    return m_form;
}

bool WaitUntil(const std::function<bool()> &pred, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // time-out of 0.
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
    return true;
}

} // namespace TestSupport
