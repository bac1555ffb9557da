#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "editors/LookSettings.h"

// A saved listing as plain values: what data.ini and the side files of its
// folder under DataFolder + "/Saves" hold. The main window fills one from its
// controls to save and puts one back into them when a listing is opened.

struct SavedImageSlot
{
    QString Path;
    QString Filled;   // "1" for a filled slot
    QString Caption;
};

struct SavedFileSlot
{
    QString Path;
    QString Description;
    QString Size;     // as shown in the slot's size box
};

struct SavedWebLink
{
    QString Address;
    QString Description;
};

struct SavedListingRecord
{
    // [CHECKED] page options, true when the box is checked.
    bool ShowFileInformation = false; // F  CheckBox1Ad
    bool ShowQuestionMark = true;     // Q  CheckBox3Ad
    bool ShowEbayId = true;           // I  CheckBox4Ad
    bool ScrollingMessage = true;     // S  CheckBox5ad
    bool TitleBars = true;            // T  CheckBoxTitlebars
    bool WatchButtons = false;        // AWF CheckBoxButtonWatch

    // [GALLERY]: the names of the checked view buttons ("Defaultv2" ... "Top");
    // read back as the one recognised value, "RightCk" and the like as "Right".
    QStringList GalleryViews;

    // [IMAGES] slots 1 to 30.
    QList<SavedImageSlot> Images = QList<SavedImageSlot>(30);
    // [WEB] links 1 to 5.
    QList<SavedWebLink> WebLinks = QList<SavedWebLink>(5);
    // File slots, two each; [MUSIC] holds the two video slots.
    QList<SavedFileSlot> Word = QList<SavedFileSlot>(2);
    QList<SavedFileSlot> Excel = QList<SavedFileSlot>(2);
    QList<SavedFileSlot> PowerPoint = QList<SavedFileSlot>(2);
    QList<SavedFileSlot> Sound = QList<SavedFileSlot>(2);
    QString BackgroundMusic;
    QList<SavedFileSlot> Video = QList<SavedFileSlot>(2);
    QList<SavedFileSlot> Pdf = QList<SavedFileSlot>(2);

    // [FLASH]
    QString FlashFile, FlashHeight, FlashWidth, Banner;

    // [BACKGROUND]: an empty value is not written.
    QString BG, BGWeb, BGSolidColor;

    // [MAPUK], [MAPUSA]; the map address is written into each section that is
    // written, and read back from the last one whose location is filled.
    QString Postcode1, Postcode2, Zipcode, MapLinkUrl;

    // [FEEDBACK]
    bool SellerInclude = true;
    bool BuyerInclude = true;
    int FeedbackLineCount = 3;   // FEEDBACKX as written and read (not yet less 3)
    bool AddFeedback = false;    // ADD

    // [TOOLS]
    QString ProtectImages, PrintOptions, AddBookMark, PopUpMessage;
    QString ScrollingMessageLine1, ScrollingMessageLine2, TellaFriend, SubscriptionList;
    bool ConversionsLength = false, ConversionsWeight = false, ConversionsSpeed = false;
    bool ConversionsArea = false, ConversionsComputerData = false, ConversionsTemperature = false;

    // [EFFECTS]: with the effect on, the Float values of the checked float
    // buttons in order ("top", "bottom", "no"); off, "no". Read back: on with
    // the first value unless that is "no" or empty.
    bool FloatOn = false;
    QStringList Float;
    QString Floateffect;
    QString Cursor;              // "yes" or "no"
    QString Cursoreffect;

    // [SETTINGS]: the colours, FontWeb and FontSize of a look.
    LookSettings Settings;

    // Side files.
    QString HtmlDescription;         // htmldescription.txt, only when not empty
    bool HasWebsitesReview = false;  // WebsitesReview.txt
    QStringList WebsitesReview;
    QStringList HostedFiles;         // hostedfiles.txt, only when not empty
    QString Embedded1, Embedded2;    // embedded1.txt, embedded2.txt, only when not empty
    QStringList Layout;              // layout.dat (the block order)
};

namespace SavedListing {

// The 14 blocks of the page in their default order.
QStringList DefaultBlockOrder();

// The [BACKGROUND] values a look saves: BG for a local picture (only while the
// look's background is not a catalogue one), BGWeb for a catalogue picture,
// BGSolidColor for a colour when no picture is written.
void SetBackground(SavedListingRecord &record, const QString &localPicture, const LookSettings &applied);

// data.ini as it is written: every line followed by CR LF.
QStringList DataIniLines(const SavedListingRecord &record);
QByteArray DataIniBytes(const SavedListingRecord &record);

// Reads data.ini (through the ini-file rules: names not case-sensitive,
// blanks and enclosing quotes dropped, a missing key empty) and the side files
// of the listing's folder.
SavedListingRecord Read(const QString &folder);

// Whether the folder can be opened: data.ini there, readable, no NUL byte,
// ending in a line end, with [CHECKED] and [SETTINGS]; a layout.dat names each
// of the 14 blocks once.
bool CanOpen(const QString &folder);

// The listing's files that are not on disk: pictures, slot files, music, the
// flash file, the background and the description's pictures (from its
// document "editordescription.html" in the folder), each once, in that order.
QStringList MissingFiles(const SavedListingRecord &record, const QString &folder);
// The one message that lists them (20 by name, then "and {k} more").
QString MissingFilesMessage(const QStringList &missing);

// ---- Names ---------------------------------------------------------------

// The name as it is used: surrounding blanks dropped.
QString CleanName(const QString &typed);
// The messages a typed (cleaned) name earns, in the order shown; none when it
// can be saved. An empty name earns none here: the caller ends the save.
QStringList NameProblems(const QString &name);
// A name that may name a folder in Saves (not empty, no problems).
bool NameUsable(const QString &name);

QString EmptyNameMessage();

// ---- The store -----------------------------------------------------------

// Flag.dat: the names, oldest first. False when it exists and cannot be read.
bool ReadIndex(const QString &savesFolder, QStringList &names);
// Whether the name is taken: its folder exists (marked or not).
bool NameTaken(const QString &savesFolder, const QString &name);

// Writes the listing's files (marker, side files, data.ini last) into a folder
// that holds nothing else yet. False with a reason on the first failure.
bool WriteFiles(const QString &folder, const QString &name, const SavedListingRecord &record, QString *reason);

// A folder in Saves to write a listing into before it takes its name.
QString MakeStagingFolder(const QString &savesFolder, QString *reason);
// Puts the written folder in place of the listing of that name (the old one is
// moved aside and removed only once the new one stands) and lists the name in
// Flag.dat when it is not there. On failure the old folder and Flag.dat are as
// they were and the staging folder is gone.
bool Commit(const QString &savesFolder, const QString &staging, const QString &name, QString *reason);

// Removes every line equal to the name from Flag.dat, then the listing's
// folder when the name is usable. False when Flag.dat could not be written.
bool Delete(const QString &savesFolder, const QString &name);

} // namespace SavedListing
