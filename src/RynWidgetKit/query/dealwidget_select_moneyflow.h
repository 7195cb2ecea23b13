/*
 * Declares the money-flow query page, which supplies RynQueryPage's select slot, deletes its
 * generated form itself and leaves its table view to the form's container.
 */
#pragma once

#include "rynquerypage.h"

class DealWidget_Select_MoneyFlow_TableView;

namespace Ui {
class DealWidget_Select_MoneyFlow;
}

// Money paid in and drawn out between two dates.
class RYNWIDGETKIT_EXPORT DealWidget_Select_MoneyFlow : public RynQueryPage
{
    Q_OBJECT

public:
    explicit DealWidget_Select_MoneyFlow(QWidget *parent = nullptr);
    ~DealWidget_Select_MoneyFlow() override;

public slots:
    void slot_selectButton_clicked() override;

private:
    Ui::DealWidget_Select_MoneyFlow *ui;
    // Set in the constructor and never null afterwards.
    DealWidget_Select_MoneyFlow_TableView *view;
};
