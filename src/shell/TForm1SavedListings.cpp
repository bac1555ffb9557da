#include "shell/TForm1.h"

#include "builder/GallerySlots.h"
#include "editors/FeedbackPages.h"
#include "editors/SlotControls.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "shell/SavedListing.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <array>

// Saved listings: save, save as, open, delete.

namespace {

// The file-slot sections in their order, each with the kind of slot it holds;
// [MUSIC] holds the video slots.
using FileSlots::Kind;
const std::pair<Kind, QList<SavedFileSlot> SavedListingRecord::*> FileSections[] = {
    {Kind::Word, &SavedListingRecord::Word},
    {Kind::Spreadsheet, &SavedListingRecord::Excel},
    {Kind::PowerPoint, &SavedListingRecord::PowerPoint},
    {Kind::Audio, &SavedListingRecord::Sound},
    {Kind::Video, &SavedListingRecord::Video},
    {Kind::Pdf, &SavedListingRecord::Pdf}};

// Gallery views by their stored names, in the order the writer tests them.
struct GalleryView
{
    // Text kept in the listing and compared exactly, including case, when it is opened. Changing a
    // value here would leave listings saved earlier without a matching button.
    const char *Value;
    QRadioButton *Button;
};

std::array<GalleryView, 6> GalleryViews(TForm1 &f)
{
    return {{{"Defaultv2", f.RadioButton1v2},
             {"Default", f.RadioButton1},
             {"Right", f.RadioButton2},
             {"Left", f.RadioButton3},
             {"Top", f.RadioButton4},
             {"Bottom", f.RadioButton5}}};
}

struct PageOption
{
    QCheckBox *Box;
    bool SavedListingRecord::*Field;
};

std::array<PageOption, 6> PageOptions(TForm1 &f)
{
    return {{{f.CheckBox1Ad, &SavedListingRecord::ShowFileInformation},
             {f.CheckBox3Ad, &SavedListingRecord::ShowQuestionMark},
             {f.CheckBox4Ad, &SavedListingRecord::ShowEbayId},
             {f.CheckBox5ad, &SavedListingRecord::ScrollingMessage},
             {f.CheckBoxTitlebars, &SavedListingRecord::TitleBars},
             {f.CheckBoxButtonWatch, &SavedListingRecord::WatchButtons}}};
}

struct ToolText
{
    // Held as QWidget because the table mixes line edits and labels; TextOf and SetTextOf find out
    // which one it is.
    QWidget *Control;
    QString SavedListingRecord::*Field;
};

// Reads a line edit or a label through one call. A null pointer or another kind of widget gives an
// empty string, because qobject_cast then returns null.
QString TextOf(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return QString();
}

// Counterpart of TextOf. A widget that is neither a line edit nor a label, or a null pointer, is
// passed over without effect.
void SetTextOf(QWidget *w, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
}

std::array<ToolText, 8> ToolTexts(TForm1 &f)
{
    return {{{f.ProtectImagesMessage, &SavedListingRecord::ProtectImages},
             {f.AddPrintButtonMessage, &SavedListingRecord::PrintOptions},
             {f.AddbookmarkMessage, &SavedListingRecord::AddBookMark},
             {f.PopUpMessage, &SavedListingRecord::PopUpMessage},
             {f.LabelScrollingMessageLine1, &SavedListingRecord::ScrollingMessageLine1},
             {f.LabelScrollingMessageLine2, &SavedListingRecord::ScrollingMessageLine2},
             {f.TellAFriendMessage, &SavedListingRecord::TellaFriend},
             {f.SubscriptionListMessage, &SavedListingRecord::SubscriptionList}}};
}

struct ConversionBox
{
    QCheckBox *Box;
    bool SavedListingRecord::*Field;
};

std::array<ConversionBox, 6> ConversionBoxes(TForm1 &f)
{
    return {{{f.CheckBoxConversionsLength, &SavedListingRecord::ConversionsLength},
             {f.CheckBoxConversionsWeight, &SavedListingRecord::ConversionsWeight},
             {f.CheckBoxConversionsSpeed, &SavedListingRecord::ConversionsSpeed},
             {f.CheckBoxConversionsArea, &SavedListingRecord::ConversionsArea},
             {f.CheckBoxConversionsComputerData, &SavedListingRecord::ConversionsComputerData},
             {f.CheckBoxConversionsTemperature, &SavedListingRecord::ConversionsTemperature}}};
}

void SetSlot(const TForm1::ImageSlotT &slot, const SavedImageSlot &value)
{
    if (slot.Edit)
        slot.Edit->setText(value.Path);
    if (slot.Description)
        slot.Description->setText(value.Caption);
    if (slot.Size)
        slot.Size->setText(value.Filled);
}

QStringList Items(const QListWidget *list)
{
    QStringList items;
    // The null test sits in the loop condition, so a list that was not found gives an empty result
    // instead of a crash.
    for (int i = 0; list && i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Selects the list item equal to the name without its handler; none when absent.
void SelectCatalogueItem(QListWidget *list, const QString &address, const QString &prefix)
{
    if (!list)
        return;
    QString name = address;
    // Turns a stored address into the bare name shown in the list: the prefix followed by
    // "stars.swf" becomes "stars.swf". The prefix is matched without regard to case, while the
    // comparison with the items below is exact.
    if (!prefix.isEmpty())
        name.remove(prefix, Qt::CaseInsensitive);
    // Blocks the list's signals until the function returns, including the early return on a match,
    // so moving the row does not set off the list's own selection handling.
    const QSignalBlocker quiet(list);
    list->setCurrentRow(-1);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == name) {
            list->setCurrentRow(i);
            return;
        }
    }
}

QString NotOpenedMessage(const QString &name)
{
    return QStringLiteral("The saved listing \"") + name
        + QStringLiteral("\" cannot be opened - its files are missing or damaged");
}

} // namespace

// ---- The listing as plain values ------------------------------------------------

SavedListingRecord TForm1::ListingRecordFromControls()
{
    SavedListingRecord r;
    for (const PageOption &o : PageOptions(*this))
        r.*o.Field = o.Box->isChecked();
    for (const GalleryView &v : GalleryViews(*this)) {
        if (v.Button->isChecked())
            r.GalleryViews.append(QLatin1String(v.Value));
    }

    // The slots are refilled from the image list: slot n holds its n-th picture.
    const QList<ImageSlotText> refilled =
        ImageSlotsFromList(Items(ListBoxfilestoprocess), ImageCaptionLists.Paths, ImageCaptionLists.Captions);
    for (int n = 1; n <= 30; ++n) {
        const ImageSlotText text = refilled.value(n - 1);
        const SavedImageSlot slot{text.Path, text.Size, text.Description};
        Guarded([&] { SetSlot(ImageSlot(n), slot); });
        r.Images[n - 1] = slot;
    }

    const auto links = WebLinksOf(*this);
    for (int n = 0; n < 5; ++n)
        r.WebLinks[n] = {links[size_t(n)].address->text(), links[size_t(n)].description->text()};
    for (const auto &[kind, field] : FileSections) {
        const auto slots_ = SlotsOf(*this, kind);
        for (size_t n = 0; n < 2; ++n)
            (r.*field)[qsizetype(n)] = {slots_[n].path->text(), slots_[n].description->text(), slots_[n].size->text()};
    }
    r.BackgroundMusic = LoadBGMusicEdit->text();

    r.FlashFile = LoadFlash1Edit->text();
    r.FlashHeight = FlashFile_Height->text();
    r.FlashWidth = FlashFile_width->text();
    r.Banner = AppliedLook.Banner;

    SavedListing::SetBackground(r, EditBackgroundImage->text(), AppliedLook);

    r.Postcode1 = Map_postcode1->text();
    r.Postcode2 = Map_postcode2->text();
    r.Zipcode = Map_zipcode1->text();
    r.MapLinkUrl = MapLinkUrl;

    r.SellerInclude = SellerInclude;
    r.BuyerInclude = BuyerInclude;
    r.FeedbackLineCount = FeedbackLineCount;
    r.AddFeedback = QFileInfo::exists(DataFolder + QStringLiteral("/EbayUserFeedBackEDITTED.html"));

    for (const ToolText &t : ToolTexts(*this))
        r.*t.Field = TextOf(t.Control);
    for (const ConversionBox &c : ConversionBoxes(*this))
        r.*c.Field = c.Box->isChecked();

    r.FloatOn = AppliedLook.Float == QLatin1String("Y");
    if (r.FloatOn) {
        if (RadioButtonFloattop->isChecked())
            r.Float.append(QStringLiteral("top"));
        if (RadioButtonFloatBottom->isChecked())
            r.Float.append(QStringLiteral("bottom"));
        if (RadioButtonFloatOff->isChecked())
            r.Float.append(QStringLiteral("no"));
        r.Floateffect = AppliedLook.Floateffect;
    }
    r.Cursor = AppliedLook.Cursor == QLatin1String("Y") ? QStringLiteral("yes") : QStringLiteral("no");
    r.Cursoreffect = AppliedLook.Cursoreffect;
    r.Settings = AppliedLook;

    r.HtmlDescription = RichEdit1->toPlainText();
    r.HostedFiles = Items(ListBoxhostedfiles);
    r.Embedded1 = MemoVideo1->toPlainText();
    r.Embedded2 = MemoVideo2->toPlainText();
    r.Layout = Items(ListBoxDisplayItemsOrder);
    return r;
}

// ---- Save ---------------------------------------------------------------------------

void TForm1::DiscSaveClick()
{
    Guarded([this] { HideToolbarHoverTwins(); });
    // When the listing has no name yet, the empty string makes SaveListing ask for one, just as
    // Save as does.
    SaveListing(CurrentListingName);
}

void TForm1::DiscSaveasClick()
{
    Guarded([this] { HideToolbarHoverTwins(); });
    // An empty name is not usable as it stands, so the name prompt appears even when the listing
    // has been saved before.
    SaveListing(QString());
}

void TForm1::SaveListing(const QString &passedName)
{
    const QString saves = DataFolder + QStringLiteral("/Saves");
    // A name that came from the index is used as it is only when it is sound.
    QString name = SavedListing::NameUsable(passedName) ? passedName : QString();
    while (name.isEmpty()) {
        QString typed = SaveThenNewFlag == QLatin1String("yes") ? DefaultListingTitle : LastTypedListingName;
        // A pending save-then-new waits for the next save that succeeds.
        if (!Dialogs::InputQuery(QStringLiteral("Tallowmere"), QStringLiteral("Save listing as: "), typed))
            return;
        LastTypedListingName = typed;
        const QString candidate = SavedListing::CleanName(typed);
        if (candidate.isEmpty()) {
            Dialogs::ShowMessage(SavedListing::EmptyNameMessage());
            return;
        }
        const QStringList problems = SavedListing::NameProblems(candidate);
        for (const QString &problem : problems)
            Dialogs::ShowMessage(problem);
        if (!problems.isEmpty())
            continue;
        if (SavedListing::NameTaken(saves, candidate)
            && Dialogs::Question(QStringLiteral("A saved listing already has this name - Overright?")) != Dialogs::Yes)
            continue;
        name = candidate;
    }

    Guarded([&saves] {
        if (!QFileInfo::exists(saves + QStringLiteral("/Flag.dat")) && QDir().mkpath(saves))
            TextFile::SaveBytes(saves + QStringLiteral("/Flag.dat"), QByteArray());
    });

    // The copy is written whole beside the old one, then takes its place.
    QString reason;
    QString staging = SavedListing::MakeStagingFolder(saves, &reason);
    bool saved = !staging.isEmpty();
    if (saved && !WebBrowserHtmlEditor->url().isEmpty()
        && !SaveBrowserDocument(WebBrowserHtmlEditor, staging + QStringLiteral("/editordescription.html"))) {
        saved = false;
        reason = QStringLiteral("The item description cannot be saved.");
        Guarded([this] { WebBrowserHtmlEditor->SetDesignMode(true); });
    }
    SavedListingRecord record;
    if (saved) {
        record = ListingRecordFromControls();
        const QString comparisons = DataFolder + QStringLiteral("/WebsitesReview.txt");
        record.HasWebsitesReview = QFileInfo::exists(comparisons);
        if (record.HasWebsitesReview && !TextFile::LoadLines(comparisons, record.WebsitesReview)) {
            saved = false;
            reason = QStringLiteral("The website comparisons cannot be read.");
        }
    }
    if (saved)
        saved = SavedListing::WriteFiles(staging, name, record, &reason);
    if (saved)
        saved = SavedListing::Commit(saves, staging, name, &reason);
    else if (!staging.isEmpty())
        QDir(staging).removeRecursively();
    if (!saved) {
        Dialogs::ShowMessage(QStringLiteral("Listing not saved - Please try again\n\n") + reason);
        return;
    }

    CurrentListingName = name;
    setWindowTitle(QStringLiteral("Tallowmere [") + name + u']');
    Guarded([this] { RefillSavedListings(); });
    BitBtnOpenListing->setEnabled(true);
    BitBtnDeletelisting->setEnabled(true);
    ButtonOpenExistingFaq->setEnabled(true);

    if (SaveThenNewFlag == QLatin1String("yes")) {
        CurrentListingName.clear();
        SaveThenNewFlag.clear();
        StartNewListing();
    } else {
        Dialogs::ShowMessage(QStringLiteral("Saved"));
    }
}

void TForm1::RefillSavedListings()
{
    QStringList names;
    SavedListing::ReadIndex(DataFolder + QStringLiteral("/Saves"), names);
    ListBoxSavedListings->clear();
    // Walks the index backwards: entries A, B, C are shown as C, B, A, with the last index entry
    // on top.
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        ListBoxSavedListings->addItem(*it);
    if (QFileInfo::exists(DataFolder + QStringLiteral("/Saves/Flag.dat"))) {
        BitBtnOpenListing->setEnabled(true);
        BitBtnDeletelisting->setEnabled(true);
    }
}

// ---- Delete -------------------------------------------------------------------------

void TForm1::BitBtnDeletelistingClick()
{
    if (ListBoxSavedListings->count() == 0)
        return;
    const QListWidgetItem *item = ListBoxSavedListings->currentItem();
    // A list can have a current item that is not highlighted, so both are tested; otherwise a
    // listing the user has not visibly chosen could be deleted.
    if (!item || !item->isSelected()) {
        Dialogs::ShowMessage(QStringLiteral("Select a listing to delete - Please try again"));
        return;
    }
    const QString name = item->text();
    if (name.isEmpty())
        return;
    if (Dialogs::Question(QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\"?"))
        != Dialogs::Yes)
        return;
    if (!SavedListing::Delete(DataFolder + QStringLiteral("/Saves"), name))
        Dialogs::ShowMessage(QStringLiteral("Listing not deleted - Please try again"));
    // Runs after a failed delete too, so the list shows what the index really holds.
    Guarded([this] { RefillSavedListings(); });
}

// ---- Open ---------------------------------------------------------------------------

void TForm1::BitBtnOpenListingClick()
{
    ImageListChanged = QStringLiteral("yes");
    OpeningListingFlag = QStringLiteral("yes");
    // Every way out leaves the flags cleared.
    const auto clearFlags = qScopeGuard([this] {
        ListingJustOpenedFlag.clear();
        OpeningListingFlag.clear();
    });

    if (ListBoxSavedListings->count() == 0)
        return;
    const QListWidgetItem *item = ListBoxSavedListings->currentItem();
    if (!item || !item->isSelected()) {
        Dialogs::ShowMessage(QStringLiteral("Select a listing to open - Please try again"));
        return;
    }
    const QString name = item->text();
    if (name.isEmpty())
        return;
    // Checked before anything changes: a damaged listing leaves the current one as it is.
    const QString folder = DataFolder + QStringLiteral("/Saves/") + name;
    if (!SavedListing::NameUsable(name) || !SavedListing::CanOpen(folder)) {
        Dialogs::ShowMessage(NotOpenedMessage(name));
        return;
    }
    const SavedListingRecord r = SavedListing::Read(folder);

    Guarded([this] { ResetListing(); });
    CurrentListingName = name;
    setWindowTitle(QStringLiteral("Tallowmere  [") + name + u']');
    PanelLoadingSavedListing->show();
    PanelLoadingSavedListing->raise();

    // Item description.
    Guarded([this, &folder] {
        const QString document = folder + QStringLiteral("/editordescription.html");
        const QString older = folder + QStringLiteral("/ItemDescriptionTEXT.txt");
        const QString editor = DataFolder + QStringLiteral("/editor.html");
        if (RegularFile::Is(document)) {
            const QStringList lines = TextFile::LoadLines(document);
            TextFile::SaveLines(editor, lines);
            TextFile::SaveLines(DataFolder + QStringLiteral("/editoroutput.html"), lines);
        } else if (RegularFile::Is(older)) {
            TextFile::SaveLines(editor, TextFile::LoadLines(older));
        } else {
            return;
        }
        if (!WebBrowserHtmlEditor->url().isEmpty())
            WebBrowserHtmlEditor->SetDesignMode(true);
        Guarded([this] { WebBrowserHtmlEditor->reload(); });
        WebBrowserHtmlEditor->Navigate(editor);
    });
    if (RegularFile::Is(folder + QStringLiteral("/htmldescription.txt")))
        Guarded([this, &r] { RichEdit1->setPlainText(r.HtmlDescription); });
    ReloadStandardInformation();

    // Page options, gallery view, then the pictures.
    for (const PageOption &o : PageOptions(*this))
        o.Box->setChecked(r.*o.Field);
    for (const GalleryView &v : GalleryViews(*this)) {
        if (r.GalleryViews.value(0) == QLatin1String(v.Value))
            v.Button->setChecked(true);
    }

    // The image list rebuilt from the stored slots; the slot controls stay
    // empty until the next build refills them from the list.
    ImageCaptionLists = ImageCaptionListsT();
    ImageListBytes = 0;
    for (const SavedImageSlot &slot : r.Images) {
        if (slot.Path.isEmpty())
            continue;
        ListBoxfilestoprocess->addItem(slot.Path);
        if (QFileInfo(slot.Path).isFile())
            ImageListBytes += QFileInfo(slot.Path).size();
        if (!slot.Caption.isEmpty()) {
            ImageCaptionLists.Captions.append(slot.Caption);
            ImageCaptionLists.Paths.append(slot.Path);
        }
    }
    const bool hasPictures = ListBoxfilestoprocess->count() > 0;
    for (QWidget *w : {ButtonDelProcessImage, Imageprocessimages, moveQuestionup, moveQuestiondown})
        w->setVisible(hasPictures);
    for (QWidget *w : {AddImageCaption, ButtonImageListclearAll})
        w->setEnabled(hasPictures);
    Guarded([this] {
        for (int n = 1; n <= 30; ++n)
            SetSlot(ImageSlot(n), SavedImageSlot());
    });

    const auto links = WebLinksOf(*this);
    for (int n = 0; n < 5; ++n) {
        links[size_t(n)].address->setText(r.WebLinks[n].Address);
        links[size_t(n)].description->setText(r.WebLinks[n].Description);
    }
    if (r.HasWebsitesReview && !TextFile::SaveLines(DataFolder + QStringLiteral("/WebsitesReview.txt"), r.WebsitesReview))
        throw std::runtime_error("website comparisons not copied");
    Guarded([this, &r] {
        for (const QString &line : r.HostedFiles)
            Guarded([this, &line] { ListBoxhostedfiles->addItem(line); });
        if (ListBoxhostedfiles->count() > 0) {
            ListBoxhostedfiles->raise();
            ButtonViewUrlfile->setEnabled(true);
            ButtonDelURLFILE->setEnabled(true);
            Button21->setEnabled(true);
        }
    });

    // File slots; the embedding codes between the video and the PDF slots.
    auto fillSection = [&](Kind kind, QList<SavedFileSlot> SavedListingRecord::*field) {
        const auto slots_ = SlotsOf(*this, kind);
        for (size_t n = 0; n < 2; ++n) {
            const SavedFileSlot &slot = (r.*field)[qsizetype(n)];
            slots_[n].path->setText(slot.Path);
            slots_[n].description->setText(slot.Description);
            slots_[n].size->setText(slot.Size);
        }
        if (kind == Kind::Audio)
            LoadBGMusicEdit->setText(r.BackgroundMusic);
        if (kind != Kind::Video)
            return;
        if (!r.Embedded1.isEmpty())
            Guarded([this, &r] { MemoVideo1->setPlainText(r.Embedded1); });
        if (!r.Embedded2.isEmpty())
            Guarded([this, &r] { MemoVideo2->setPlainText(r.Embedded2); });
    };
    for (const auto &[kind, field] : FileSections)
        fillSection(kind, field);

    // Flash file and flash banner.
    LoadFlash1Edit->setText(r.FlashFile);
    FlashFile_Height->setText(r.FlashHeight);
    FlashFile_width->setText(r.FlashWidth);
    if (!r.FlashFile.isEmpty())
        FlashFileX->setText(QStringLiteral("X"));
    AppliedLook.Banner = r.Banner;
    CurrentLook.Banner = r.Banner;
    if (!r.Banner.isEmpty()) {
        Guarded([&] {
            Guarded([&] { SelectCatalogueItem(ListBoxFlash, r.Banner, WebRoot + QStringLiteral("Common/FLASH/")); });
            Guarded([&] {
                WebBrowserFlashbanner->Navigate(r.Banner);
                Panelflashbanner->show();
                Panelflashbanner->raise();
                ShowFlashBannerPreview(r.Banner);
                CurrentLook.Banner = r.Banner;
            });
            BrowserWait(100);
        });
    } else {
        Panelflashbanner->hide();
    }

    // Background, then the effects.
    Guarded([this, &r] {
        if (!r.BG.isEmpty()) {
            EditBackgroundImage->setText(r.BG);
            CurrentLook.BackgroundImage = AppliedLook.BackgroundImage = r.BG;
            CurrentLook.BackgroundFromWeb = AppliedLook.BackgroundFromWeb = QStringLiteral("False");
        } else if (!r.BGWeb.isEmpty()) {
            CurrentLook.BackgroundImage = AppliedLook.BackgroundImage = r.BGWeb;
            CurrentLook.BackgroundFromWeb = AppliedLook.BackgroundFromWeb = QStringLiteral("True");
        } else if (!r.BGSolidColor.isEmpty()) {
            CurrentLook.BackgroundColor = AppliedLook.BackgroundColor = r.BGSolidColor;
        } else {
            EditBackgroundImage->clear();
            CurrentLook.BackgroundImage.clear();
            AppliedLook.BackgroundImage.clear();
            CurrentLook.BackgroundFromWeb = AppliedLook.BackgroundFromWeb = QStringLiteral("False");
        }
    });
    if (!r.FloatOn) {
        RadioButtonFloatOff->setChecked(true);
        CurrentLook.Floateffect.clear();
        AppliedLook.Floateffect.clear();
        AppliedLook.Float.clear();
    } else {
        if (!r.Floateffect.isEmpty()) {
            CurrentLook.Floateffect = AppliedLook.Floateffect = r.Floateffect;
            SelectCatalogueItem(ListBoxEffectsFloating, r.Floateffect, WebRoot + QStringLiteral("Common/EFFECTS/"));
        }
        AppliedLook.Float = QStringLiteral("Y");
        const QString direction = r.Float.value(0);
        if (direction == QLatin1String("top") || direction == QLatin1String("left"))
            RadioButtonFloattop->setChecked(true);
        else if (direction == QLatin1String("bottom"))
            RadioButtonFloatBottom->setChecked(true);
    }
    // The cursor effect is read and never applied.
    CurrentLook.Cursoreffect.clear();
    AppliedLook.Cursoreffect.clear();
    AppliedLook.Cursor.clear();

    Guarded([this, &r] {
        Map_postcode1->setText(r.Postcode1);
        Map_postcode2->setText(r.Postcode2);
    });
    Guarded([this, &r] { Map_zipcode1->setText(r.Zipcode); });
    MapLinkUrl = r.MapLinkUrl;

    Guarded([this, &r] {
        SellerInclude = r.SellerInclude;
        BuyerInclude = r.BuyerInclude;
        FeedbackLineCount = FeedbackPages::RestoredFeedbackLineCount(r.FeedbackLineCount);
    });
    FeedbackRefreshState = 0;

    Guarded([this, &r] {
        for (const ToolText &t : ToolTexts(*this))
            SetTextOf(t.Control, r.*t.Field);
    });
    Guarded([this, &r] {
        for (const ConversionBox &c : ConversionBoxes(*this)) {
            if (r.*c.Field)
                c.Box->setChecked(true);
        }
    });

    Guarded([this, &r] {
        auto take = [&r](LookSettings &look) {
            look.BorderColor = r.Settings.BorderColor;
            look.BorderTextColor = r.Settings.BorderTextColor;
            look.BorderColor2 = r.Settings.BorderColor2;
            look.BorderColor2Inner = r.Settings.BorderColor2Inner;
            look.TextLine1 = r.Settings.TextLine1;
            look.TextLine2 = r.Settings.TextLine2;
            look.TextLine3 = r.Settings.TextLine3;
            look.FontWeb = r.Settings.FontWeb;
            look.FontSize = r.Settings.FontSize;
        };
        take(AppliedLook);
        take(CurrentLook);
    });

    if (!r.Layout.isEmpty()) {
        Guarded([this, &r] {
            ListBoxDisplayItemsOrder->clear();
            for (const QString &block : r.Layout)
                Guarded([this, &block] { ListBoxDisplayItemsOrder->addItem(block); });
        });
    }

    Guarded([this] {
        if (!Map_postcode1->text().isEmpty() && !Map_postcode2->text().isEmpty())
            RestoreUkMap();
        if (!Map_zipcode1->text().isEmpty())
            RestoreUsaMap();
    });
    if (r.AddFeedback)
        Guarded([this] { Add3FeedbackLinesClick(); });

    for (QWidget *w : {ImageNew, Imageopen, Imagesaveas, ImageSave, ImageHelp})
        w->show();

    // The opening names what is missing in one message of its own.
    const QStringList missing = SavedListing::MissingFiles(r, folder);
    MissingNamedByOpening = missing;
    ListingJustOpenedFlag = QStringLiteral("yes");
    if (CheckBoxStandardDescription->isChecked()) {
        // Its editor presses "DONE" once it has reloaded.
        StandardInfoRefreshState = QStringLiteral("yes");
        Guarded([this] { WebBrowserHtmlEditor2->reload(); });
    } else {
        Guarded([this] { BitBtnDONE->click(); });
    }

    ShowPage(PanelDesignSurveyPage1);
    PanelOpenSavedLisitng->raise();
    ButtonReturnToListing->show();

    if (!missing.isEmpty())
        Dialogs::ShowMessage(SavedListing::MissingFilesMessage(missing));
}

// ---- Page options ----------------------------------------------------------------------

bool TForm1::PageOptionApplyQuiet() const
{
    // True while a listing opens, while PageOptionQuietDepth is above zero, or while m_doneRunning
    // is set. One of these is enough to hold back the build that a changed page option would
    // start.
    return OpeningListingFlag == QLatin1String("yes") || PageOptionQuietDepth > 0 || m_doneRunning;
}

void TForm1::PressApplyForPageOption()
{
    // A build while a listing opens would run before its pictures are back.
    if (PageOptionApplyQuiet())
        return;
    PreviewUseTheseSettingsClick();
    Guarded([this] { PreviewWebBrowser->setFocus(); });
    ImagePreviewBack->hide();
}

void TForm1::CheckBoxTitlebarsClick()
{
    PressApplyForPageOption();
}

void TForm1::CheckBox5adClick()
{
    PressApplyForPageOption();
}

void TForm1::CheckBoxButtonWatchClick()
{
    if (CheckBoxButtonWatch->isChecked()) {
        // Suggests the known seller name, or the text of EditEbay when there is none.
        QString user = !SellerUserName.isEmpty() ? SellerUserName : EditEbay->text();
        // The flag is tested first, so no prompt appears when opening a listing ticks the box. On
        // Cancel the function returns before SellerUserName is changed or a build is started.
        if (OpeningListingFlag != QLatin1String("yes")
            && !Dialogs::InputQuery(QStringLiteral("Tallowmere"), QStringLiteral("eBay username"), user))
            return;
        SellerUserName = user;
    }
    PressApplyForPageOption();
}

void TForm1::WireSavedListings()
{
    // To be called once: connecting again would add a second set of handlers, and one click would
    // then run them twice. The button and a double click on the list share one open handler.
    connect(BitBtnOpenListing, &QPushButton::clicked, this, [this] { BitBtnOpenListingClick(); });
    connect(ListBoxSavedListings, &QListWidget::itemDoubleClicked, this, [this] { BitBtnOpenListingClick(); });
    connect(BitBtnDeletelisting, &QPushButton::clicked, this, [this] { BitBtnDeletelistingClick(); });
    // toggled also fires when code changes the box, not just on a user's click. That is why these
    // handlers end in PressApplyForPageOption, which checks the quiet conditions first.
    connect(CheckBoxTitlebars, &QCheckBox::toggled, this, [this] { CheckBoxTitlebarsClick(); });
    connect(CheckBox5ad, &QCheckBox::toggled, this, [this] { CheckBox5adClick(); });
    connect(CheckBoxButtonWatch, &QCheckBox::toggled, this, [this] { CheckBoxButtonWatchClick(); });
}
