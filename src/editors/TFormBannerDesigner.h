#pragma once
#include <QWidget>

#include "editors/BannerDesign.h"
#include "ui_TFormBannerDesigner.h"

#include <QByteArray>
#include <QMap>
#include <optional>

class QMenu;
class QRadioButton;

// "Banner Designer": a picture banner with one line of text for the top of the
// listing, kept in banners/banner.dat and written as the banners/ fragment pages.
class TFormBannerDesigner : public QWidget, public Ui::TFormBannerDesignerForm
{
    Q_OBJECT
public:
    explicit TFormBannerDesigner(QWidget *parent = nullptr);
    ~TFormBannerDesigner() override;

    void FormShow();
    void FormResize();
    void LoadBannerSettings();
    void RadioButtonTopleftClick(); // the edit rebuild
    void WriteBannerHtml();         // the list rebuild
    void ListBoxBannerListMouseDown();
    void PreviewListBanner(const QString &item);
    void PreviewUserBanner();
    void Button11Click();
    void Button17Click();
    void Button18Click();
    void scFontComboBox2Change();
    void ComboBoxBannerTextSizeChange(int index);
    void ComboBoxBannerTextSizeEnter();
    void TextFont1Click();
    void TextSize1Click();
    void BitBtn20Click();
    void BitBtnApplyBannerClick();
    void ApplyBanner();
    bool ApplicationEvents1Message(QObject *target, QEvent *event);

    // Window state
    QString ProgramFolderPath;
    BannerDesign::TextSettings Settings;
    // Full path of the previewed picture; "none" after ShowBlank, empty before the first preview.
    QString CurrentPicture;
    // The picture path as banner.dat holds it: filled on loading, replaced by CurrentPicture on
    // applying.
    QString StoredPicture;
    // Stays -1 until a stored banner is found in the list.
    int RememberedListIndex = -1;
    // "yes" makes ApplyBanner notify the main window once.
    QString OpenedFromMainWindow;

    QMenu *PopupMenu1 = nullptr;
    QRadioButton *PositionButtons[BannerDesign::PositionCount] = {};

    int CheckedPosition() const;
    QString BannersFolder() const { return ProgramFolderPath + QStringLiteral("banners/"); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString MeasuredHeight(const QString &picture) const;
    bool WritePage(const QString &name, const QString &width, const QString &height, const QString &picture);
    // Which final pages a rebuild writes beside its preview page.
    enum class FinalPages { None, Narrow, AllWidths };
    // Writes the final pages and then the preview page (whose cell names the
    // picture as cellPicture), shows the preview and makes the picture
    // current; a page that cannot be written blanks the preview instead.
    void ShowBanner(const QString &picture, const QString &previewPage, const QString &cellPicture,
                    FinalPages finals);
    void ShowPage(const QString &name);
    void ShowBlank();
    void ShowBannerFont();
    // Remembers a file as it was before its first change since the window was shown.
    void KeepForCancel(const QString &path);
    // Puts every remembered file back (one that did not exist is removed).
    void RestoreKeptFiles();

    int m_hookId = 0;
    bool m_applied = false;
    QMap<QString, std::optional<QByteArray>> m_keptForCancel; // no content: the file did not exist
};
