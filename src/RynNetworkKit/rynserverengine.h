#pragma once

#include "rynnetworkkit_global.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QJsonObject;
class QTimer;

// Decides which data requests go to the server and when, from what is on screen. It has
// no signals of its own: it raises some of the reply cache's signals when the shown or
// traded collection changes. Replies never come back here; they reach the reply cache.
class RYNNETWORKKIT_EXPORT RynServerEngine : public QObject
{
public:
    static RynServerEngine *rynServerEngineSingleTon;
    static RynServerEngine *getRynServerEngineInstance();

    explicit RynServerEngine(QObject *parent = nullptr);
    ~RynServerEngine() override;

    QString getGlobalCollectionID();
    void setGlobalCollectionID(QString id);
    QString getGlobalTradeCollectionID();
    void setGlobalTradeCollectionID(QString id);
    // Whether the five-level quote of `id` is polled now (see flushCurrentTop5Normal).
    bool isTopFivePolled(const QString &id) const;

    int getDealLatestLimit();
    void setDealLatestLimit(int limit);
    int getCollectionTypeId() const;
    void setCollectionTypeId(int typeId);
    bool getIsOptionalCollectionIds() const;
    void setIsOptionalCollectionIds(bool optional);

    bool isEngineConnected();

    // Page switches: what is on screen decides what the timers poll.
    void changedToMarketList();
    void changedToTimeLine();
    void changedToDayKLine();
    void changedToWeekKLine();
    void changedToMonthKLine();
    void changedToMaketDetail();
    void changedToEmptyPage();
    void changedToTransctionVisible();
    void changedToTransctionHidden();
    void changedToGatherVisible();
    void changedToGatherHidden();
    void changedToDelegateVisible();
    void changedToDelegateHidden();
    void changedToMainVisible();
    void changedToMainHidden();

    void startEngine();
    void startLoggedEngine();
    void startUnloggedEngine();
    // The login ended without a new one (the account logged in elsewhere, in the server's words
    // `reason`, or a login or unlock whose result is unknown): the engine polls as logged out,
    // nothing owed to the login is asked again, and what was asked under it is given up
    // (RynServerAccessManager::endLogin).
    void endLogin(const QString &reason = QString());
    void stopEngine();

    void flushEngineNormal();
    void flushEngineNormal_01S();
    void flushEngineNormal_02S();
    void flushEngineNormal_03S();
    void flushCurrentTop5Normal();
    void flushCurrentTop5();
    void flushDataWhenServerChanged();

    void sendRequest_heartBeat();
    void sendRequest_oneHour();

    // A request whose answer was lost is asked again by `ask` after a pause that doubles up
    // to the heartbeat's interval, until an answer of `path` comes. At most one such ask waits
    // per path and board: a loss while one waits adds none, and an answer of the board
    // shown ends it. `ask` runs only while `context` lives.
    void askAgainLater(const QString &path, QObject *context, std::function<void()> ask);
    // Whether an ask of `path` waits; a new ask of the path joins it instead of going out.
    bool askAgainWaits(const QString &path) const;
    // The waiting ask of `path` is not made, and the next loss starts with the shortest pause.
    void forgetAskAgain(const QString &path);
    // A reload the user was sent to look at (after an action whose answer was lost): `ask` is
    // made now and, after each loss of a request of `path`, again through askAgainLater, until
    // an answer of `path` comes to a request sent from this call on: the requests of `path`
    // still pending are given up first, unreported. A later call for the path takes the place
    // of the earlier one. `ask` runs only while `context` lives, and only while logged in:
    // such a reload is the account's, and nothing is asked under a login that has ended.
    void askUntilAnswered(const QString &path, QObject *context, std::function<void()> ask);
    // The holdings and money as the server has them now, asked until answered.
    void reloadCapUntilAnswered();

    void sendRequest_Update();
    void sendRequest_Collection_Type();
    void sendRequest_Market_Info();
    void sendRequest_Market_Check();
    void sendRequest_Message();
    void sendRequest_Market_Composite();
    void sendRequest_Market_Collection();
    void sendRequest_Myaccount();
    void sendRequest_getURL_INOUT();
    void sendRequest_Mybankcard();
    void sendRequest_Cap();
    void sendRequest_Gather();
    void sendRequest_Market_List();
    void sendRequest_Market_List_Option();
    void sendRequest_Collection_Item(QString id);
    void sendRequest_Collection_Trade(QString id);
    void sendRequest_Collection_Trade_InBuySell(QString id);
    void sendRequest_Collection_LatestList(QString id);
    void sendRequest_Market_Jit(QString id);
    void sendRequest_Market_Day(QString id);
    void sendRequest_Market_Week(QString id);
    void sendRequest_Market_Month(QString id);
    void sendRequest_Market_Detail(QString id, int page, int limit);
    void sendRequest_ApplyList(int page);
    void sendRequest_RevokeList(int page, int limit);
    void sendRequest_Select_DelegateToday(int page, int limit, int typeID);
    void sendRequest_Select_DelegateRecord(QString start, QString end, int page, int typeID,
                                           int limit);
    void sendRequest_Select_DealRecord(QString start, QString end, int page, int typeID,
                                       int limit);
    void sendRequest_Select_MoneyFlow(int page, int typeID, QString start, QString end);
    void sendRequest_Select_ApplyRecord(int page, QString start, QString end);
    void sendRequest_Select_DeliveryRecord(int page, QString start, QString end);

private:
    void followTradeCollection(const QString &id);
    void clearMarketPages();
    void showKLinePage(bool RynServerEngine::*page);
    void startFlushTimers();
    void sendCollectionRequest(const QString &path, const QString &id);
    void sendAccountQuery(const QString &path, int page, int limit, int typeID);
    void sendHistoryQuery(const QString &path, const QString &start, const QString &end,
                          int page, int typeID, int limit);
    void sendDatedQuery(const QString &path, int page, const QString &start, const QString &end);
    static void send(const QString &path, const QJsonObject &params);
    static void send(const QString &path);
    static bool onPlatformRZ();
    void askAgain(const QString &path);
    void askOwedAgain(const QString &path);
    void askOnce(const QString &path);
    void answered(const QString &path, const QJsonObject &reply);
    static QString currentBoard();

    QTimer *timer01S = nullptr;
    QTimer *timer02S = nullptr;
    QTimer *timer03S = nullptr;
    QTimer *timerHeartBeat = nullptr;
    QTimer *timerOneHour = nullptr;
    QString globalCollectionID;
    QString globalTradeCollectionID;
    // The pause before the next request of each path whose answer is missing.
    QHash<QString, int> askAgainPauses;
    struct WaitingAsk
    {
        QTimer *timer = nullptr;
        QPointer<QObject> context;
        std::function<void()> ask;
        // The board (request prefix) the waiting ask is for.
        QString board;
    };
    QHash<QString, WaitingAsk> waitingAsks;
    // The reloads asked until answered, by path.
    struct OwedAnswer
    {
        QPointer<QObject> context;
        std::function<void()> ask;
    };
    QHash<QString, OwedAnswer> owedAnswers;

public:
    bool isLogged = false;

private:
    bool pageMarketList = false;
    bool pageTimeLine = false;
    bool pageDayKLine = false;
    bool pageWeekKLine = false;
    bool pageMonthKLine = false;
    bool pageTopFive = false;

public:
    bool pageTransaction = false;

private:
    bool pageItem = false;
    bool pageLatestDeal = false;
    bool pageCap = false;
    bool pageGather = false;
    bool pageDelegate = false;
    int dealLatestLimit = 10;
    int collectionTypeId = -1;
    bool isOptionalCollectionIds = false;
};
