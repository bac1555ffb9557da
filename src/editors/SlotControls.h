#pragma once
#include "editors/FileSlots.h"

#include <array>

class TForm1;
class QLabel;
class QLineEdit;
class QPushButton;

// The controls of the file and link slots as members of the main window, so
// that a control renamed in a form breaks the build.
struct SlotControls
{
    QPushButton *load;
    QLineEdit *path;
    QLabel *description;
    QLineEdit *size;
    QLabel *remove;
};

// Slots 1 and 2 of a kind.
std::array<SlotControls, 2> SlotsOf(TForm1 &f, FileSlots::Kind kind);

struct LinkControls
{
    QPushButton *load;
    QLineEdit *address;
    QLabel *description;
    QLabel *remove;
};

// Web links 1 to 5.
std::array<LinkControls, 5> WebLinksOf(TForm1 &f);
