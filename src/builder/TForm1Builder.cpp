/*
 * Turns the state of the form into a listing page and shows it in the preview browser. The build
 * clears what the last one left, copies controls and fields into a ListingBuildInput, runs
 * ListingPageBuilder on that copy, and writes the result back to the form before the preview is
 * saved and opened. Callbacks in the input let the builder reach the form again for pictures,
 * editor text and messages. Each early return closes the progress window and leaves
 * ListingBuildComplete false.
 */
#include "shell/TForm1.h"

#include "platform/HostSettings.h"
#include "platform/Dialogs.h"
#include "platform/LocalWait.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TProgress.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QUrl>
#include <exception>

// The listing page builder's handlers.

void TForm1::WireBuilder()
{
    // The preview shows where a Flash film would play.
    PreviewWebBrowser->ShowFlashPlaceholders();
    // The signal comes when the button goes off as well as when it goes on; without the test,
    // choosing another view would run the handler too.
    connect(RadioButton1v2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1v2Click(); });
}

namespace {

// Controls of pages that other steps fill may not stand yet; until they do,
// the build takes their form defaults.
bool CheckedOr(const QObject *form, const char *name, bool fallback)
{
    // Looks for the Qt object name at any depth below the form. QAbstractButton covers check boxes
    // and radio buttons alike; a control of another kind counts as not found and gives the
    // fallback.
    const auto *box = form->findChild<QAbstractButton *>(QLatin1String(name));
    return box ? box->isChecked() : fallback;
}

// The HTML boxes give their lines with LF ends; the pages keep CR LF throughout.
QString WithCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Must follow the CR LF step: a CR replaced first would turn one CR LF into two line ends.
    // "a\r\nb\rc" becomes "a\nb\nc" here and "a\r\nb\r\nc" at the end, so text that already has CR
    // LF does not get a second CR.
    text.replace(u'\r', u'\n');
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

} // namespace

// A null Progress is allowed; the build then goes on without a window.
void TForm1::ShowBuildProgress()
{
    // On screen and painted before the build starts.
    if (TProgress *progress = Windows().Progress)
        LocalWait::ShowPainted(progress);
}

void TForm1::BuildListingPage()
{
    // SinkFor holds back the messages of the pictures in this list, and only for one build. The
    // guard empties it on every way out, early returns included, so the next build names missing
    // pictures again.
    const auto openingNamedOnce = qScopeGuard([this] { MissingNamedByOpening.clear(); });
    // False from the start and set again only on the last line, so a build that stops halfway
    // cannot pass for a finished one.
    ListingBuildComplete = false;
    ShowBuildProgress();
    // Runs before AppliedLook and PageFontSize are copied into the input, so the build gets them
    // with their defaults filled in.
    ApplyLookDefaults(AppliedLook, PageFontSize);
    PageBlockLists.Clear();
    UploadList.Clear();
    LocalPreviewPage.clear();

    try {
        // A failure here ends the build before any control is read. The lists and LocalPreviewPage
        // are already empty, so nothing of the last build stays in them.
        AllocateListingFolder();
    } catch (const std::exception &) {
        CloseProgressWindow();
        return;
    }

    // The plain fields are a snapshot, so later changes to the form do not reach them. The
    // function fields that hold this go back to the live form when called, so the input must not
    // outlive the form.
    ListingBuildInput in;
    in.Width2Checked = RadioButtonWidth2->isChecked();
    in.Width3Checked = RadioButtonWidth3->isChecked();
    in.AppliedLook = AppliedLook;
    in.CurrentLook = CurrentLook;
    in.PageFontSize = PageFontSize;
    in.DataFolder = DataFolder;
    in.ProgramFolder = ProgramFolder();
    in.ListingUrl = ListingUrl;
    in.IconBaseUrl = IconBaseUrl;
    in.SellerUserName = SellerUserName;
    in.FavoriteSellerHost = HostSettings::HostBase(QStringLiteral("FavoriteSellerHost"));
    in.WatchServiceHost = HostSettings::HostBase(QStringLiteral("WatchServiceHost"));
    in.BackgroundMusicPath = LoadBGMusicEdit->text();
    in.BackgroundImagePath = EditBackgroundImage->text();
    // Only the boxes read through CheckedOr may be absent. The other controls are used without a
    // null test and must exist before a build starts.
    in.TitleBars = CheckedOr(this, "CheckBoxTitlebars", true);
    in.WatchButtons = CheckedOr(this, "CheckBoxButtonWatch", false);
    in.ScrollingMessage = CheckedOr(this, "CheckBox5ad", true);
    in.StandardDescription = CheckBoxStandardDescription->isChecked();
    // No box records this; the enabled state of the minus button stands for it, so code that
    // enables or disables that button also changes the page.
    in.FeedbackLinesAdded = Minus3FeedbackLines->isEnabled();
    in.GalleryView1 = RadioButton1v2->isChecked();
    in.GalleryView2 = RadioButton1->isChecked();
    in.DescriptionHtml = WithCrLf(RichEdit1->toPlainText());
    in.StandardHtml = WithCrLf(RichEdit2->toPlainText());
    in.ScrollingLine1 = LabelScrollingMessageLine1->text();
    in.ScrollingLine2 = LabelScrollingMessageLine2->text();
    for (int i = 0; i < ListBoxDisplayItemsOrder->count(); ++i)
        in.BlockOrder.append(ListBoxDisplayItemsOrder->item(i)->text());
    // Tools, conversions, flash banner and page scripts.
    in.ProtectImagesMessage = ProtectImagesMessage->text();
    in.PopUpMessage = PopUpMessage->text();
    in.AddPrintButtonMessage = AddPrintButtonMessage->text();
    in.AddbookmarkMessage = AddbookmarkMessage->text();
    in.TellAFriendMessage = TellAFriendMessage->text();
    in.SubscriptionListMessage = SubscriptionListMessage->text();
    in.SellerEmail = EditEmail->text();
    in.SellerEbayName = EditEbay->text();
    in.EbayFeedbackRootPart1 = EbayFeedbackRootPart1;
    in.EbayFeedbackRootPart2 = EbayFeedbackRootPart2;
    in.ConversionsLength = CheckBoxConversionsLength->isChecked();
    in.ConversionsWeight = CheckBoxConversionsWeight->isChecked();
    in.ConversionsSpeed = CheckBoxConversionsSpeed->isChecked();
    in.ConversionsArea = CheckBoxConversionsArea->isChecked();
    in.ConversionsComputerData = CheckBoxConversionsComputerData->isChecked();
    in.ConversionsTemperature = CheckBoxConversionsTemperature->isChecked();
    in.ConvLength = ConvLength;
    in.ConvWeight = ConvWeight;
    in.ConvSpeed = ConvSpeed;
    in.ConvArea = ConvArea;
    in.ConvComputer = ConvComputer;
    in.ConvTemp = ConvTemp;
    in.FlashFilePath = LoadFlash1Edit->text();
    in.FlashFileWidth = FlashFile_width->text();
    in.FlashFileHeight = FlashFile_Height->text();
    in.FloatDown = RadioButtonFloattop->isChecked();
    in.FloatUp = RadioButtonFloatBottom->isChecked();
    // Gallery.
    for (int i = 0; i < ListBoxfilestoprocess->count(); ++i)
        in.ImageList.append(ListBoxfilestoprocess->item(i)->text());
    in.ImageCaptionPaths = ImageCaptionLists.Paths;
    in.ImageCaptionTexts = ImageCaptionLists.Captions;
    // Slots count from 1 and the list from 0, so slot n is entry n - 1. A slot without controls
    // still adds an entry of empty strings; skipping it would shift the later slots.
    for (int n = 1; n <= ImageSlotCount; ++n) {
        const ImageSlotT slot = ImageSlot(n);
        in.ImageSlots.append({slot.Edit ? slot.Edit->text() : QString(), slot.Size ? slot.Size->text() : QString(),
                              slot.Description ? slot.Description->text() : QString()});
    }
    in.ImageSlotsRefilled = [this](const QList<ImageSlotText> &slots_) {
        for (int n = 1; n <= ImageSlotCount; ++n) {
            const ImageSlotT slot = ImageSlot(n);
            // The builder has to hand back at least ImageSlotCount entries, in the same order as
            // ImageSlots, because at() does not allow an index past the end.
            const ImageSlotText &text = slots_.at(n - 1);
            if (slot.Edit)
                slot.Edit->setText(text.Path);
            if (slot.Size)
                slot.Size->setText(text.Size);
            if (slot.Description)
                slot.Description->setText(text.Description);
        }
    };
    in.MakeSlotJpegs = [this](const QList<int> &numbers, int side) { MakeSlotJpegs(numbers, side); };
    // Both lists go by position: sides[k] is the side for filled[k].
    in.MakeListingJpegs = [this](const QStringList &filled, const QList<int> &sides) {
        FilledImageSlots = filled; // the copy routine reads its pictures there
        MakeListingJpegs(sides);
    };
    in.ImageListChanged = ImageListChanged;
    // View numbers and button names do not run in step: view 2 is RadioButton1, view 3 is
    // RadioButton2, view 4 is RadioButton3, view 5 is RadioButton5 and view 6 is RadioButton4.
    in.GalleryView3 = RadioButton2->isChecked();
    in.GalleryView4 = RadioButton3->isChecked();
    in.GalleryView5 = RadioButton5->isChecked();
    in.GalleryView6 = RadioButton4->isChecked();
    in.EditorText = [this]() -> std::optional<QString> {
        const QVariant text = WebBrowserHtmlEditor->RunJavaScript(
            QStringLiteral("document.documentElement.innerText"));
        // An invalid variant means the script gave no answer, which the builder can tell from an
        // editor that is merely empty.
        if (!text.isValid())
            return std::nullopt;
        return text.toString();
    };
    in.ShowMessage = [](const QString &text) { Dialogs::ShowMessage(text); };

    // File, link, hosted-file, feedback and map blocks.
    auto slotPair = [](QLineEdit *path1, QLabel *description1, QLineEdit *path2, QLabel *description2) {
        return ListingBuildInput::SlotPair{{{path1->text(), description1->text()},
                                            {path2->text(), description2->text()}}};
    };
    in.WordSlots = slotPair(LoadWordFile1Edit, LoadWORDFILE01DESCRIPTION, LoadWordFile2Edit, LoadWORDFILE02DESCRIPTION);
    in.ExcelSlots = slotPair(LoadExcelFile1Edit, LoadEXCELFILE01DESCRIPTION, LoadExcelFile2Edit,
                             LoadEXCELFILE02DESCRIPTION);
    in.PowerPointSlots = slotPair(LoadPowerPointFile1Edit, LoadPOWERPOINTFILE01DESCRIPTION, LoadPowerPointFile2Edit,
                                  LoadPOWERPOINTFILE02DESCRIPTION);
    in.AudioSlots = slotPair(LoadSoundFile1Edit, LoadSOUNDFILE01DESCRIPTION, LoadSoundFile2Edit,
                             LoadSOUNDFILE02DESCRIPTION);
    in.VideoSlots = slotPair(LoadMovieFile1Edit, LoadMOVIEFILE01DESCRIPTION, LoadMovieFile2Edit,
                             LoadMOVIEFILE02DESCRIPTION);
    in.PdfSlots = slotPair(LoadPdfFile1Edit, LoadPdfFILE1DESCRIPTION, LoadPdfFile2Edit, LoadPdfFILE2DESCRIPTION);
    in.VideoCode1 = WithCrLf(MemoVideo1->toPlainText());
    in.VideoCode2 = WithCrLf(MemoVideo2->toPlainText());
    const std::pair<QLineEdit *, QLabel *> links[] = {
        {LoadWebLink1Edit, LoadWeblink1Description}, {LoadWebLink2Edit, LoadWeblink2Description},
        {LoadWebLink3Edit, LoadWeblink3Description}, {LoadWebLink4Edit, LoadWeblink4Description},
        {LoadWebLink5Edit, LoadWeblink5Description}};
    // The bound is the size of WebLinks, not of the local table, so the table needs at least as
    // many rows as WebLinks has entries.
    for (size_t i = 0; i < in.WebLinks.size(); ++i)
        in.WebLinks[i] = {links[i].first->text(), links[i].second->text()};
    for (int i = 0; i < ListBoxhostedfiles->count(); ++i)
        in.HostedFiles.append(ListBoxhostedfiles->item(i)->text());
    in.FeedbackLineCount = FeedbackLineCount;
    in.MapLinkUrl = MapLinkUrl;
    in.MediaPlayerLink = MediaPlayerLink;
    in.QuickTimeLink = QuickTimeLink;
    in.AdobeLink = AdobeLink;
    in.CaptureMapPreview = [this] { CaptureMapPreview(); };

    // Stands outside the try because it is read after it. When Run throws, none of the assignments
    // below happen, though callbacks may already have changed the slot controls.
    ListingBuildResult result;
    try {
        ListingPageBuilder builder(in, PageBlockLists, UploadList);
        result = builder.Run();
    } catch (const std::exception &) {
        PageBlockLists.Clear();
        CloseProgressWindow();
        return;
    }
    ImageListChanged = result.ImageListChanged;
    // Unset means the builder has no new list, and the form keeps the one it has, perhaps set by
    // the MakeListingJpegs callback.
    if (result.FilledImageSlots)
        FilledImageSlots = *result.FilledImageSlots;
    LabelScrollingMessageLine1->setText(result.ScrollingLine1);
    LabelScrollingMessageLine2->setText(result.ScrollingLine2);
    LocalPreviewPage = result.LocalPage;

    // Without a saved page the browser is not sent to the preview, and the build counts as
    // incomplete.
    if (!SaveLocalPreviewPage(DataFolder, LocalPreviewPage)) {
        PageBlockLists.Clear();
        CloseProgressWindow();
        return;
    }
    LocalWait::For(ProgramWaitMs(1000));
    const QUrl preview = QUrl::fromLocalFile(DataFolder + QStringLiteral("/HtmlPreview.html"));
    PreviewWebBrowser->Navigate(preview);
    if (!WriteFramedPreview(DataFolder, LocalPreviewPage, PageBlockLists))
        PreviewWebBrowser->Navigate(preview);

    // Cleared only now because WriteFramedPreview still takes the block lists. UploadList is left
    // as it is, since publishing needs it after the build.
    PageBlockLists.Clear();
    CloseProgressWindow();
    // Depends on the web page the builder saved, not on the preview: a preview can be on screen
    // while this is false.
    ListingBuildComplete = result.WebPageSaved;
}
