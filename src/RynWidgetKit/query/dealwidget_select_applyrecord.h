/*
 * Declares the subscription query page: it owns the form pointer, keeps its table view and
 * overrides the base page's select slot.
 */
#pragma once

#include "rynquerypage.h"

class DealWidget_Select_ApplyRecord_TableView;

namespace Ui {
class DealWidget_Select_ApplyRecord;
}

// The account's subscriptions between two dates.
class RYNWIDGETKIT_EXPORT DealWidget_Select_ApplyRecord : public RynQueryPage
{
    Q_OBJECT

public:
    explicit DealWidget_Select_ApplyRecord(QWidget *parent = nullptr);
    ~DealWidget_Select_ApplyRecord() override;

public slots:
    void slot_selectButton_clicked() override;

private:
    // Allocated in the constructor and deleted in the destructor.
    Ui::DealWidget_Select_ApplyRecord *ui;
    DealWidget_Select_ApplyRecord_TableView *view;
};
