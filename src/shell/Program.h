#pragma once
#include <QString>

class TForm1;
class THelp;
class TMovingFolderProgress;
class TInformation;
class TShowImage;
class TAddToEbayHelp;
class TProgress;
class TFormRV1;
class TFormSubmitted;
class TOutputResults;
class TFormBannerDesigner;
class Tgetparamsdata;

// The program's long-lived windows, created once in this order.
struct ProgramWindows
{
    TForm1 *Form1 = nullptr;
    THelp *Help = nullptr;
    TMovingFolderProgress *MovingFolderProgress = nullptr;
    TInformation *Information = nullptr;
    TShowImage *ShowImage = nullptr;
    TAddToEbayHelp *AddToEbayHelp = nullptr;
    TProgress *Progress = nullptr;
    TFormRV1 *FormRV1 = nullptr;
    TFormSubmitted *FormSubmitted = nullptr;
    TOutputResults *OutputResults = nullptr;
    TFormBannerDesigner *FormBannerDesigner = nullptr;
    Tgetparamsdata *getparamsdata = nullptr;
};

// Points the program at its folder (with trailing separator). Empty: the
// executable's folder when writable, else a per-user folder laid out from the
// installed program files.
void SetProgramFolder(const QString &folder = QString());
QString ProgramFolder();

// The program block: application title, the twelve windows in their order.
// Returns the main window.
TForm1 *CreateProgramWindows();
// The windows made by CreateProgramWindows.
ProgramWindows &Windows();
// Closes the busy window when it is open (many pieces of work end with it).
void CloseProgressWindow();
// Deletes the windows (tests create them anew for every case).
void DestroyProgramWindows();

// Waits of the program (start-up picture, progress window, hint timers) keep
// their lengths here; TALLOWMERE_TEST_FAST_TIMERS shortens them for tests.
int ProgramWaitMs(int ms);
