#pragma once
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QLineEdit;
class QListWidget;
class QComboBox;
class QPushButton;
class QTextEdit;

#include "platform/Spelling.h"

// The spell dialog: the word put to the seller, suggestions and "Change to".
// It is modeless; closing its frame is Cancel.
class SpellDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Action { None, Ignore, IgnoreAll, Change, ChangeAll, Add, Cancel };

    explicit SpellDialog(QWidget *parent = nullptr);
    void Ask(const QString &word, const QStringList &suggestions);
    QString ChangeTo() const;
    // What the seller chose since the last Ask (None: nothing yet).
    Action LastAction() const { return m_action; }

Q_SIGNALS:
    void Acted();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void Act(Action action);

    QLineEdit *m_word = nullptr;
    QLineEdit *m_changeTo = nullptr;
    QListWidget *m_suggestions = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_changeAll = nullptr;
    Action m_action = Action::None;
};

// Checks a plain text box word by word with Hunspell: each questionable word
// is selected in the box and put to the seller in the spell dialog. Every
// ignore and replacement is reported twice, before and after the box changes.
class SpellCheckComponent : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Ended, Cancelled, NoDictionary, Busy };

    SpellCheckComponent(const QString &name, QWidget *dialogParent);
    ~SpellCheckComponent() override;

    void SetDictionariesFolder(const QString &folder) { m_folder = folder; }
    bool DictionaryAvailable();
    // Returns when the check has ended or was cancelled; the seller works in
    // the dialog meanwhile.
    Outcome CheckWinControl(QTextEdit *memo);
    QString CurrentWord() const { return m_currentWord; }
    bool Running() const { return m_running; }
    // Brings the dialog of the running check to the front.
    void ShowDialog();
    SpellDialog *Dialog() const { return m_dialog; }

Q_SIGNALS:
    void SpellDialogShow();
    void SpellDialogHide();
    void PromptWord(const QString &word);
    void ParserIgnoreWord(const QString &word, bool before);
    void ParserReplaceWord(const QString &word, const QString &replacement, bool before);
    void ShowEndMessage();

private:
    SpellDialog::Action WaitForAction();
    void ReportIgnore(const QString &word);
    // Replaces the selected word in the memo; the position after it.
    int Replace(QTextEdit *memo, int start, const QString &word, const QString &replacement);

    QString m_folder;
    QPointer<SpellDialog> m_dialog;
    std::shared_ptr<Spelling::SpellChecker> m_checker;
    QString m_currentWord;
    bool m_running = false;
    bool m_stop = false;
    bool m_placed = false;
};

// The thesaurus dialog: the looked-up list with Previous, the meanings and
// their terms, "Replace with", Look Up, Replace and Close.
class ThesaurusDialog : public QDialog
{
    Q_OBJECT
public:
    ThesaurusDialog(const Spelling::Thesaurus &thesaurus, QWidget *parent = nullptr);
    void LookUp(const QString &text);
    QString ReplaceWith() const;

private:
    void ShowMeaning(int index);
    void Previous();

    const Spelling::Thesaurus &m_thesaurus;
    QComboBox *m_lookedUp = nullptr;
    QListWidget *m_meanings = nullptr;
    QListWidget *m_terms = nullptr;
    QLineEdit *m_replaceWith = nullptr;
    QPushButton *m_previous = nullptr;
    QList<Spelling::Meaning> m_found;
};

// Looks the text of a one-line edit up in MyThes in a modal dialog; Replace
// writes the chosen word into the edit.
class ThesaurusComponent : public QObject
{
    Q_OBJECT
public:
    ThesaurusComponent(const QString &name, QWidget *dialogParent);
    ~ThesaurusComponent() override;

    void SetDictionariesFolder(const QString &folder) { m_folder = folder; }
    bool Available();
    // False when no thesaurus is installed; else true, whatever the seller chose.
    bool LookupWinControl(QLineEdit *edit);

private:
    QString m_folder;
    QWidget *m_parent;
    std::unique_ptr<Spelling::Thesaurus> m_thesaurus;
    QString m_openedFor;
};
