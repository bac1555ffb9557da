/*
 * Handles the account settings panel: opening and leaving it, clearing the fields for a new
 * seller, and renaming the account. A rename checks the texts, derives the old and new keys,
 * connects and runs the server's steps; only a result of Updated lets it change the form's fields
 * and FirstTime.ini. Until then each early exit leaves the stored names alone.
 */
#include "shell/TForm1.h"
#include "shell/Guarded.h"

#include "hosting/Account.h"
#include "hosting/AccountUpdate.h"
#include "hosting/ServerConnection.h"
#include "hosting/Tgetparamsdata.h"
#include "platform/Dialogs.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "shell/Program.h"
#include "shell/WidgetEvents.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The account settings over the log-on page: new names for the seller's
// account, or a start as a new seller.

void TForm1::WireAccountSettings()
{
    WidgetEvents::OnClick(AccountSettings, [this] { AccountSettingsClick(); });
    WidgetEvents::OnClick(Image32, [this] { HelpLogonClick(); });
    connect(Button18, &QPushButton::clicked, this, [this] { Button18Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Update, &QPushButton::clicked, this, [this] { UpdateClick(); });
}

void TForm1::AccountSettingsClick()
{
    PanelLOGONSETTINGS->show();
    // Showing a panel does not change its place among overlapping siblings; raise puts it on top.
    PanelLOGONSETTINGS->raise();
}

void TForm1::Button18Click()
{
    PanelLOGON->show();
    PanelLOGON->raise();
}

void TForm1::Button10Click()
{
    if (Dialogs::Question(QStringLiteral("Are you sure that you want to create a new user account for this program?"))
        != Dialogs::Yes)
        return;
    AccountSettings->hide();
    // The log-on fields and both pairs on the settings panel are emptied together, so no name of
    // the earlier seller remains in them.
    for (QLineEdit *edit : {EditEbay, EditEmail, EditEbayChange, EditEmailChange, EditEmailNEW, EditEbayNEW})
        edit->clear();
    PanelLOGON->show();
    PanelLOGON->raise();
    Dialogs::ShowMessage(QStringLiteral("Press the ENTER button and follow the instructions - Click YES to "
                                        "\"Are you a completely new user to this program?\""));
}

void TForm1::UpdateClick()
{
    // A second click that arrives while an update is under way ends here, before it can start
    // another rename.
    const ReentryGuard once(m_accountUpdateRunning);
    if (!once.Entered())
        return;
    // The new names are read once, so the check, the server's rename, the fields and the ini file
    // all use the same texts.
    const QString newEbay = EditEbayNEW->text();
    const QString newEmail = EditEmailNEW->text();
    const QString message =
        AccountUpdate::CheckMessage(EditEbayChange->text(), EditEmailChange->text(), newEbay, newEmail);
    if (!message.isEmpty()) {
        Dialogs::ShowMessage(message);
        return;
    }
    // The account renamed is the one the panel shows.
    const Account::AccountKeys current = Account::DeriveAccountKeys(EditEmailChange->text(), EditEbayChange->text());
    // The email comes first here, while CheckMessage takes the eBay id first; both are plain
    // texts, so a swapped pair would still compile.
    const Account::AccountKeys wanted = Account::DeriveAccountKeys(newEmail, newEbay);

    Update->setEnabled(false);
    Button10->setEnabled(false);
    // What follows blocks the window: the busy sign is painted first.
    ImageloadingSettings->show();
    PanelLOGONSETTINGS->repaint();
    // Every exit from here on has to go through stop, or the busy sign stays and both buttons
    // remain disabled. An empty text shows no message.
    const auto stop = [this](const QString &text) {
        ImageloadingSettings->hide();
        if (!text.isEmpty())
            Dialogs::ShowMessage(text);
        Update->setEnabled(true);
        Button10->setEnabled(true);
    };

    // A failed fetch does not end the update; the connection below is still tried.
    try {
        if (Tgetparamsdata *params = Windows().getparamsdata)
            params->FetchParameters();
    } catch (const std::exception &) {
    }
    // AccountFtp is tested as well because Run receives it dereferenced.
    if (ConnectAccountForUpdate() != ServerConnection::Outcome::Connected || !AccountFtp) {
        stop(QString());
        return;
    }
    // NameTaken and Failed both return before the form's own state is touched.
    switch (AccountUpdate::Run(*AccountFtp, current, wanted, DataFolder + QStringLiteral("/User.ini"))) {
    case AccountUpdate::Result::NameTaken:
        stop(QLatin1String(AccountUpdate::NameTakenMessage));
        return;
    case AccountUpdate::Result::Failed:
        stop(QStringLiteral("Error"));
        return;
    case AccountUpdate::Result::Updated:
        break;
    }

    // Only now, with every server step done, does anything here change.
    AccountFolder = Account::AccountFolder(wanted);
    SubmittedListingsFolder = ProgramFolder() + QStringLiteral("accnt/");
    EbayId = wanted.EbayId;
    EmailFirst8 = wanted.EmailFirst8;
    // The log-on and settings fields change together, so a further rename starts from the new name
    // as the current one.
    for (QLineEdit *edit : {EditEbay, EditEbayChange})
        edit->setText(newEbay);
    for (QLineEdit *edit : {EditEmail, EditEmailChange})
        edit->setText(newEmail);
    // The stored seller is the renamed one: the next log-on keeps FirstTime.ini as it is.
    StoredEbayId = newEbay;
    StoredEmail = newEmail;
    // The local record is written last, when the server already knows the account by its new
    // names.
    Guarded([this, &newEbay, &newEmail] {
        IniFile ini(DataFolder + QStringLiteral("/FirstTime.ini"));
        const QString details = QStringLiteral("Details");
        ini.WriteString(details, QStringLiteral("EbayID"), newEbay);
        ini.WriteString(details, QStringLiteral("Email"), newEmail);
        ini.WriteString(details, QStringLiteral("Updated"), QStringLiteral("Yes"));
    });
    PanelLOGON->show();
    PanelLOGON->raise();
    stop(QStringLiteral("Updated"));
}
