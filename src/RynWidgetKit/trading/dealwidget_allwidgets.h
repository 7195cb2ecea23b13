#pragma once

#include "rynwidgetkit_global.h"

#include <QStackedWidget>

class DealWidget_BuySell;
class DealWidget_Delivery;
class DealWidget_Revoke;
class DealWidget_Select_ApplyRecord;
class DealWidget_Select_DealRecord;
class DealWidget_Select_DelegateRecord;
class DealWidget_Select_DelegateToday;
class DealWidget_Select_DeliveryRecord;
class DealWidget_Select_MoneyFlow;

// The nine pages of the trading area, created once and owned by the stack. Each switch
// prepares its page and shows it; nothing else changes pages.
class RYNWIDGETKIT_EXPORT DealWidget_AllWidgets : public QStackedWidget
{
public:
    explicit DealWidget_AllWidgets(QWidget *parent = nullptr);

    void changeToPage_buy();
    void changeToPage_sell();
    void changeToPage_prePay();
    void changeToPage_revoke();
    void changeToPage_delivery();
    void changeToPage_currentDeal();
    void changeToPage_historyDeal();
    void changeToPage_currentDelegate();
    void changeToPage_historyDelegate();
    void changeToPage_purchaseApplyRecord();
    void changeToPage_deliveryRecord();
    void changeToPage_inputOutputRecord();

    // The revoke page and the query pages ask for page 1 again with their own criteria.
    void refreshAllPages();

    void applyStyle();

private:
    DealWidget_BuySell *buySell;
    DealWidget_Revoke *revoke;
    DealWidget_Delivery *delivery;
    DealWidget_Select_DealRecord *dealRecord;
    DealWidget_Select_DelegateToday *delegateToday;
    DealWidget_Select_DelegateRecord *delegateRecord;
    DealWidget_Select_ApplyRecord *applyRecord;
    DealWidget_Select_DeliveryRecord *deliveryRecord;
    DealWidget_Select_MoneyFlow *moneyFlow;
};
