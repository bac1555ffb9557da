#pragma once
#include <QWidget>

#include "editors/BannerDesign.h"
#include "ui_TFormBannerDesigner.h"

#include <QByteArray>
#include <QMap>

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
    QString CurrentPicture;
    QString StoredPicture;
    int RememberedListIndex = -1;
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
    void ShowPage(const QString &name);
    void ShowBlank();
    void ShowBannerFont();
    void RememberFinalPages();
    void RestoreFinalPages();

    int m_hookId = 0;
    bool m_applied = false;
    QMap<QString, QByteArray> m_finalPagesAtShow; // absent name: the page did not exist
};
