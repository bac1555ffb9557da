#pragma once
class QWidget;

// Puts a top-level window's frame centred over another window (or over the
// screen's work area when there is none or it is not shown), kept inside
// the work area. Before the window is first shown its frame is estimated.
void CentreWindow(QWidget *window, const QWidget *over = nullptr);
