#pragma once

#include "dealwidget_prepay_tablemodel.h"
#include "rynwidgetkit_global.h"

#include <QWidget>

namespace Ui {
class DealWidget_BuySell;
}

class DealWidget_BuySell_CapTableView;
class DealWidget_BuySell_DealTableView;
class DealWidget_PrePay_TableView;

// The order panel, first page of the trading area: order entry, five-level quotes, and a
// stack with the holdings and deal summary pages and the parked orders.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell : public QWidget
{
    Q_OBJECT

public:
    explicit DealWidget_BuySell(QWidget *parent = nullptr);
    ~DealWidget_BuySell() override;

    DealWidget_PrePay_TableModel *prePayTableModel();

    void showCapDataPage();
    void showDealDataPage();
    void showCashDataPage();

private:
    void applyStyle();
    void createConnections();
    void showDataPage(QWidget *page);

    Ui::DealWidget_BuySell *ui;
    DealWidget_BuySell_CapTableView *capTableView;
    DealWidget_BuySell_DealTableView *dealTableView;
    DealWidget_PrePay_TableView *prePayTableView;
    DealWidget_PrePay_TableModel prePayModel;
};
