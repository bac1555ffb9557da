// Every tab caption of the program's windows, blanks included: the texts the
// seller reads on the tabs, where a doubled ampersand shows as one.
#include "window/WindowTestSupport.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace TestSupport;

namespace {

// Searches each top-level window in turn for a tab control with this object name and returns the
// first match, so a row needs to name only the control and not its window. The result is null when
// no window holds one, which caption() checks before using it.
QTabWidget *FindTabs(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *tabs = top->findChild<QTabWidget *>(name))
            return tabs;
    return nullptr;
}

} // namespace

// Each row of caption_data() is one tab to look up, and caption() runs once per row against the
// same running program. The rows only read captions, so one start of the program serves them all
// and their order does not matter.
class TestTabCaptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

private Q_SLOTS:
    // Runs once before the first row. The windows have to exist by then, because FindTabs()
    // searches live widgets.
    void initTestCase()
    {
        m_program = std::make_unique<ProgramFixture>();
        // When this check fails, Qt Test skips the rows, so a program that did not start is
        // reported once and not as a long list of missing tabs.
        QVERIFY(m_program->Start());
    }

    // Takes the program down as a step of the test run, ahead of the test object's own
    // destruction.
    void cleanupTestCase() { m_program.reset(); }

    void caption_data()
    {
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Names the row after the control and the index, so a failure reads for example
        // "PageControlItems 2". The blanks in the text are part of the expected value, as
        // caption() compares without trimming.
        const auto row = [](const char *tabs, int index, const char *text) {
            QTest::addRow("%s %d", tabs, index) << QString::fromLatin1(tabs) << index << QString::fromLatin1(text);
        };
        // The design page and its settings pages.
        row("PageControlItems", 0, "    Listing    ");
        row("PageControlItems", 1, "    Edit Presentation    ");
        // tabText() returns the stored text, so the ampersand is written doubled here although the
        // tab shows a single one. A lone ampersand would mark a shortcut letter.
        row("PageControlItems", 2, "    Gallery && Layout    ");
        row("PageControlItems", 3, "Banner");
        row("PageControlItems", 4, "    Advanced    ");
        row("PageControl11", 0, "    Themes    ");
        row("PageControl11", 1, "    Background    ");
        row("PageControl11", 2, "    Colors    ");
        row("PageControl11", 3, "    Effects    ");
        row("PageControlGalleryLayout", 0, "Page Layout");
        row("PageControlGalleryLayout", 1, "Image Gallery");
        row("PageControlAdvanced", 0, "Default Theme");
        const char *categories[] = {"Bricks", "Bus", "Tech", "Marble", "Metal", "Nature",
                                    "Paper", "Sky", "Stripes", "Water", "Wood", "Color"};
        // The bound matches the twelve names above, whose order is the order of the tabs: index 0
        // is Bricks and index 11 is Color.
        for (int i = 0; i < 12; ++i)
            row("PageControlBG", i, categories[i]);
        // The three Add pages and the tabs on them.
        row("PageControlAdd1", 0, "Item Description");
        row("PageControlAdd1", 1, "    Images    ");
        row("PageControlAdd1", 2, "    Flash Banner    ");
        row("PageControlAdd1", 3, "    Standout Message    ");
        row("PageControlAdd1", 4, "    Audio Files    ");
        row("PageControlAdd1", 5, "    Video Files    ");
        row("PageControlAdd1", 6, "More...");
        row("PageControlAdd2", 0, "Map of Your Location");
        row("PageControlAdd2", 1, "eBay Feedback");
        row("PageControlAdd2", 2, "    Websites    ");
        row("PageControlAdd2", 3, "More...");
        row("PageControlAdd3", 0, "    Useful Tools    ");
        row("PageControlAdd3", 1, "    Office Files    ");
        row("PageControlAdd3", 2, "    Hosted    ");
        row("PageControlAdd3", 3, "More...");
        row("PageControl1", 0, "    Item Description    ");
        row("PageControl1", 1, "    Standard Information    ");
        row("PageControl1", 2, "    Banner Designer    ");
        row("PageControlImageFiles", 0, "  Images 1 - 5  ");
        // Only the first and the sixth tab are listed. The tabs hold five images each, so index 5
        // begins at 5 * 5 + 1 = 26.
        row("PageControlImageFiles", 5, "  Images 26 - 30  ");
        row("PageControlFlashBanner", 0, "    From Library    ");
        row("PageControlFlashBanner", 1, "    From File    ");
        row("PageControlStandoutMessage", 0, "    Pop up Message    ");
        row("PageControlStandoutMessage", 1, "    Scrolling Message    ");
        row("PageControlVideoFiles", 0, "    Video Files    ");
        row("PageControlVideoFiles", 1, "    Embedded Videos  (e.g  YouTube)    ");
        row("Panel_map", 0, "    UK    ");
        row("Panel_map", 1, "    USA    ");
        row("PageControlWebsites", 0, "    Add Websites    ");
        row("PageControlWebsites", 1, "    Search for Websites to Add    ");
        row("PageControlUsefulTools", 0, "    Protect Your Images    ");
        row("PageControlUsefulTools", 1, "    Add a BookMark Link    ");
        row("PageControlUsefulTools", 2, "    Print Option    ");
        row("PageControlUsefulTools", 3, "    Email Options    ");
        row("PageControlUsefulTools", 4, "    Common Unit Conversions    ");
        row("PageControlOfficeFiles", 0, "    PDF Files    ");
        row("PageControlOfficeFiles", 1, "    Word/Text Files    ");
        row("PageControlOfficeFiles", 2, "    Excel/Spreadsheet Files    ");
        row("PageControlOfficeFiles", 3, "    PowerPoint Files    ");
        row("PageControlHosted", 0, "    Hosted Files    ");
        // Publishing and the submitted listings.
        row("PageControlSubmitandSubmitted", 0, "    Publish    ");
        row("PageControlSubmitandSubmitted", 1, "    View Submitted Listings  (Add to eBay)    ");
        row("PageControlSubmittedListings", 0, "    Submitted Listings    ");
    }

    void caption()
    {
        QFETCH(QString, tabs);
        QFETCH(int, index);
        QFETCH(QString, text);
        QTabWidget *control = FindTabs(tabs);
        // A failed check leaves the function here, before the null pointer is used, and prints the
        // name that was not found.
        QVERIFY2(control, qPrintable(tabs));
        // tabText() gives an empty string for an index out of range, so a missing tab is told
        // apart here from one with a wrong caption.
        QVERIFY(index < control->count());
        QCOMPARE(control->tabText(index), text);
    }
};

QTEST_MAIN(TestTabCaptions)
#include "tst_tabcaptions.moc"
