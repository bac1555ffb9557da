#pragma once
#include <QString>
#include <QStringList>

class IniFile;

// This build's own number; a higher "aud" in Common.ini retires it.
inline constexpr int BuildNumber = 14;

// The name of the section of Common.ini that holds the byte budgets.
inline constexpr const char *BudgetSection = "FileSizes";

// The defaults of Common.ini's keys that hold outside addresses, built from
// the host settings (a value with a scheme is a whole base address).
struct CommonDefaults
{
    QString DataWebSite;       // [drv] uh
    QString WebRoot;           // [Params] Root, ends with "/"
    QString EbayFeedbackRootPart1;
    QString ConversionSite;    // base of the Conv* pages
    QString AdobeLink;
    QString QuickTimeLink;
    QString MediaPlayerLink;
    static CommonDefaults FromSettings();
};

// The byte budgets of the media slots (SlotBudget).
struct SlotBudgets
{
    qint64 Image = 3000000;
    qint64 Movie = 1000000;
    qint64 Word = 1000000;
    qint64 Pdf = 1000000;
    qint64 Excel = 1000000;
    qint64 PowerPoint = 1000000;
    qint64 Sound = 1000000;
};

struct CommonParameters
{
    int Aud = BuildNumber;
    QString DataWebBase;
    QString Day;
    QString Month;
    QString Year;
    QString WebRoot;
    QString IconBaseUrl;
    QString EbayFeedbackRootPart1;
    QString EbayFeedbackRootPart2;
    QString ConvWeight;
    QString ConvLength;
    QString ConvSpeed;
    QString ConvArea;
    QString ConvComputer;
    QString ConvTemp;
    QString AdobeLink;
    QString QuickTimeLink;
    QString MediaPlayerLink;
    SlotBudgets Budgets;

    bool RetiresBuild() const { return Aud > BuildNumber; }
};

// Every key of Common.ini with its default for an empty or missing value.
CommonParameters ReadCommonParameters(const IniFile &file, const CommonDefaults &defaults);

// The public address of a listing folder.
QString MakeListingUrl(const QString &dataWebBase, const QString &day, const QString &month, const QString &year,
                       const QString &listingCounter, const QString &emailFirst8, const QString &ebayId);

// The items of both editors' font-size lists.
QStringList EditorFontSizes();
