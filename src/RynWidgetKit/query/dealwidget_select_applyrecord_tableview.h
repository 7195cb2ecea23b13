#pragma once

#include "dealwidget_select_applyrecord_tablemodel.h"
#include "rynpagedrecordview.h"

// The shared record delegate paints this table as it is.
using DealWidget_Select_ApplyRecord_TableDelegate = RynRecordTableDelegate;

// The account's subscriptions between two dates, pages of the server's size.
class RYNWIDGETKIT_EXPORT DealWidget_Select_ApplyRecord_TableView
    : public RynPagedRecordView<DealWidget_Select_ApplyRecord_TableModel, RynQzApplyItem>
{
public:
    explicit DealWidget_Select_ApplyRecord_TableView(QWidget *parent = nullptr);

    void selectRecords(int page, QString start, QString stop);
    void applyStyle();
    void createConnections();

protected:
    void sendPage(int page) override;

private:
    QString startDate;
    QString stopDate;
};
