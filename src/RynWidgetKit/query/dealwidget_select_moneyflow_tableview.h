#pragma once

#include "dealwidget_select_moneyflow_tablemodel.h"
#include "rynpagedrecordview.h"

// The shared record delegate paints this table as it is.
using DealWidget_Select_MoneyFlow_TableDelegate = RynRecordTableDelegate;

// Money in and out between two dates, pages of the server's size.
class RYNWIDGETKIT_EXPORT DealWidget_Select_MoneyFlow_TableView
    : public RynPagedRecordView<DealWidget_Select_MoneyFlow_TableModel, RynQzMoneyFlowItem>
{
public:
    explicit DealWidget_Select_MoneyFlow_TableView(QWidget *parent = nullptr);

    void selectRecords(int page, int type, QString start, QString stop);
    void applyStyle();
    void createConnections();

protected:
    void sendPage(int page) override;

private:
    QString startDate;
    QString stopDate;
    int selectType = 0;
};
