#pragma once
#include <QString>
#include <QStringList>

// What the editors' spell check and thesaurus need beside the pack: the
// contexts by which a word of the checked text is found in the document,
// the highlight, the thesaurus' selection rules and the messages.
namespace DocumentSpelling {

extern const QString UnableToCheckMessage;  // "Unable to spell check this document"
extern const QString CheckCompleteMessage;  // "Spell check complete"
extern const QString HighlightWordMessage;  // "Please highlight a word and then select this option"
// The messages when a file of the pack is missing.
QString NoDictionaryMessage();
QString NoThesaurusMessage();

// The pieces of a line around the first occurrence of word, in the order
// they are tried; a piece starting before the line starts at its first
// character and keeps its length. Empty when the word is not in the line.
QStringList HighlightContexts(const QString &line, const QString &word);
QStringList ReplaceContexts(const QString &line, const QString &word);

// The highlight around a word's own HTML.
QString HighlightOpen();
QString HighlightClose();

// Nothing to look up: an empty selection or one of one to four spaces.
bool NothingSelected(const QString &selection);

} // namespace DocumentSpelling
