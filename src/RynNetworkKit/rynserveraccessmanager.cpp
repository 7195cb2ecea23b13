#include "rynserveraccessmanager.h"

#include "requestpathtable.h"
#include "rynappfolder.h"
#include "rynjsonp.h"
#include "rynqzbankcard.h"
#include "rynqzopenapplyitem.h"
#include "rynlogmask.h"
#include "rynreplyjson.h"
#include "rynrequestcrypto.h"
#include "rynsinglesendreply.h"

#include "rynqzapplyitem.h"
#include "rynqzbriefinfo.h"
#include "rynqzcapinfo.h"
#include "rynqzcapitem.h"
#include "rynqzdealitem.h"
#include "rynqzdealrecorditem.h"
#include "rynqzgatherinfo.h"
#include "rynqzgatheritem.h"
#include "rynqzmoneyflowitem.h"
#include "rynqzmyacount.h"
#include "rynqzobject.h"
#include "rynqzproitem.h"
#include "rynqzrevokeitem.h"
#include "rynqztopfive.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMetaType>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <limits>

RynServerAccessManager *RynServerAccessManager::rynServerAccessManagerSingleTon = nullptr;

namespace {

// Set on a reply that its time limit aborted, so the abort is reported as a timeout.
const char timedOutProperty[] = "rynTimedOut";
// Set on a reply that clearAllRequest aborted.
const char cancelledProperty[] = "rynCancelled";
// The size of a reply aborted for being larger than any reply the client needs.
const char tooLargeProperty[] = "rynTooLarge";
const int syncIntervalMs = 1000;

// Answers that belong to the account of the login they were asked under: its records and
// the reads sent on its behalf (the favourites).
const QStringList accountPaths = {
    URL_Request_MyAccount,          URL_Request_Cap,
    URL_Request_Gather,             URL_Request_RevokeList,
    URL_Request_Select_DelegateToday, URL_Request_Select_DelegateRecord,
    URL_Request_Select_DealRecord,  URL_Request_Select_ApplyRecord,
    URL_Request_Select_DeliveryRecord, URL_Request_Select_MoneyFlow,
    URL_Request_Action_getURL_INOUT, URL_Request_Action_bankCard,
    URL_Request_Action_GetOptions,
};

QJsonObject parameterObject(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QString keyFilePath()
{
    return rynApplicationFolder() + QStringLiteral("/appkeys/jskey.pem");
}

// The request path as the request itself carried it.
QString callbackOf(const QUrl &url)
{
    return QUrlQuery(url).queryItemValue(QStringLiteral("callback"), QUrl::FullyDecoded);
}

QString callbackOf(const QNetworkReply *reply)
{
    return callbackOf(reply->url());
}

// Only a positive whole number of seconds is a server time; anything else would throw
// the clock back to 1970.
bool readServerTime(const QJsonValue &t, quint32 *seconds)
{
    if (!t.isDouble())
        return false;
    const double value = t.toDouble();
    if (value < 1 || value > double(std::numeric_limits<quint32>::max())
        || value != double(quint64(value)))
        return false;
    *seconds = quint32(value);
    return true;
}

template<typename T>
void registerOnce(const char *name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}

} // namespace

RynServerAccessManager *RynServerAccessManager::getRynServerAccessManagerInstance()
{
    if (!rynServerAccessManagerSingleTon)
        rynServerAccessManagerSingleTon = new RynServerAccessManager(QCoreApplication::instance());
    return rynServerAccessManagerSingleTon;
}

RynServerAccessManager::RynServerAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
    serverTimestamp = quint32(QDateTime::currentSecsSinceEpoch());
    registerAllModelToMetaSystem();
    qRegisterMetaType<RynSyncOutcome>("RynSyncOutcome");
    connect(this, &QNetworkAccessManager::finished, this, &RynServerAccessManager::receivedReply);
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    connect(this, &QNetworkAccessManager::networkAccessibleChanged,
            this, &RynServerAccessManager::slot_networkAccessibleChanged);
QT_WARNING_POP
    syncTimer = new QTimer(this);
    connect(syncTimer, &QTimer::timeout, this, &RynServerAccessManager::syncWithServer);
    // The first receiver of the text, so the object goes out before any other receiver runs.
    connect(this, &RynServerAccessManager::receivedJson, this, &RynServerAccessManager::passOnText);
}

RynServerAccessManager::~RynServerAccessManager()
{
    if (rynServerAccessManagerSingleTon == this)
        rynServerAccessManagerSingleTon = nullptr;
}

void RynServerAccessManager::setUrlPrefix(QString prefix)
{
    urlPrefix = prefix;
}

void RynServerAccessManager::setRequestTimeout(int milliseconds)
{
    requestTimeoutMs = milliseconds;
}

int RynServerAccessManager::requestTimeout() const
{
    return requestTimeoutMs;
}

void RynServerAccessManager::sendRynRequest(QString path, QString json,
                                            QMap<QString, QString> params)
{
    // The same path asked of another board (after a board switch) is another request.
    for (const RynServerReplyParament &pending : qAsConst(pendingReplies)) {
        if (pending.getCallbackURL() == path && pending.getServerPrefix() == urlPrefix
            && path != URL_Request_Collection_Trade)
            return;
    }

    QJsonObject parameters = parameterObject(json);
    RynServerReplyParament entry;
    entry.setServerPrefix(urlPrefix);
    const QJsonValue collectionID = parameters.value(QStringLiteral("collectionID"));
    entry.setCollectionID(collectionID.isString() ? collectionID.toString() : QString());
    entry.setCallbackURL(path);
    entry.setFromSellBuy(parameters.contains(QStringLiteral("FromSellBuy")));
    parameters.remove(QStringLiteral("FromSellBuy"));

    QNetworkReply *reply = issueGet(requestUrl(path, parameters, params));
    pendingReplies.insert(reply, entry);
}

RynSyncOutcome RynServerAccessManager::sendSynchronizeRynRequest(QString path, QString json,
                                                                 QMap<QString, QString> params)
{
    const bool actionPath = actionPaths.contains(path);
    if (actionPath && waitingActionPaths.values().contains(path)) {
        qDebug().noquote() << "request still waiting, not sent again:" << path;
        return RynSyncOutcome::Refused;
    }

    const QUrl url = requestUrl(path, parameterObject(json), params);
    if (!params.isEmpty())
        qDebug().noquote() << "send plain parament:" << RynLogMask::maskedParameters(params);

    RynSyncOutcome::Kind kind = RynSyncOutcome::NetworkError;
    QEventLoop loop;
    QNetworkReply *reply = issueGet(url);
    if (actionPath)
        waitingActionPaths.insert(reply, path);
    syncOutcomes.insert(reply, &kind);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
    syncOutcomes.remove(reply);
    waitingActionPaths.remove(reply);
    return kind;
}

bool RynServerAccessManager::fitsOneBlock(const QString &json) const
{
    const int limit = RynRequestCrypto::maxPlainBytes(keyFilePath());
    if (limit < 0)
        return true;
    QJsonObject params = parameterObject(json);
    params.insert(QStringLiteral("timestamp"), qint32(serverTimestamp));
    return RynReplyJson::compact(params).toUtf8().size() <= limit;
}

QUrl RynServerAccessManager::requestUrl(const QString &path, QJsonObject params,
                                        const QMap<QString, QString> &plainParams) const
{
    const qint32 timestamp = qint32(serverTimestamp);
    params.insert(QStringLiteral("timestamp"), timestamp);
    const QString encrypted = encryptedParameters(path, RynReplyJson::compact(params));
    const QString sign = RynRequestCrypto::md5Hex(encrypted + QString::number(timestamp));

    QUrl url(urlPrefix + path, QUrl::TolerantMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("callback"), path);
    if (!pcKey.isEmpty())
        query.addQueryItem(QStringLiteral("pcKey"), pcKey);
    query.addQueryItem(QStringLiteral("data"), RynRequestCrypto::escapeForQuery(encrypted));
    query.addQueryItem(QStringLiteral("sign"), sign);
    query.addQueryItem(QStringLiteral("_"), QStringLiteral("_"));
    for (auto it = plainParams.cbegin(); it != plainParams.cend(); ++it)
        query.addQueryItem(it.key(), it.value());
    url.setQuery(query);
    return url;
}

// A null text when there is no key file, an empty one when encryption failed: the request
// still goes out either way, and the server's answer tells the rest.
QString RynServerAccessManager::encryptedParameters(const QString &path, const QString &plain) const
{
    const QString keyFile = keyFilePath();
    if (!QFile::exists(keyFile)) {
        qDebug().noquote() << "key file missing:" << keyFile << "- request" << path
                           << "sent without data," << plain.toUtf8().size() << "bytes of parameters";
        return QString();
    }
    RynRequestCrypto::Failure failure = RynRequestCrypto::Failure::Encrypted;
    const QString encrypted = RynRequestCrypto::encryptWithPublicKey(keyFile, plain, &failure);
    switch (failure) {
    case RynRequestCrypto::Failure::Encrypted:
        break;
    case RynRequestCrypto::Failure::TooLongForOneBlock:
        qDebug().noquote() << "parameters of" << path << "too long for one RSA block:"
                           << plain.toUtf8().size() << "bytes, the key takes"
                           << RynRequestCrypto::maxPlainBytes(keyFile) << "- sent with empty data";
        break;
    case RynRequestCrypto::Failure::KeyFileUnreadable:
    case RynRequestCrypto::Failure::KeyUnusable:
        qDebug().noquote() << "key file unusable:" << keyFile << "- request" << path
                           << "sent with empty data," << plain.toUtf8().size()
                           << "bytes of parameters";
        break;
    }
    return encrypted;
}

QNetworkReply *RynServerAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                     QIODevice *outgoingData)
{
    // Also where libcurl cannot carry it: that reply refuses it, unsent.
    if (op == GetOperation && actionPaths.contains(callbackOf(request.url())))
        return new RynSingleSendReply(request, this, this);
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

QNetworkReply *RynServerAccessManager::issueGet(const QUrl &url)
{
    QNetworkReply *reply = get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::sslErrors, this, &RynServerAccessManager::receivedSSLErrorsInReply);
    watchTimeLimit(reply);
    watchSize(reply);
    return reply;
}

// A reply is refused once it passes the largest the client needs, before it fills memory.
void RynServerAccessManager::watchSize(QNetworkReply *reply)
{
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        const qint64 size = qMax(received, total);
        if (size <= RynReplyJson::maxReplyBytes || reply->property(tooLargeProperty).isValid())
            return;
        reply->setProperty(tooLargeProperty, size);
        // Not from inside the reply's own signal.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
}

void RynServerAccessManager::watchTimeLimit(QNetworkReply *reply)
{
    if (requestTimeoutMs <= 0)
        return;
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply]() {
        if (!reply->isRunning())
            return;
        reply->setProperty(timedOutProperty, true);
        reply->abort();
    });
    timer->start(requestTimeoutMs);
}

void RynServerAccessManager::receivedReply(QNetworkReply *reply)
{
    // A box shown while the reply is handled runs an event loop of its own, in which a login,
    // a logout or a new request of the same path may give up the reply's entry: all that the
    // handling needs is read first, and the reply is deleted only once control is back at
    // this loop level, never by a loop nested in its handling.
    const QString waitedPath = waitingActionPaths.take(reply);
    RynSyncOutcome::Kind *outcome = syncOutcomes.take(reply);
    const bool hadEntry = pendingReplies.contains(reply);
    const RynServerReplyParament entry = pendingReplies.value(reply);
    const QString requestPath = callbackOf(reply);
    repliesInHandling.insert(reply);
    reply->deleteLater();

    RynSyncOutcome::Kind kind = RynSyncOutcome::Answered;
    routeReply(reply, hadEntry ? &entry : nullptr, &kind);
    repliesInHandling.remove(reply);
    pendingReplies.remove(reply);
    // The waiting loop ends only with this reply's own signal, whose emission this is.
    if (outcome)
        *outcome = kind;
    if (RynSyncOutcome(kind).isLost() && requestPath == URL_Request_Action_Login)
        forgetLoginOfLostAnswer();
    // A user action must hear back even when its reply never came or it never left. Told now,
    // not when its local event loop gets to return: a window opened meanwhile may run a loop
    // of its own above it.
    const QString pendingPath = waitedPath.isEmpty() ? entry.getCallbackURL() : waitedPath;
    const bool unanswered = RynSyncOutcome(kind).isLost() || kind == RynSyncOutcome::NotSent;
    if (unanswered && actionPaths.contains(pendingPath))
        emit signal_requestLost(pendingPath, RynSyncOutcome(kind));
    else if (RynSyncOutcome(kind).isLost() && kind != RynSyncOutcome::Cancelled
             && !pendingPath.isEmpty())
        emit signal_queryLost(pendingPath);
}

void RynServerAccessManager::routeReply(QNetworkReply *reply, const RynServerReplyParament *pending,
                                        RynSyncOutcome::Kind *kind)
{
    // Read once from the request's address: every outcome below names it.
    const QString path = callbackOf(reply);
    const qint64 tooLarge = reply->property(tooLargeProperty).toLongLong();
    if (tooLarge > 0 || reply->bytesAvailable() > RynReplyJson::maxReplyBytes) {
        qDebug().noquote() << "reply too large, read as unreadable:" << path
                           << qMax(tooLarge, reply->bytesAvailable()) << "bytes";
        routeUnreadable(path, kind);
        return;
    }

    if (reply->error() != QNetworkReply::NoError) {
        const bool timedOut = reply->property(timedOutProperty).toBool();
        *kind = timedOut ? RynSyncOutcome::TimedOut : RynSyncOutcome::NetworkError;
        // An action that never left is not of unknown result: nothing was carried out.
        const auto *action = qobject_cast<const RynSingleSendReply *>(reply);
        if (action && !action->requestLeft())
            *kind = RynSyncOutcome::NotSent;
        if (reply->property(cancelledProperty).toBool())
            *kind = RynSyncOutcome::Cancelled;
        if (path == URL_Request_Sync) {
            qDebug() << "ping not ok";
            isConnected = false;
        }
        logNetworkError(reply, path);
        if (timedOut)
            qDebug().noquote() << "no answer within" << requestTimeoutMs << "ms:" << path;
        if (path == URL_Request_Sync && reply->error() == QNetworkReply::UnknownNetworkError)
            qDebug().noquote() << "请检查网络连接";
        return;
    }

    QByteArray bytes = reply->readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QString name;
    if (!RynJsonp::unwrap(bytes, &name)) {
        routeUnreadable(path, kind);
        qDebug().noquote() << "RYN_SAM Server Critical: " + path << RynLogMask::mask(name);
        qDebug().noquote() << "Critical Json: " + RynLogMask::mask(QString::fromUtf8(bytes));
        return;
    }

    RynReplyJson::Verdict verdict = RynReplyJson::Read;
    QJsonObject object = RynReplyJson::read(bytes, path, &verdict);
    if (verdict != RynReplyJson::Read) {
        routeUnreadable(path, kind);
        return;
    }
    readSpecialReply(name, object);

    // A user action answered under another name never hears its own reply: it is routed
    // as it came, and the action still learns that its answer was unreadable.
    if (name != path && actionPaths.contains(path))
        *kind = RynSyncOutcome::Unreadable;

    if (pending) {
        if (accountPaths.contains(name) && loginWaits()) {
            // Asked before the login that now waits, or while it waits: of no login to act on.
            qDebug().noquote() << "answer of an earlier login dropped while a login waits:" << name;
            emit signal_answerDropped(name);
            return;
        }
        if (!object.contains(QStringLiteral("collectionID"))) {
            object.insert(QStringLiteral("collectionID"), pending->getCollectionID());
            object.insert(QStringLiteral("callbackURL"), pending->getCallbackURL());
        }
        object.insert(QStringLiteral("serverPrefix"), pending->getServerPrefix());
        object.insert(QStringLiteral("FromSellBuy"), pending->isFromSellBuy());
    }
    emitReply(name, object);
}

// A reply without readable JSON: only the composite index still hears of it, as closed.
void RynServerAccessManager::routeUnreadable(const QString &path, RynSyncOutcome::Kind *kind)
{
    *kind = RynSyncOutcome::Unreadable;
    if (path != URL_Request_Market_Composite)
        return;
    QJsonObject closed;
    closed.insert(QStringLiteral("status"), 0);
    *kind = RynSyncOutcome::Answered;
    emitReply(URL_Request_Market_Composite, closed);
}

void RynServerAccessManager::emitReply(const QString &key, const QJsonObject &object)
{
    emit receivedJsonObject(key, object);
    // The manager's own pass-on is one receiver of the text; it is written for the others.
    if (receivers(SIGNAL(receivedJson(QString, QString))) <= 1)
        return;
    skipPassOn = true;
    emit receivedJson(key, RynReplyJson::compact(object));
    skipPassOn = false;
}

// Text emitted by someone else reaches the object's receivers as the manager's own does.
void RynServerAccessManager::passOnText(const QString &key, const QString &json)
{
    // The pass-on is the first receiver, so this is the manager's own emission.
    if (skipPassOn) {
        skipPassOn = false;
        return;
    }
    emit receivedJsonObject(key, RynReplyJson::read(json.toUtf8(), key));
}

void RynServerAccessManager::readSpecialReply(const QString &name, const QJsonObject &object)
{
    const int special = specialReplyPaths.indexOf(name);
    const bool good = object.value(QStringLiteral("status")).toInt() == 1;
    if (special == 0) {
        if (!good) {
            isConnected = false;
            return;
        }
        isConnected = true;
        quint32 t = 0;
        if (!readServerTime(object.value(QStringLiteral("t")), &t)) {
            qDebug().noquote() << "sync answer without a valid server time, clock kept";
            return;
        }
        serverTimestamp = t;
        syncTimer->start(syncIntervalMs);
    } else if (special == 1 && good) {
        pcKey = object.value(QStringLiteral("pcKey")).toString();
        dropAccountRequestsOfEarlierLogin();
    }
}

// The server may have made the new session, which ends the one this client held; whether
// the new one is ours cannot be known without its key. The old key and the requests asked
// under it are given up, so that no answer of the ended session reads as a login elsewhere.
void RynServerAccessManager::forgetLoginOfLostAnswer()
{
    qDebug().noquote() << "login answer lost: the earlier login's key is given up";
    pcKey.clear();
    dropAccountRequestsOfEarlierLogin();
}

bool RynServerAccessManager::loginWaits() const
{
    return waitingActionPaths.values().contains(URL_Request_Action_Login);
}

// Their answers would be of the earlier login (a server takes a new login as the end of the
// earlier one); given up now, they neither act on the new one nor hold back its requests.
// Forgotten before the abort, so that none is reported as a lost action either.
void RynServerAccessManager::dropAccountRequestsOfEarlierLogin()
{
    const QList<QNetworkReply *> replies = pendingReplies.keys();
    for (QNetworkReply *reply : replies) {
        const QString path = pendingReplies.value(reply).getCallbackURL();
        if (!accountPaths.contains(path) || !pendingReplies.remove(reply))
            continue;
        qDebug().noquote() << "request of an earlier login given up:" << path;
        emit signal_answerDropped(path);
        // One being handled has come already; its handling deletes it.
        if (repliesInHandling.contains(reply))
            continue;
        reply->setProperty(cancelledProperty, true);
        reply->abort();
        reply->deleteLater();
    }
}

void RynServerAccessManager::endLogin(const QString &reason)
{
    qDebug().noquote() << "login ended: the requests asked under it are given up";
    lastEndReason = reason;
    dropAccountRequestsOfEarlierLogin();
    emit signal_loginEnded();
}

QString RynServerAccessManager::endedLoginReason() const
{
    return lastEndReason;
}

bool RynServerAccessManager::isAccountPath(const QString &path)
{
    return accountPaths.contains(path);
}

void RynServerAccessManager::logNetworkError(QNetworkReply *reply, const QString &path)
{
    QString code;
    QDebug(&code).nospace() << reply->error();
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))
                              + QStringLiteral(" Error: ") + path + QLatin1Char('\n') + code
                       << RynLogMask::mask(reply->errorString()) << httpStatus;
}

bool RynServerAccessManager::isConnectedToWeb()
{
    qDebug().noquote() << "===========检测是否连接服务器=========";
    sendSynchronizeRynRequest(URL_Request_Sync, QString(), QMap<QString, QString>());
    if (isConnected)
        qDebug().noquote() << "==============已连接============";
    else
        qDebug().noquote() << "==============未连接============";
    return isConnected;
}

void RynServerAccessManager::clearAllRequest()
{
    clearPendingRequests(QString());
}

void RynServerAccessManager::clearPendingRequestsOf(QString path)
{
    if (!path.isEmpty())
        clearPendingRequests(path);
}

// An empty path clears every pending request.
void RynServerAccessManager::clearPendingRequests(const QString &path)
{
    const QList<QNetworkReply *> replies = pendingReplies.keys();
    for (QNetworkReply *reply : replies) {
        if (!pendingReplies.contains(reply))
            continue;
        const QString pendingPath = pendingReplies.value(reply).getCallbackURL();
        if (!path.isEmpty() && pendingPath != path)
            continue;
        qDebug().noquote() << "abort old request" << pendingPath;
        if (repliesInHandling.contains(reply)) {
            pendingReplies.remove(reply);
            continue;
        }
        if (reply->isRunning()) {
            reply->setProperty(cancelledProperty, true);
            reply->abort();
        }
        pendingReplies.remove(reply);
        reply->deleteLater();
    }
}

void RynServerAccessManager::syncWithServer()
{
    ++serverTimestamp;
}

void RynServerAccessManager::receivedSSLErrorsInReply(const QList<QSslError> &sslErrors)
{
    QString text;
    for (const QSslError &error : sslErrors)
        text += QLatin1Char(':') + error.errorString();
    qDebug().noquote() << text;
}

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
void RynServerAccessManager::slot_networkAccessibleChanged(
    QNetworkAccessManager::NetworkAccessibility accessible)
{
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))
                       << int(accessible);
}
QT_WARNING_POP

void RynServerAccessManager::registerAllModelToMetaSystem()
{
    registerOnce<RynQzBriefInfo>("RynQzBriefInfo");
    registerOnce<RynQzTopFive>("RynQzTopFive");
    registerOnce<RynQzProItem>("RynQzProItem");
    registerOnce<RynQzGatherItem>("RynQzGatherItem");
    registerOnce<RynQzGatherInfo>("RynQzGatherInfo");
    registerOnce<RynServerReplyParament>("RynServerReplyParament");
    registerOnce<RYNQZBankCard>("RYNQZBankCard");
    registerOnce<RYNQZOpenApplyItem>("RYNQZOpenApplyItem");
    registerOnce<RynQzDealItem>("RynQzDealItem");
    registerOnce<RynQzMyAcount>("RynQzMyAcount");
    registerOnce<RynQzObject>("RynQzObject");
    registerOnce<RynQzRevokeItem>("RynQzRevokeItem");
    registerOnce<RynQzCapInfo>("RynQzCapInfo");
    registerOnce<RynQzCapItem>("RynQzCapItem");
    registerOnce<RynQzApplyItem>("RynQzApplyItem");
    registerOnce<RynQzMoneyFlowItem>("RynQzMoneyFlowItem");
    registerOnce<RynQzDealRecordItem>("RynQzDealRecordItem");
}
