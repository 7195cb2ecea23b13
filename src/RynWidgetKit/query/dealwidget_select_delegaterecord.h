/*
 * Declares the entrust history page: it owns the form pointer, keeps its history table view and
 * overrides the base page's select slot.
 */
#pragma once

#include "rynquerypage.h"

class DealWidget_Select_Delegate_history_TableView;

namespace Ui {
class DealWidget_Select_DelegateRecord;
}

// The account's entrust history between two dates.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DelegateRecord : public RynQueryPage
{
    Q_OBJECT

public:
    explicit DealWidget_Select_DelegateRecord(QWidget *parent = nullptr);
    ~DealWidget_Select_DelegateRecord() override;

public slots:
    void slot_selectButton_clicked() override;

private:
    Ui::DealWidget_Select_DelegateRecord *ui;
    // Forward-declared above, so this header does not pull in the view's own header.
    DealWidget_Select_Delegate_history_TableView *view;
};
