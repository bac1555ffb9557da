/*
 * A plain window that sets only its object name and title.
 */
#include "shell/TFormSubmitted.h"

TFormSubmitted::TFormSubmitted(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormSubmitted"));
    setWindowTitle(QStringLiteral("Submitted"));
}
