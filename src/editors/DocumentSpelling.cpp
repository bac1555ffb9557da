/*
 * Builds the text pieces by which a word of a checked line is looked for, and supplies the
 * highlight tags, the messages and the empty-selection test. Both context functions pass their own
 * table of tries to one shared cutter, so the table's order is the order of the result.
 */
#include "editors/DocumentSpelling.h"

namespace DocumentSpelling {

const QString UnableToCheckMessage = QStringLiteral("Unable to spell check this document");
const QString CheckCompleteMessage = QStringLiteral("Spell check complete");
const QString HighlightWordMessage = QStringLiteral("Please highlight a word and then select this option");

QString NoDictionaryMessage()
{
    return UnableToCheckMessage + QStringLiteral("\r\n\r\nNo English dictionary is installed (package hunspell-en-us)");
}

QString NoThesaurusMessage()
{
    return QStringLiteral("The thesaurus cannot be used\r\n\r\nNo English thesaurus is installed (package mythes-en-us)");
}

namespace {

struct Try
{
    int before; // characters before the word
    int extra;  // characters added to the word's length
};

// A piece starts t.before characters ahead of the word and is word.size() + t.extra long, so {15,
// 30} takes 15 on both sides and {5, 5} only the five before. With a four-letter word at index 3,
// {15, 30} starts at 0 and reaches 27 characters past it, or to the line's end.
QStringList Contexts(const QString &line, const QString &word, std::initializer_list<Try> tries)
{
    QStringList out;
    const int p = int(line.indexOf(word));
    if (word.isEmpty() || p < 0)
        return out;
    for (const Try &t : tries)
        out << line.mid(qMax(0, p - t.before), word.size() + t.extra);
    return out;
}

} // namespace

QStringList HighlightContexts(const QString &line, const QString &word)
{
    return Contexts(line, word, {{15, 30}, {5, 5}, {0, 5}, {1, 2}, {0, 0}});
}

QStringList ReplaceContexts(const QString &line, const QString &word)
{
    return Contexts(line, word, {{15, 30}, {3, 3}, {0, 3}, {2, 2}, {0, 2}, {2, 4}, {0, 0}});
}

QString HighlightOpen()
{
    return QStringLiteral("<span style=\"color:white; background-color: red;\">");
}

QString HighlightClose()
{
    return QStringLiteral("</span>");
}

bool NothingSelected(const QString &selection)
{
    if (selection.size() > 4)
        return false;
    for (const QChar c : selection)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace DocumentSpelling
