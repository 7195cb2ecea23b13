/*
 * Turns user actions (login, registration, money in and out, favourites, orders, delivery) into
 * requests through the access manager, and turns what comes back into one success or failure
 * signal per action. Replies reach receivedJsonObject only for paths in actionPaths: a "status" of
 * 1 is success, and anything else is a failure carrying "msg". Losses reported by the access
 * manager go through reportLost into the same failure path. Most actions are driven by the
 * plainActions table, while the in-money code, the favourites list and buy/sell orders have their
 * own branches. Login wait and account, parked prepay ids, ended-login counts and each path's last
 * outcome are shared by the send and report methods.
 */
#include "rynserveractionresult.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynreplyjson.h"
#include "rynserverconfig.h"
#include "rynsyncoutcome.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTime>

#include <cmath>

// Created lazily by getRynServerActionResultInstance and cleared by the destructor when that
// instance goes.
RynServerActionResult *RynServerActionResult::rynServerActionResultSingleTon = nullptr;

namespace {

using Succeeded = void (RynServerActionResult::*)();
using Failed = void (RynServerActionResult::*)(QString);

// An action whose success carries nothing and whose failure carries the reason.
struct PlainAction
{
    QString path;
    Succeeded succeeded;
    Failed failed;
    // Null means a success is signalled without a log line.
    const char *succeededLine;
    // Null gives an empty QString through fromUtf8, so reportFailed logs nothing but still emits
    // the failure signal.
    const char *failedLine;   // "%1" takes the reason
    bool onlyStatusZeroFails; // other statuses are neither success nor failure
};

const QList<PlainAction> &plainActions()
{
    using R = RynServerActionResult;
    // A function-local static, built once on first use and never changed, so the pointers
    // plainActionOf returns stay valid for the program's lifetime.
    static const QList<PlainAction> actions = {
        {URL_Request_Action_Delivery, &R::signal_delivery_succeed, &R::signal_delivery_falied,
         "提货申请成功!", "===========提货申请失败: %1==========", true},
        {URL_Request_Action_DeliveryCancel, &R::signal_cancelDelivery_succeed,
         &R::signal_cancelDelivery_failed, "取消提货成功!", "===========取消提货失败: %1==========",
         true},
        {URL_Request_Action_Login, &R::signal_login_succeed, &R::signal_login_failed,
         "登录成功!", "登录失败!", false},
        {URL_Request_Action_Register, &R::signal_register_succeed, &R::signal_register_failed,
         "注册成功!", "===========注册失败: %1==========", false},
        {URL_Request_Action_Register_SendCode, &R::signal_register_sendCode_succeed,
         &R::signal_register_sendCode_failed, "获取注册验证码成功!", "获取注册验证码失败!", false},
        {URL_Request_Action_ChangePasswd, &R::signal_changePasswd_succeed,
         &R::signal_changePasswd_failed, "修改密码成功!", "===========修改密码失败: %1==========",
         false},
        {URL_Request_Action_ChangePasswd_SendCode, &R::signal_changePasswd_sendCode_succeed,
         &R::signal_changePasswd_sendCode_failed, nullptr, nullptr, false},
        {URL_Request_Action_InMoney, &R::signal_inMoney_succeed, &R::signal_inMoney_failed,
         "入金成功!", "入金失败!", false},
        {URL_Request_Action_OutMoney, &R::signal_outMoney_succeed, &R::signal_outMoney_failed,
         "出金成功!", "出金失败!", false},
        {URL_Request_Action_AddOption, &R::signal_addOption_succeed, &R::signal_addOption_failed,
         "添加自选成功!", "添加自选失败!", false},
        {URL_Request_Action_RemoveOption, &R::signal_removeOption_succeed,
         &R::signal_removeOption_failed, "移除自选成功!", "移除自选失败!", false},
        {URL_Request_Action_Trade_Revoke, &R::signal_trade_revoke_succeed,
         &R::signal_trade_revoke_failed, "撤单成功!", "撤单失败!", false},
    };
    return actions;
}

// Linear search of the table. Null for the paths handled separately (in-money send code,
// GetOptions, buy, sell) and for any unknown path.
const PlainAction *plainActionOf(const QString &path)
{
    for (const PlainAction &action : plainActions()) {
        if (action.path == path)
            return &action;
    }
    return nullptr;
}

// "status" counts only as a whole JSON number; anything else is a failure.
int statusOf(const QJsonObject &reply)
{
    const QJsonValue value = reply.value(QStringLiteral("status"));
    const double status = value.toDouble();
    // Whole, in-range numbers only. For example, 1 gives 1, while "1" as a string, 1.5, a missing
    // key or 2e9 each give 0, which reportFailed treats as a failure. The 1e9 bound keeps the int
    // conversion in range.
    if (!value.isDouble() || std::floor(status) != status || std::fabs(status) > 1e9)
        return 0;
    return int(status);
}

// Ids and codes arrive as JSON strings or numbers, depending on the server.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Booleans, null, arrays and objects give an empty string.
    if (!value.isDouble())
        return QString();
    const double number = value.toDouble();
    // Whole numbers below 9e15 are exact in a double, so 12345.0 becomes "12345" rather than
    // "12345.0" or an exponent form. Other numbers keep up to 17 significant digits, so 1.5 stays
    // "1.5".
    if (std::floor(number) == number && std::fabs(number) < 9e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 17);
}

QStringList optionListOf(const QJsonObject &reply)
{
    QStringList ids;
    const QJsonArray list = reply.value(QStringLiteral("list")).toArray();
    for (const QJsonValue &element : list) {
        const QString id = textOf(element.toObject().value(QStringLiteral("collectionID")));
        // A missing, non-text or non-number id, or an element that is not an object, is listed as
        // "0", so the list keeps one entry per element. A missing "list" gives an empty list.
        ids << (id.isEmpty() ? QStringLiteral("0") : id);
    }
    return ids;
}

QString orderPathOf(int type)
{
    // Type 1 is buy and 2 is sell. Any other type gives an empty path, which makes
    // sendRequest_prepay_send return without sending or signalling.
    if (type == 1)
        return URL_Request_Action_Trade_Buy;
    if (type == 2)
        return URL_Request_Action_Trade_Sell;
    return QString();
}

QJsonObject orderParameters(const QString &collectionID, double price, int count)
{
    QJsonObject params;
    params.insert(QStringLiteral("collectionID"), collectionID);
    // The price goes as text with two decimals, for example 3.5 as "3.50".
    params.insert(QStringLiteral("price"), RynServerActionResult::priceText(price));
    params.insert(QStringLiteral("count"), count);
    return params;
}

} // namespace

RynServerActionResult *RynServerActionResult::getRynServerActionResultInstance()
{
    if (!rynServerActionResultSingleTon)
        rynServerActionResultSingleTon = new RynServerActionResult(QCoreApplication::instance());
    return rynServerActionResultSingleTon;
}

RynServerActionResult::RynServerActionResult(QObject *parent,
                                             RynServerAccessManager *accessManager)
    : QObject(parent),
      access(accessManager ? accessManager
                           : RynServerAccessManager::getRynServerAccessManagerInstance())
{
    // Only the object form of replies is connected. receivedJson is a separate entry for text.
    connect(access, &RynServerAccessManager::receivedJsonObject,
            this, &RynServerActionResult::receivedJsonObject);
    // Every action hears of a lost reply from the access manager, as soon as it is lost.
    connect(access, &RynServerAccessManager::signal_requestLost, this,
            [this](const QString &path, RynSyncOutcome outcome) { reportLost(path, outcome); });
    // Counts ended logins and keeps the server's words for the latest one. reportFailed compares
    // both with what was recorded at send time.
    connect(access, &RynServerAccessManager::signal_loginEnded, this, [this] {
        ++loginEnds;
        endWords = access->endedLoginReason();
    });
}

RynServerActionResult::~RynServerActionResult()
{
    // An instance built apart from the singleton does not clear the singleton's pointer when it is
    // destroyed.
    if (rynServerActionResultSingleTon == this)
        rynServerActionResultSingleTon = nullptr;
}

QString RynServerActionResult::priceText(double price)
{
    return QString::number(price, 'f', 2);
}

RynSyncOutcome RynServerActionResult::lastOutcome(const QString &path) const
{
    // A path never reported counts as Answered.
    return lastOutcomes.value(path, RynSyncOutcome::Answered);
}

QString RynServerActionResult::loggedInTel() const
{
    return acceptedLoginTel;
}

bool RynServerActionResult::refusalRepeatsTheEnd(const QString &path) const
{
    return refusalsRepeatingTheEnd.contains(path);
}

void RynServerActionResult::sendRequest_login(QString tel, QString password)
{
    QJsonObject params;
    params.insert(QStringLiteral("tel"), tel);
    params.insert(QStringLiteral("password"), password);
    // A login asked while one waits is not sent: the waiting one names the account. The wait
    // ends with the answer, not with this call: a login made under a box that the answer
    // brought (F12 reaches the login dialog) is a login of its own.
    if (loginWaits) {
        // The waiting login's phone number is left as it is, so a success is still credited to the
        // account that was asked first. The access manager refuses a second synchronous request of
        // a path that waits.
        sendSynchronous(URL_Request_Action_Login, RynReplyJson::compact(params));
        return;
    }
    loginWaits = true;
    waitingLoginTel = tel;
    // Only a login started during the wait below, for example from a box its answer shows, moves
    // loginTurn past this turn. In that case the wait belongs to that newer login and is not
    // cleared here.
    const quint64 turn = ++loginTurn;
    sendSynchronous(URL_Request_Action_Login, RynReplyJson::compact(params));
    // Refused unsent, so never answered.
    if (loginTurn == turn)
        loginWaits = false;
}

void RynServerActionResult::sendRequest_register(QString rec, QString tel, QString pwd,
                                                 QString code)
{
    QJsonObject params;
    params.insert(QStringLiteral("rec"), rec);
    params.insert(QStringLiteral("tel"), tel);
    params.insert(QStringLiteral("pwd"), pwd);
    params.insert(QStringLiteral("code"), code);
    // Sent without waiting. The answer, or a loss, arrives later through receivedJsonObject or
    // reportLost.
    sendAsynchronous(URL_Request_Action_Register, params);
}

void RynServerActionResult::sendRequest_register_sendCode(QString tel)
{
    QJsonObject params;
    params.insert(QStringLiteral("tel"), tel);
    sendAsynchronous(URL_Request_Action_Register_SendCode, params);
}

void RynServerActionResult::sendRequest_changePasswd(QString tel, QString pwd, QString code)
{
    QJsonObject params;
    params.insert(QStringLiteral("tel"), tel);
    params.insert(QStringLiteral("pwd"), pwd);
    params.insert(QStringLiteral("code"), code);
    sendAsynchronous(URL_Request_Action_ChangePasswd, params);
}

void RynServerActionResult::sendRequest_changePasswd_sendCode(QString tel)
{
    QJsonObject params;
    params.insert(QStringLiteral("tel"), tel);
    sendAsynchronous(URL_Request_Action_ChangePasswd_SendCode, params);
}

void RynServerActionResult::sendRequest_inMoney_sendCode(QString tel)
{
    QJsonObject params;
    params.insert(QStringLiteral("tel"), tel);
    sendSynchronous(URL_Request_Action_InMoney_SendCode, RynReplyJson::compact(params));
}

void RynServerActionResult::sendRequest_inMoney(QString money, QString smsCode,
                                                QString orderDate, QString orderId)
{
    QJsonObject params;
    params.insert(QStringLiteral("money"), money);
    params.insert(QStringLiteral("smsCode"), smsCode);
    params.insert(QStringLiteral("orderDate"), orderDate);
    params.insert(QStringLiteral("orderId"), orderId);
    sendAsynchronous(URL_Request_Action_InMoney, params);
}

void RynServerActionResult::sendRequest_outMoney(QString money)
{
    QJsonObject params;
    params.insert(QStringLiteral("money"), money);
    sendSynchronous(URL_Request_Action_OutMoney, RynReplyJson::compact(params));
}

void RynServerActionResult::sendRequest_addOption(QString collectionID)
{
    QJsonObject params;
    params.insert(QStringLiteral("collectionID"), collectionID);
    sendSynchronous(URL_Request_Action_AddOption, RynReplyJson::compact(params));
}

void RynServerActionResult::sendRequest_removeOption(QString collectionID)
{
    QJsonObject params;
    params.insert(QStringLiteral("collectionID"), collectionID);
    sendSynchronous(URL_Request_Action_RemoveOption, RynReplyJson::compact(params));
}

// The id is kept only while its own request waits: an order that is not sent can never
// lend its id to the reply of another one.
void RynServerActionResult::sendRequest_prepay_send(QString tradeFromPrepayMd5ID, int type,
                                                    QString collectionID, double price,
                                                    int count)
{
    const QString path = orderPathOf(type);
    // On the switched-off platform the order is dropped without any signal.
    if (path.isEmpty() || ordersSwitchedOff())
        return;
    const QString refused = RynSyncOutcome(RynSyncOutcome::Refused).reason();
    // An id parked for this side means an earlier prepay order of that side still waits. This one
    // is refused without sending and reported under its own id.
    if (this->tradeFromPrepayMd5ID.contains(path)) {
        lastOutcomes.insert(path, RynSyncOutcome::Refused);
        emit signal_prepay_send_failed(tradeFromPrepayMd5ID, refused);
        return;
    }
    // Parked before sending, because the reply is handled during the wait, and reportOrder needs
    // to find the id then to report it under it.
    this->tradeFromPrepayMd5ID.insert(path, tradeFromPrepayMd5ID);
    const RynSyncOutcome outcome =
        sendSynchronous(path, RynReplyJson::compact(orderParameters(collectionID, price, count)));
    // The id leaves with its request whatever happened, so it can never be credited to a later
    // plain order of the same side.
    this->tradeFromPrepayMd5ID.remove(path);
    // A plain order of the same side still waits; this parked order went nowhere.
    if (outcome.kind() == RynSyncOutcome::Refused) {
        lastOutcomes.insert(path, RynSyncOutcome::Refused);
        emit signal_prepay_send_failed(tradeFromPrepayMd5ID, refused);
    }
}

void RynServerActionResult::sendRequest_trade_buy(QString collectionID, double price, int count)
{
    sendOrder(URL_Request_Action_Trade_Buy, collectionID, price, count);
}

void RynServerActionResult::sendRequest_trade_sell(QString collectionID, double price, int count)
{
    sendOrder(URL_Request_Action_Trade_Sell, collectionID, price, count);
}

void RynServerActionResult::sendRequest_delivery(QString collectionID, int count, QString name,
                                                 QString phone, QString addr)
{
    QJsonObject params;
    params.insert(QStringLiteral("collectionID"), collectionID);
    params.insert(QStringLiteral("count"), count);
    params.insert(QStringLiteral("name"), name);
    params.insert(QStringLiteral("phone"), phone);
    params.insert(QStringLiteral("addr"), addr);
    const QString json = RynReplyJson::compact(params);
    // Encrypted as one RSA block or not at all: a longer request would reach the server
    // without its data, so it is refused here with a reason the user can act on.
    if (!access->fitsOneBlock(json)) {
        qDebug().noquote() << "delivery request not sent: too long for one RSA block,"
                           << json.toUtf8().size() << "bytes";
        // Status 0, so even actions that fail only on status 0 emit their failure signal. The
        // outcome is recorded as Refused.
        reportFailed(URL_Request_Action_Delivery, 0,
                     QStringLiteral("收货信息过长，请缩短姓名或地址后重试"), RynSyncOutcome::Refused);
        return;
    }
    sendSynchronous(URL_Request_Action_Delivery, json);
}

void RynServerActionResult::sendRequest_deliveryCancel(QString takeID)
{
    QJsonObject params;
    params.insert(QStringLiteral("takeID"), takeID);
    sendSynchronous(URL_Request_Action_DeliveryCancel, RynReplyJson::compact(params));
}

void RynServerActionResult::sendRequest_trade_revoke(QList<int> collectionIDs)
{
    QJsonArray ids;
    // Each id goes as a JSON string, so [3, 7] is sent as ["3","7"] in a plain parameter, with no
    // encrypted JSON.
    for (int id : qAsConst(collectionIDs))
        ids.append(QString::number(id));
    const QString idsText = QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    qDebug().noquote() << "revoke key-value" << idsText;
    QMap<QString, QString> plain;
    plain.insert(QStringLiteral("collectionIDs"), idsText);
    sendSynchronous(URL_Request_Action_Trade_Revoke, QString(), plain);
}

void RynServerActionResult::sendRequest_getOptions(int page, int limit)
{
    QJsonObject params;
    params.insert(QStringLiteral("page"), page);
    params.insert(QStringLiteral("limit"), limit);
    const QString noIds = QStringLiteral("{}");
    qDebug().noquote() << "upload option collectionids:" << noIds;
    QMap<QString, QString> plain;
    // The plain collectionIDs parameter always carries an empty object here.
    plain.insert(QStringLiteral("collectionIDs"), noIds);
    sendAsynchronous(URL_Request_Action_GetOptions, params, plain);
}

void RynServerActionResult::sendOrder(const QString &path, const QString &collectionID,
                                      double price, int count)
{
    const QString params = RynReplyJson::compact(orderParameters(collectionID, price, count));
    // As with prepay orders, nothing is sent and nothing is signalled on that platform.
    if (ordersSwitchedOff())
        return;
    sendSynchronous(path, params);
}

bool RynServerActionResult::ordersSwitchedOff() const
{
    // Read on every order, so a platform change takes effect for the next order.
    return RynServerConfig::getRynServerConfigInstance()->getCurrentPlatform()
           == RynServerConfig::Platform_RZ;
}

RynSyncOutcome RynServerActionResult::sendSynchronous(const QString &path, const QString &params,
                                                      const QMap<QString, QString> &plain)
{
    // The ended-login count when the request goes out. A later send of the same path overwrites
    // it, so only the latest request of a path is compared.
    loginEndsAtSend.insert(path, loginEnds);
    // A loss is reported by the access manager as it happens (signal_requestLost).
    return access->sendSynchronizeRynRequest(path, params, plain);
}

void RynServerActionResult::sendAsynchronous(const QString &path, const QJsonObject &params,
                                             const QMap<QString, QString> &plain)
{
    loginEndsAtSend.insert(path, loginEnds);
    access->sendRynRequest(path, RynReplyJson::compact(params), plain);
}

void RynServerActionResult::receivedJson(QString key, QString json)
{
    // Only action paths are parsed, and the result is handled exactly like a routed object.
    if (actionPaths.contains(key))
        receivedJsonObject(key, RynReplyJson::read(json.toUtf8(), key));
}

void RynServerActionResult::receivedJsonObject(QString key, QJsonObject reply)
{
    // Paths outside actionPaths, such as polls and queries, are left to other listeners.
    if (!actionPaths.contains(key))
        return;
    const int status = statusOf(reply);
    if (key == URL_Request_Action_Login) {
        // The login reply carries the key: only its status and reason reach the log.
        const QString msg = reply.value(QStringLiteral("msg")).toString();
        qDebug().noquote() << QStringLiteral("收到：") + QString::number(status) << key << msg;
    }
    // Only exactly 1 is success. 0, 2, or a status that statusOf rejected all go to reportFailed
    // with the reply's "msg".
    if (status == 1)
        reportSucceeded(key, reply);
    else
        reportFailed(key, status, reply.value(QStringLiteral("msg")).toString());
}

void RynServerActionResult::reportSucceeded(const QString &path, const QJsonObject &reply)
{
    lastOutcomes.insert(path, RynSyncOutcome::Answered);
    // Those who hear of the login find its account already.
    if (path == URL_Request_Action_Login) {
        // Any answered login ends the wait before the account is updated.
        loginWaits = false;
        // The account counts as switched on the first accepted login or on a different number. For
        // example, A and then A again is no switch, while A and then B is one.
        const bool switched = acceptedLoginTel.isEmpty() || acceptedLoginTel != waitingLoginTel;
        acceptedLoginTel = waitingLoginTel;
        if (switched)
            emit signal_account_switched();
    }
    if (const PlainAction *action = plainActionOf(path)) {
        if (action->succeededLine)
            qDebug().noquote() << QString::fromUtf8(action->succeededLine);
        emit(this->*action->succeeded)();
    } else if (path == URL_Request_Action_InMoney_SendCode) {
        qDebug().noquote() << QStringLiteral("获取入金验证码成功!");
        emit signal_inMoney_sendCode_succeed(textOf(reply.value(QStringLiteral("orderDate"))),
                                             textOf(reply.value(QStringLiteral("orderId"))));
    } else if (path == URL_Request_Action_GetOptions) {
        qDebug().noquote() << "option succeed!";
        emit signal_getOption_succeed(optionListOf(reply));
    } else {
        // The buy and sell orders. reportOrder ignores any other path.
        reportOrder(path, true, QString());
    }
}

void RynServerActionResult::reportFailed(const QString &path, int status, const QString &msg,
                                         RynSyncOutcome outcome)
{
    lastOutcomes.insert(path, outcome);
    // Marked only when the server answered, a login ended between send and answer, that end left
    // words, and this refusal repeats them. For example: sent at count 2, answered at 3, endWords
    // "X", msg "X". Any other failure clears the mark, so it always describes the path's latest
    // failure.
    if (outcome.isAnswered() && loginEnds != loginEndsAtSend.value(path, loginEnds) && !endWords.isEmpty()
        && msg == endWords)
        refusalsRepeatingTheEnd.insert(path);
    else
        refusalsRepeatingTheEnd.remove(path);
    // A lost or refused login ends the wait too, so a later login can be sent.
    if (path == URL_Request_Action_Login)
        loginWaits = false;
    if (const PlainAction *action = plainActionOf(path)) {
        // Delivery and its cancellation fail only on status 0. A status such as 2 is still
        // recorded in lastOutcomes but emits nothing.
        if (action->onlyStatusZeroFails && status != 0)
            return;
        const QString line = QString::fromUtf8(action->failedLine);
        if (!line.isEmpty())
            qDebug().noquote() << (line.contains(QLatin1String("%1")) ? line.arg(msg) : line);
        emit(this->*action->failed)(msg);
    } else if (path == URL_Request_Action_InMoney_SendCode) {
        qDebug().noquote() << QStringLiteral("获取入金验证码失败!");
        emit signal_inMoney_sendCode_failed(msg);
    } else if (path == URL_Request_Action_GetOptions) {
        // The favourites already shown stay; only the failure is reported.
        qDebug().noquote() << "option failed!" << msg;
        emit signal_getOption_failed(msg);
    } else {
        reportOrder(path, false, msg);
    }
}

void RynServerActionResult::reportOrder(const QString &path, bool succeeded, const QString &msg)
{
    const bool buy = path == URL_Request_Action_Trade_Buy;
    if (!buy && path != URL_Request_Action_Trade_Sell)
        return;
    // Taken before the report, so a listener may send the next parked order at once.
    const QString parked = tradeFromPrepayMd5ID.take(path);
    // A parked prepay order is reported only through the prepay signals, never as a plain buy or
    // sell.
    if (!parked.isEmpty()) {
        if (succeeded)
            emit signal_prepay_send_succeed(parked);
        else
            emit signal_prepay_send_failed(parked, msg);
        return;
    }
    if (succeeded) {
        if (buy)
            qDebug().noquote() << QStringLiteral("\n\n")
                                      + QTime::currentTime().toString(QStringLiteral("mm:ss.zzz"))
                                      + QStringLiteral("买入委托成功!\n");
        else
            qDebug().noquote() << QStringLiteral("卖出委托成功!");
        // The conditional picks which signal is emitted. Only one of them fires.
        emit buy ? signal_trade_buy_succeed() : signal_trade_sell_succeed();
    } else {
        qDebug().noquote() << (buy ? QStringLiteral("买入委托失败!") : QStringLiteral("卖出委托失败!"));
        emit buy ? signal_trade_buy_failed(msg) : signal_trade_sell_failed(msg);
    }
}

void RynServerActionResult::reportLost(const QString &path, RynSyncOutcome outcome)
{
    qDebug().noquote() << (outcome.isNotSent() ? "action not sent:" : "action lost:") << path
                       << outcome.reason();
    // Status 0 so that every action, including those failing only on 0, hears of the loss. The
    // outcome's kind is kept in lastOutcomes and its reason is passed as the failure text.
    reportFailed(path, 0, outcome.reason(), outcome);
}
