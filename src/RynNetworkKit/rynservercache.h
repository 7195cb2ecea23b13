#pragma once

#include "rynnetworkkit_global.h"
#include "rynqzbankcard.h"
#include "rynqzopenapplyitem.h"
#include "rynqztradetime.h"

#include "rynqzapplyitem.h"
#include "rynqzbriefinfo.h"
#include "rynqzcapinfo.h"
#include "rynqzdealitem.h"
#include "rynqzdealrecorditem.h"
#include "rynqzdeliveryrecorditem.h"
#include "rynqzentrustitem.h"
#include "rynqzgatherinfo.h"
#include "rynqzjitinfo.h"
#include "rynqzklineinfo.h"
#include "rynqzmoneyflowitem.h"
#include "rynqzmyacount.h"
#include "rynqzobject.h"
#include "rynqzproitem.h"
#include "rynqzrevokeitem.h"
#include "rynqztopfive.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class QSettings;
class QTimer;

// The one store of server data: takes the data replies the access manager hands on,
// keeps them as records and announces each change with a signal that carries no record.
// Getters hand out copies. Also runs the client's clock and the market-open check.
class RYNNETWORKKIT_EXPORT RynServerCache : public QObject
{
    Q_OBJECT

public:
    static RynServerCache *rynServerCacheSingleTon;
    static RynServerCache *getRynServerCacheInstance();

    explicit RynServerCache(QObject *parent = nullptr);
    ~RynServerCache() override;

    QString getAppFilePath() const;
    void debugLog(QString key, QString path, QString json);

    RynQzBriefInfo getCurrentBriefInfo();
    RynQzBriefInfo getBriefInfo(QString server);
    bool getCompsite(RynQzObject &out, QString server);
    RynQzTopFive getTopFive(QString collectionID);
    void setMarketListOption(QStringList ids, QString server);
    QStringList getMarketListOption(QString server);
    // The favourites' rows, in their order, of those the favourites' last market list named:
    // a favourite whose quotes no answer brings has no row.
    QList<RynQzObject> getMarketListOptionRows(QString server);
    // The favourites are chosen anew: rows only from the answers that follow.
    void forgetMarketListOptionAnswer(QString server);
    RynQzJitInfo getJitInfo(QString collectionID);
    RynQzKLineInfo getKLineInfo_day(QString collectionID);
    RynQzKLineInfo getKLineInfo_week(QString collectionID);
    RynQzKLineInfo getKLineInfo_month(QString collectionID);
    RynQzProItem getProItem(QString collectionID);
    QList<RynQzDealItem> getMarketDetail();
    QList<RynQzDealItem> getLatestDealList(QString collectionID);
    QList<RynQzRevokeItem> getRevokeList();
    QList<RynQzEntrustItem> getDelegateToday();
    QList<RynQzEntrustItem> getDelegateRecord();
    QList<RynQzDealRecordItem> getDealRecordList();
    QList<RynQzApplyItem> getApplyList();
    QList<RynQzMoneyFlowItem> getMoneyFlowList();
    QList<RynQzDeliveryRecordItem> getDeliveryRecordList();
    QList<QPair<QString, int>> getCollectionTypeList(QString server) const;
    QList<RynQzObject> getMarketList(QStringList ids, QString server);
    QList<RynQzObject> getMarketListByTypeId(int typeId, QString server);
    void getTotalQtyAndAmount(int &qty, double &amount, double &cap);
    // Whether the account record, the capital and the deal summary hold an answer for the
    // account logged in now: none after a login of another account until its first answer.
    bool hasMyAccount() const;
    bool hasCapInfo() const;
    bool hasGatherInfo() const;

public slots:
    void receivedJson(QString key, QString json);
    void addSecondToGlobalTime();
    QString extractCollectionIDFromJson(QJsonObject jsonObject);
    QList<RynQzObject> getMarketListAllIds(QString server = QString());
    // receivedJson for a reply the access manager has read already.
    void receivedJsonObject(QString key, QJsonObject json);

signals:
    void signal_cache_SellbuyTrade_changed(QString collectionID);
    void signal_cache_CollectionTrade_changed(QString collectionID);
    void signal_cache_globalTime_Changed(int timestamp);
    void signal_cache_version(QString version, QString zipurl = QString());
    void signal_cache_MarketCheck_changed(bool opened);
    void signal_cache_MessageList_changed();
    void signal_cache_openApplyList_changed();
    void signal_cache_MarketInfo_changed();
    void signal_cache_CollectionType_Changed();
    void signal_cache_MarketList_changed();
    void signal_cache_briefInfo_changed(QString server);
    void signal_cache_Market_Jit_changed(QString collectionID);
    void signal_cache_Market_KLine_day_changed(QString collectionID);
    void signal_cache_Market_KLine_week_changed(QString collectionID);
    void signal_cache_Market_KLine_month_changed(QString collectionID);
    void signal_cache_CollectionLatestDeal_changed(QString collectionID);
    void signal_cache_Market_Detail_changed();
    void signal_cache_CollectionItem_changed(QString collectionID);
    void signal_cache_Myaccount_changed();
    void signal_cache_MyBankcard_finded();
    void signal_cache_MyBankcard_notFinded(QString qrcode);
    void signal_cache_CapInfo_changed();
    void signal_cache_GatherInfo_changed();
    void signal_cache_LoggedOtherPlace(QString reason);
    void signal_cache_RevokeList_changed();
    void signal_cache_Select_DelegateToday_changed();
    void signal_cache_Select_DelegateRecord_changed();
    void signal_cache_Select_DealRecord_changed();
    void signal_cache_Select_ApplyRecord_changed();
    void signal_cache_Select_MoneyFlow_changed();
    void signal_cache_Select_DeliveryRecord_changed();

private:
    struct Route;
    static const Route *routeOf(const QString &path);
    static QString currentServer();
    static QString shownCollectionID();
    static bool onPlatformRZ();
    bool debugWanted(const QString &key);
    void writeDebugLine(const QString &path, const QString &json);
    // `text` is the reply as received when there is one; else it is written only for the log.
    void dispatchReply(const QString &key, const QJsonObject &reply, const QString *text);

    // Market replies.
    void dispatchSync(const QJsonObject &reply, int status);
    void dispatchUpdate(const QJsonObject &reply, int status);
    void dispatchMarketInfo(const QJsonObject &reply, int status);
    void dispatchCollectionType(const QJsonObject &reply, int status);
    void dispatchMessage(const QJsonObject &reply, int status);
    void dispatchMarketCheck(const QJsonObject &reply, int status);
    void dispatchMarketCollection(const QJsonObject &reply, int status);
    void dispatchComposite(const QJsonObject &reply, int status);
    void dispatchMarketList(const QJsonObject &reply, int status);
    void dispatchCollectionTrade(const QJsonObject &reply, int status);
    void dispatchCollectionItem(const QJsonObject &reply, int status);
    void dispatchLatestList(const QJsonObject &reply, int status);
    void dispatchJit(const QJsonObject &reply, int status);
    void dispatchKLineDay(const QJsonObject &reply, int status);
    void dispatchKLineWeek(const QJsonObject &reply, int status);
    void dispatchKLineMonth(const QJsonObject &reply, int status);
    void dispatchMarketDetail(const QJsonObject &reply, int status);

    // Account replies.
    void dispatchLogin(const QJsonObject &reply, int status);
    void dispatchMyAccount(const QJsonObject &reply, int status);
    void dispatchPayUrls(const QJsonObject &reply, int status);
    void dispatchBankCard(const QJsonObject &reply, int status);
    void dispatchOpenApplyList(const QJsonObject &reply, int status);
    void dispatchCap(const QJsonObject &reply, int status);
    void dispatchGather(const QJsonObject &reply, int status);
    void dispatchRevokeList(const QJsonObject &reply, int status);
    void dispatchDelegateToday(const QJsonObject &reply, int status);
    void dispatchDelegateRecord(const QJsonObject &reply, int status);
    void dispatchDealRecord(const QJsonObject &reply, int status);
    void dispatchDeliveryRecord(const QJsonObject &reply, int status);
    void dispatchApplyRecord(const QJsonObject &reply, int status);
    void dispatchMoneyFlow(const QJsonObject &reply, int status);
    void forgetAccountBefore();

    RynQzObject mergedWithTopFive(RynQzObject row) const;
    double previousCloseOf(const QString &id) const;
    // The previous close the latest deals of id are read against (0: none known), when a
    // series or quote of id is stored today.
    bool latestDealsReference(const QString &id, double &reference) const;
    // Dispatches the kept latest deals again, when they came on the current trading day.
    void dispatchWaitingLatestDeals();
    bool storedToday(const QHash<QString, QDate> &days, const QString &id) const;
    // The stored records of id if they were stored on the current trading day.
    const RynQzJitInfo *seriesOfToday(const QString &id) const;
    const RynQzTopFive *quoteOfToday(const QString &id) const;
    const RynQzObject *rowOfToday(const QString &id) const;
    bool storeKLine(QHash<QString, RynQzKLineInfo> &store, const QJsonObject &reply, int status,
                    QString &id);

    QHash<QString, RynQzBriefInfo> briefInfoByServer;
    QHash<QString, RynQzObject> compositeByServer;
    QHash<QString, QHash<QString, RynQzObject>> marketListByServer;
    // The trading day each row was stored on, per server.
    QHash<QString, QHash<QString, QDate>> rowDayByServer;
    QHash<QString, QList<QPair<QString, int>>> collectionTypesByServer;
    QHash<QString, QHash<int, QStringList>> typeIdsByServer;
    QHash<QString, QStringList> optionIdsLoggedByServer;
    QHash<QString, QStringList> optionIdsLocalByServer;
    // The ids the last market list of the favourites named, per server.
    QHash<QString, QStringList> optionIdsAnsweredByServer;
    QHash<QString, RynQzJitInfo> jitInfoById;
    // The trading day each series was stored on.
    QHash<QString, QDate> jitDayById;
    QHash<QString, RynQzKLineInfo> kLineDayById;
    QHash<QString, RynQzKLineInfo> kLineWeekById;
    QHash<QString, RynQzKLineInfo> kLineMonthById;
    QHash<QString, RynQzTopFive> topFiveById;
    QHash<QString, QDate> topFiveDayById;
    // The ids whose stored quote came after the market list's last row of them.
    QSet<QString> quotesAfterRows;
    QHash<QString, RynQzProItem> proItemById;
    QHash<QString, QList<RynQzDealItem>> latestDealsById;
    QHash<QString, QDate> latestDealsDayById;
    QList<RynQzDealItem> marketDetailList;

public:
    QList<RYNQZOpenApplyItem> openApplyList;

private:
    QList<RynQzRevokeItem> revokeList;
    QList<RynQzEntrustItem> delegateTodayList;
    QList<RynQzEntrustItem> delegateRecordList;
    QList<RynQzDealRecordItem> dealRecordList;
    QList<RynQzApplyItem> applyRecordList;
    QList<RynQzMoneyFlowItem> moneyFlowList;
    QList<RynQzDeliveryRecordItem> deliveryRecordList;

public:
    QList<QPair<QString, QString>> messageList;
    QList<QPair<QString, QString>> marketInfoList;
    RynQzMyAcount myAccount;
    RYNQZBankCard bankCard;
    RynQzCapInfo capInfo;
    RynQzGatherInfo gatherInfo;
    QString payUrl;
    QString cashUrl;

private:
    bool myAccountAnswered = false;
    bool capInfoAnswered = false;
    bool gatherInfoAnswered = false;
    QTimer *globalTimer = nullptr;

public:
    RYNQZTradeTime tradeTime;

private:
    QString appFilePath;
    // The last counted latest-deal reply, kept read for its second dispatch.
    QJsonObject lastLatestListJson;
    QDate lastLatestListDay;
    QSettings *debugSettings = nullptr;
};
