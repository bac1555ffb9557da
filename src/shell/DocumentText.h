#pragma once
#include <QString>

// A saved browser document: every non-ASCII character is written as an
// escape, so that the file reads back the same whatever charset its head
// declares: a character reference in the markup, a \uXXXX escape in scripts
// and a \XXXX escape in styles (where a character reference would change the
// meaning).
QString EscapeDocumentNonAscii(const QString &html);
