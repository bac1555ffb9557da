// Useful tools, the pop-up and scrolling messages, and the website comparisons.
#include "editors/ToolTexts.h"
#include "platform/Dialogs.h"
#include "platform/HostSettings.h"
#include "platform/TextFile.h"
#include "shell/Guarded.h"
#include "shell/TForm1.h"
#include "shell/WidgetEvents.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("Tallowmere");

// Print, bookmark, tell a friend, subscription and protection: a refused
// answer comes back in the prompt, also after Cancel, until it fits; the text
// changes only when that last prompt was confirmed.
void SetToolText(QLineEdit *edit, const QString &proposal, const QString &prompt, bool strip)
{
    // The proposal fills in for an empty field only; an existing text is offered for editing
    // instead.
    QString answer = edit->text().isEmpty() ? proposal : edit->text();
    bool confirmed = false;
    for (;;) {
        QString value = answer;
        // The length is tested before the confirmation counts. After a refused answer, shortening
        // it and confirming stores it, while a Cancel with a text that fits leaves the loop and
        // keeps the old field.
        confirmed = Dialogs::InputQuery(kCaption, prompt, value);
        answer = value;
        if (answer.size() <= ToolTexts::MaxLength)
            break;
        Dialogs::ShowMessage(ToolTexts::TooLongMessage);
    }
    // A confirmed empty answer is stored as well, and the next click then starts from the proposal
    // again. The length was measured before stripping.
    if (confirmed)
        edit->setText(strip ? ToolTexts::Stripped(answer) : answer);
}

// Pop-up and scrolling message: Cancel ends; a refused answer is dropped and
// the prompt shows the current text again. Returns false on Cancel.
bool AskMessage(const QString &current, QString &result)
{
    for (;;) {
        // Starts from the current text on each round. With "Free Postage" set, an overlong answer
        // is lost and the prompt shows "Free Postage" again. On Cancel the result is left
        // unassigned, so callers must check the return value first.
        QString value = current;
        if (!Dialogs::InputQuery(kCaption, QStringLiteral("Type a message, e.g. Free Postage"), value))
            return false;
        if (value.size() > ToolTexts::MaxLength) {
            Dialogs::ShowMessage(ToolTexts::TooLongMessage);
            continue;
        }
        result = ToolTexts::Stripped(value);
        return true;
    }
}

bool RevealsEmailAddress()
{
    // True means the user agreed to go on; an answer other than Yes stops the caller before its
    // prompt appears.
    return Dialogs::Question(QStringLiteral("Please note this will reveal your email address - Continue?"))
        == Dialogs::Yes;
}
} // namespace

void TForm1::ProtectimagesButtonClick()
{
    // Hidden before the prompt opens, so the panel goes away even when the prompt is cancelled.
    PanelHowtoadditems->hide();
    SetToolText(ProtectImagesMessage, QStringLiteral("Do Not Display Message"),
                QStringLiteral("Type message, e.g. My Images are Copyright"), true);
}

void TForm1::AddBookmarkClick()
{
    SetToolText(AddbookmarkMessage, QStringLiteral("Add to Favorites"), QStringLiteral("Type message, e.g. Bookmark my Auctions"),
                false);
}

void TForm1::AddPrintButtonClick()
{
    SetToolText(AddPrintButtonMessage, QStringLiteral("Print this Page"), QStringLiteral("Type message, e.g. Print Page"),
                false);
}

void TForm1::TellAFriendClick()
{
    // Asked on each click, also when a message is already set and is just being edited.
    if (!RevealsEmailAddress())
        return;
    SetToolText(TellAFriendMessage, QStringLiteral("Recommend this item to a Friend"),
                QStringLiteral("Type message, e.g. Tell a Friend"), false);
}

void TForm1::AddSubscriptionListClick()
{
    if (!RevealsEmailAddress())
        return;
    SetToolText(SubscriptionListMessage, QStringLiteral("Subscribe to my Email Newsletter"),
                QStringLiteral("Type message, e.g. Subscribe to my Email Newsletter"), false);
}

void TForm1::AddPopUpMessageClick()
{
    QString text;
    // A confirmed empty message passes too and clears the field, with the same effect as the
    // delete picture.
    if (AskMessage(PopUpMessage->text(), text))
        PopUpMessage->setText(text);
}

void TForm1::Scrollbarline1Click()
{
    QString text;
    if (!AskMessage(LabelScrollingMessageLine2->text(), text))
        return;
    LabelScrollingMessageLine2->setText(text);
    // The delete button follows the second line's text: a confirmed empty message hides it, any
    // other shows it. Cancel returns earlier and leaves both alone.
    ButtonDeleteScrollMessage->setVisible(!text.isEmpty());
}

void TForm1::DeleteProtectImagesClick()
{
    ProtectImagesMessage->clear();
    PanelHowtoadditems->hide();
}

// These clear the field at once without asking. For the texts set through SetToolText, the next
// click on the matching button offers the proposal again.
void TForm1::DeleteBookmarkClick() { AddbookmarkMessage->clear(); }
void TForm1::DeletePrintButtonClick() { AddPrintButtonMessage->clear(); }
void TForm1::DeleteTellAFriendClick() { TellAFriendMessage->clear(); }
void TForm1::DeleteSubscriptionListClick() { SubscriptionListMessage->clear(); }
void TForm1::DeletePopUpMessageClick() { PopUpMessage->clear(); }

void TForm1::ButtonDeleteScrollMessageClick()
{
    // Both lines are emptied although the prompt above sets just the second, and the button hides
    // itself since there is nothing left to delete.
    LabelScrollingMessageLine1->clear();
    LabelScrollingMessageLine2->clear();
    ButtonDeleteScrollMessage->hide();
}

// ---- Website comparisons --------------------------------------------------------------

void TForm1::WebsiteComparisionsAddClick()
{
    // Title and address are read once, before the question, so the pair that is saved is the pair
    // the user saw, even if the browser moves on while the dialog is open.
    const QString title = WebBrowserComparisons->title();
    const QString address = WebBrowserComparisons->url().toString();
    if (Dialogs::Question(QStringLiteral("Are you sure you want add a link to:\r\n\r\n") + title + QStringLiteral("\r\n")
                          + address)
        != Dialogs::Yes)
        return;
    // The lambda holds references to locals of this handler, so Guarded has to run it before the
    // handler returns.
    Guarded([this, &title, &address] {
        const QString file = DataFolder + QStringLiteral("/WebsitesReview.txt");
        // Stays empty when the file does not exist yet, so the first link added creates the list.
        QStringList lines;
        if (QFile::exists(file) && !TextFile::LoadLines(file, lines))
            return; // an unreadable list is not replaced by one pair
        // One pair a website: a line break in the title would shift every pair after it.
        lines << QString(address).remove(u'\r').remove(u'\n') << QString(title).replace(u'\r', u' ').replace(u'\n', u' ');
        // The whole list is written back with the address line before its title line. Two stored
        // websites are four lines; adding one makes six, with the address fifth and the title
        // sixth. Nothing looks for duplicates, so a page added twice is listed twice.
        TextFile::SaveLines(file, lines);
    });
}

void TForm1::WebsiteComparisionsHomeClick()
{
    Guarded([this] {
        const QString home = HostSettings::Value(QStringLiteral("ComparisonsHomeAddress"));
        // Without a configured address the browser stays on its current page.
        if (!home.isEmpty())
            WebBrowserComparisons->Navigate(home);
    });
}

void TForm1::ComparasonsClearClick()
{
    // An answer other than Yes keeps the file and says so.
    if (Dialogs::Question(QStringLiteral("Are you sure you want to delete the website links you added?")) != Dialogs::Yes) {
        Dialogs::ShowMessage(QStringLiteral("Website links not deleted"));
        return;
    }
    // The links share one file, so removing it drops them all at once; the next added link starts
    // a new list.
    Guarded([this] { QFile::remove(DataFolder + QStringLiteral("/WebsitesReview.txt")); });
    Dialogs::ShowMessage(QStringLiteral("Website links deleted"));
}

void TForm1::WireTools()
{
    using Handler = void (TForm1::*)();
    // The widget pointers are read here, so the form's controls must exist before this runs. It
    // should run once, since a second pass would connect the buttons again and one click would
    // then open its prompt twice.
    const std::pair<QPushButton *, Handler> buttons[] = {
        {ProtectimagesButton, &TForm1::ProtectimagesButtonClick}, {AddBookmark, &TForm1::AddBookmarkClick},
        {AddPrintButton, &TForm1::AddPrintButtonClick},           {TellAFriend, &TForm1::TellAFriendClick},
        {AddSubscriptionList, &TForm1::AddSubscriptionListClick}, {AddPopUpMessage, &TForm1::AddPopUpMessageClick},
        {Scrollbarline1, &TForm1::Scrollbarline1Click},           {ButtonDeleteScrollMessage, &TForm1::ButtonDeleteScrollMessageClick},
        {WebsiteComparisionsAdd, &TForm1::WebsiteComparisionsAddClick},
        {WebsiteComparisionsHome, &TForm1::WebsiteComparisionsHomeClick},
        {ComparasonsClear, &TForm1::ComparasonsClearClick}};
    // The handler is copied into the lambda under its own name because a structured binding cannot
    // be captured directly before C++20, and the array does not outlive this method.
    for (const auto &[button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    // These are held as plain widgets, which have no clicked signal to connect to, so their clicks
    // go through WidgetEvents instead.
    const std::pair<QWidget *, Handler> pictures[] = {
        {DeleteProtectImages, &TForm1::DeleteProtectImagesClick}, {DeleteBookmark, &TForm1::DeleteBookmarkClick},
        {DeletePrintButton, &TForm1::DeletePrintButtonClick},     {DeleteTellAFriend, &TForm1::DeleteTellAFriendClick},
        {DeleteSubscriptionList, &TForm1::DeleteSubscriptionListClick},
        {DeletePopUpMessage, &TForm1::DeletePopUpMessageClick}};
    for (const auto &[picture, handler] : pictures)
        WidgetEvents::OnClick(picture, [this, handler = handler] { (this->*handler)(); });
}
