#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// The editors' inserts of links, pictures, lists and tables: the prompts'
// checks and the small pages that carry what the editor cannot insert itself.
namespace EditorInserts {

constexpr int MaxLinkLength = 250;
constexpr int MaxListItems = 100;
constexpr int MaxTableCells = 50; // rows, and columns
// Wider pictures are scaled down to this width.
constexpr int MaxPictureWidth = 728;

// A whole number as typed into a prompt: optional sign and decimal digits,
// blanks around allowed, within the range of an int.
bool ParseWholeNumber(const QString &text, int &value);
// Checks a count typed into a prompt against 1..max. Empty when it is one
// (value then holds it), else the message naming `what` ("Row number" ...).
QString CountProblem(const QString &text, const QString &what, int max, int &value);

// The fragment pages, line by line.
QStringList ListPageLines(int items, bool ordered);
QStringList TablePageLines(int rows, int columns);
// The page that brings a wide picture in at the page's width; address as PictureAddress gives it.
QStringList WidePicturePageLines(const QString &address);
// A picture file's address for the editor: a file URL with every character
// that would read as part of an address ("#", "?", "%", blanks, letters
// beyond ASCII) percent-encoded, so that it names exactly that file.
QString PictureAddress(const QString &path);

// True when the address would run script instead of leading to a site
// (javascript:, vbscript:, data:, whatever the case, blanks or control characters).
bool IsScriptAddress(const QString &address);
// The address a link is given: "http://" in front of an answer without a
// scheme ("www.example.com", "shop.test:8080/a"), any other answer as typed;
// an empty answer stays empty.
QString LinkAddress(const QString &answer);

// The kind test: one of the picture extensions anywhere in the lower-cased path.
bool HasPictureName(const QString &path);
// The first character of the path that would break out of the picture's
// src="..." ("&", '"', "<", ">"); a null QChar when there is none.
QChar UnsafePathCharacter(const QString &path);
// The refusal for such a path ("&&" shows as "&" in the message box).
QString UnsafePathMessage(const QString &path, QChar character);

} // namespace EditorInserts
