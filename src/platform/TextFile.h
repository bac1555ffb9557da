#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files of the program: written as Windows-1252 when every character
// fits, otherwise as UTF-8 behind a byte-order mark; read as UTF-8 only
// behind that mark, otherwise as Windows-1252, so a file reads back as the
// text it was written from. Lines end in CR LF.
namespace TextFile {

QString DecodeText(const QByteArray &bytes);
// Windows-1252 when every character fits, else UTF-8 with a byte-order mark.
QByteArray EncodeText(const QString &text);
// Always 8-bit: characters outside Windows-1252 become numeric character references.
QByteArray EncodePage8Bit(const QString &text);
bool FitsWindows1252(const QString &text);
QString FromWindows1252(const QByteArray &bytes);

// Splits on CR LF, LF or CR; a trailing line end yields no empty last line.
QStringList SplitLines(const QString &text);

// Reads refuse what is not a regular file and files larger than this.
constexpr qint64 MaxReadBytes = 64LL * 1024 * 1024;

// Reads a file as lines; false (and an empty list) when it cannot be read.
bool LoadLines(const QString &path, QStringList &lines);
QStringList LoadLines(const QString &path);
bool LoadText(const QString &path, QString &text);

// Writes through QSaveFile, so a failure leaves the old file whole.
bool SaveLines(const QString &path, const QStringList &lines);
bool SaveText(const QString &path, const QString &text);
// Generated pages: every entry followed by CR LF, 8-bit.
bool SavePage(const QString &path, const QStringList &entries);
bool SaveBytes(const QString &path, const QByteArray &bytes);

} // namespace TextFile
