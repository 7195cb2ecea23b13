#pragma once

#include "rynnetworkkit_global.h"
#include "rynserverreplyparament.h"
#include "rynsyncoutcome.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QSet>
#include <QSslError>
#include <QString>
#include <QStringList>

class QNetworkReply;
class QTimer;
class QUrl;

// The one object through which the client talks to the server: signed, RSA-encrypted
// GET requests out, JSONP replies in, routed by the name the server echoes.
class RYNNETWORKKIT_EXPORT RynServerAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    static RynServerAccessManager *getRynServerAccessManagerInstance();
    static RynServerAccessManager *rynServerAccessManagerSingleTon;

    // The program uses the singleton; tests build their own fresh instances.
    explicit RynServerAccessManager(QObject *parent = nullptr);
    ~RynServerAccessManager() override;

    void setUrlPrefix(QString prefix);

    void sendRynRequest(QString path, QString json, QMap<QString, QString> params);
    // Waits for the reply and routes it before returning; the result tells whether a reply
    // was routed or why not (see RynSyncOutcome).
    RynSyncOutcome sendSynchronizeRynRequest(QString path, QString json,
                                             QMap<QString, QString> params);

    // Whether the parameters, with the time stamp every request adds, fit the one RSA block
    // of the key file. True without a usable key: such a request goes out without data.
    bool fitsOneBlock(const QString &json) const;

    bool isConnectedToWeb();
    void clearAllRequest();
    // Aborts and forgets only the pending requests of one path; other requests go on.
    void clearPendingRequestsOf(QString path);
    // The login ended without a new one (the server says the account logged in elsewhere, in
    // the words `reason`, or a login or unlock whose result is unknown logs the client out):
    // what was asked under it is given up, so none of its answers is shown or kept, and
    // signal_loginEnded goes out.
    void endLogin(const QString &reason = QString());
    // The server's words that ended the last login to end; empty when none did.
    QString endedLoginReason() const;
    // Whether the answers of `path` belong to the account of the login they were asked under.
    static bool isAccountPath(const QString &path);
    void registerAllModelToMetaSystem();

    // Time limit of every request in milliseconds; a request still running then is
    // aborted and handled as a network error.
    static constexpr int defaultRequestTimeoutMs = 10000;
    void setRequestTimeout(int milliseconds);
    int requestTimeout() const;

    QMap<QNetworkReply *, RynServerReplyParament> pendingReplies;
    bool isConnected = false;
    quint32 serverTimestamp = 0;
    QString pcKey;
    QTimer *syncTimer = nullptr;
    QString urlPrefix;

Q_SIGNALS:
    void receivedJson(QString key, QString json);
    // A request of a user-action path, waited for or not, ended without a routed reply (network
    // error, time limit, unreadable body, aborted by clearAllRequest, or never sent), so that
    // the action can still report its failure. Emitted after the path is free again.
    void signal_requestLost(QString path, RynSyncOutcome outcome);
    // The same for an asynchronous request of any other path, unless it was cleared on
    // purpose: whoever asked may ask again.
    void signal_queryLost(QString path);
    // An asynchronous request of an account path whose answer was dropped, or which was given
    // up, because it belongs to the login before the one that waits or has just come in, or to
    // a login that has ended (endLogin). No other signal reports it; whoever asked may ask
    // again under the login that follows.
    void signal_answerDropped(QString path);
    // The login has ended without a new one (see endLogin): nothing more is asked under it.
    void signal_loginEnded();
    // Each routed reply comes as this object first and then, only when something listens to
    // receivedJson, as text. Text emitted by anyone else is read and passed on here too.
    void receivedJsonObject(QString key, QJsonObject json);

public Q_SLOTS:
    void receivedReply(QNetworkReply *reply);
    void receivedSSLErrorsInReply(const QList<QSslError> &sslErrors);
    void syncWithServer();
#ifndef Q_MOC_RUN // moc cannot parse the warning macros
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#endif
    void slot_networkAccessibleChanged(QNetworkAccessManager::NetworkAccessibility accessible);
#ifndef Q_MOC_RUN
QT_WARNING_POP
#endif

protected:
    // A user action goes out through a reply that never sends it a second time: the network
    // layer would resend a GET whose connection closed before the answer, and the server would
    // carry the action out twice. Polls and queries keep Qt's own replies.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;

private:
    QUrl requestUrl(const QString &path, QJsonObject params,
                    const QMap<QString, QString> &plainParams) const;
    QString encryptedParameters(const QString &path, const QString &plain) const;
    QNetworkReply *issueGet(const QUrl &url);
    void watchTimeLimit(QNetworkReply *reply);
    void watchSize(QNetworkReply *reply);
    // `pending` is what the request's entry remembered, null for a request without one.
    void routeReply(QNetworkReply *reply, const RynServerReplyParament *pending,
                    RynSyncOutcome::Kind *kind);
    void routeUnreadable(const QString &path, RynSyncOutcome::Kind *kind);
    void emitReply(const QString &key, const QJsonObject &object);
    void passOnText(const QString &key, const QString &json);
    void logNetworkError(QNetworkReply *reply, const QString &path);
    void readSpecialReply(const QString &name, const QJsonObject &object);
    void clearPendingRequests(const QString &path);
    bool loginWaits() const;
    void forgetLoginOfLostAnswer();
    void dropAccountRequestsOfEarlierLogin();

    int requestTimeoutMs = defaultRequestTimeoutMs;
    // Set while the manager emits the text of a reply whose object has gone out already.
    bool skipPassOn = false;
    // The action path of each synchronous request whose reply has not come yet; a second
    // request of such a path is refused.
    QMap<QNetworkReply *, QString> waitingActionPaths;
    // Replies whose handling has begun and not ended: a box shown inside it may outlive any
    // giving up of their requests, so only their handling deletes them.
    QSet<QNetworkReply *> repliesInHandling;
    QString lastEndReason;
    // Where each waiting synchronous reply's outcome goes.
    QMap<QNetworkReply *, RynSyncOutcome::Kind *> syncOutcomes;
};
