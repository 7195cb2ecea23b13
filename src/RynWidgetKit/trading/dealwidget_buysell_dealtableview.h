#pragma once

#include "dealwidget_buysell_dealtablemodel.h"
#include "rynrecordtableview.h"

// The deal summary table of the order panel, fed by the panel. While it is on screen the
// engine polls the deal summary; a double click shows the time-share chart of the row's
// collection.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell_DealTableView : public RynRecordTableView
{
    Q_OBJECT

public:
    explicit DealWidget_BuySell_DealTableView(QWidget *parent = nullptr);

    void setRecordList(const QList<RynQzGatherItem> &list);
    DealWidget_BuySell_DealTableModel *recordModel();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void slot_doubleClicked(const QModelIndex &index);

private:
    void applyStyle();
    void createConnections();

    DealWidget_BuySell_DealTableModel tableModel;
};
