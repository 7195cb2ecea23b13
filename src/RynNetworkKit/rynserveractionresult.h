#pragma once

#include "rynnetworkkit_global.h"
#include "rynsyncoutcome.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class RynServerAccessManager;

// The user's actions on the account: each sender starts one request, and each reply comes
// back as one success or failure signal of that action. A request lost to a network error,
// the time limit or an unreadable answer reports the action's failure with a short reason
// (RynSyncOutcome::reason), so the window that asked always hears back; lastOutcome tells
// that window whether the failure was a refusal or a lost answer. A synchronous action
// asked again while the first still waits sends and reports nothing, except a parked order,
// which reports the refusal under its own id.
class RYNNETWORKKIT_EXPORT RynServerActionResult : public QObject
{
    Q_OBJECT

public:
    static RynServerActionResult *getRynServerActionResultInstance();
    static RynServerActionResult *rynServerActionResultSingleTon;

    // The program uses the singleton over the access manager singleton; tests may give
    // an access manager of their own.
    explicit RynServerActionResult(QObject *parent = nullptr,
                                   RynServerAccessManager *accessManager = nullptr);
    ~RynServerActionResult() override;

    void sendRequest_login(QString tel, QString password);
    void sendRequest_register(QString rec, QString tel, QString pwd, QString code);
    void sendRequest_register_sendCode(QString tel);
    void sendRequest_changePasswd(QString tel, QString pwd, QString code);
    void sendRequest_changePasswd_sendCode(QString tel);
    void sendRequest_inMoney_sendCode(QString tel);
    void sendRequest_inMoney(QString money, QString smsCode, QString orderDate, QString orderId);
    void sendRequest_outMoney(QString money);
    void sendRequest_addOption(QString collectionID);
    void sendRequest_removeOption(QString collectionID);
    // type 1 buys, type 2 sells; the reply is reported with the parked order's id.
    void sendRequest_prepay_send(QString tradeFromPrepayMd5ID, int type, QString collectionID,
                                 double price, int count);
    void sendRequest_trade_buy(QString collectionID, double price, int count);
    void sendRequest_trade_sell(QString collectionID, double price, int count);
    void sendRequest_delivery(QString collectionID, int count, QString name, QString phone,
                              QString addr);
    void sendRequest_deliveryCancel(QString takeID);
    void sendRequest_trade_revoke(QList<int> collectionIDs);
    void sendRequest_getOptions(int page, int limit);

    // The order price as it travels: two decimals, taken from a double so no cent is lost.
    static QString priceText(double price);

    // How the last reported request of an action path (a URL_Request_Action_ constant)
    // ended, set before its success or failure signal goes out. A failure whose outcome
    // isLost() may have been carried out by the server; Answered means the server answered
    // (and, for a failure, refused); Refused and NotSent mean it was not sent. Answered for a
    // path not reported yet.
    RynSyncOutcome lastOutcome(const QString &path) const;

    // The phone number the last login the server accepted was made with: the account the
    // client works for. Empty until a login succeeds.
    QString loggedInTel() const;

    // Whether the last reported refusal of `path` came once the login it was sent under had
    // ended, in the words that ended it: it only repeats the end, which the end's own box
    // tells, so the window that asked ends its wait without a box of its own.
    bool refusalRepeatsTheEnd(const QString &path) const;

Q_SIGNALS:
    void signal_delivery_succeed();
    void signal_delivery_falied(QString reason);
    void signal_cancelDelivery_succeed();
    void signal_cancelDelivery_failed(QString reason);
    // A login succeeded for another account than the one before it (or the first of the
    // run): every window of the account before empties. Sent before signal_login_succeed.
    void signal_account_switched();
    void signal_login_succeed();
    void signal_login_failed(QString msg);
    void signal_register_succeed();
    void signal_register_failed(QString reason);
    void signal_register_sendCode_succeed();
    void signal_register_sendCode_failed(QString reason);
    void signal_changePasswd_succeed();
    void signal_changePasswd_failed(QString reason);
    void signal_changePasswd_sendCode_succeed();
    void signal_changePasswd_sendCode_failed(QString reason);
    void signal_inMoney_sendCode_succeed(QString orderDate, QString orderId);
    void signal_inMoney_sendCode_failed(QString reason);
    void signal_inMoney_succeed();
    void signal_inMoney_failed(QString reason);
    void signal_outMoney_succeed();
    void signal_outMoney_failed(QString reason);
    void signal_getOption_succeed(QStringList optionList);
    void signal_getOption_failed(QString reason);
    void signal_addOption_succeed();
    void signal_addOption_failed(QString reason);
    void signal_removeOption_succeed();
    void signal_removeOption_failed(QString reason);
    void signal_prepay_send_succeed(QString tradeFromPrepayMd5ID);
    void signal_prepay_send_failed(QString tradeFromPrepayMd5ID, QString errorString);
    void signal_trade_buy_succeed();
    void signal_trade_buy_failed(QString msg);
    void signal_trade_sell_succeed();
    void signal_trade_sell_failed(QString msg);
    void signal_trade_revoke_succeed();
    void signal_trade_revoke_failed(QString msg);

public Q_SLOTS:
    void receivedJson(QString key, QString json);
    // The same for a reply the access manager has read already.
    void receivedJsonObject(QString key, QJsonObject reply);

private:
    RynSyncOutcome sendSynchronous(const QString &path, const QString &params,
                                   const QMap<QString, QString> &plain = QMap<QString, QString>());
    void sendAsynchronous(const QString &path, const QJsonObject &params,
                          const QMap<QString, QString> &plain = QMap<QString, QString>());
    void sendOrder(const QString &path, const QString &collectionID, double price, int count);
    bool ordersSwitchedOff() const;
    void reportSucceeded(const QString &path, const QJsonObject &reply);
    void reportFailed(const QString &path, int status, const QString &msg,
                      RynSyncOutcome outcome = RynSyncOutcome::Answered);
    void reportOrder(const QString &path, bool succeeded, const QString &msg);
    void reportLost(const QString &path, RynSyncOutcome outcome);

    RynServerAccessManager *access;
    // The parked order whose request waits, by order path, until its reply is reported. At
    // most one request per path waits at a time, so a reply is routed to exactly the parked
    // order it answers.
    QMap<QString, QString> tradeFromPrepayMd5ID;
    QMap<QString, RynSyncOutcome> lastOutcomes;
    // The phone of the login that waits for its answer, and of the last one accepted.
    QString waitingLoginTel;
    bool loginWaits = false;
    // Counts the logins sent, so a call ends only the wait it began.
    quint64 loginTurn = 0;
    QString acceptedLoginTel;
    // Counts the ends of a login (RynServerAccessManager::signal_loginEnded); the count when
    // each action path was last sent; the server's words that ended the last one.
    quint64 loginEnds = 0;
    QMap<QString, quint64> loginEndsAtSend;
    QString endWords;
    QSet<QString> refusalsRepeatingTheEnd;
};
