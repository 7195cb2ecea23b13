#pragma once

#include "dealwidget_delivery_model.h"
#include "rynrecordtableview.h"

// The holdings of the delivery page; a row's button opens the delivery request dialog.
class RYNWIDGETKIT_EXPORT DealWidget_Delivery_TableView : public RynRecordTableView
{
public:
    explicit DealWidget_Delivery_TableView(QWidget *parent = nullptr);

    void setRecordList(const QList<RynQzCapItem> &list);
    // Runs the delivery request of that row's collection modally.
    void openDeliveryDialog(int row);

private:
    DealWidget_Delivery_Model tableModel;
};
