#pragma once

class QLineEdit;
class QWidget;

// Single-line edits take only the first line of pasted text, as the original
// platform's edits do, so that no line break reaches an ini file or a server.
namespace SingleLineEdit {

// Keeps only the first line of what is pasted or typed into the edit.
void KeepFirstLine(QLineEdit *edit);
// The same for every single-line edit inside a window.
void KeepFirstLineIn(QWidget *window);

} // namespace SingleLineEdit
