#include "shell/TForm1.h"
#include "shell/Guarded.h"

#include "hosting/Account.h"
#include "hosting/AccountHost.h"
#include "hosting/ServerConnection.h"
#include "hosting/Tgetparamsdata.h"
#include "platform/Dialogs.h"
#include "platform/FtpClient.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/WidgetEvents.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The log-on page: the seller's checks, the account on the account host and
// the hand-over to the workspace.

void TForm1::WireAccount()
{
    connect(LOGON, &QPushButton::clicked, this, [this] { LOGONClick(); });
    connect(WebBrowserlogonkick, &QWebEngineView::loadFinished, this,
            [this](bool) { WebBrowserlogonkickDocumentComplete(); });
    WidgetEvents::OnClick(HelpLogon, [this] { HelpLogonClick(); });
    connect(ButtonSubmitarea, &QPushButton::clicked, this, [this] { ButtonSubmitareaClick(); });
    connect(Button40, &QPushButton::clicked, this, [this] { Button40Click(); });
    connect(ButtonPublishListing, &QPushButton::clicked, this, [this] { PublishAreaPublishClick(); });
    connect(ButtonPublishNewListing, &QPushButton::clicked, this, [this] { PublishAreaNewListingClick(); });
}

// Also serves the input checks, which fail before the loading picture has been shown; hiding it
// then changes nothing.
void TForm1::EndLogon()
{
    LOGON->setEnabled(true);
    Imageloading->hide();
}

bool TForm1::AskNewAccountDetails()
{
    const QString caption = QStringLiteral("Account Setup");
    const QString mustContain = QStringLiteral("Must contain text - Please try again");
    const QString notEmail = QStringLiteral("Not a valid email address - Please try again");
    // Leaves both fields empty and locked but LOGON usable, so the next press finds no username
    // and starts again with the question about a new user.
    auto cancelled = [this] {
        EditEbay->clear();
        EditEmail->clear();
        EditEbay->setEnabled(false);
        EditEmail->setEnabled(false);
        LOGON->setEnabled(true);
        return false;
    };

    QString name;
    for (;;) {
        name.clear();
        if (!Dialogs::InputQuery(caption, QStringLiteral("Please choose a username"), name))
            return cancelled();
        if (!name.isEmpty())
            break;
        Dialogs::ShowMessage(mustContain);
    }
    EditEbay->setText(name.toLower());

    QString email;
    for (;;) {
        email.clear();
        if (!Dialogs::InputQuery(caption, QStringLiteral("Please enter your email address"), email))
            return cancelled();
        if (email.isEmpty())
            Dialogs::ShowMessage(mustContain);
        // The @ sign is the sole test of form in this loop, so "a@" passes here and goes on to the
        // checks that follow in LogonInputChecks.
        if (email.contains(u'@'))
            break;
        Dialogs::ShowMessage(notEmail);
    }
    EditEmail->setText(email.toLower());
    return true;
}

// The checks run from the raw fields to the derived keys, and the first to fail ends them. On
// false the seller has seen a message or cancelled a dialog, and LOGON is enabled again, so the
// caller can simply return.
bool TForm1::LogonInputChecks()
{
    using namespace Account;
    if (EditEbay->text().isEmpty()) {
        if (Dialogs::Question(QStringLiteral("Are you a completely new user to this program?")) == Dialogs::Yes) {
            LogonMode = ModeFirstUse;
            // The stored pair is emptied because ModeAfterStoredCheck compares the fields with it
            // at the end of these checks.
            StoredEbayId.clear();
            StoredEmail.clear();
            if (!AskNewAccountDetails())
                return false;
        } else {
            Dialogs::ShowMessage(QStringLiteral(
                "Please enter your username and email address in the fields above and re-press ENTER"));
            // The mode outlives this press: the seller fills in the unlocked fields and presses
            // again, and that run starts with it.
            LogonMode = ModeDifferentUser;
            EditEbay->setEnabled(true);
            EditEmail->setEnabled(true);
            EditEbay->setFocus();
            LOGON->setEnabled(true);
            return false;
        }
    }

    const QString fieldMessage = FieldCheckMessage(LogonMode, EditEbay->text(), EditEmail->text());
    if (!fieldMessage.isEmpty()) {
        Dialogs::ShowMessage(fieldMessage);
        EndLogon();
        return false;
    }

    const QString characterMessage = CharacterCheckMessage(EditEbay->text(), EditEmail->text());
    if (!characterMessage.isEmpty()) {
        Dialogs::ShowMessage(characterMessage);
        EditEbay->setEnabled(true);
        EditEmail->setEnabled(true);
        EndLogon();
        return false;
    }

    const AccountKeys keys = DeriveAccountKeys(EditEmail->text(), EditEbay->text());
    EbayId = keys.EbayId;
    EmailFirst8 = keys.EmailFirst8;
    const QString keyMessage = KeyCheckMessage(keys);
    if (!keyMessage.isEmpty()) {
        Dialogs::ShowMessage(keyMessage);
        if (keys.EmailFirst8.isEmpty()) {
            EditEbay->setEnabled(true);
            EditEmail->setEnabled(true);
        }
        EndLogon();
        return false;
    }

    // Comes last because the field check above needs the mode as it stood at the press. The result
    // decides whether an account is created and whether FirstTime.ini is rewritten.
    LogonMode = ModeAfterStoredCheck(LogonMode, EditEbay->text(), EditEmail->text(), StoredEbayId, StoredEmail);
    return true;
}

void TForm1::LOGONClick()
{
    // The dialogs below keep handling events, and LOGON can be enabled before this handler has
    // returned, so the disabled button alone would not rule out a second run inside the first.
    const ReentryGuard once(m_logonRunning);
    if (!once.Entered())
        return;
    LOGON->setEnabled(false);
    if (!LogonInputChecks())
        return;
    try {
        LogonOnAccountHost();
    } catch (const std::exception &) {
        // A dropped connection or a refused folder part way: say so and let
        // the seller press "ENTER" again instead of leaving the page stuck.
        ShowConnectionFailureMessages();
        EndLogon();
    }
}

void TForm1::LogonOnAccountHost()
{
    using namespace Account;
    const bool newSeller = LogonMode == ModeFirstUse;
    try {
        if (Tgetparamsdata *params = Windows().getparamsdata)
            params->FetchParameters();
    } catch (const std::exception &) {
    }
    switch (ConnectAccountForLogon()) {
    case ServerConnection::Outcome::Connected:
        // The loading picture is painted now: what follows blocks the window.
        PanelLOGON->repaint();
        break;
    case ServerConnection::Outcome::Stopped:
        if (newSeller) {
            EditEbay->clear();
            EditEmail->clear();
        }
        EndLogon();
        return;
    case ServerConnection::Outcome::Retired:
        return; // the update notice is showing
    }
    if (!AccountFtp)
        throw FtpError(QStringLiteral("Not Connected"));
    FtpClient &ftp = *AccountFtp;
    const AccountKeys keys{EbayId, EmailFirst8};

    if (newSeller) {
        // The folders an earlier try of this run made are this seller's own.
        const bool finishing = !keys.EbayId.isEmpty() && UnfinishedAccountEbayId == keys.EbayId
                               && UnfinishedAccountEmailFirst8 == keys.EmailFirst8;
        if (!finishing && AccountHost::UserNameTaken(ftp, keys)) {
            Dialogs::ShowMessage(QStringLiteral("Error this account already exists - Please try again"));
            EndLogon();
            EditEbay->clear();
            EditEmail->clear();
            return;
        }
        UnfinishedAccountEbayId = keys.EbayId;
        UnfinishedAccountEmailFirst8 = keys.EmailFirst8;
        AccountHost::CreateAccount(ftp, keys, EditEmail->text(), DataFolder, finishing);
        UnfinishedAccountEbayId.clear();
        UnfinishedAccountEmailFirst8.clear();
    }

    switch (AccountHost::CheckAccountFolders(ftp, keys)) {
    case AccountHost::Check::Found:
        break;
    case AccountHost::Check::NoUserFolder:
        Dialogs::ShowMessage(QStringLiteral("Username not on our records - Please try again"));
        EndLogon();
        return;
    case AccountHost::Check::NoEmailFolder:
        Dialogs::ShowMessage(QStringLiteral("Email address not on our records - Please try again"));
        EndLogon();
        return;
    }

    AccountFolder = Account::AccountFolder(keys);
    SubmittedListingsFolder = ProgramFolder() + QStringLiteral("accnt/");
    const QString index = SubmittedListingsFolder + QStringLiteral("Tallowmere.html");
    if (!QFileInfo::exists(index))
        TextFile::SaveText(index, QString());

    if (RewritesFirstTimeIni(LogonMode))
        TextFile::SaveLines(DataFolder + QStringLiteral("/FirstTime.ini"),
                            FirstTimeIniLines(EditEbay->text(), EditEmail->text()));

    ServerConnection::GoToRoot(ftp);
    const QString accountCopy = DataFolder + QStringLiteral("/User.ini");
    bool whole = false;
    try {
        whole = AccountHost::FetchAccountFile(ftp, AccountFolder, accountCopy);
    } catch (const FtpError &) {
        ShowConnectionFailureMessages();
        EndLogon();
        return;
    }
    // No counter is read from a copy that may have been cut short.
    if (!Account::AccountFileWhole(accountCopy, whole)) {
        QFile::remove(accountCopy);
        ShowConnectionFailureMessages();
        EndLogon();
        return;
    }
    LogonAccountFileKeys = Account::ReadAccountFileKeys(accountCopy);
    ListingCounter = ListingCounterFromAccountFile(accountCopy);

    if (!LoadCommonParameters()) {
        EndLogon();
        return;
    }
    QFile::remove(accountCopy);
    QFile::remove(DataFolder + QStringLiteral("/Common.ini"));

    AccountHost::EnsureAccountPage(ftp, keys, DataFolder);
    SetUpLogonWorkspace();
}

void TForm1::HelpLogonClick()
{
    OpenHelpAt(QStringLiteral("Logon"));
}

void TForm1::WebBrowserlogonkickDocumentComplete()
{
    // The notice page is fetched once more, so that a cached copy is replaced.
    if (LogonNoticeRefreshFlag == QLatin1String("no"))
        return;
    // Set before the reload, because the reload ends in loadFinished and calls this handler again;
    // with the flag still unset the page would reload without end.
    LogonNoticeRefreshFlag = QStringLiteral("no");
    WebBrowserlogonkick->reload();
}
