#pragma once

#include "dealwidget_select_dealrecord_tablemodel.h"
#include "rynpagedrecordview.h"

// The shared record delegate paints this table as it is.
using DealWidget_Select_DealRecord_TableDelegate = RynRecordTableDelegate;

// The account's deals, ten a page, between two dates and of one direction.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DealRecord_TableView
    : public RynPagedRecordView<DealWidget_Select_DealRecord_TableModel, RynQzDealRecordItem>
{
public:
    explicit DealWidget_Select_DealRecord_TableView(QWidget *parent = nullptr);

    void selectRecords(QString start, QString stop, int page, int type);
    void applyStyle();
    void createConnections();

protected:
    void sendPage(int page) override;

private:
    QString startDate;
    QString stopDate;
    int selectType = 0;
};
