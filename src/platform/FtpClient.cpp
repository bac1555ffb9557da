#include "platform/FtpClient.h"

#include <QTcpSocket>

FtpClient::FtpClient(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

FtpClient::~FtpClient() = default;

bool FtpClient::Connected() const
{
    return m_control && m_control->state() == QAbstractSocket::ConnectedState;
}

void FtpClient::Connect()
{
    if (Connected())
        return;
    throw FtpError(QStringLiteral("Not implemented yet"));
}

void FtpClient::Disconnect()
{
    if (m_control) {
        m_control->abort();
        m_control->deleteLater();
        m_control = nullptr;
    }
}
