#pragma once

#include "dealwidget_select_delegate_tablemodel.h"
#include "rynpagedrecordview.h"

// The shared record delegate paints this table as it is.
using DealWidget_Select_Delegate_TableDelegate = RynRecordTableDelegate;

// Today's entrusts of one direction.
class RYNWIDGETKIT_EXPORT DealWidget_Select_Delegate_today_TableView
    : public RynPagedRecordView<DealWidget_Select_Delegate_TableModel, RynQzEntrustItem>
{
public:
    explicit DealWidget_Select_Delegate_today_TableView(QWidget *parent = nullptr);

    void selectRecords(int type, int page, int rows);
    void applyStyle();
    void createConnections();

protected:
    void sendPage(int page) override;

private:
    void reloadAfterLostOrder(const QStringList &paths);

    int rowsPerPage = 10;
    int selectType = 0;
};
