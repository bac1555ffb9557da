#include "shell/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "editors/FileSlots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPlainTextEdit>

// Starting a new listing and the blank listing it starts from.

namespace {

bool RemoveIfExists(const QString &path)
{
    return !QFile::exists(path) || QFile::remove(path);
}

// An editor that has never been given a document has nothing to clear.
bool HasDocument(WebBrowser *browser)
{
    return browser && !browser->url().isEmpty();
}

} // namespace

void TForm1::ButtonCreateNewListingClick()
{
    if (FirstNewListingFlag != QLatin1String("no")) {
        FirstNewListingFlag = QStringLiteral("no");
        StartNewListing();
        return;
    }
    if (Dialogs::Question(QStringLiteral("Are you sure you want to start a new listing?"),
                          Dialogs::Yes | Dialogs::No | Dialogs::Cancel)
        == Dialogs::Yes)
        StartNewListing();
}

void TForm1::PublishAreaNewListingClick()
{
    const int answer = Dialogs::Question(QStringLiteral("Do you want to save your listing before starting a new one?"),
                                         Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
    if (answer == Dialogs::Yes) {
        // The save starts the new listing itself once it has saved.
        SaveThenNewFlag = QStringLiteral("yes");
        DiscSaveClick();
    } else if (answer == Dialogs::No) {
        StartNewListing();
    }
}

void TForm1::StartNewListing()
{
    ImageCreateNewFAQ->hide();
    Guarded([this] { ResetListing(); });

    ShowPage(PanelDesignSurveyPage1);
    PanelHidePreview->show();
    PanelHidePreview->raise();
    ButtonSubmitarea->hide();
    GroupBoxEditPresentation->hide();

    Guarded([this] {
        for (QWidget *w : {ImageNew, Imageopen, Imagesaveas, ImageSave})
            w->show();
    });
    ButtonReturnToListing->show();

    if (!CheckBoxStandardDescription->isChecked())
        return; // nothing is built until the seller presses "DONE"
    if (StandardInfoRefreshState == QLatin1String("done")) {
        Guarded([this] { BitBtnDONE->click(); });
    } else {
        // The standard-information editor presses "DONE" once it has reloaded.
        // When the reset is still loading its copy into it, that load is the
        // reload: refreshing now could bring the previous document back.
        StandardInfoRefreshState = QStringLiteral("yes");
        Guarded([this] {
            if (!WebBrowserHtmlEditor2->Busy())
                WebBrowserHtmlEditor2->reload();
        });
    }
}

void TForm1::ReloadStandardInformation()
{
    Guarded([this] {
        RichEdit2->clear();
        QString standardText;
        if (TextFile::LoadText(DataFolder + QStringLiteral("/htmldescriptionstandard.txt"), standardText))
            RichEdit2->setPlainText(standardText);
    });
    // The standard information, kept for all listings, is reloaded from its copy.
    Guarded([this] {
        const QString kept = DataFolder + QStringLiteral("/editorstandarddescription.html");
        if (!QFile::exists(kept))
            return;
        const QString shown = DataFolder + QStringLiteral("/editorstandard.html");
        TextFile::SaveLines(shown, TextFile::LoadLines(kept));
        if (HasDocument(WebBrowserHtmlEditor2))
            WebBrowserHtmlEditor2->page()->runJavaScript(QStringLiteral("document.designMode = 'on';"));
        Guarded([this] { WebBrowserHtmlEditor2->reload(); });
        WebBrowserHtmlEditor2->Navigate(shown);
    });
}

void TForm1::ResetListing()
{
    // The page options change here; none of them builds the page.
    ++PageOptionQuietDepth;
    const auto quietEnds = qScopeGuard([this] { --PageOptionQuietDepth; });
    setWindowTitle(QStringLiteral("Tallowmere"));
    CurrentListingName.clear();

    // The item description: emptied in place, tried a second time when the
    // editor does not answer.
    Guarded([this] {
        if (!HasDocument(WebBrowserHtmlEditor))
            return;
        const QString clear = QStringLiteral(
            "document.execCommand('selectAll', false, null); document.execCommand('delete', false, null); true;");
        if (!WebBrowserHtmlEditor->RunJavaScript(clear).isValid())
            WebBrowserHtmlEditor->RunJavaScript(clear);
    });

    Guarded([this] { RichEdit1->clear(); });
    ReloadStandardInformation();

    // Page options, in this order; their handlers build nothing here.
    Guarded([this] {
        CheckBox1Ad->setChecked(false);
        CheckBox2Ad->setChecked(false);
        CheckBox3Ad->setChecked(true);
        CheckBox4Ad->setChecked(true);
        CheckBox5ad->setChecked(true);
        CheckBoxTitlebars->setChecked(true);
        CheckBoxButtonWatch->setChecked(false);
    });
    RadioButton1v2->setChecked(true);

    // The image list through its hidden button, then its 30 slots and buttons.
    Guarded([this] { ButtonImageListclearAllProgram->click(); });
    ImageListBytes = 0;
    Guarded([this] {
        for (int n = 1; n <= 30; ++n) {
            const ImageSlotT slot = ImageSlot(n);
            slot.Edit->clear();
            slot.Size->clear();
            slot.Description->clear();
        }
    });
    Guarded([this] {
        for (int n = 1; n <= 30; ++n)
            ImageSlot(n).Preview->hide();
    });
    for (QWidget *w : {Imageprocessimages, ButtonDelProcessImage, moveQuestionup, moveQuestiondown})
        w->hide();
    for (QWidget *w : {ButtonImageListclearAll, AddImageCaption})
        w->setEnabled(false);

    // Web links.
    Guarded([this] {
        for (int n = 1; n <= 5; ++n)
            UnloadWebLinkSlot(n);
    });

    // Website comparisons.
    Guarded([this] { RemoveIfExists(DataFolder + QStringLiteral("/WebsitesReview.txt")); });

    // File slots, one group at a time; the embedding codes before the PDF files.
    using FileSlots::Kind;
    auto clearKind = [this](Kind kind) {
        Guarded([this, kind] {
            UnloadFileSlot(int(kind), 1);
            UnloadFileSlot(int(kind), 2);
            if (kind == Kind::Audio)
                LoadBGMusicEdit->clear();
        });
    };
    for (Kind kind : {Kind::Word, Kind::Spreadsheet, Kind::PowerPoint, Kind::Audio, Kind::Video})
        clearKind(kind);
    Guarded([this] {
        MemoVideo1->clear();
        MemoVideo2->clear();
    });
    clearKind(Kind::Pdf);

    // The own flash file and the flash banner.
    Guarded([this] {
        Button4Click();
        AppliedLook.Banner.clear();
        CurrentLook.Banner.clear();
    });

    // Background: only the local picture; both looks keep their background.
    Guarded([this] { EditBackgroundImage->clear(); });

    // Maps: the cover hides the map until a new one is made.
    Guarded([this] {
        Map_postcode1->clear();
        Map_postcode2->clear();
        PanelMaphide->show();
        PanelMaphide->raise();
        MapLinkUrl.clear();
    });
    Guarded([this] {
        Map_zipcode1->clear();
        PanelMaphide->show();
        PanelMaphide->raise();
        MapLinkUrl.clear();
    });
    Guarded([this] {
        RemoveIfExists(DataFolder + QStringLiteral("/MapPreview.html"));
        Guarded([this] { MapWebBrowser->stop(); });
        Guarded([this] { MapWebBrowser->Navigate(QStringLiteral("about:blank")); });
    });

    // Feedback.
    Guarded([this] {
        FeedbackLineCount = 3;
        SellerInclude = true;
        BuyerInclude = true;
        ShowFeedbackFilter();
        RemoveIfExists(DataFolder + QStringLiteral("/EbayUserFeedBackEDITTED.html"));
    });
    Guarded([this] {
        FeedbackWebBrowser->Navigate(QStringLiteral("about:"));
    });

    // Useful tools: the eight texts and the six conversions.
    Guarded([this] {
        for (QLineEdit *edit : {ProtectImagesMessage, AddPrintButtonMessage, AddbookmarkMessage, PopUpMessage,
                                TellAFriendMessage, SubscriptionListMessage})
            edit->clear();
        LabelScrollingMessageLine1->clear();
        LabelScrollingMessageLine2->clear();
        for (QCheckBox *box : {CheckBoxConversionsTemperature, CheckBoxConversionsWeight, CheckBoxConversionsSpeed,
                               CheckBoxConversionsArea, CheckBoxConversionsLength, CheckBoxConversionsComputerData})
            box->setChecked(false);
    });

    // Hosted links.
    Guarded([this] { Button21Click(); });

    // Cursor and floating effects.
    AppliedLook.Cursoreffect.clear();
    CurrentLook.Cursoreffect.clear();
    AppliedLook.Cursor.clear();
    RadioButtonFloatOff->setChecked(true);
    AppliedLook.Floateffect.clear();
    CurrentLook.Floateffect.clear();
    AppliedLook.Float.clear();
}

// ---- Routines that later steps fill --------------------------------------------

void TForm1::ApplyDefaultThemeIfNoLook()
{
    if (AppliedLook.BorderColor.isEmpty())
        SetTheme1Click();
}
