#pragma once
#include <QWidget>

#include "ui_AddToEbayHelp.h"

// "How to add to eBay": a static sheet on taking an earlier listing's code
// from the submitted-listings pages into eBay or Turbo Lister.
class TAddToEbayHelp : public QWidget, public Ui::AddToEbayHelpForm
{
    Q_OBJECT
public:
    explicit TAddToEbayHelp(QWidget *parent = nullptr);

    void FormCreate();
};
