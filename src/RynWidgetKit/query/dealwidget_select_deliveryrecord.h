/*
 * Declares the delivery request page: it owns the form pointer, keeps its delivery table view and
 * overrides the base page's select slot.
 */
#pragma once

#include "rynquerypage.h"

class DealWidget_Select_DeliveryRecord_TableView;

namespace Ui {
class DealWidget_Select_DeliveryRecord;
}

// The account's delivery requests between two dates, with their cancellation.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DeliveryRecord : public RynQueryPage
{
    Q_OBJECT

public:
    explicit DealWidget_Select_DeliveryRecord(QWidget *parent = nullptr);
    ~DealWidget_Select_DeliveryRecord() override;

public slots:
    void slot_selectButton_clicked() override;

private:
    Ui::DealWidget_Select_DeliveryRecord *ui;
    // Forward-declared above, so this header does not pull in the view's own header.
    DealWidget_Select_DeliveryRecord_TableView *view;
};
