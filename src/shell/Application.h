#pragma once
#include <QApplication>

// The program's application object. An exception that escapes a handler is
// caught where the event is dispatched: it is logged, the user is told once,
// and the program goes on (it must never reach Qt's event loop).
class TallowmereApplication : public QApplication
{
    Q_OBJECT
public:
    TallowmereApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    static const QString &UnexpectedErrorMessage();

private:
    void Report(const char *what);
    bool m_reporting = false;
};
