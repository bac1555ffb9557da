/*
 * Runs the interactive spelling check of a text editor and the thesaurus look-up of a line edit.
 * CheckWinControl walks the text word by word, selects each questioned word and shows it in a
 * modeless SpellDialog, then waits in a nested event loop until Acted arrives. Because other
 * events run during that wait, the editor, the dialog and the running flag are tested again around
 * it. The thesaurus side is simpler: a modal dialog is filled by LookUp, and its result is written
 * back when it is accepted. Spell checks share one checker per dictionary, so added words carry
 * over.
 */
#include "platform/SpellingDialogs.h"

#include "platform/Spelling.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// One checker for both editors, so that a word added in one is known to the other.
std::shared_ptr<Spelling::SpellChecker> SharedChecker(const QString &folder)
{
    static std::shared_ptr<Spelling::SpellChecker> checker;
    static QString key;
    // The dictionary path is part of the key, so a dictionary that appears or changes place later
    // is opened on the next call.
    const QString wanted = folder + QLatin1Char('\n') + Spelling::FindSpellingDictionary(folder);
    if (!checker || key != wanted) {
        auto made = std::make_shared<Spelling::SpellChecker>(folder);
        // A checker that did not open is dropped: callers test for null, and the next call tries
        // again.
        checker = made->IsOpen() ? made : nullptr;
        key = wanted;
    }
    return checker;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Otherwise Return in a line edit could also press a button of the dialog. SpellDialog handles
    // Return itself through returnPressed.
    b->setAutoDefault(false);
    return b;
}

QLabel *Caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    // The buddy gets the focus when the caption's Alt key is pressed.
    label->setBuddy(buddy);
    return label;
}

} // namespace

// ---- Spell dialog -------------------------------------------------------------------

SpellDialog::SpellDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SpellDialog"));
    setWindowTitle(QStringLiteral("Spelling"));
    // The editor stays usable while a word is being asked about, which is why the check reads the
    // text anew for each word.
    setModal(false);

    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("EditWord"));
    m_word->setReadOnly(true);
    m_changeTo = new QLineEdit(this);
    m_changeTo->setObjectName(QStringLiteral("EditChangeTo"));
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("ListSuggestions"));

    auto *fields = new QVBoxLayout;
    fields->addWidget(Caption(this, QStringLiteral("&Not in dictionary:"), m_word));
    fields->addWidget(m_word);
    fields->addWidget(Caption(this, QStringLiteral("C&hange to:"), m_changeTo));
    fields->addWidget(m_changeTo);
    fields->addWidget(Caption(this, QStringLiteral("&Suggestions:"), m_suggestions));
    fields->addWidget(m_suggestions, 1);

    auto *buttons = new QVBoxLayout;
    struct Row { const char *name; const char *caption; Action action; };
    const Row rows[] = {
        {"ButtonIgnore", "&Ignore", Action::Ignore},       {"ButtonIgnoreAll", "I&gnore All", Action::IgnoreAll},
        {"ButtonChange", "&Change", Action::Change},       {"ButtonChangeAll", "Change A&ll", Action::ChangeAll},
        {"ButtonAdd", "&Add", Action::Add},                {"ButtonCancel", "Cancel", Action::Cancel},
    };
    for (const Row &row : rows) {
        QPushButton *b = Button(this, row.name, QString::fromLatin1(row.caption));
        // Copied for the lambda, because the rows array is gone once the constructor returns.
        const Action action = row.action;
        connect(b, &QPushButton::clicked, this, [this, action] { Act(action); });
        if (action == Action::Change)
            m_change = b;
        if (action == Action::ChangeAll)
            m_changeAll = b;
        if (action == Action::Add || action == Action::Cancel)
            buttons->addSpacing(8);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    // Nothing in it gains from resizing: no resize handle in the frame.
    setFixedSize(QSize(380, 260).expandedTo(minimumSizeHint()));

    // Clearing the list reports an empty text, which must not wipe what stands in the edit.
    connect(m_suggestions, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            m_changeTo->setText(text);
    });
    // A double click and Return both count as the Change button.
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { Act(Action::Change); });
    connect(m_changeTo, &QLineEdit::returnPressed, this, [this] { Act(Action::Change); });
}

void SpellDialog::Ask(const QString &word, const QStringList &suggestions)
{
    // Marks the question as unanswered. WaitForAction relies on this to tell a new answer from
    // that of the previous word.
    m_action = Action::None;
    m_word->setText(word);
    m_suggestions->clear();
    m_suggestions->addItems(suggestions);
    // The best suggestion is offered; without one the word itself.
    m_changeTo->setText(suggestions.isEmpty() ? word : suggestions.first());
    if (!suggestions.isEmpty())
        m_suggestions->setCurrentRow(0);
    // Comes after the row is set, since that writes the edit again and would drop the selection.
    // Typing now replaces the whole offer.
    m_changeTo->selectAll();
    m_changeTo->setFocus();
}

QString SpellDialog::ChangeTo() const
{
    return m_changeTo->text();
}

void SpellDialog::Act(Action action)
{
    // Stored before the signal, because Acted ends the wait and the waiting code then reads the
    // action.
    m_action = action;
    Q_EMIT Acted();
}

void SpellDialog::closeEvent(QCloseEvent *event)
{
    // The window does not close itself: it reports Cancel, and CheckWinControl hides it when the
    // check ends.
    event->ignore();
    Act(Action::Cancel);
}

// Escape arrives here. The base class is not called, as it would hide the dialog before the check
// has ended.
void SpellDialog::reject()
{
    Act(Action::Cancel);
}

// ---- Spell check ----------------------------------------------------------------------

SpellCheckComponent::SpellCheckComponent(const QString &name, QWidget *dialogParent)
    : QObject(dialogParent), m_dialog(new SpellDialog(dialogParent))
{
    setObjectName(name);
    m_dialog->setObjectName(name + QStringLiteral("Dialog"));
}

SpellCheckComponent::~SpellCheckComponent()
{
    m_stop = true;
}

bool SpellCheckComponent::DictionaryAvailable()
{
    m_checker = SharedChecker(m_folder);
    return m_checker != nullptr;
}

void SpellCheckComponent::ShowDialog()
{
    // There is something to bring forward just while a check is running and its dialog is on
    // screen.
    if (!m_running || !m_dialog || !m_dialog->isVisible())
        return;
    m_dialog->raise();
    m_dialog->activateWindow();
}

SpellDialog::Action SpellCheckComponent::WaitForAction()
{
    // The seller may have acted already while a handler of the prompt waited.
    if (m_dialog->LastAction() == SpellDialog::Action::None) {
        QEventLoop loop;
        // The seller acts in the dialog; the program's end ends the wait too.
        connect(m_dialog, &SpellDialog::Acted, &loop, &QEventLoop::quit);
        connect(m_dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
        connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A wait that ended without an answer, for example because the program is quitting, counts as
    // Cancel, so the check cannot go on unasked.
    if (!m_dialog || m_stop || m_dialog->LastAction() == SpellDialog::Action::None)
        return SpellDialog::Action::Cancel;
    return m_dialog->LastAction();
}

// Sends the signal as a pair, true and then false, in the same way as Replace does around its
// change.
void SpellCheckComponent::ReportIgnore(const QString &word)
{
    Q_EMIT ParserIgnoreWord(word, true);
    Q_EMIT ParserIgnoreWord(word, false);
}

int SpellCheckComponent::Replace(QTextEdit *memo, int start, const QString &word, const QString &replacement)
{
    // Listeners hear true before the text changes and false after it.
    Q_EMIT ParserReplaceWord(word, replacement, true);
    QTextCursor c(memo->document());
    c.setPosition(start);
    // Selecting the old word makes insertText replace it. An empty replacement simply deletes the
    // word.
    c.setPosition(start + int(word.size()), QTextCursor::KeepAnchor);
    c.insertText(replacement);
    memo->setTextCursor(c);
    Q_EMIT ParserReplaceWord(word, replacement, false);
    // The check goes on behind the new text, so a replacement is not questioned itself: "alot" at
    // 10 changed to "a lot" gives 15.
    return start + int(replacement.size());
}

SpellCheckComponent::Outcome SpellCheckComponent::CheckWinControl(QTextEdit *memo)
{
    // A second call can arrive while the first one waits for the seller. It shows the open dialog
    // and leaves the running check alone.
    if (m_running) {
        ShowDialog();
        return Outcome::Busy;
    }
    // A null editor gives the same outcome as a missing dictionary. Both return before the running
    // flag is set.
    if (!memo || !DictionaryAvailable())
        return Outcome::NoDictionary;
    m_running = true;
    // Holds the checker for the whole check, even if DictionaryAvailable puts another one into
    // m_checker during a wait.
    const std::shared_ptr<Spelling::SpellChecker> checker = m_checker;
    // Turns null if the editor is destroyed while the check waits.
    QPointer<QTextEdit> box(memo);
    // Ignore All and Change All last for this check; an added word goes to the shared checker and
    // outlives it.
    QSet<QString> ignored;
    QHash<QString, QString> changeAll;
    bool shown = false;
    Outcome outcome = Outcome::Ended;
    int from = 0;
    for (;;) {
        if (!box || m_stop || !m_dialog) {
            outcome = Outcome::Cancelled;
            break;
        }
        // Read again in each round, because replacements and the seller's own typing change the
        // text.
        const QString text = box->toPlainText();
        const Spelling::WordSpan w = Spelling::NextQuestionableWord(text, from, *checker, ignored);
        if (!w.IsValid())
            break;
        const QString word = text.mid(w.Start, w.Length);
        QTextCursor c(box->document());
        c.setPosition(w.Start);
        // Selects the word in the editor so that the seller sees it in its context.
        c.setPosition(w.Start + w.Length, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        m_currentWord = word;

        // Change All goes on without asking.
        const auto all = changeAll.constFind(word);
        if (all != changeAll.constEnd()) {
            from = Replace(box, w.Start, word, *all);
            continue;
        }
        // The dialog opens with the first word that needs an answer; a text without one ends with
        // no dialog shown.
        if (!shown) {
            // The word is scrolled to the top of its editor: the dialog first
            // opens low on the right, then where the seller leaves it.
            if (!m_placed && m_dialog->parentWidget()) {
                const QRect r = m_dialog->parentWidget()->window()->geometry();
                // With a window from 0 to 1023 and a dialog 380 wide, x is 1023 - 380 - 40 = 603.
                // In a window from 100 to 399 the sum gives -21, so the left edge, 100, is used.
                m_dialog->move(qMax(r.left(), r.right() - m_dialog->width() - 40),
                               qMax(r.top(), r.bottom() - m_dialog->height() - 90));
                m_placed = true;
            }
            m_dialog->show();
            m_dialog->raise();
            m_dialog->activateWindow();
            shown = true;
            Q_EMIT SpellDialogShow();
        }
        // Must come before PromptWord: a handler of that signal may already bring an answer, and
        // Ask resets the last action.
        m_dialog->Ask(word, checker->Suggest(word));
        Q_EMIT PromptWord(word);
        const SpellDialog::Action action = WaitForAction();
        // The wait ran other events, so both objects may be gone, and the replacement is read from
        // the dialog next.
        if (!box || !m_dialog) {
            outcome = Outcome::Cancelled;
            break;
        }
        const QString replacement = m_dialog->ChangeTo();
        bool change = false;
        switch (action) {
        case SpellDialog::Action::IgnoreAll:
            ignored.insert(word);
            break;
        case SpellDialog::Action::Add:
            // Kept in personal.dic; a file that cannot be written still passes it in this run.
            if (!checker->Add(word))
                ignored.insert(word);
            break;
        case SpellDialog::Action::ChangeAll:
            // An unchanged word is not remembered: it is reported as ignored, and its next
            // occurrence is asked about again.
            change = replacement != word;
            if (change)
                changeAll.insert(word, replacement);
            break;
        case SpellDialog::Action::Change:
            change = replacement != word;
            break;
        // This break leaves just the switch; the test of the outcome below ends the loop.
        case SpellDialog::Action::Cancel:
            outcome = Outcome::Cancelled;
            break;
        // A plain Ignore lands here: this occurrence is passed, and the same word is asked about
        // again further on.
        default:
            break;
        }
        if (outcome == Outcome::Cancelled)
            break;
        if (change) {
            from = Replace(box, w.Start, word, replacement);
        } else {
            // Reached for Ignore, Ignore All, Add and a change that changes nothing.
            ReportIgnore(word);
            from = w.Start + w.Length;
        }
    }
    // Not sent after a cancelled check. The dialog is still open and the running flag still set,
    // so a handler that starts another check gets Busy.
    if (outcome == Outcome::Ended)
        Q_EMIT ShowEndMessage();
    if (shown && m_dialog) {
        m_dialog->hide();
        Q_EMIT SpellDialogHide();
    }
    // Cleared last, after the handlers of the signals above have run.
    m_running = false;
    return outcome;
}

// ---- Thesaurus --------------------------------------------------------------------------

ThesaurusDialog::ThesaurusDialog(const Spelling::Thesaurus &thesaurus, QWidget *parent)
    : QDialog(parent), m_thesaurus(thesaurus)
{
    setObjectName(QStringLiteral("ThesaurusDialog"));
    setWindowTitle(QStringLiteral("Thesaurus"));
    setModal(true);

    m_lookedUp = new QComboBox(this);
    m_lookedUp->setObjectName(QStringLiteral("ComboLookedUp"));
    m_meanings = new QListWidget(this);
    m_meanings->setObjectName(QStringLiteral("ListMeanings"));
    m_terms = new QListWidget(this);
    m_terms->setObjectName(QStringLiteral("ListTerms"));
    m_replaceWith = new QLineEdit(this);
    m_replaceWith->setObjectName(QStringLiteral("EditReplaceWith"));

    auto *grid = new QGridLayout;
    grid->addWidget(Caption(this, QStringLiteral("Looked &up:"), m_lookedUp), 0, 0);
    grid->addWidget(m_lookedUp, 1, 0);
    grid->addWidget(Caption(this, QStringLiteral("Replace &with:"), m_replaceWith), 0, 1);
    grid->addWidget(m_replaceWith, 1, 1);
    grid->addWidget(Caption(this, QStringLiteral("&Meanings:"), m_meanings), 2, 0);
    grid->addWidget(m_meanings, 3, 0);
    grid->addWidget(Caption(this, QStringLiteral("&Synonyms:"), m_terms), 2, 1);
    grid->addWidget(m_terms, 3, 1);

    QPushButton *replace = Button(this, "ButtonReplace", QStringLiteral("&Replace"));
    QPushButton *lookUp = Button(this, "ButtonLookUp", QStringLiteral("&Look Up"));
    m_previous = Button(this, "ButtonPrevious", QStringLiteral("&Previous"));
    QPushButton *close = Button(this, "ButtonClose", QStringLiteral("Close"));
    auto *buttons = new QVBoxLayout;
    buttons->addSpacing(18);
    for (QPushButton *b : {replace, lookUp, m_previous, close})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setFixedSize(QSize(520, 300).expandedTo(minimumSizeHint()));

    connect(replace, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Looks up what stands in the replacement edit, be it a chosen synonym or typed text.
    connect(lookUp, &QPushButton::clicked, this, [this] { LookUp(m_replaceWith->text()); });
    connect(m_previous, &QPushButton::clicked, this, [this] { Previous(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so LookUp
    // does not call itself through it.
    connect(m_lookedUp, &QComboBox::activated, this, [this](int index) { LookUp(m_lookedUp->itemText(index)); });
    connect(m_meanings, &QListWidget::currentRowChanged, this, [this](int row) { ShowMeaning(row); });
    // The empty text of a cleared list is skipped, so the replacement stays.
    connect(m_terms, &QListWidget::currentTextChanged, this, [this](const QString &term) {
        if (!term.isEmpty())
            m_replaceWith->setText(Spelling::TermWithoutNote(term));
    });
    // A double click looks the term up.
    connect(m_terms, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { LookUp(Spelling::TermWithoutNote(item->text())); });
}

void ThesaurusDialog::LookUp(const QString &text)
{
    const QString word = text.trimmed();
    // The looked-up list keeps each word once, the latest on top.
    if (!word.isEmpty()) {
        // The search is exact, so "Glad" and "glad" are kept as two entries.
        const int known = m_lookedUp->findText(word);
        if (known >= 0)
            m_lookedUp->removeItem(known);
        m_lookedUp->insertItem(0, word);
        m_lookedUp->setCurrentIndex(0);
    } else {
        // No current entry is the sign of an empty look-up, which Previous tests for.
        m_lookedUp->setCurrentIndex(-1);
    }
    // After an empty look-up one entry is enough to go back to; otherwise the top entry is the
    // current word and a second one is needed.
    m_previous->setEnabled(m_lookedUp->count() > (m_lookedUp->currentIndex() < 0 ? 0 : 1));

    // Set before the lists are touched, because a change of row calls ShowMeaning, which reads
    // m_found.
    m_found = m_thesaurus.Lookup(word);
    m_meanings->clear();
    m_terms->clear();
    m_replaceWith->setText(word);
    for (const Spelling::Meaning &m : m_found)
        m_meanings->addItem(Spelling::TermWithoutNote(m.Definition));
    if (m_found.isEmpty()) {
        // The item adds itself to the list it is given. Without flags it is a plain notice that
        // cannot be selected.
        auto *none = new QListWidgetItem(QStringLiteral("(no meanings found)"), m_meanings);
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    // Selecting the row fills the synonyms through ShowMeaning.
    m_meanings->setCurrentRow(0);
}

void ThesaurusDialog::ShowMeaning(int index)
{
    m_terms->clear();
    // The row is -1 when the list has no current entry, for instance after it was cleared.
    if (index < 0 || index >= m_found.size())
        return;
    m_terms->addItems(m_found.at(index).Terms);
}

void ThesaurusDialog::Previous()
{
    // After an empty look-up the top of the list is the word before.
    if (m_lookedUp->currentIndex() < 0) {
        if (m_lookedUp->count() > 0)
            LookUp(m_lookedUp->itemText(0));
        return;
    }
    if (m_lookedUp->count() < 2)
        return;
    // Read before the top entry goes. From "glad, happy, sad" the list becomes "happy, sad" with
    // "happy" looked up; "glad" is forgotten, so there is no way forward again.
    const QString before = m_lookedUp->itemText(1);
    m_lookedUp->removeItem(0);
    LookUp(before);
}

QString ThesaurusDialog::ReplaceWith() const
{
    return m_replaceWith->text();
}

ThesaurusComponent::ThesaurusComponent(const QString &name, QWidget *dialogParent)
    : QObject(dialogParent), m_parent(dialogParent)
{
    setObjectName(name);
}

ThesaurusComponent::~ThesaurusComponent() = default;

bool ThesaurusComponent::Available()
{
    // As with the spell checker, the found path is part of the key. An object that did not open is
    // kept until the key changes.
    const QString key = m_folder + QLatin1Char('\n') + Spelling::FindThesaurus(m_folder);
    if (!m_thesaurus || m_openedFor != key) {
        m_thesaurus = std::make_unique<Spelling::Thesaurus>(m_folder);
        m_openedFor = key;
    }
    return m_thesaurus->IsOpen();
}

// True means that the dialog was shown, whether or not the text was replaced; false means no edit
// or no thesaurus.
bool ThesaurusComponent::LookupWinControl(QLineEdit *edit)
{
    if (!edit || !Available())
        return false;
    ThesaurusDialog dialog(*m_thesaurus, m_parent);
    dialog.LookUp(edit->text());
    // The edit may be destroyed while the dialog is open.
    QPointer<QLineEdit> target(edit);
    // The blanks come from the text as it stands now, and the whole text of the edit is replaced.
    if (dialog.exec() == QDialog::Accepted && target)
        target->setText(Spelling::ReplacementKeepingBlanks(target->text(), dialog.ReplaceWith()));
    return true;
}
