#pragma once
#include <QString>
#include <QStringList>

// Scripts written into the listing page, the zoom pages and the workspace's
// sample page.
namespace PageScripts {

// The protection text that asks for the silent blocker (compared exactly).
QString SilentProtectionText();

// A value made safe inside a double-quoted script string literal: backslash,
// double quote, "<" (so "</script>" cannot end the script), CR and LF.
QString ScriptStringLiteral(const QString &value);

// Swallows the right and middle mouse buttons and the context menu without a
// message (eleven lines).
QStringList SilentPictureProtectionLines();

// Shows the message on a right press (six lines).
QStringList MessagePictureProtectionLines(const QString &message);

// The protection for a protection text: the silent blocker for
// SilentProtectionText(), the message script for any other non-empty text;
// for an empty text the silent blocker when silentWhenEmpty, else nothing.
QStringList PictureProtectionLines(const QString &message, bool silentWhenEmpty = false);

// Shows the message in a message box when the page opens; nothing for an
// empty message.
QStringList PopUpMessageLines(const QString &message);

} // namespace PageScripts
