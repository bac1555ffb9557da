#include "shell/TForm1.h"

#include "builder/ListingPageBuilder.h"
#include "platform/Dialogs.h"
#include "platform/HostSettings.h"
#include "platform/LocalWait.h"
#include "platform/Picture.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "shell/Program.h"
#include "shell/TProgress.h"
#include "shell/WidgetEvents.h"

#include <QFile>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUrl>
#include <vector>

// The location map: a page of the map service in MapWebBrowser, rendered into
// MapPreview.jpg for the listing page.

namespace {

constexpr int MapPictureWidth = 662;
constexpr int MapScrollY = 150;
constexpr int MapJpegQuality = 75; // libjpeg's default

void DeleteMapPages(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return;
    for (const char *name : {"MapPreview.html", "Premap.html", "Premap2.html"})
        QFile::remove(dataFolder + u'/' + QLatin1String(name));
}

// A postcode part or zip as it goes into the address: trimmed, and encoded so
// that no answer can add to or change the address.
QString QueryPart(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed()));
}

// The map service's address of a query; empty when no service is set.
QString MapAddress(const QString &query)
{
    const QString service = HostSettings::HostBase(QStringLiteral("MapServiceAddress"));
    return service.isEmpty() ? QString() : service + QStringLiteral("/maps?q=") + query;
}

// Asks for one part; false (after the message for a blank answer) when there is none.
bool AskMapPart(const QString &prompt, const QString &blankMessage, QString &answer)
{
    QString value;
    if (!Dialogs::InputQuery(QStringLiteral("Map"), prompt, value))
        return false;
    answer = value.trimmed();
    if (answer.isEmpty()) {
        Dialogs::ShowMessage(blankMessage);
        return false;
    }
    return true;
}

// A view on a tab that is not current paints nothing: every tab page on the
// way up to the window is made current (no change handler runs) while this
// lives, and the old tabs are put back.
class TabsMadeCurrent
{
public:
    explicit TabsMadeCurrent(QWidget *widget)
    {
        for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
            auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
            auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
            if (!tabs || tabs->currentWidget() == w)
                continue;
            m_old.push_back({tabs, tabs->currentIndex()});
            const QSignalBlocker block(tabs);
            tabs->setCurrentWidget(w);
        }
    }
    ~TabsMadeCurrent()
    {
        for (auto it = m_old.rbegin(); it != m_old.rend(); ++it) {
            if (!it->first)
                continue;
            const QSignalBlocker block(it->first);
            it->first->setCurrentIndex(it->second);
        }
    }
    TabsMadeCurrent(const TabsMadeCurrent &) = delete;
    TabsMadeCurrent &operator=(const TabsMadeCurrent &) = delete;

private:
    std::vector<std::pair<QPointer<QTabWidget>, int>> m_old;
};

} // namespace

// ---- Generate and restore ---------------------------------------------------------------

void TForm1::Map_GenerateClick()
{
    GenerateUkMap();
}

void TForm1::Map_GenerateUSAMap_GenerateUSAClick()
{
    GenerateUsaMap();
}

void TForm1::GenerateUkMap()
{
    Dialogs::ShowMessage(QStringLiteral("Adding a map into your listing will not reveal your postcode"));
    const QString blank = QStringLiteral("Postcode can not be blank - please try again");
    QString part1, part2;
    if (!AskMapPart(QStringLiteral("Enter the **First Part** of your postcode (e.g. SE10)"), blank, part1))
        return;
    Map_postcode1->setText(part1);
    if (!AskMapPart(QStringLiteral("Enter the **Second Part** of your postcode (e.g. 9AU)"), blank, part2))
        return;
    Map_postcode2->setText(part2);
    Map_zipcode1->clear();
    ShowMapOf(QueryPart(part1) + u'+' + QueryPart(part2), true);
}

void TForm1::GenerateUsaMap()
{
    Dialogs::ShowMessage(QStringLiteral("Adding a map into your listing will not reveal your postcode"));
    QString zip;
    if (!AskMapPart(QStringLiteral("Enter your zip code (e.g. 10026)"),
                    QStringLiteral("Zip code can not be blank - please try again"), zip))
        return;
    Map_zipcode1->setText(zip);
    Map_postcode1->clear();
    Map_postcode2->clear();
    ShowMapOf(QueryPart(zip), true);
}

// The opening of a saved listing has put back the parts (and MapLinkUrl).
void TForm1::RestoreUkMap()
{
    Map_zipcode1->clear();
    ShowMapOf(QueryPart(Map_postcode1->text()) + u'+' + QueryPart(Map_postcode2->text()), false);
}

void TForm1::RestoreUsaMap()
{
    Map_postcode1->clear();
    Map_postcode2->clear();
    ShowMapOf(QueryPart(Map_zipcode1->text()), false);
}

void TForm1::ShowMapOf(const QString &query, bool askForLink)
{
    const QString address = MapAddress(query);
    if (askForLink) {
        const QString question = QStringLiteral(
            "Would you like to add map zooming, a distance calculator and a route planner\r\n"
            "to your map? Please note this will reveal your postcode");
        MapLinkUrl = Dialogs::Question(question) == Dialogs::Yes ? address : QString();
    }
    if (address.isEmpty())
        return;
    MapCaptureWanted = QStringLiteral("yes");
    MapWebBrowser->Navigate(address + QStringLiteral("&pw=1"));
    MapWebBrowser->show();
    MapWebBrowser->raise();
    Guarded([] { CloseProgressWindow(); });
}

void TForm1::MapWebBrowserDocumentComplete()
{
    // A capture waiting for this load closes its own busy window.
    if (!MapCaptureRunning)
        Guarded([] { CloseProgressWindow(); });
}

// ---- Capture ----------------------------------------------------------------------------

bool TForm1::RenderBrowserToJpeg(WebBrowser *browser, const QString &file, QSize size, int scrollY)
{
    if (!browser || size.isEmpty())
        return false;
    // The grab comes back at the size asked for, or not at all.
    const QImage shot = browser->GrabPage(size, scrollY, MapLoadWaitMs);
    return !shot.isNull() && Picture::WriteJpeg(shot, file, MapJpegQuality, false);
}

void TForm1::CaptureMapPart()
{
    MapCaptureWanted.clear();
    const QString picture = DataFolder + QStringLiteral("/MapPreview.jpg");
    const QString page = DataFolder + QStringLiteral("/MapPreview.html");
    // A capture that fails keeps the older picture and page: only a rewrite or
    // a delete takes the page's Map block away.

    const QSize oldSize = MapWebBrowser->size();
    const QScreen *screen = MapWebBrowser->screen() ? MapWebBrowser->screen() : QGuiApplication::primaryScreen();
    const int height = (screen ? screen->geometry().height() : 768) + 50;

    // The load may still be under way: the wait has the busy window on screen.
    TProgress *progress = Windows().Progress;
    const bool showProgress = MapWebBrowser->Busy() && progress && !progress->isVisible();
    if (showProgress)
        LocalWait::ShowPainted(progress);
    bool rendered = false;
    {
        const QScopedValueRollback<bool> running(MapCaptureRunning, true);
        const TabsMadeCurrent shown(MapWebBrowser);
        Guarded([&] {
            rendered = RenderBrowserToJpeg(MapWebBrowser, picture, QSize(MapPictureWidth, height), MapScrollY);
        });
    }
    Guarded([&] { MapWebBrowser->resize(oldSize); });
    if (showProgress)
        Guarded([] { CloseProgressWindow(); });
    if (!rendered)
        return;
    const QStringList lines{QStringLiteral("<HTML><BODY>"),
                            QStringLiteral("<IMG SRC=\"") + AttributeText(picture) + QStringLiteral("\">"),
                            QStringLiteral("</BODY></HTML>")};
    Guarded([&] { TextFile::SavePage(page, lines); });
}

void TForm1::CaptureMapPreview()
{
    if (MapCaptureWanted != QLatin1String("yes"))
        return;
    Guarded([this] {
        if (!Map_postcode1->text().isEmpty() && !Map_postcode2->text().isEmpty())
            CaptureMapPart();
    });
    Guarded([this] {
        if (!Map_zipcode1->text().isEmpty())
            CaptureMapPart();
    });
}

// ---- Delete -----------------------------------------------------------------------------

// Neither delete touches MapPreview.jpg, MapLinkUrl or MapCaptureWanted: with
// the edits empty the next capture does nothing, and without MapPreview.html
// the page has no map block.
void TForm1::Map_DeleteUKClick()
{
    PanelMaphide->raise();
    Map_postcode1->clear();
    Map_postcode2->clear();
    DeleteMapPages(DataFolder);
    Guarded([this] { MapWebBrowser->Navigate(QStringLiteral("about:blank")); });
}

void TForm1::Map_DeleteUSAClick()
{
    HideAddPageHint();
    PanelMaphide->raise();
    Map_zipcode1->clear();
    DeleteMapPages(DataFolder);
    Guarded([this] { MapWebBrowser->Navigate(QStringLiteral("about:blank")); });
}

void TForm1::WireMap()
{
    connect(Map_Generate, &QPushButton::clicked, this, [this] { Map_GenerateClick(); });
    connect(Map_GenerateUSAMap_GenerateUSA, &QPushButton::clicked, this,
            [this] { Map_GenerateUSAMap_GenerateUSAClick(); });
    WidgetEvents::OnClick(Map_DeleteUK, [this] { Map_DeleteUKClick(); });
    WidgetEvents::OnClick(Map_DeleteUSA, [this] { Map_DeleteUSAClick(); });
    WidgetEvents::OnUserTabChange(Panel_map, [this] { Panel_mapChange(); });
    connect(MapWebBrowser, &WebBrowser::DocumentComplete, this, [this] { MapWebBrowserDocumentComplete(); });
    MapWebBrowser->SetSilent(true);
}
