#pragma once

#include "dealwidget_prepay_tablemodel.h"
#include "lumoactionwait.h"
#include "rynqzbriefinfo.h"
#include "rynqztopfive.h"
#include "rynsyncoutcome.h"
#include "rynwidgetkit_global.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace Ui {
class DealWidget_BuySell;
}

class DealWidget_BuySell_CapTableView;
class DealWidget_BuySell_DealTableView;
class DealWidget_PrePay_TableView;
class QLabel;

// The order panel, first page of the trading area: order entry in three modes (buy, sell,
// parked order), the five-level quotes of the traded collection, and a stack with the
// holdings and deal summary pages and the parked orders.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell : public QWidget
{
    Q_OBJECT

public:
    explicit DealWidget_BuySell(QWidget *parent = nullptr);
    ~DealWidget_BuySell() override;

    // 0 buy, 1 sell, 2 parked order.
    void setDealMode(int mode);
    DealWidget_PrePay_TableModel *prePayTableModel();

public Q_SLOTS:
    void slot_buysell_licked();
    void slot_subPrice_clicked();
    void slot_addPrice_clicked();
    void slot_subCount_clicked();
    void slot_addCount_clicked();
    void slot_resetPriceCount_clicked();
    void slot_preBuyClicked();
    void slot_preSellClicked();
    void slot_prepay_deleteSelected_clicked();
    void slot_prepay_sendSelected_clicked();
    void slot_price_changed();
    void slot_count_changed();
    void slot_trade_buy_succeed();
    void slot_trade_buy_failed(QString msg);
    void slot_trade_sell_succeed();
    void slot_trade_sell_failed(QString msg);
    void slot_prepay_succeed(QString md5);
    void slot_prepay_failed(QString md5, QString msg);
    void slot_updateCapInfo();
    void slot_updateGatherInfo();
    void slot_updateTop5(QString collectionID);
    void slot_updateBriefInfo(QString server);
    void slot_comboxCode_activated();
    void slot_comboxName_activated();
    void lockBuysellLimit();
    void unlockBuysellLimit();
    void flushTopFive();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setPrePayDirection(int direction);
    void showSide(bool buy);
    void selectCollection(QString collectionID);
    void tradeCollection(const QString &collectionID);
    void showTopFive(const RynQzTopFive &quote);
    void updateMaxQuantity();
    void createConnections();
    void connectOrderResults(bool connected);
    void applyStyle();
    void updateTopFiveColors(double basePrice);
    void adaptToMainSize(QSize mainSize);
    void showCapDataPage();
    void showDealDataPage();
    void showCashDataPage();
    void showDataPage(QWidget *page);

    void sendOrder(bool buy, const QString &code, double price, int count);
    void reportOrderResult(const QString &side, bool succeeded, const QString &msg,
                           const RynSyncOutcome &outcome = RynSyncOutcome(), bool endRepeated = false);
    void parkOrder(const QString &code, const QString &name, double price, int count);
    QString parkedOrderProblem(const RynQzTradeItem &order) const;
    void showParkedOfAccount();
    bool askResendOfUnknown(const RynQzTradeItem &order) const;
    void watchWaits();
    bool buySide() const;

    QString currentCollectionID;
    bool buysellUnlocked = true;
    bool flushTopFiveAfterDeal = true;
    RynQzTopFive topFive;
    Ui::DealWidget_BuySell *ui;
    DealWidget_BuySell_CapTableView *capTableView = nullptr;
    DealWidget_BuySell_DealTableView *dealTableView = nullptr;
    DealWidget_PrePay_TableView *prePayTableView = nullptr;
    DealWidget_PrePay_TableModel prePayModel;
    int dealMode = 1;
    int prePayDirection = 0;
    QList<QLabel *> priceLabels;
    QList<QLabel *> countLabels;
    double availableMoney = 0;
    double lowerLimitPrice = 0;
    double upperLimitPrice = 0;
    int maxBuyCount = 0;
    int maxSellCount = 0;
    QStringList codeList;
    QStringList nameList;
    RynQzBriefInfo briefInfo;

    // Where each parked order was made: on which board, by which account (its login phone).
    struct ParkedOrigin
    {
        QString board;
        QString owner;
    };
    QHash<QString, ParkedOrigin> parkedOrigins;
    // The parked orders of the accounts not logged in now, by account, in their rows' order.
    QHash<QString, QList<RynQzTradeItem>> parkedAside;
    // The lock lasts a second, and longer while an order still waits for its answer.
    QTimer unlockTimer;
    // A plain order, and a batch of parked orders, waiting for their answers.
    LumoActionWait orderWait;
    LumoActionWait batchWait;
    bool ordersSwitchedOff = false;
    // Logins of another account and ends of the login in force so far: an order or batch
    // asked before one goes no further.
    quint64 loginTurns = 0;
    QList<QMetaObject::Connection> orderResultConnections;
};
