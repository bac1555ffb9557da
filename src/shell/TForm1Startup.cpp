#include "shell/TForm1.h"

#include "editors/Catalogues.h"
#include "platform/Dialogs.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/HttpDownload.h"
#include "platform/IniFile.h"
#include "platform/LocalWait.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TFormSplash.h"
#include "shell/WorkingFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

// Start-up and shutdown of the main window.

namespace {

// Each step of the start-up and of the close runs on its own: a failure is
// ignored and the next step goes on.
template <typename Step>
bool Guarded(Step step)
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

QScreen *ScreenOf(const QWidget *w)
{
    QScreen *screen = w->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

void FillList(QListWidget *list, const QStringList &names)
{
    const QSignalBlocker block(list);
    for (const QString &name : names)
        list->addItem(name);
}

} // namespace

void TForm1::FormCreate()
{
    // 1. Maximised and centred; fall back to the whole screen, then to 750 x 570.
    if (!Guarded([this] {
            QScreen *screen = ScreenOf(this);
            if (!screen)
                throw std::runtime_error("no screen");
            // The normal size is the whole work area, centred, so that the
            // first resize before the window is mapped keeps it at full size.
            const QRect area = screen->availableGeometry();
            resize(area.size().expandedTo(QSize(765, 570)));
            move(area.center() - rect().center());
            setWindowState(windowState() | Qt::WindowMaximized);
            m_maximiseWhenMapped = true;
            WMGetMinMaxInfo();
        })) {
        if (!Guarded([this] {
                QScreen *screen = ScreenOf(this);
                if (!screen)
                    throw std::runtime_error("no screen");
                setGeometry(0, 0, screen->size().width(), screen->size().height());
            }))
            Guarded([this] { setGeometry(0, 0, 750, 570); });
    }

    // 2. The start-up picture: nothing else runs while it is shown.
    {
        TFormSplash *splash = nullptr;
        Guarded([&splash] {
            splash = new TFormSplash();
            // On screen and painted before the wait, which keeps it painted
            // and lets no user input in.
            LocalWait::ShowPainted(splash);
            LocalWait::For(ProgramWaitMs(2200));
            splash->hide();
        });
        delete splash;
    }

    // 3.
    Guarded([this] {
        SpellReplaceToggle = true;
        SpellIgnoreToggle = true;
        SpellReplaceToggle2 = true;
        SpellIgnoreToggle2 = true;
        BannerDesignerShowCount = 0;
        EditorReady = false;
        FeedbackRefreshState = 99;
    });

    // 4. The navigation strip has no use.
    Guarded([this] {
        NavPanel->hide();
        BACK->hide();
        NEXT->hide();
    });

    // 5.
    Guarded([this] { FilledImageSlots.clear(); });

    // 6.
    Guarded([this] { DataFolder = ProgramFolder() + QStringLiteral("Tallowmere"); });

    // 7. Without the data folder nothing else can work.
    Guarded([this] { DeleteWorkingFiles(); });
    if (!QFileInfo(DataFolder).isDir() && !QDir().mkdir(DataFolder)) {
        Dialogs::ShowMessage(QStringLiteral("Can not make main directory"));
        return;
    }

    // 8.
    Guarded([this] { QDir().mkdir(DataFolder + QStringLiteral("/Saves")); });
    Guarded([this] { QDir().mkdir(DataFolder + QStringLiteral("/previous_images")); });

    const QString firstTime = DataFolder + QStringLiteral("/FirstTime.ini");
    const QString flagFile = DataFolder + QStringLiteral("/Saves/Flag.dat");

    // 9. A first run.
    Guarded([this, &firstTime] {
        if (!QFileInfo::exists(firstTime)) {
            SetInitialMenuState();
            ButtonLiveFaqs->setEnabled(false);
        }
    });

    // 10.
    Guarded([this, &flagFile] {
        if (!QFileInfo::exists(flagFile))
            ButtonOpenExistingFaq->setEnabled(false);
    });

    // 11. What survives a restart.
    Guarded([this, &firstTime, &flagFile] {
        if (QFileInfo::exists(firstTime)) {
            Guarded([this, &firstTime] {
                const IniFile ini(firstTime);
                const QString details = QStringLiteral("Details");
                EditEbay->setText(ini.ReadString(details, QStringLiteral("EbayID")));
                EditEmail->setText(ini.ReadString(details, QStringLiteral("Email")));
                StoredEbayId = EditEbay->text();
                StoredEmail = EditEmail->text();
                CheckBoxStandardDescription->setChecked(ini.ReadString(details, QStringLiteral("SD")) == QLatin1String("YES"));
                if (!EditEbay->text().isEmpty())
                    LogonMode = QStringLiteral("User");
            });
            Guarded([] {
                // A missing accnt folder is not made here.
                const QString index = ProgramFolder() + QStringLiteral("accnt/Tallowmere.html");
                if (!QFileInfo::exists(index) && QFileInfo(ProgramFolder() + QStringLiteral("accnt")).isDir())
                    TextFile::SaveBytes(index, QByteArray());
            });
            Guarded([this] {
                AccountSettings->show();
                EditEbayChange->setText(EditEbay->text());
                EditEbayNEW->setText(EditEbay->text());
                EditEmailChange->setText(EditEmail->text());
                EditEmailNEW->setText(EditEmail->text());
            });
            Guarded([this, &flagFile] {
                ListBoxSavedListings->clear();
                if (QFileInfo::exists(flagFile)) {
                    const QStringList names = TextFile::LoadLines(flagFile);
                    for (auto it = names.crbegin(); it != names.crend(); ++it)
                        Guarded([this, it] { ListBoxSavedListings->addItem(*it); });
                    BitBtnOpenListing->setEnabled(true);
                    BitBtnDeletelisting->setEnabled(true);
                }
            });
        } else {
            EditEbay->setEnabled(false);
            EditEmail->setEnabled(false);
            Page0->show();
            LogonMode = QStringLiteral("FirstORNew");
        }
    });

    // 12. The log-on replaces WebRoot before any page uses it.
    Guarded([this] {
        const QString host = HostSettings::HostBase(QStringLiteral("MakerWebHost"));
        WebRoot = host.isEmpty() ? QString() : host + QStringLiteral("/Common/HelpDirectoryLogon.htm#Logon");
        ImageListChanged = QStringLiteral("yes");
        ImageListBytes = 0;
        ImageCaptionLists = ImageCaptionListsT();
        ReviewRefreshFlag = QStringLiteral("yes");
    });

    // 13. The compiled-in catalogues.
    Guarded([this] {
        ListBoxFlash->clear();
        FillList(ListBoxFlash, Catalogues::FlashBannerCatalogue());
    });
    Guarded([this] {
        ListBoxEffectsFloating->setEnabled(false);
        FillList(ListBoxEffectsFloating, Catalogues::EffectCatalogue());
        ListBoxEffectsFloating->setEnabled(true);
    });
    Guarded([this] { FillList(ListBoxEffectsCursor, Catalogues::CursorEffectCatalogue()); });

    // 14.
    Guarded([this] {
        const QFont times(QStringLiteral("Times New Roman"));
        for (QFontComboBox *box : {scFontComboBox1, scFontComboBox2}) {
            const QSignalBlocker block(box);
            box->setCurrentFont(times);
        }
        RichEdit1->clear();
        RichEdit2->clear();
        PanelMaphide->raise();
        // The design page's main area takes all the room beside the left bar.
        PanelMain->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        PanelMain->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });

    // 15. The log-on page in front.
    Guarded([this] {
        ShowPage(PanelFirst);
        StartInDocumentsFlag = QStringLiteral("yes");
        PreviewZoom = 1.0;
    });

    // 16.
    Guarded([this] { DeletePreviewCopy(); });

    // 17, 18. The FTP clients, unconnected; the log-on gives them their hosts.
    Guarded([this] {
        AccountFtp = CreateFtpClient(QStringLiteral("NMFTP1"));
        if (!AccountFtp)
            AccountFtp = CreateFtpClient(QStringLiteral("NMFTP1"));
    });
    Guarded([this] {
        DataFtp = CreateFtpClient(QStringLiteral("NMFTP_DATASERVER"));
        if (!DataFtp)
            DataFtp = CreateFtpClient(QStringLiteral("NMFTP_DATASERVER"));
    });

    // 19. The stored layout width; checking a button runs its handler.
    Guarded([this] {
        const QString file = DataFolder + QStringLiteral("/savewidth.ini");
        if (!QFileInfo::exists(file))
            return;
        const QString value = IniFile(file).ReadString(QStringLiteral("width"), QStringLiteral("value"),
                                                       QStringLiteral("740"));
        if (value == QLatin1String("1000"))
            RadioButtonWidth2->setChecked(true);
        else if (value == QLatin1String("1250"))
            RadioButtonWidth3->setChecked(true);
    });

    // 20. The maker's notice on the log-on page.
    Guarded([this] {
        const QString site = HostSettings::HostBase(QStringLiteral("ProgramWebSite"));
        if (!site.isEmpty())
            WebBrowserlogonkick->Navigate(site + QStringLiteral("/Program/programlogonhtml.html"));
    });
}

FtpClient *TForm1::CreateFtpClient(const QString &name)
{
    FtpClient *client = nullptr;
    try {
        client = new FtpClient(name, this);
        client->FirewallType = QStringLiteral("FTUser");
        client->FWAuthenticate = false;
        client->ParseList = false;
        client->Passive = true;
        client->Port = 21;
        client->ProxyPort = 0;
        client->ReportLevel = 0;
        client->Tag = 0;
        client->TimeOut = 5000;
        client->Vendor = 2411;
    } catch (...) {
        delete client;
        client = nullptr;
    }
    return client;
}

void TForm1::DeleteWorkingFiles()
{
    Guarded([this] { WorkingFiles::DeleteIn(DataFolder); });
}

void TForm1::DeletePreviewCopy()
{
    Guarded([this] { WorkingFiles::DeletePreviewCopyIn(DataFolder); });
}

bool TForm1::DownloadUrlToFile(const QString &url, const QString &file)
{
    return DownloadUrlToFile(url, file, nullptr);
}

bool TForm1::DownloadUrlToFile(const QString &url, const QString &file, long *httpStatus)
{
    // A local file that cannot be written raises to the caller.
    const HttpResult result = HttpDownloadToFile(url, file);
    if (httpStatus)
        *httpStatus = result.status;
    return result.opened;
}

void TForm1::FormCloseQuery(bool &canClose)
{
    // The update notice closes without asking and leaves everything as it is.
    if (ForceCloseFlag == QLatin1String("true")) {
        canClose = true;
        return;
    }
    DeletePreviewCopy();
    if (Dialogs::Question(QStringLiteral("Are you sure you want to close this program?"), Dialogs::Yes | Dialogs::No)
        != Dialogs::Yes) {
        canClose = false;
        return;
    }
    Guarded([this] { if (AccountFtp) AccountFtp->Disconnect(); });
    Guarded([this] { if (DataFtp) DataFtp->Disconnect(); });
    Guarded([this] { delete AccountFtp.data(); });
    Guarded([this] { delete DataFtp.data(); });
    DeleteWorkingFiles();
    canClose = true;
}

void TForm1::FormClose()
{
    Guarded([this] { Map_DeleteUSAClick(); });
    Guarded([this] { Map_DeleteUKClick(); });
    Guarded([this] { ImageCaptionLists = ImageCaptionListsT(); });
    Guarded([this] {
        if (!DataFolder.isEmpty())
            QFile::remove(DataFolder + QStringLiteral("/bullets.html"));
    });
}

void TForm1::FormResize()
{
    // Narrower than 764 or lower than 569: back to the smallest usable size.
    // A maximised window keeps the size the window system gave it: a resize
    // request would take it out of its maximised state.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        int w = width();
        int h = height();
        if (w < 764)
            w = 765;
        if (h < 569)
            h = 570;
        if (w != width() || h != height())
            resize(w, h);
    }

    const int area = PanelWebEditor->width();
    const bool centre = area > 764;
    const int left1 = centre ? (area - PanelEditorControlsUsed->width()) / 2 : 0;
    const int left2 = centre ? (area - PanelEditorControls2Used->width()) / 2 : 0;
    // The rows sit in layouts: their alignment keeps the placement when the
    // layout next arranges them.
    auto place = [centre](QWidget *panel, int left) {
        if (QWidget *area = panel->parentWidget(); area && area->layout())
            area->layout()->setAlignment(panel, centre ? Qt::AlignHCenter : Qt::AlignLeft);
        panel->move(left, panel->y());
    };
    place(PanelEditorControlsUsed, left1);
    place(PanelEditorControlsUsedHTML, left1);
    place(PanelEditorControls2Used, left2);
    place(PanelEditorControlsUsedPREVIEW, left2);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_maximiseWhenMapped)
        return;
    m_maximiseWhenMapped = false;
    // A window manager may drop the state a window asks for before it is
    // mapped: once the window is on screen, ask for it again.
    QTimer::singleShot(0, this, [this] {
        LocalWait::Until([this] { return windowHandle() && windowHandle()->isExposed(); }, 2000);
        const Qt::WindowStates state = windowState();
        setWindowState(state & ~Qt::WindowMaximized);
        setWindowState(state | Qt::WindowMaximized);
    });
}

void TForm1::WMGetMinMaxInfo()
{
    if (QScreen *screen = ScreenOf(this))
        setMaximumSize(screen->size());
}

void TForm1::WireStartup()
{
    // A radio button's handler acts only for the button that became checked.
    connect(RadioButtonWidth1, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonWidth1Click(); });
    connect(RadioButtonWidth2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonWidth2Click(); });
    connect(RadioButtonWidth3, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButtonWidth3Click(); });
}
