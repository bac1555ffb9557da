/*
 * Turns a listing record into the text of data.ini and its side files and back, and keeps the
 * listing folders and the Flag.dat index. A save runs through MakeStagingFolder, WriteFiles and
 * Commit: the files are written into a hidden folder, which then takes the listing's name by a
 * rename. Opening asks CanOpen first, then Read, and MissingFiles checks the paths in the record.
 * The key tables at the top drive both writing and reading, so the two directions stay matched.
 * Nothing is remembered between calls; what they share is on disk.
 */
#include "shell/SavedListing.h"

#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

namespace SavedListing {

namespace {

// A key of data.ini and the field of the record that it holds.
template<class Field>
struct NamedKey
{
    const char *Key;
    // A pointer to a member, not a value: the same table entry serves any record through r.*field,
    // for writing in DataIniLines and for assigning in Read.
    Field Member;
};

// Index s here and in FileSlotsOf must mean the same group, as both loops walk the two arrays side
// by side. Index 3, SOUND, also carries the BGmusic key.
const char *const FileSections[] = {"WORD", "EXCEL", "PP", "SOUND", "MUSIC", "PDF"};

// The folders a save writes into before the listing takes its name, and the
// earlier copy it moves aside meanwhile.
const QString StagingPrefix = QStringLiteral(".saving-");
const QString AsidePrefix = QStringLiteral(".replaced-");

// Same order as FileSections, so PP goes with PowerPoint and MUSIC with Video. Reordering one
// array alone would save files under another group's section.
QList<SavedFileSlot> SavedListingRecord::*const FileSlotsOf[] = {
    &SavedListingRecord::Word,  &SavedListingRecord::Excel, &SavedListingRecord::PowerPoint,
    &SavedListingRecord::Sound, &SavedListingRecord::Video, &SavedListingRecord::Pdf};

using ToolKey = NamedKey<QString SavedListingRecord::*>;
// The key spellings are part of the file format, including the letter l before the digit in
// ScrollingMessagel1. A changed spelling would no longer find the values in listings already
// saved.
const ToolKey ToolKeys[] = {{"ProtectImages", &SavedListingRecord::ProtectImages},
                            {"PrintOptions", &SavedListingRecord::PrintOptions},
                            {"AddBookMark", &SavedListingRecord::AddBookMark},
                            {"PopUpMessage", &SavedListingRecord::PopUpMessage},
                            {"ScrollingMessagel1", &SavedListingRecord::ScrollingMessageLine1},
                            {"ScrollingMessagel2", &SavedListingRecord::ScrollingMessageLine2},
                            {"TellaFriend", &SavedListingRecord::TellaFriend},
                            {"SubscriptionList", &SavedListingRecord::SubscriptionList}};

using ConversionKey = NamedKey<bool SavedListingRecord::*>;
// Written only for a ticked box, as 1; a missing key therefore reads back as false.
const ConversionKey ConversionKeys[] = {
    {"CheckBoxConversionsLength", &SavedListingRecord::ConversionsLength},
    {"CheckBoxConversionsWeight", &SavedListingRecord::ConversionsWeight},
    {"CheckBoxConversionsSpeed", &SavedListingRecord::ConversionsSpeed},
    {"CheckBoxConversionsArea", &SavedListingRecord::ConversionsArea},
    {"CheckBoxConversionsComputerData", &SavedListingRecord::ConversionsComputerData},
    {"CheckBoxConversionsTemperature", &SavedListingRecord::ConversionsTemperature}};

using PageOptionKey = NamedKey<bool SavedListingRecord::*>;
// These keys are coded the other way round from the rest: an empty value means checked and NO
// means unchecked.
const PageOptionKey PageOptionKeys[] = {{"F", &SavedListingRecord::ShowFileInformation},
                                        {"Q", &SavedListingRecord::ShowQuestionMark},
                                        {"I", &SavedListingRecord::ShowEbayId},
                                        {"S", &SavedListingRecord::ScrollingMessage},
                                        {"T", &SavedListingRecord::TitleBars},
                                        {"AWF", &SavedListingRecord::WatchButtons}};

using SettingKey = NamedKey<QString LookSettings::*>;
// The background picture and colour of a look are not in this table; SetBackground moves them into
// the record's own fields, which have the [BACKGROUND] section.
const SettingKey SettingKeys[] = {{"BorderColor", &LookSettings::BorderColor},
                                  {"BorderTextColor", &LookSettings::BorderTextColor},
                                  {"BorderColor2", &LookSettings::BorderColor2},
                                  {"BorderColor2Inner", &LookSettings::BorderColor2Inner},
                                  {"TextLine1", &LookSettings::TextLine1},
                                  {"TextLine2", &LookSettings::TextLine2},
                                  {"TextLine3", &LookSettings::TextLine3},
                                  {"FontWeb", &LookSettings::FontWeb},
                                  {"FontSize", &LookSettings::FontSize}};

// A value stands on one line: a line break in it would start a new key.
QString OneLine(const QString &value)
{
    // Both characters are replaced one for one, so a CR LF pair inside a value turns into two
    // blanks and the break is not restored on reading.
    QString v = value;
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

// Collects the lines of data.ini in writing order. Both Key overloads end in the QString one,
// which passes the value through OneLine, so a value cannot break out of its line.
class Lines
{
public:
    void Section(const char *name) { m_lines.append(u'[' + QLatin1String(name) + u']'); }
    void Key(const QString &key, const QString &value) { m_lines.append(key + u'=' + OneLine(value)); }
    void Key(const char *key, const QString &value) { Key(QLatin1String(key), value); }
    QStringList Take() { return m_lines; }

private:
    QStringList m_lines;
};

// Reduces the stored view to one of the six known names. The comparison is exact and
// case-sensitive, and anything else gives an empty string, which Read takes as no view chosen.
QString GalleryValueOf(const QString &read)
{
    static const char *const plain[] = {"Defaultv2", "Default", "Right", "Left", "Bottom", "Top"};
    for (const char *v : plain) {
        // The Ck ending is accepted for the four side views only: RightCk gives Right, while
        // DefaultCk matches nothing.
        if (read == QLatin1String(v) || (qstrcmp(v, "Default") != 0 && qstrcmp(v, "Defaultv2") != 0
                                         && read == QLatin1String(v) + QLatin1String("Ck")))
            return QLatin1String(v);
    }
    return QString();
}

bool HasText(const QString &s) { return !s.isEmpty(); }

// An absent file gives false and leaves the lines as they were, without a load being tried.
bool ReadFileLines(const QString &path, QStringList &lines) { return QFileInfo::exists(path) && TextFile::LoadLines(path, lines); }

bool RemoveTree(const QString &path)
{
    // exists() follows a link and is false when its target is gone, so the link test is needed to
    // notice a dangling link. A path with nothing there counts as removed.
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link to a folder skips the recursive removal and is deleted as a link below; otherwise the
    // contents of the folder it points to would go.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

QString UniqueAside(const QString &savesFolder)
{
    // Takes the first free name, from .replaced-0 to .replaced-999, and so steps over copies left
    // from earlier saves. With all of them taken the result is empty, which Commit treats as a
    // failure.
    for (int i = 0; i < 1000; ++i) {
        const QString candidate = savesFolder + u'/' + AsidePrefix + QString::number(i);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return QString();
}

// Local pictures of a description document: file addresses and absolute paths.
QStringList DescriptionPictures(const QString &document)
{
    QStringList pictures;
    QString text;
    if (!TextFile::LoadText(document, text))
        return pictures;
    static const QRegularExpression src(QStringLiteral(R"(<img\b[^>]*?\bsrc\s*=\s*["']([^"']+)["'])"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (auto it = src.globalMatch(text); it.hasNext();) {
        const QString address = it.next().captured(1).trimmed();
        QString path;
        if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            path = QUrl(address).toLocalFile();
        else if (address.startsWith(u'/'))
            path = address;
        // Web and relative addresses leave the path empty and are dropped here; a picture used
        // twice is listed once.
        if (!path.isEmpty() && !pictures.contains(path))
            pictures.append(path);
    }
    return pictures;
}

} // namespace

QStringList DefaultBlockOrder()
{
    // CanOpen compares the lines of layout.dat with these exact texts, so renaming, adding or
    // dropping a block makes layouts saved with the old set fail to open.
    return {QStringLiteral("Flash Banner"), QStringLiteral("Item Description"), QStringLiteral("Image Gallery"),
            QStringLiteral("Websites"),     QStringLiteral("Word Files"),       QStringLiteral("Excel Files"),
            QStringLiteral("PowerPoint Files"), QStringLiteral("PDF Files"),    QStringLiteral("Audio"),
            QStringLiteral("Video"),        QStringLiteral("Map"),              QStringLiteral("Tools"),
            QStringLiteral("Feedback"),     QStringLiteral("Hosted Files")};
}

void SetBackground(SavedListingRecord &record, const QString &localPicture, const LookSettings &applied)
{
    // Only the exact text True selects the catalogue picture; any other value selects the local
    // one.
    const bool fromWeb = applied.BackgroundFromWeb == QLatin1String("True");
    record.BG = fromWeb ? QString() : localPicture;
    record.BGWeb = fromWeb ? applied.BackgroundImage : QString();
    // Relies on the two lines above having run. A web background whose address is empty also falls
    // back to the colour.
    record.BGSolidColor = record.BG.isEmpty() && record.BGWeb.isEmpty() ? applied.BackgroundColor : QString();
}

QStringList DataIniLines(const SavedListingRecord &r)
{
    Lines out;
    out.Section("CHECKED");
    // A checked box is written as F= and an unchecked one as F=NO.
    for (const auto &[key, field] : PageOptionKeys)
        out.Key(key, r.*field ? QString() : QStringLiteral("NO"));

    out.Section("GALLERY");
    // Several checked views give several Value lines, but Read asks for the key once and keeps one
    // view.
    for (const QString &view : r.GalleryViews)
        out.Key("Value", view);

    out.Section("IMAGES");
    for (int n = 1; n <= 30; ++n) {
        // A short list is filled up with empty slots, so the section has 90 lines whatever the
        // record holds; entries after the thirtieth are not written.
        const SavedImageSlot slot = n <= r.Images.size() ? r.Images[n - 1] : SavedImageSlot();
        out.Key(QString::number(n), slot.Path);
        out.Key(u'F' + QString::number(n), slot.Filled);
        out.Key(u'D' + QString::number(n), slot.Caption);
    }

    out.Section("WEB");
    for (int n = 1; n <= 5; ++n) {
        const SavedWebLink link = n <= r.WebLinks.size() ? r.WebLinks[n - 1] : SavedWebLink();
        out.Key(QString::number(n), link.Address);
        out.Key(u'D' + QString::number(n), link.Description);
    }

    for (int s = 0; s < 6; ++s) {
        out.Section(FileSections[s]);
        const QList<SavedFileSlot> &group = r.*FileSlotsOf[s];
        for (int n = 1; n <= 2; ++n) {
            const SavedFileSlot slot = n <= group.size() ? group[n - 1] : SavedFileSlot();
            out.Key(QString::number(n), slot.Path);
            out.Key(u'D' + QString::number(n), slot.Description);
            out.Key(u'F' + QString::number(n), slot.Size);
        }
        // The background music has no slot of its own, so it is added while SOUND is still the
        // open section; after the next Section call it would land under MUSIC.
        if (s == 3)
            out.Key("BGmusic", r.BackgroundMusic);
    }

    out.Section("FLASH");
    out.Key("1", r.FlashFile);
    out.Key("H", r.FlashHeight);
    out.Key("W", r.FlashWidth);
    out.Key("Banner", r.Banner);

    out.Section("BACKGROUND");
    if (HasText(r.BG))
        out.Key("BG", r.BG);
    if (HasText(r.BGWeb))
        out.Key("BGWeb", r.BGWeb);
    if (HasText(r.BGSolidColor))
        out.Key("BGSolidColor", r.BGSolidColor);

    out.Section("MAPUK");
    // A route needs both postcodes: with only one filled the section stays empty, and neither that
    // postcode nor the map address is saved here.
    if (HasText(r.Postcode1) && HasText(r.Postcode2)) {
        out.Key("PC1", r.Postcode1);
        out.Key("PC2", r.Postcode2);
        out.Key("DISTANCE", r.MapLinkUrl);
    }
    out.Section("MAPUSA");
    if (HasText(r.Zipcode)) {
        out.Key("ZIP", r.Zipcode);
        out.Key("DISTANCE", r.MapLinkUrl);
    }

    auto flag = [](bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };
    out.Section("FEEDBACK");
    out.Key("SellerInclude", flag(r.SellerInclude));
    out.Key("BuyerInclude", flag(r.BuyerInclude));
    out.Key("FEEDBACKX", QString::number(r.FeedbackLineCount));
    out.Key("ADD", flag(r.AddFeedback));

    out.Section("TOOLS");
    for (const auto &[key, field] : ToolKeys)
        out.Key(key, r.*field);
    for (const auto &[key, field] : ConversionKeys) {
        if (r.*field)
            out.Key(key, QStringLiteral("1"));
    }

    out.Section("EFFECTS");
    if (!r.FloatOn) {
        out.Key("Float", QStringLiteral("no"));
        out.Key("Floateffect", QString());
    } else {
        // One Float line for each checked button. With the effect on but the list empty no Float
        // line is written, and Read then takes the effect as off.
        for (const QString &f : r.Float)
            out.Key("Float", f);
        out.Key("Floateffect", r.Floateffect);
    }
    // Anything but yes is written as no, and the effect's name is then written empty.
    out.Key("Cursor", r.Cursor == QLatin1String("yes") ? QStringLiteral("yes") : QStringLiteral("no"));
    out.Key("Cursoreffect", r.Cursor == QLatin1String("yes") ? r.Cursoreffect : QString());

    out.Section("SETTINGS");
    for (const auto &[key, field] : SettingKeys)
        out.Key(key, r.Settings.*field);
    return out.Take();
}

QByteArray DataIniBytes(const SavedListingRecord &record)
{
    // The join puts line ends only between lines, so the last one is added by hand. CanOpen
    // refuses a data.ini that does not end in a line feed, which is how it notices a file cut
    // short.
    return TextFile::EncodeText(DataIniLines(record).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Reports no failure: what cannot be found comes out as empty or off. Callers that need to know
// whether the folder holds a listing ask CanOpen first.
SavedListingRecord Read(const QString &folder)
{
    SavedListingRecord r;
    const IniFile ini(folder + QStringLiteral("/data.ini"));
    auto read = [&ini](const char *section, const QString &key) { return ini.ReadString(QLatin1String(section), key); };
    auto readKey = [&read](const char *section, const char *key) { return read(section, QLatin1String(key)); };

    // Anything but NO is true, so a key missing from the file switches its option on, whatever the
    // record's initial value.
    for (const auto &[key, field] : PageOptionKeys)
        r.*field = readKey("CHECKED", key) != QLatin1String("NO");

    const QString view = GalleryValueOf(readKey("GALLERY", "Value"));
    if (!view.isEmpty())
        r.GalleryViews = {view};

    for (int n = 1; n <= 30; ++n) {
        // Indexing relies on the record creating its lists full length (30 pictures, 5 links, 2
        // files a group). Those sizes and the loop limits here and in DataIniLines must change
        // together.
        SavedImageSlot &slot = r.Images[n - 1];
        slot.Path = read("IMAGES", QString::number(n));
        slot.Filled = read("IMAGES", u'F' + QString::number(n));
        slot.Caption = read("IMAGES", u'D' + QString::number(n));
    }
    for (int n = 1; n <= 5; ++n) {
        r.WebLinks[n - 1].Address = read("WEB", QString::number(n));
        r.WebLinks[n - 1].Description = read("WEB", u'D' + QString::number(n));
    }
    for (int s = 0; s < 6; ++s) {
        QList<SavedFileSlot> &group = r.*FileSlotsOf[s];
        for (int n = 1; n <= 2; ++n) {
            group[n - 1].Path = read(FileSections[s], QString::number(n));
            group[n - 1].Description = read(FileSections[s], u'D' + QString::number(n));
            group[n - 1].Size = read(FileSections[s], u'F' + QString::number(n));
        }
    }
    r.BackgroundMusic = readKey("SOUND", "BGmusic");

    r.FlashFile = readKey("FLASH", "1");
    r.FlashHeight = readKey("FLASH", "H");
    r.FlashWidth = readKey("FLASH", "W");
    r.Banner = readKey("FLASH", "Banner");

    r.BG = readKey("BACKGROUND", "BG");
    r.BGWeb = readKey("BACKGROUND", "BGWeb");
    r.BGSolidColor = readKey("BACKGROUND", "BGSolidColor");

    r.Postcode1 = readKey("MAPUK", "PC1");
    r.Postcode2 = readKey("MAPUK", "PC2");
    if (HasText(r.Postcode1) && HasText(r.Postcode2))
        r.MapLinkUrl = readKey("MAPUK", "DISTANCE");
    r.Zipcode = readKey("MAPUSA", "ZIP");
    // Runs after the UK section, so with both locations filled the address from MAPUSA replaces
    // the one from MAPUK.
    if (HasText(r.Zipcode))
        r.MapLinkUrl = readKey("MAPUSA", "DISTANCE");

    // Only the exact text TRUE counts. The record starts with this flag true, but a missing key
    // turns it to false.
    r.SellerInclude = readKey("FEEDBACK", "SellerInclude") == QLatin1String("TRUE");
    r.BuyerInclude = readKey("FEEDBACK", "BuyerInclude") == QLatin1String("TRUE");
    r.FeedbackLineCount = ini.ReadInteger(QStringLiteral("FEEDBACK"), QStringLiteral("FEEDBACKX"), 0);
    r.AddFeedback = readKey("FEEDBACK", "ADD") == QLatin1String("TRUE");

    for (const auto &[key, field] : ToolKeys)
        r.*field = readKey("TOOLS", key);
    for (const auto &[key, field] : ConversionKeys)
        r.*field = ini.ReadInteger(QStringLiteral("TOOLS"), QLatin1String(key), 0) == 1;

    const QString floatValue = readKey("EFFECTS", "Float");
    if (!floatValue.isEmpty())
        r.Float = {floatValue};
    // The value no stays in the Float list although the effect is off, so FloatOn is the field to
    // test.
    r.FloatOn = !floatValue.isEmpty() && floatValue != QLatin1String("no");
    r.Floateffect = readKey("EFFECTS", "Floateffect");
    r.Cursor = readKey("EFFECTS", "Cursor");
    r.Cursoreffect = readKey("EFFECTS", "Cursoreffect");

    for (const auto &[key, field] : SettingKeys)
        r.Settings.*field = readKey("SETTINGS", key);

    // The result is not checked, because WriteFiles makes no file for an empty description and its
    // absence is ordinary.
    TextFile::LoadText(folder + QStringLiteral("/htmldescription.txt"), r.HtmlDescription);
    // The flag keeps apart a review file that was read and no file at all; WriteFiles writes the
    // file only when the flag is set.
    r.HasWebsitesReview = ReadFileLines(folder + QStringLiteral("/WebsitesReview.txt"), r.WebsitesReview);
    ReadFileLines(folder + QStringLiteral("/hostedfiles.txt"), r.HostedFiles);
    TextFile::LoadText(folder + QStringLiteral("/embedded1.txt"), r.Embedded1);
    TextFile::LoadText(folder + QStringLiteral("/embedded2.txt"), r.Embedded2);
    ReadFileLines(folder + QStringLiteral("/layout.dat"), r.Layout);
    return r;
}

bool CanOpen(const QString &folder)
{
    const QString data = folder + QStringLiteral("/data.ini");
    QByteArray bytes;
    // Cheap checks on the raw bytes come before the file is parsed. An empty file, or one with a
    // NUL byte, is refused here.
    if (!RegularFile::ReadAll(data, bytes, TextFile::MaxReadBytes) || bytes.isEmpty() || bytes.contains('\0')
        || !bytes.endsWith('\n'))
        return false;
    const IniFile ini(data);
    if (!ini.SectionExists(QStringLiteral("CHECKED")) || !ini.SectionExists(QStringLiteral("SETTINGS")))
        return false;

    const QString layout = folder + QStringLiteral("/layout.dat");
    // A listing without layout.dat can still be opened; only a layout that is there has to be
    // right.
    if (!RegularFile::Is(layout))
        return true;
    QStringList blocks;
    if (!TextFile::LoadLines(layout, blocks))
        return false;
    QStringList expected = DefaultBlockOrder();
    QStringList found = blocks;
    // Sorting both lists ignores the order of the blocks but still catches repeats and gaps: Map
    // twice and no Video has 14 lines, yet differs from the expected list.
    expected.sort();
    found.sort();
    return found == expected;
}

QStringList MissingFiles(const SavedListingRecord &r, const QString &folder)
{
    QStringList wanted;
    for (const SavedImageSlot &slot : r.Images)
        wanted.append(slot.Path);
    for (auto group : FileSlotsOf)
        for (const SavedFileSlot &slot : r.*group)
            wanted.append(slot.Path);
    // BGWeb is left out because it holds a catalogue address, not a path on this disk.
    wanted << r.BackgroundMusic << r.FlashFile << r.BG;
    wanted += DescriptionPictures(folder + QStringLiteral("/editordescription.html"));

    QStringList missing;
    for (const QString &path : std::as_const(wanted)) {
        // isFile() is false for a folder too, so a slot that names a folder is reported. Empty
        // slots are skipped.
        if (!path.isEmpty() && !QFileInfo(path).isFile() && !missing.contains(path))
            missing.append(path);
    }
    return missing;
}

QString MissingFilesMessage(const QStringList &missing)
{
    constexpr int shown = 20;
    QStringList lines{QStringLiteral("These files of the listing cannot be found:")};
    // mid() stops at the end of a shorter list. With 23 files missing, 20 are named and the last
    // line says 3 more; with exactly 20 there is no such line.
    lines += missing.mid(0, shown);
    if (missing.size() > shown)
        lines.append(QStringLiteral("and %1 more").arg(missing.size() - shown));
    return lines.join(u'\n');
}

// ---- Names ---------------------------------------------------------------

QString CleanName(const QString &typed)
{
    return typed.trimmed();
}

QStringList NameProblems(const QString &name)
{
    // Problems are collected rather than stopping at the first, so one name can earn several
    // messages.
    QStringList problems;
    if (name.isEmpty())
        return problems;
    // Counts UTF-16 units: 249 pass, 250 fail. A plain ASCII name of 249 makes a marker file name
    // of 253 bytes, so the byte test at the end matters for other letters: 100 characters of three
    // UTF-8 bytes give 304 with .dat.
    const bool tooManyCharacters = name.size() >= 250;
    if (tooManyCharacters)
        problems.append(QStringLiteral("Save file name must be less than 250 characters - Please try again"));
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    // The separators matter most, as the name is joined to the Saves path to form the folder: a
    // slash would lead to another folder.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); }))
        problems.append(QStringLiteral("Save file name cannot contain / \\ : * ? \" < > |      Please try again"));
    // Flag.dat holds one name on a line, so a line feed inside a name would read back as two
    // names.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        problems.append(QStringLiteral("Save file name cannot contain control characters - Please try again"));
    // Joined to the Saves path, these two would mean the Saves folder itself and its parent, which
    // Commit and Delete would then rename or remove.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        problems.append(QStringLiteral("Save file name cannot be \".\" or \"..\" - Please try again"));
    // The Saves folder's own names: the index, and the folders a save writes
    // into and moves aside (the same on a disk that ignores letter case).
    if (name.compare(QLatin1String("Flag.dat"), Qt::CaseInsensitive) == 0)
        problems.append(QStringLiteral("Save file name cannot be \"Flag.dat\" - Please try again"));
    for (const QString &own : {StagingPrefix, AsidePrefix}) {
        if (name.startsWith(own, Qt::CaseInsensitive))
            problems.append(QStringLiteral("Save file name cannot begin with \"%1\" - Please try again").arg(own));
    }
    // The marker file is the longest name in the folder.
    if (!tooManyCharacters && (name + QStringLiteral(".dat")).toUtf8().size() > 255)
        problems.append(QStringLiteral("Save file name is too long - Please try again"));
    return problems;
}

bool NameUsable(const QString &name)
{
    // The empty test is needed on its own because NameProblems finds nothing wrong with an empty
    // name. A name with blanks around it, such as " Lamp", is refused, as it differs from its
    // cleaned form.
    return !name.isEmpty() && name == CleanName(name) && NameProblems(name).isEmpty();
}

QString EmptyNameMessage()
{
    return QStringLiteral("Save file name cannot be empty - Please try again");
}

// ---- The store -----------------------------------------------------------

bool ReadIndex(const QString &savesFolder, QStringList &names)
{
    names.clear();
    const QString index = savesFolder + QStringLiteral("/Flag.dat");
    // No index yet means no listings: the result is true with an empty list, so the first save can
    // go on.
    if (!QFileInfo::exists(index))
        return true;
    return TextFile::LoadLines(index, names);
}

bool NameTaken(const QString &savesFolder, const QString &name)
{
    const QFileInfo folder(savesFolder + u'/' + name);
    // A plain file or a link that points nowhere also takes the name, since either would stand in
    // the way of the new folder.
    return folder.exists() || folder.isSymLink();
}

bool WriteFiles(const QString &folder, const QString &name, const SavedListingRecord &r, QString *reason)
{
    // Returns false so that a failing step can store its reason and leave in one statement; a null
    // reason is allowed.
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    auto text = [&](const char *file, const QString &content) {
        // Empty text counts as written and makes no file. A file already in the folder would
        // therefore stay, which is why the folder has to start out empty.
        return content.isEmpty() || TextFile::SaveText(folder + u'/' + QLatin1String(file), content);
    };
    auto lines = [&](const char *file, const QStringList &content) {
        return TextFile::SaveLines(folder + u'/' + QLatin1String(file), content);
    };

    // The marker is an empty file named after the listing, so Lamp gets Lamp.dat.
    if (!TextFile::SaveBytes(folder + u'/' + name + QStringLiteral(".dat"), QByteArray()))
        return fail(QStringLiteral("The listing's marker file cannot be written."));
    if (!text("htmldescription.txt", r.HtmlDescription))
        return fail(QStringLiteral("The HTML description cannot be written."));
    if (r.HasWebsitesReview && !lines("WebsitesReview.txt", r.WebsitesReview))
        return fail(QStringLiteral("The website comparisons cannot be written."));
    if (!r.HostedFiles.isEmpty() && !lines("hostedfiles.txt", r.HostedFiles))
        return fail(QStringLiteral("The hosted-file links cannot be written."));
    if (!text("embedded1.txt", r.Embedded1) || !text("embedded2.txt", r.Embedded2))
        return fail(QStringLiteral("The video codes cannot be written."));
    // Written even when the list is empty, and CanOpen refuses a layout that lacks blocks, so
    // Layout has to be filled before saving.
    if (!lines("layout.dat", r.Layout))
        return fail(QStringLiteral("The page layout cannot be written."));
    // CanOpen needs data.ini, so a folder whose writing stopped at an earlier step does not pass
    // for a listing.
    if (!TextFile::SaveBytes(folder + QStringLiteral("/data.ini"), DataIniBytes(r)))
        return fail(QStringLiteral("The listing's settings (data.ini) cannot be written."));
    return true;
}

QString MakeStagingFolder(const QString &savesFolder, QString *reason)
{
    if (!QDir().mkpath(savesFolder)) {
        if (reason)
            *reason = QStringLiteral("The folder ") + savesFolder + QStringLiteral(" cannot be made.");
        return QString();
    }
    // Qt replaces the X letters to get an unused name. The folder is made inside Saves so that
    // Commit can move it into place by a rename within the same parent folder.
    QTemporaryDir staging(savesFolder + u'/' + StagingPrefix + QStringLiteral("XXXXXX"));
    if (!staging.isValid()) {
        if (reason)
            *reason = QStringLiteral("No folder can be made in ") + savesFolder + u'.';
        return QString();
    }
    // Without this the folder would be deleted when the object goes out of scope at the return.
    // From here the caller owns it: Commit renames or removes it, while WriteFiles leaves it in
    // place when it fails.
    staging.setAutoRemove(false);
    return staging.path();
}

// The name is used as given, so it must have passed NameProblems before. The order is: read the
// index, move the old copy aside, rename the new folder, write the index, remove the old copy.
bool Commit(const QString &savesFolder, const QString &staging, const QString &name, QString *reason)
{
    auto fail = [&](const QString &why) {
        RemoveTree(staging);
        if (reason)
            *reason = why;
        return false;
    };
    // Read before anything is moved, so that an unreadable index ends the save with the old
    // listing untouched.
    QStringList names;
    if (!ReadIndex(savesFolder, names))
        return fail(QStringLiteral("The list of saved listings (Flag.dat) cannot be read."));

    const QString target = savesFolder + u'/' + name;
    QString aside;
    if (NameTaken(savesFolder, name)) {
        // QFile::rename does not replace something that exists, so the old copy has to leave the
        // name first.
        aside = UniqueAside(savesFolder);
        if (aside.isEmpty() || !QFile::rename(target, aside))
            return fail(QStringLiteral("The earlier copy of the listing cannot be replaced."));
    }
    // Does nothing when there was no earlier copy, as aside is then empty.
    auto restore = [&] {
        if (!aside.isEmpty())
            QFile::rename(aside, target);
    };
    if (!QFile::rename(staging, target)) {
        restore();
        return fail(QStringLiteral("The listing's folder cannot be put in place."));
    }
    // A name already listed keeps its place, and Flag.dat is not written again.
    if (!names.contains(name)) {
        names.append(name);
        if (!TextFile::SaveLines(savesFolder + QStringLiteral("/Flag.dat"), names)) {
            // The new folder must go before restore, which needs the name free for the old copy.
            // The staging path is gone by now through the rename, so the removal in fail finds
            // nothing there and counts as done.
            RemoveTree(target);
            restore();
            return fail(QStringLiteral("The list of saved listings (Flag.dat) cannot be written."));
        }
    }
    // The result is not checked: the new listing already stands, and a copy that could not be
    // removed only uses up one number for UniqueAside.
    if (!aside.isEmpty())
        RemoveTree(aside);
    return true;
}

bool Delete(const QString &savesFolder, const QString &name)
{
    QStringList names;
    const QString index = savesFolder + QStringLiteral("/Flag.dat");
    // Without an index there is no line to remove, and the call goes straight on to the folder.
    if (QFileInfo::exists(index)) {
        if (!ReadIndex(savesFolder, names))
            return false;
        names.removeAll(name);
        // The index is written before the folder is touched, so a failed write leaves the listing
        // both listed and on disk.
        if (!TextFile::SaveLines(index, names))
            return false;
    }
    // A line such as .. in Flag.dat is dropped from the index, but no folder is removed for it,
    // because the path would lead out of Saves.
    if (NameUsable(name))
        RemoveTree(savesFolder + u'/' + name);
    // True speaks for the index only; the result of removing the folder is not passed on.
    return true;
}

} // namespace SavedListing
