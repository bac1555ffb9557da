/*
 * Runs the spelling check and the thesaurus for two editors with one set of helpers; a SpellSide
 * picks the editor, and its references write straight to the form's flags. RunSpellCheck copies
 * the page text into MemoSC1 and hands that box to the check, whose signals reach the small form
 * handlers that highlight, undo or replace the same word in the editor. The word's wrapped line in
 * MemoSC1 supplies the context for finding it in the document. Both editors share MemoSC1, so a
 * second check is refused while one runs. WireSpelling has to come first, as it creates the
 * components and connects their signals.
 */
#include "shell/TForm1.h"

#include "editors/DocumentSpelling.h"
#include "platform/Dialogs.h"
#include "platform/LocalWait.h"
#include "platform/SpellingDialogs.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

// Spell check and thesaurus of both editors. The pack checks the plain text
// of MemoSC1; what it does there is mirrored into the editor's document.

namespace {

using namespace DocumentSpelling;

// What one editor's check works with.
struct SpellSide
{
    WebBrowser *editor;
    SpellCheckComponent *spell;
    // The four flags are references to fields of the form, so a SpellSide can be passed and
    // captured by value and still change the state that the next signal handler sees.
    bool &replaceToggle;
    bool &ignoreToggle;
    bool &ended;
    bool &highlightMade;
};

// Any number other than 1 selects the second editor. The components must exist by now, since their
// pointers are copied here.
SpellSide Side(TForm1 *f, int editor)
{
    if (editor == 1)
        return {f->WebBrowserHtmlEditor, f->AddictSpell, f->SpellReplaceToggle, f->SpellIgnoreToggle,
                f->SpellCheckEnded, f->SpellHighlightMade};
    return {f->WebBrowserHtmlEditor2, f->AddictSpell2, f->SpellReplaceToggle2, f->SpellIgnoreToggle2,
            f->SpellCheckEnded2, f->SpellHighlightMade2};
}

QString DictionariesFolder()
{
    // No separator is added, so ProgramFolder() has to end with one.
    return ProgramFolder() + QStringLiteral("Dictionaries");
}

// A failure inside the document reaches the seller as the browser's text.
bool Reported(const WebBrowser::EditResult &r)
{
    // A message appears just for a script that did not run and left an error text. One that ran
    // without finding its place gives false silently.
    if (!r.ran && !r.error.isEmpty())
        Dialogs::ShowMessage(r.error);
    return r.done;
}

// Takes back this prompt's highlight; without one there is nothing to take
// back (an undo would take the seller's last edit instead). Failures are ignored.
bool UndoHighlight(SpellSide s)
{
    if (!s.highlightMade)
        return true;
    // The flag stays set when the undo did not run, so a later call, such as the one on hiding the
    // dialog, can try again.
    if (!s.editor->UndoDocument().ran)
        return false;
    s.highlightMade = false;
    return true;
}

// A running check owns MemoSC1 and its editor: its dialog comes to the front instead.
bool RaiseRunningCheck(TForm1 *f)
{
    // Both components are asked, whichever editor was clicked, because a new check would overwrite
    // the text the running one is reading.
    for (SpellCheckComponent *spell : {f->AddictSpell, f->AddictSpell2})
        if (spell->Running()) {
            spell->ShowDialog();
            return true;
        }
    return false;
}

void RunSpellCheck(TForm1 *f, int editor)
{
    f->HideAllEditorHoverImages();
    if (RaiseRunningCheck(f))
        return;
    SpellSide s = Side(f, editor);
    s.spell->SetDictionariesFolder(DictionariesFolder());
    // Tested before MemoSC1 and the editor are touched, so a missing dictionary leaves both as
    // they were.
    if (!s.spell->DictionaryAvailable()) {
        Dialogs::ShowMessage(NoDictionaryMessage());
        return;
    }
    f->MemoSC1->clear();
    bool ok = false;
    const QString text = s.editor->BodyText(&ok);
    if (!ok) {
        Dialogs::ShowMessage(UnableToCheckMessage);
        return;
    }
    f->MemoSC1->setPlainText(text);
    TForm1::BrowserWait(100);

    // A check that ended between the two reports of a pair can leave a toggle false. Without this
    // reset the first report of the new check would be swallowed as if it were the second.
    s.replaceToggle = true;
    s.ignoreToggle = true;
    s.highlightMade = false;
    // The document changes only through the check while it runs.
    QPointer<WebBrowser> view(s.editor);
    // The view is held in a QPointer because the check can outlast it; the pointer then turns null
    // and the re-enabling below is skipped.
    view->setEnabled(false);
    // Another document in the editor (a new or opened listing) ends the check
    // as a Cancel: nothing of it may reach the new document.
    const QMetaObject::Connection reload =
        QObject::connect(view, &QWebEngineView::loadStarted, s.spell, [s] {
            // Cleared before close(), because hiding the dialog leads to SpellDialogHide, whose
            // undo would otherwise be applied to the newly loaded document.
            s.highlightMade = false;
            if (s.spell->Dialog())
                s.spell->Dialog()->close();
        });
    const SpellCheckComponent::Outcome outcome = s.spell->CheckWinControl(f->MemoSC1);
    QObject::disconnect(reload);
    if (view)
        view->setEnabled(true);
    if (outcome == SpellCheckComponent::Outcome::NoDictionary)
        Dialogs::ShowMessage(UnableToCheckMessage);
}

void SpellDialogShow(SpellSide s)
{
    // Until the end message sets this flag, hiding the dialog counts as breaking off and takes the
    // current highlight back.
    s.ended = false;
}

void PromptWord(TForm1 *f, SpellSide s)
{
    // The result is stored because it decides whether a later undo is allowed: a word that was not
    // found has changed nothing in the document.
    s.highlightMade = f->HighlightWordInDocument(s.editor, s.spell->CurrentWord());
}

void ParserIgnoreWord(SpellSide s)
{
    // Reports of an ignored word come in pairs, and the toggle lets the first one act. Starting
    // from true, report one undoes the highlight and leaves false; report two does nothing and
    // restores true.
    const bool first = s.ignoreToggle;
    s.ignoreToggle = !first;
    if (first)
        UndoHighlight(s);
}

void ParserReplaceWord(TForm1 *f, SpellSide s, const QString &replacement)
{
    // False means the first report of the pair has already replaced the word, so this one merely
    // rearms the toggle for the next word.
    if (!s.replaceToggle) {
        s.replaceToggle = true;
        return;
    }
    // A failed undo leaves the toggle: the second report of the pair acts instead.
    if (!UndoHighlight(s))
        return;
    // The highlight has to be undone before this edit. Afterwards the undo would take back the
    // replacement, being the latest change, and leave the highlight in place.
    f->ReplaceWordInDocument(s.editor, s.spell->CurrentWord(), replacement);
    s.replaceToggle = false;
}

void ShowEndMessage(SpellSide s)
{
    // Set before the message is shown, so that a dialog hidden from here on does not undo anything
    // in the finished document.
    s.ended = true;
    Dialogs::ShowMessage(CheckCompleteMessage);
}

void SpellDialogHide(SpellSide s)
{
    if (!s.ended)
        UndoHighlight(s);
}

// The editor's selection through the clipboard; false when nothing came
// (the copy is asynchronous, and copies nothing without a selection).
bool CopySelection(WebBrowser *editor)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    bool changed = false;
    // Connected before Copy() so that a change signalled at once is not missed. The lambda refers
    // to a local variable, so the connection must be cut before returning, also when the wait runs
    // out.
    const QMetaObject::Connection c = QObject::connect(clipboard, &QClipboard::dataChanged, [&changed] { changed = true; });
    editor->Copy();
    LocalWait::Until([&changed] { return changed; }, 1000);
    QObject::disconnect(c);
    return changed;
}

void RunThesaurus(TForm1 *f, int editor)
{
    f->HideAllEditorHoverImages();
    const SpellSide s = Side(f, editor);
    if (s.spell->Running()) {
        s.spell->ShowDialog();
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Emptied before CopySelection starts listening, so this change is not mistaken for the
    // arrival of the copied text. The later exits clear the clipboard again.
    clipboard->clear();
    f->EditThes->clear();
    f->EditThes2->clear();
    if (CopySelection(s.editor))
        f->EditThes->paste();
    // EditThes keeps the selected text as it was, while EditThes2 is the copy the thesaurus works
    // on. Comparing the two after the lookup shows whether a synonym was taken.
    f->EditThes2->setText(f->EditThes->text());
    if (NothingSelected(f->EditThes->text())) {
        clipboard->clear();
        Dialogs::ShowMessage(HighlightWordMessage);
        return;
    }
    f->Thesaurus->SetDictionariesFolder(DictionariesFolder());
    if (f->EditThes2->text().isEmpty() || !f->Thesaurus->Available()) {
        clipboard->clear();
        // An empty text ends without a message; the message is for a text that could have been
        // looked up had the thesaurus been available.
        if (!f->EditThes2->text().isEmpty())
            Dialogs::ShowMessage(NoThesaurusMessage());
        return;
    }
    f->Thesaurus->LookupWinControl(f->EditThes2);
    TForm1::BrowserWait(100);
    // Equal texts mean nothing was chosen, and the document is left alone. If "big" became
    // "large", that word goes through the clipboard and is pasted over the selection still
    // standing in the editor.
    if (f->EditThes->text() != f->EditThes2->text()) {
        clipboard->setText(f->EditThes2->text());
        TForm1::EditorCommand(s.editor, QStringLiteral("paste"));
        f->EditThes->clear();
        f->EditThes2->clear();
    }
    clipboard->clear();
}

} // namespace

void TForm1::Image122Click() { RunSpellCheck(this, 1); }
void TForm1::Image124Click() { RunSpellCheck(this, 2); }
void TForm1::Image126Click() { RunThesaurus(this, 1); }
void TForm1::Image128Click() { RunThesaurus(this, 2); }

void TForm1::AddictSpellSpellDialogShow() { SpellDialogShow(Side(this, 1)); }
void TForm1::AddictSpellPromptWord() { PromptWord(this, Side(this, 1)); }
void TForm1::AddictSpellParserIgnoreWord() { ParserIgnoreWord(Side(this, 1)); }
void TForm1::AddictSpellParserReplaceWord(const QString &replacement) { ParserReplaceWord(this, Side(this, 1), replacement); }
void TForm1::AddictSpellShowEndMessage() { ShowEndMessage(Side(this, 1)); }
void TForm1::AddictSpellSpellDialogHide() { SpellDialogHide(Side(this, 1)); }
void TForm1::AddictSpell2SpellDialogShow() { SpellDialogShow(Side(this, 2)); }
void TForm1::AddictSpell2PromptWord() { PromptWord(this, Side(this, 2)); }
void TForm1::AddictSpell2ParserIgnoreWord() { ParserIgnoreWord(Side(this, 2)); }
void TForm1::AddictSpell2ParserReplaceWord(const QString &replacement) { ParserReplaceWord(this, Side(this, 2), replacement); }
void TForm1::AddictSpell2ShowEndMessage() { ShowEndMessage(Side(this, 2)); }
void TForm1::AddictSpell2SpellDialogHide() { SpellDialogHide(Side(this, 2)); }

QString TForm1::MemoCaretLine() const
{
    const QTextCursor cursor = MemoSC1->textCursor();
    // The line that holds the selected word's last character.
    const int end = cursor.selectionEnd();
    // The selection end lies one past the last character. For a word at 40 to 45 this gives 44;
    // position 45 could already belong to the next wrapped line.
    const int position = cursor.hasSelection() ? end - 1 : end;
    QTextDocument *document = MemoSC1->document();
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return QString();
    document->documentLayout()->blockBoundingRect(block); // lays the block out
    const QTextLayout *layout = block.layout();
    // Line positions count from the start of the block. With the block at 20, position 44 becomes
    // 24, and a line starting at 12 with length 30 holds it, so mid(12, 30) is returned. Without a
    // valid line the whole block serves as context.
    const QTextLine line = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
    if (!line.isValid())
        return block.text();
    return block.text().mid(line.textStart(), line.textLength());
}

bool TForm1::HighlightWordInDocument(WebBrowser *browser, const QString &word)
{
    // Relies on the check having selected the current word in MemoSC1. No contexts means the
    // editor is not touched, and the caller records that there is no highlight.
    const QStringList contexts = HighlightContexts(MemoCaretLine(), word);
    if (contexts.isEmpty())
        return false;
    return Reported(browser->HighlightWordInContext(contexts, word, HighlightOpen(), HighlightClose()));
}

bool TForm1::ReplaceWordInDocument(WebBrowser *browser, const QString &word, const QString &replacement)
{
    // Built afresh from the memo's caret line, with a context list of its own rather than the one
    // used for highlighting.
    const QStringList contexts = ReplaceContexts(MemoCaretLine(), word);
    if (contexts.isEmpty())
        return false;
    return Reported(browser->ReplaceWordInContext(contexts, word, replacement));
}

void TForm1::WireSpelling()
{
    // The box wraps at its own width, shown or not.
    MemoSC1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoSC1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoSC1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The frame is taken off on both sides: a width of 400 with a frame of 1 wraps at 398. The
    // wrap width decides which text MemoCaretLine returns, and so the contexts searched for.
    MemoSC1->setLineWrapColumnOrWidth(MemoSC1->width() - 2 * MemoSC1->frameWidth());

    AddictSpell = new SpellCheckComponent(QStringLiteral("AddictSpell"), this);
    AddictSpell2 = new SpellCheckComponent(QStringLiteral("AddictSpell2"), this);
    Thesaurus = new ThesaurusComponent(QStringLiteral("Thesaurus"), this);

    struct Handlers
    {
        SpellCheckComponent *spell;
        void (TForm1::*show)();
        void (TForm1::*prompt)();
        void (TForm1::*ignore)();
        void (TForm1::*replace)(const QString &);
        void (TForm1::*end)();
        void (TForm1::*hide)();
    };
    // Both rows must keep the field order of Handlers. Several members share one signature, so two
    // swapped entries would still compile and answer the wrong signal.
    const Handlers sides[] = {
        {AddictSpell, &TForm1::AddictSpellSpellDialogShow, &TForm1::AddictSpellPromptWord,
         &TForm1::AddictSpellParserIgnoreWord, &TForm1::AddictSpellParserReplaceWord,
         &TForm1::AddictSpellShowEndMessage, &TForm1::AddictSpellSpellDialogHide},
        {AddictSpell2, &TForm1::AddictSpell2SpellDialogShow, &TForm1::AddictSpell2PromptWord,
         &TForm1::AddictSpell2ParserIgnoreWord, &TForm1::AddictSpell2ParserReplaceWord,
         &TForm1::AddictSpell2ShowEndMessage, &TForm1::AddictSpell2SpellDialogHide},
    };
    using S = SpellCheckComponent;
    for (const Handlers &h : sides) {
        // The row is captured by value because the array is gone when the signals fire.
        connect(h.spell, &S::SpellDialogShow, this, [this, h] { (this->*h.show)(); });
        connect(h.spell, &S::PromptWord, this, [this, h] { (this->*h.prompt)(); });
        connect(h.spell, &S::ParserIgnoreWord, this, [this, h] { (this->*h.ignore)(); });
        connect(h.spell, &S::ParserReplaceWord, this,
                [this, h](const QString &, const QString &replacement) { (this->*h.replace)(replacement); });
        connect(h.spell, &S::ShowEndMessage, this, [this, h] { (this->*h.end)(); });
        connect(h.spell, &S::SpellDialogHide, this, [this, h] { (this->*h.hide)(); });
    }
}
