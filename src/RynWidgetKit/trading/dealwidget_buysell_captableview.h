#pragma once

#include "dealwidget_buysell_captablemodel.h"
#include "rynrecordtableview.h"

// The holdings table of the order panel, fed by the panel; a double click shows the
// time-share chart of the row's collection.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell_CapTableView : public RynRecordTableView
{
    Q_OBJECT

public:
    explicit DealWidget_BuySell_CapTableView(QWidget *parent = nullptr);
    ~DealWidget_BuySell_CapTableView() override;

    void setRecordList(const QList<RynQzCapItem> &list);
    DealWidget_BuySell_CapTableModel *recordModel();

private Q_SLOTS:
    void slot_doubleClicked(const QModelIndex &index);

private:
    void applyStyle();
    void createConnections();

    DealWidget_BuySell_CapTableModel tableModel;
};
