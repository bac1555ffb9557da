#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The lines of the generated listing page are kept as data: named templates
// whose rows stand exactly as they are written, except names in braces, which
// FillTemplate replaces by their values.
using PageValues = QHash<QString, QString>;

// Replaces every {Name} whose name is in values, in one pass (an inserted value
// is not scanned again; braces of unknown names, as in scripts, stay).
QString FillTemplate(const QString &row, const PageValues &values);
QStringList FillTemplate(const QStringList &rows, const PageValues &values);
// Rows written in the code, each filled with values.
QStringList FillRows(std::initializer_list<const char *> rows, const PageValues &values);

// The rows of a named template; empty for an unknown name.
QStringList PageTemplate(const QString &name);
// PageTemplate(name) filled with values.
QStringList PageLines(const QString &name, const PageValues &values);
