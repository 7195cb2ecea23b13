/*
 * Holds the trading area's pages in one stack and switches between them. The pages are created
 * without a parent and take the stack as parent when added, so the stack deletes them with itself.
 * Buy, sell and parked orders share the buy/sell page, told apart by its deal mode 0, 1 or 2.
 * Today's deals and past deals share one record page, which hides or shows its record panel. The
 * stack starts on the buy page.
 */
#include "dealwidget_allwidgets.h"

#include "dealwidget_buysell.h"
#include "dealwidget_delivery.h"
#include "dealwidget_revoke.h"
#include "dealwidget_select_applyrecord.h"
#include "dealwidget_select_dealrecord.h"
#include "dealwidget_select_delegaterecord.h"
#include "dealwidget_select_delegatetoday.h"
#include "dealwidget_select_deliveryrecord.h"
#include "dealwidget_select_moneyflow.h"

#include <QLayout>

DealWidget_AllWidgets::DealWidget_AllWidgets(QWidget *parent)
    : QStackedWidget(parent),
      buySell(new DealWidget_BuySell(nullptr)),
      revoke(new DealWidget_Revoke(nullptr)),
      delivery(new DealWidget_Delivery(nullptr)),
      dealRecord(new DealWidget_Select_DealRecord(nullptr)),
      delegateToday(new DealWidget_Select_DelegateToday(nullptr)),
      delegateRecord(new DealWidget_Select_DelegateRecord(nullptr)),
      applyRecord(new DealWidget_Select_ApplyRecord(nullptr)),
      deliveryRecord(new DealWidget_Select_DeliveryRecord(nullptr)),
      moneyFlow(new DealWidget_Select_MoneyFlow(nullptr))
{
    // Every switch names its page directly, so nothing rests on the indices this order gives.
    for (QWidget *page : {static_cast<QWidget *>(buySell), static_cast<QWidget *>(revoke),
                          static_cast<QWidget *>(delivery), static_cast<QWidget *>(dealRecord),
                          static_cast<QWidget *>(delegateToday),
                          static_cast<QWidget *>(delegateRecord),
                          static_cast<QWidget *>(applyRecord),
                          static_cast<QWidget *>(deliveryRecord),
                          static_cast<QWidget *>(moneyFlow)})
        addWidget(page);
    applyStyle();
    changeToPage_buy();
}

void DealWidget_AllWidgets::applyStyle()
{
    // A QStackedWidget always has its stacked layout, so layout() is not null here; no margins let
    // each page fill the stack.
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(Qt::black));
    setPalette(pal);
}

void DealWidget_AllWidgets::changeToPage_buy()
{
    // The mode is set before the page is shown, so the page appears already relabelled.
    buySell->setDealMode(0);
    setCurrentWidget(buySell);
}

void DealWidget_AllWidgets::changeToPage_sell()
{
    buySell->setDealMode(1);
    setCurrentWidget(buySell);
}

void DealWidget_AllWidgets::changeToPage_prePay()
{
    buySell->setDealMode(2);
    setCurrentWidget(buySell);
}

void DealWidget_AllWidgets::changeToPage_revoke()
{
    setCurrentWidget(revoke);
}

void DealWidget_AllWidgets::changeToPage_delivery()
{
    setCurrentWidget(delivery);
}

void DealWidget_AllWidgets::changeToPage_currentDeal()
{
    // The same record page serves both: its record panel is hidden for today's deals and shown for
    // the history.
    dealRecord->hideRecordPanel();
    setCurrentWidget(dealRecord);
}

void DealWidget_AllWidgets::changeToPage_historyDeal()
{
    dealRecord->showRecordPanel();
    setCurrentWidget(dealRecord);
}

void DealWidget_AllWidgets::changeToPage_currentDelegate()
{
    setCurrentWidget(delegateToday);
}

void DealWidget_AllWidgets::changeToPage_historyDelegate()
{
    setCurrentWidget(delegateRecord);
}

void DealWidget_AllWidgets::changeToPage_purchaseApplyRecord()
{
    setCurrentWidget(applyRecord);
}

void DealWidget_AllWidgets::changeToPage_deliveryRecord()
{
    setCurrentWidget(deliveryRecord);
}

void DealWidget_AllWidgets::changeToPage_inputOutputRecord()
{
    setCurrentWidget(moneyFlow);
}

void DealWidget_AllWidgets::refreshAllPages()
{
    // Each page runs its own query as its select button would; the buy/sell and delivery pages are
    // not refreshed here.
    revoke->slot_selectButton_clicked();
    dealRecord->slot_selectButton_clicked();
    delegateToday->slot_selectButton_clicked();
    delegateRecord->slot_selectButton_clicked();
    applyRecord->slot_selectButton_clicked();
    deliveryRecord->slot_selectButton_clicked();
    moneyFlow->slot_selectButton_clicked();
}
