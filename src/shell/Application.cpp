/*
 * Wraps Qt's event dispatch in a try block: notify answers false for an event that threw and hands
 * the text to Report, which logs even the failures that m_reporting keeps off the screen.
 */
#include "shell/Application.h"

#include "platform/Dialogs.h"

#include <QDebug>
#include <exception>

TallowmereApplication::TallowmereApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

const QString &TallowmereApplication::UnexpectedErrorMessage()
{
    static const QString text = QStringLiteral("An unexpected error happened. The program goes on.");
    return text;
}

bool TallowmereApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Report(e.what());
    } catch (...) {
        Report("unknown exception");
    }
    return false;
}

void TallowmereApplication::Report(const char *what)
{
    qCritical("Unexpected error in an event handler: %s", what);
    // Events delivered while the message is open may fail the same way: one
    // message is enough.
    if (m_reporting)
        return;
    m_reporting = true;
    try {
        Dialogs::ShowMessage(UnexpectedErrorMessage());
    } catch (...) {
    }
    // Reached even when ShowMessage throws, since the catch swallows it; a flag left set would
    // silence later messages.
    m_reporting = false;
}
