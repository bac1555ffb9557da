// Uploads a list of files through FtpClient in TYPE I and prints how long it took.
//
//   ftp_upload_bench <port> <user> <remote folder> <file with one local path per line>
//
// The password comes from the environment variable BENCH_FTP_PASSWORD.

#include "platform/FtpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: ftp_upload_bench <port> <user> <remote folder> <file list>\n");
        return 2;
    }
    QFile list(args.at(4));
    if (!list.open(QIODevice::ReadOnly))
        return 2;
    const QStringList files = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);

    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    try {
        FtpClient ftp(QStringLiteral("bench"));
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = args.at(1).toInt();
        ftp.UserID = args.at(2);
        ftp.Password = qEnvironmentVariable("BENCH_FTP_PASSWORD");
        ftp.Connect();
        ftp.ChangeDir(args.at(3));
        // One TYPE I, as curl sends; the client also checks each store with SIZE,
        // which curl does not.
        ftp.Mode(FtpTransferType::Image);
        for (const QString &file : files) {
            ftp.Upload(file, QFileInfo(file).fileName());
            bytes += QFileInfo(file).size();
        }
        ftp.Disconnect();
    } catch (const FtpError &e) {
        std::fprintf(stderr, "FTP error: %s\n", e.what());
        return 1;
    }
    std::printf("%lld files, %lld bytes in %lld ms\n", static_cast<long long>(files.size()),
                static_cast<long long>(bytes), static_cast<long long>(timer.elapsed()));
    return 0;
}
