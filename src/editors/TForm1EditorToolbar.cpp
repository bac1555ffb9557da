/*
 * Swaps toolbar pictures for raised twins while the mouse is over them, and connects both editors'
 * toolbars and right-click menus to the form's handlers. A mouse move over a picture ends in
 * ShowTwins, which sets HoverImageFlag; a move over a surrounding panel ends in one of two hide
 * paths. WireEditorToolbars keeps the wiring as tables of widget and member-function pointers and
 * loops over them, so a new control mostly means a new row. It reads the widget pointers while
 * building the tables, so the widgets must exist before it is called; the two menus it creates
 * itself.
 */
#include "shell/TForm1.h"

#include "shell/WidgetEvents.h"

#include <QAction>
#include <QMenu>

// The editors' toolbar pictures with their hover twins, and the right-click menus.

// ---- Hover pictures --------------------------------------------------------------

static void ShowTwins(TForm1 *f, std::initializer_list<QWidget *> twins)
{
    for (QWidget *twin : twins) {
        // show() leaves a twin at its old place in the stacking order, so raise() is needed to
        // bring it above siblings that would cover it.
        twin->show();
        twin->raise();
    }
    // Records that a twin may be visible. HideEditorHoverImages tests this to skip its work when
    // nothing was shown since the flag was last cleared.
    f->HoverImageFlag = QStringLiteral("yes");
}

// The handlers down to EimageMouseMove pass the twins of both editors together, because each is
// wired to a picture in either toolbar. EBoldMouseMove, for one, shows EboldC and Image55 whether
// the mouse is over EBold or Image43.
void TForm1::EBoldMouseMove() { ShowTwins(this, {EboldC, Image55}); }
void TForm1::EItalicMouseMove() { ShowTwins(this, {EitalicC, Image56}); }
void TForm1::EunderlinedMouseMove() { ShowTwins(this, {EunderlinedC, Image57}); }
void TForm1::EleftMouseMove() { ShowTwins(this, {EleftC, Image58}); }
void TForm1::EmiddleMouseMove() { ShowTwins(this, {EmiddleC, Image59}); }
void TForm1::ErightMouseMove() { ShowTwins(this, {ErightC, Image60}); }
void TForm1::EfontcolorMouseMove() { ShowTwins(this, {EfontColorC, Image61}); }
void TForm1::EfontbgcolorMouseMove() { ShowTwins(this, {EfontbgcolorC, Image62}); }
void TForm1::EhyperlinkMouseMove() { ShowTwins(this, {EhyperlinkC, Image63}); }
void TForm1::EhrMouseMove() { ShowTwins(this, {EhrC, Image64}); }
void TForm1::EbulletsMouseMove() { ShowTwins(this, {EbulletsC, Image65}); }
void TForm1::EorderedMouseMove() { ShowTwins(this, {EorderedC, Image66}); }
void TForm1::EimageMouseMove() { ShowTwins(this, {EimageC, Image68}); }
// From here on each handler shows a single twin, as these pictures have a handler per editor:
// Etable brings up Etablec, while tablec2 brings up Etablec2.
void TForm1::EtableMouseMove() { ShowTwins(this, {Etablec}); }
void TForm1::tablec2MouseMove() { ShowTwins(this, {Etablec2}); }
void TForm1::Image122MouseMove() { ShowTwins(this, {Image121}); }
void TForm1::Image124MouseMove() { ShowTwins(this, {Image123}); }
void TForm1::Image126MouseMove() { ShowTwins(this, {Image125}); }
void TForm1::Image128MouseMove() { ShowTwins(this, {Image127}); }

void TForm1::HideAllEditorHoverImages()
{
    // The list has to name every twin that a ShowTwins call above can show; one left out would
    // stay on screen after the mouse has moved away. HoverImageFlag is neither read nor cleared
    // here.
    for (QWidget *twin : {EboldC, EitalicC, EunderlinedC, EleftC, EmiddleC, ErightC, EfontColorC, EfontbgcolorC,
                          EhyperlinkC, EhrC, EbulletsC, EorderedC, EimageC, Etablec, Etablec2, Image121, Image123,
                          Image125, Image127, Image55, Image56, Image57, Image58, Image59, Image60, Image61,
                          Image62, Image63, Image64, Image65, Image66, Image68})
        twin->hide();
}

void TForm1::HideEditorHoverImages()
{
    // Mouse moves arrive in quick succession, so the flag saves hiding more than thirty widgets on
    // each of them.
    if (HoverImageFlag != QLatin1String("yes"))
        return;
    HideAllEditorHoverImages();
    // Cleared after the hiding, so further moves over the panel stop at the test above until
    // ShowTwins sets the flag again.
    HoverImageFlag.clear();
}

// This path leaves the flag as it is. After a hover and then a move over PanelWebEditor the twins
// are hidden but the flag still reads "yes", so the next move over Panel58 hides them a second
// time and clears it.
void TForm1::PanelWebEditorMouseMove() { HideAllEditorHoverImages(); }
void TForm1::Panel58MouseMove() { HideEditorHoverImages(); }

// ---- Commands of later steps ---------------------------------------------------------

// Insert List, Image, Link and Table: src/editors/TForm1Inserts.cpp.
// Spell check and thesaurus: src/editors/TForm1Spelling.cpp.

// ---- Wiring --------------------------------------------------------------------------

void TForm1::WireEditorToolbars()
{
    using WidgetEvents::OnClick;
    using WidgetEvents::OnMouseMove;
    // Turns a member-function pointer into a plain callable. The inner lambda holds the form and
    // the handler by value, so it stays valid after this function and its local tables are gone.
    auto on = [this](void (TForm1::*handler)()) { return [this, handler] { (this->*handler)(); }; };

    // Also serves as the row type of the hover table further down; nothing in it is specific to
    // clicks.
    struct Click { QWidget *control; void (TForm1::*handler)(); };
    // A twin needs a row of its own: once it is raised over its picture, the click lands on the
    // twin and not on the picture below.
    const Click clicks[] = {
        // Editor 1: one handler for a picture and its twin.
        {EBold, &TForm1::EBoldClick}, {EboldC, &TForm1::EBoldClick},
        {EItalic, &TForm1::EItalicClick}, {EitalicC, &TForm1::EItalicClick},
        {Eunderlined, &TForm1::EunderlinedClick}, {EunderlinedC, &TForm1::EunderlinedClick},
        {Efontcolor, &TForm1::EfontcolorClick}, {EfontColorC, &TForm1::EfontcolorClick},
        {Efontbgcolor, &TForm1::EfontbgcolorClick}, {EfontbgcolorC, &TForm1::EfontbgcolorClick},
        {Eleft, &TForm1::EleftClick}, {EleftC, &TForm1::EleftClick},
        {Emiddle, &TForm1::EmiddleClick}, {EmiddleC, &TForm1::EmiddleClick},
        {Eright, &TForm1::ErightClick}, {ErightC, &TForm1::ErightClick},
        {Ehr, &TForm1::EhrClick}, {EhrC, &TForm1::EhrClick},
        {Ebullets, &TForm1::EbulletsClick}, {EbulletsC, &TForm1::EbulletsClick},
        {Eordered, &TForm1::EorderedClick}, {EorderedC, &TForm1::EorderedClick},
        {Eimage, &TForm1::EimageClick}, {EimageC, &TForm1::EimageClick},
        {Ehyperlink, &TForm1::EhyperlinkClick}, {EhyperlinkC, &TForm1::EhyperlinkClick},
        {Etable, &TForm1::EtableClick}, {Etablec, &TForm1::EtableClick},
        {Image70, &TForm1::Image70Click}, {Image71, &TForm1::Image71Click},
        {Image122, &TForm1::Image122Click}, {Image121, &TForm1::Image122Click},
        {Image126, &TForm1::Image126Click}, {Image125, &TForm1::Image126Click},
        {Button5, &TForm1::Button5Click},
        // Editor 2: picture and twin have handlers of their own where two are named.
        {Image43, &TForm1::Image43Click}, {Image55, &TForm1::Image55Click},
        {Image44, &TForm1::Image44Click}, {Image56, &TForm1::Image56Click},
        {Image45, &TForm1::Image45Click}, {Image57, &TForm1::Image57Click},
        {Image49, &TForm1::Image61Click}, {Image61, &TForm1::Image61Click},
        {Image50, &TForm1::Image62Click}, {Image62, &TForm1::Image62Click},
        {Image46, &TForm1::Image46Click}, {Image58, &TForm1::Image58Click},
        {Image47, &TForm1::Image47Click}, {Image59, &TForm1::Image59Click},
        {Image48, &TForm1::Image48Click}, {Image60, &TForm1::Image60Click},
        {Image52, &TForm1::Image52Click}, {Image64, &TForm1::Image64Click},
        {Image53, &TForm1::Image53Click}, {Image65, &TForm1::Image65Click},
        {Image54, &TForm1::Image54Click}, {Image66, &TForm1::Image66Click},
        {Image67, &TForm1::Image68Click}, {Image68, &TForm1::Image68Click},
        {Image51, &TForm1::Image63Click}, {Image63, &TForm1::Image63Click},
        {tablec2, &TForm1::tablec2Click}, {Etablec2, &TForm1::tablec2Click},
        {Image72, &TForm1::Image72Click}, {Image73, &TForm1::Image73Click},
        {Image124, &TForm1::Image124Click}, {Image123, &TForm1::Image124Click},
        {Image128, &TForm1::Image128Click}, {Image127, &TForm1::Image128Click},
        {Button9, &TForm1::Button9Click},
    };
    // Rows are independent of each other, so their order has no effect on the wiring.
    for (const Click &c : clicks)
        OnClick(c.control, on(c.handler));

    // One hover handler serves the picture of both editors.
    const Click hovers[] = {
        {EBold, &TForm1::EBoldMouseMove}, {Image43, &TForm1::EBoldMouseMove},
        {EItalic, &TForm1::EItalicMouseMove}, {Image44, &TForm1::EItalicMouseMove},
        {Eunderlined, &TForm1::EunderlinedMouseMove}, {Image45, &TForm1::EunderlinedMouseMove},
        {Eleft, &TForm1::EleftMouseMove}, {Image46, &TForm1::EleftMouseMove},
        {Emiddle, &TForm1::EmiddleMouseMove}, {Image47, &TForm1::EmiddleMouseMove},
        {Eright, &TForm1::ErightMouseMove}, {Image48, &TForm1::ErightMouseMove},
        {Efontcolor, &TForm1::EfontcolorMouseMove}, {Image49, &TForm1::EfontcolorMouseMove},
        {Efontbgcolor, &TForm1::EfontbgcolorMouseMove}, {Image50, &TForm1::EfontbgcolorMouseMove},
        {Ehyperlink, &TForm1::EhyperlinkMouseMove}, {Image51, &TForm1::EhyperlinkMouseMove},
        {Ehr, &TForm1::EhrMouseMove}, {Image52, &TForm1::EhrMouseMove},
        {Ebullets, &TForm1::EbulletsMouseMove}, {Image53, &TForm1::EbulletsMouseMove},
        {Eordered, &TForm1::EorderedMouseMove}, {Image54, &TForm1::EorderedMouseMove},
        {Eimage, &TForm1::EimageMouseMove}, {Image67, &TForm1::EimageMouseMove},
        {Etable, &TForm1::EtableMouseMove}, {tablec2, &TForm1::tablec2MouseMove},
        {Image122, &TForm1::Image122MouseMove}, {Image124, &TForm1::Image124MouseMove},
        {Image126, &TForm1::Image126MouseMove}, {Image128, &TForm1::Image128MouseMove},
        // Moving over the editor panels takes the twins away.
        {TabSheetEditorFull, &TForm1::PanelWebEditorMouseMove}, {PanelWebEditor, &TForm1::PanelWebEditorMouseMove},
        {PanelWebeditor2, &TForm1::PanelWebEditorMouseMove},
        {PanelEditorControlsUsed, &TForm1::PanelWebEditorMouseMove},
        {PanelEditorControls2Used, &TForm1::PanelWebEditorMouseMove},
        {PanelEditorControlsUsedHTML, &TForm1::PanelWebEditorMouseMove},
        {PanelEditorControlsUsedPREVIEW, &TForm1::PanelWebEditorMouseMove},
        {Panel58, &TForm1::Panel58MouseMove},
    };
    // Twins have no rows here, so moving over one neither shows nor hides anything; it stays up
    // until a panel move or an editor's focus handler hides it.
    for (const Click &h : hovers)
        OnMouseMove(h.control, on(h.handler));

    // The two right-click menus, row by row: caption, then each editor's item and handler
    // (no handler: a disabled separator).
    struct MenuRow
    {
        // The caption is shared by both menus. A key combination in it is plain text, since
        // addItem sets no shortcut on the action.
        const char *caption;
        const char *name1;
        // A pointer to the form's member rather than to an action, because the action does not
        // exist until addItem creates it and stores it through this pointer.
        QAction *TForm1::*item1;
        void (TForm1::*handler1)();
        const char *name2;
        QAction *TForm1::*item2;
        void (TForm1::*handler2)();
    };
    // Menu items reuse the toolbar's click handlers. In the Undo row, Undo1 runs Image70Click for
    // editor 1 and Undo2 runs Image72Click for editor 2. Object names are spelled out per menu
    // because they don't follow one pattern, as with InsertImage1 and InsertPicture1.
    const MenuRow rows[] = {
        {"Copy   (Ctrl + C)", "Copy1", &TForm1::Copy1, &TForm1::Copy1Click, "Copy2", &TForm1::Copy2, &TForm1::Copy2Click},
        {"Paste  (Ctrl + V)", "Paste1", &TForm1::Paste1, &TForm1::Paste1Click, "Paste2", &TForm1::Paste2, &TForm1::Paste2Click},
        {"__________", "N2", &TForm1::N2, nullptr, "N5", &TForm1::N5, nullptr},
        {"Undo  (Ctrl + Z)", "Undo1", &TForm1::Undo1, &TForm1::Image70Click, "Undo2", &TForm1::Undo2, &TForm1::Image72Click},
        {"Redo  (Ctrl + Y)", "Redo1", &TForm1::Redo1, &TForm1::Image71Click, "Redo2", &TForm1::Redo2, &TForm1::Image73Click},
        {"__________", "N1", &TForm1::N1, nullptr, "N4", &TForm1::N4, nullptr},
        {"Insert Image", "InsertImage1", &TForm1::InsertImage1, &TForm1::EimageClick, "InsertPicture1", &TForm1::InsertPicture1, &TForm1::Image68Click},
        {"Insert Link", "InsertLink1", &TForm1::InsertLink1, &TForm1::EhyperlinkClick, "InsertLink2", &TForm1::InsertLink2, &TForm1::Image63Click},
        {"Insert Table", "InsertTable1", &TForm1::InsertTable1, &TForm1::EtableClick, "InsertTable2", &TForm1::InsertTable2, &TForm1::tablec2Click},
        {"__________", "N3", &TForm1::N3, nullptr, "N6", &TForm1::N6, nullptr},
        {"Spell Check", "SpellCheck1", &TForm1::SpellCheck1, &TForm1::Image122Click, "SpellCheck2", &TForm1::SpellCheck2, &TForm1::Image124Click},
        {"Thesaurus", "The1", &TForm1::The1, &TForm1::Image126Click, "Thesaurus1", &TForm1::Thesaurus1, &TForm1::Image128Click},
    };
    // The form is the parent and so deletes the menus. A second call of this function would
    // replace both pointers with new menus and connect every handler again.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Captures by reference, which is sound because the lambda is used within this function alone;
    // what outlives it is the callable made by on().
    auto addItem = [&](QMenu *menu, const char *caption, const char *name, QAction *TForm1::*member,
                       void (TForm1::*handler)()) {
        // The menu owns the action it returns, so the form's member is a plain pointer that is
        // valid for as long as the menu.
        QAction *item = menu->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(item, &QAction::triggered, this, on(handler));
        else
            item->setEnabled(false);
        // Fills the form's member, such as Copy1 or N2. Before this runs, nothing in this function
        // has given that member a value.
        this->*member = item;
    };
    // One pass fills both menus, which keeps them at the same length and in the same order as the
    // rows.
    for (const MenuRow &row : rows) {
        addItem(PopupMenu1, row.caption, row.name1, row.item1, row.handler1);
        addItem(PopupMenu2, row.caption, row.name2, row.item2, row.handler2);
    }
}
