/*
 * Feeds RynServerCache::receivedJson a request path and JSON reply text, then checks which cache
 * fields change and which signals SignalLog records. Asynchronous replies go through feed, which
 * first adds the fields asReceived describes, while bank-card and login replies are passed as raw
 * text. RynServerConfig and the access manager are shared instances, so init resets the platform
 * to TQ and the URL prefix before every test function, which undoes the platform test's switch to
 * RZ. The tests pin which statuses update state, that list pages are replaced rather than merged,
 * and how text, numbers and missing fields are read.
 */
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "signallog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Set as the access manager's URL prefix in init and inserted as serverPrefix into every fed
// reply, so the two always agree.
const QString board = QStringLiteral("http://127.0.0.1:18080/a/");

QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// What the access manager adds to a reply of an asynchronous request.
QJsonObject asReceived(QJsonObject reply, const QString &path)
{
    reply.insert(QStringLiteral("serverPrefix"), board);
    reply.insert(QStringLiteral("FromSellBuy"), false);
    // collectionID and callbackURL are added only when the reply has no collectionID of its own;
    // callbackURL then carries the request path.
    if (!reply.contains(QStringLiteral("collectionID"))) {
        reply.insert(QStringLiteral("collectionID"), QString());
        reply.insert(QStringLiteral("callbackURL"), path);
    }
    return reply;
}

QJsonArray rows(int count)
{
    // Rows are numbered from 1 to count, so codes run C1, C2 and itemNo N1, N2, with collectionID
    // equal to the row number; count, qyt and typeID are text while status and money are numbers.
    QJsonArray list;
    for (int i = 1; i <= count; ++i) {
        list.append(QJsonObject { { "code", QStringLiteral("C%1").arg(i) }, { "name", "藏品" },
                                  { "collectionID", i }, { "itemNo", QStringLiteral("N%1").arg(i) },
                                  { "typeID", "1" }, { "count", "5" }, { "status", 1 }, { "qyt", "3" },
                                  { "money", 100.5 }, { "tradeDate", "2017-06-22 10:00:00" } });
    }
    return list;
}

int storedRows(RynServerCache &cache, const QString &path)
{
    // Maps each list path to the size of the cache list it fills; an unknown path gives -1, which
    // matches no expected count.
    if (path == "revoke.html")
        return cache.getRevokeList().size();
    if (path == "myaccount/entrust.html")
        return cache.getDelegateToday().size();
    if (path == "myaccount/his-entrust.html")
        return cache.getDelegateRecord().size();
    if (path == "myaccount/trade.html")
        return cache.getDealRecordList().size();
    if (path == "myaccount/take-list.html")
        return cache.getDeliveryRecordList().size();
    if (path == "myaccount/hold.html")
        return cache.getApplyList().size();
    if (path == "pay/list.html")
        return cache.getMoneyFlowList().size();
    if (path == "hold/list.html")
        return cache.openApplyList.size();
    return -1;
}

} // namespace

class TestCacheAccount : public QObject
{
    Q_OBJECT

private:
    // One shared instance: a platform set by one test stays set for the next unless init resets
    // it.
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();

    void feed(RynServerCache &cache, const QString &path, const QJsonObject &reply)
    {
        cache.receivedJson(path, text(asReceived(reply, path)));
    }

private Q_SLOTS:
    void init()
    {
        config->setCurrentPlatform(RynServerConfig::Platform_TQ);
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(board);
    }

    void listReplies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("signal");
        QTest::newRow("revocable orders") << "revoke.html" << "signal_cache_RevokeList_changed()";
        QTest::newRow("today's orders") << "myaccount/entrust.html" << "signal_cache_Select_DelegateToday_changed()";
        QTest::newRow("order history") << "myaccount/his-entrust.html" << "signal_cache_Select_DelegateRecord_changed()";
        QTest::newRow("deals") << "myaccount/trade.html" << "signal_cache_Select_DealRecord_changed()";
        QTest::newRow("deliveries") << "myaccount/take-list.html" << "signal_cache_Select_DeliveryRecord_changed()";
        QTest::newRow("subscriptions") << "myaccount/hold.html" << "signal_cache_Select_ApplyRecord_changed()";
        QTest::newRow("money flow") << "pay/list.html" << "signal_cache_Select_MoneyFlow_changed()";
        QTest::newRow("open subscriptions") << "hold/list.html" << "signal_cache_openApplyList_changed()";
    }

    // Each reply carries one page: it replaces the page, also when empty; a failed
    // query keeps the previous page and says nothing.
    void listReplies()
    {
        QFETCH(QString, path);
        QFETCH(QString, signal);
        RynServerCache cache;
        SignalLog log(&cache);

        // A full page of ten rows is stored and announced by one change signal.
        feed(cache, path, { { "status", 1 }, { "list", rows(10) } });
        QCOMPARE(storedRows(cache, path), 10);
        QCOMPARE(log.take(), QStringList { signal });

        feed(cache, path, { { "status", 1 }, { "list", rows(3) } });
        QCOMPARE(storedRows(cache, path), 3);
        QCOMPARE(log.take(), QStringList { signal });

        // Status 0, status 2 and no status at all are each ignored: the three-row page stays and
        // nothing is signalled.
        feed(cache, path, { { "status", 0 }, { "list", rows(5) } });
        feed(cache, path, { { "status", 2 }, { "list", rows(5) } });
        feed(cache, path, { { "list", rows(5) } });
        QCOMPARE(storedRows(cache, path), 3);
        QVERIFY(log.take().isEmpty());

        // An empty list still replaces the page, leaving zero rows, and still signals.
        feed(cache, path, { { "status", 1 }, { "list", QJsonArray() } });
        QCOMPARE(storedRows(cache, path), 0);
        QCOMPARE(log.take(), QStringList { signal });

        feed(cache, path, { { "status", 1 }, { "list", rows(2) } });
        // A status-1 reply with no list key clears the two-row page as well, so both replies
        // signal and the page ends at zero rows.
        feed(cache, path, { { "status", 1 } });
        QCOMPARE(storedRows(cache, path), 0);
        QCOMPARE(log.take(), QStringList({ signal, signal }));
    }

    void pageKeepsReplyOrder()
    {
        RynServerCache cache;
        const QJsonArray ascending = rows(3);
        // The rows are fed in reverse, N3, N2, N1, and the page must keep that order rather than
        // sort it.
        const QJsonArray list { ascending.at(2), ascending.at(1), ascending.at(0) };
        feed(cache, "revoke.html", { { "status", 1 }, { "list", list } });
        const QList<RynQzRevokeItem> page = cache.getRevokeList();
        QCOMPARE(page.at(0).itemNo, QStringLiteral("N3"));
        QCOMPARE(page.at(2).itemNo, QStringLiteral("N1"));
        QCOMPARE(page.at(0).collectionID, 3);
    }

    void todaysOrdersAreNotKeptOnPlatformRZ()
    {
        config->setCurrentPlatform(RynServerConfig::Platform_RZ);
        RynServerCache cache;
        SignalLog log(&cache);
        // On platform RZ the today's-orders reply is dropped without a signal, while the order
        // history on the same platform is still stored.
        feed(cache, "myaccount/entrust.html", { { "status", 1 }, { "list", rows(2) } });
        QCOMPARE(cache.getDelegateToday().size(), 0);
        QVERIFY(log.take().isEmpty());
        feed(cache, "myaccount/his-entrust.html", { { "status", 1 }, { "list", rows(2) } });
        QCOMPARE(cache.getDelegateRecord().size(), 2);
        QCOMPARE(log.take(), QStringList { "signal_cache_Select_DelegateRecord_changed()" });
    }

    void capital_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QStringList>("expected");
        // The capital remainder expected after the row's reply; 100.0 means the seeded value was
        // kept.
        QTest::addColumn<double>("remaider");

        QTest::newRow("status 1") << QJsonObject { { "status", 1 }, { "remaider", 520.5 }, { "cap", 80.0 } }
                                  << QStringList { "signal_cache_CapInfo_changed()" } << 520.5;
        // Status 2 announces a login elsewhere with msg as the argument, empty when msg is
        // missing, and changes no figures; statuses 0 and 3 are silent.
        QTest::newRow("logged in elsewhere")
            << QJsonObject { { "status", 2 }, { "msg", "您的账号已在别处登录" }, { "remaider", 1.0 } }
            << QStringList { "signal_cache_LoggedOtherPlace(您的账号已在别处登录)" } << 100.0;
        QTest::newRow("logged in elsewhere, no reason") << QJsonObject { { "status", 2 } }
                                                        << QStringList { "signal_cache_LoggedOtherPlace()" } << 100.0;
        QTest::newRow("status 3") << QJsonObject { { "status", 3 }, { "msg", "x" }, { "remaider", 1.0 } }
                                  << QStringList() << 100.0;
        QTest::newRow("status 0") << QJsonObject { { "status", 0 }, { "remaider", 1.0 } } << QStringList() << 100.0;
    }

    void capital()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QStringList, expected);
        QFETCH(double, remaider);
        RynServerCache cache;
        // Seeds a remainder of 100 and a one-row list before the log starts, so a reply that does
        // not update leaves both visible.
        feed(cache, "cap.html", { { "status", 1 }, { "remaider", 100.0 },
                                  { "list", QJsonArray { QJsonObject { { "code", "A01" }, { "qty", "3" } } } } });
        SignalLog log(&cache);
        feed(cache, "cap.html", reply);
        QCOMPARE(log.entries(), expected);
        QCOMPARE(cache.capInfo.remaider, remaider);
        // The seeded list survives exactly when the remainder stays 100: the status-1 row updates
        // the remainder and, its reply having no list, leaves the list empty.
        QCOMPARE(cache.capInfo.list.isEmpty(), remaider != 100.0);
    }

    void bankCard_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("card");

        // What a fresh cache holds after a not-found reply: a card field present in the reply,
        // such as 1111, is not taken.
        const QStringList defaults { "http://127.0.0.1:18080/images/", "", "jpg", "0000" };
        QTest::newRow("found") << text({ { "status", 1 }, { "host", "http://127.0.0.1:18080/bank/" },
                                         { "bankImg", "icbc" }, { "postfix", "png" }, { "card", "6789" } })
                               << QStringList { "signal_cache_MyBankcard_finded()" }
                               << QStringList { "http://127.0.0.1:18080/bank/", "icbc", "png", "6789" };
        // A found reply writes each field from the reply, so missing host, postfix and card become
        // empty rather than keeping the defaults.
        QTest::newRow("found, no card text") << text({ { "status", 1 }, { "bankImg", "icbc" } })
                                             << QStringList { "signal_cache_MyBankcard_finded()" }
                                             << QStringList { "", "icbc", "", "" };
        // The qrcode text is the not-found argument; a reply without status, or one that is not
        // JSON, also counts as not found, the latter with an empty argument.
        QTest::newRow("not found") << text({ { "status", 0 }, { "qrcode", "K7Q2" }, { "card", "1111" } })
                                   << QStringList { "signal_cache_MyBankcard_notFinded(K7Q2)" } << defaults;
        QTest::newRow("no status") << text({ { "qrcode", "K7Q3" } })
                                   << QStringList { "signal_cache_MyBankcard_notFinded(K7Q3)" } << defaults;
        QTest::newRow("not JSON") << "<html>busy</html>" << QStringList { "signal_cache_MyBankcard_notFinded()" }
                                  << defaults;
    }

    // The bank-card query is synchronous: its reply comes as the server sent it.
    void bankCard()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, card);
        RynServerCache cache;
        SignalLog log(&cache);
        cache.receivedJson("pay/qrcode.html", reply);
        QCOMPARE(log.entries(), expected);
        QCOMPARE(QStringList({ cache.bankCard.host, cache.bankCard.bankImg, cache.bankCard.postfix,
                               cache.bankCard.card }),
                 card);
    }

    void bankerListFromTheLogin()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        cache.receivedJson("login.html", text({ { "status", 1 }, { "pcKey", "0a1b2c" },
                                                { "banker", QJsonArray { 12, "A3", true } } }));
        // Each banker entry becomes text: the number 12 gives 12, a string is kept and a boolean
        // gives 0. A listed id gets a rate of 0.0, an unlisted id such as 13 gets 0.003.
        QCOMPARE(cache.myAccount.banker, QStringList({ "12", "A3", "0" }));
        QCOMPARE(cache.myAccount.getPoundageRage("A3"), 0.0);
        QCOMPARE(cache.myAccount.getPoundageRage("13"), 0.003);

        // A failed login keeps the banker list from the last successful one.
        cache.receivedJson("login.html", text({ { "status", 0 }, { "msg", "密码错误" } }));
        QCOMPARE(cache.myAccount.banker.size(), 3);

        // An account reply fills the account fields, leaves banker alone and signals once; the
        // login replies before it signalled nothing.
        feed(cache, "myaccount.html", { { "status", 1 }, { "account", "800001" }, { "phone", "13800138000" },
                                        { "name", "张三" }, { "isOpen", 1 } });
        QCOMPARE(cache.myAccount.account, QStringLiteral("800001"));
        QCOMPARE(cache.myAccount.phone, QStringLiteral("13800138000"));
        QVERIFY(cache.myAccount.isOpen);
        QCOMPARE(cache.myAccount.banker.size(), 3);
        QCOMPARE(log.take(), QStringList { "signal_cache_Myaccount_changed()" });

        feed(cache, "myaccount.html", { { "status", 0 }, { "account", "x" } });
        QCOMPARE(cache.myAccount.account, QStringLiteral("800001"));
        QVERIFY(log.take().isEmpty());

        // A successful login without a banker key empties the list, again without a signal.
        cache.receivedJson("login.html", text({ { "status", 1 }, { "pcKey", "0a1b2c" } }));
        QVERIFY(cache.myAccount.banker.isEmpty());
        QVERIFY(log.take().isEmpty());

        // Numeric entries are read as ids are, also beyond the int range.
        cache.receivedJson("login.html", text({ { "status", 1 },
                                                { "banker", QJsonArray { 3000000000.0, 12.5, QJsonValue() } } }));
        // 3000000000 keeps all its digits, 12.5 is not whole and gives 0, and null gives 0.
        QCOMPARE(cache.myAccount.banker, QStringList({ "3000000000", "0", "0" }));
    }

    void openSubscriptions()
    {
        RynServerCache cache;
        const QJsonArray list {
            QJsonObject { { "name", "甲" }, { "code", "A01" }, { "price", 12.5 }, { "count", 300 },
                          { "startTime", "2017-06-22 09:30" }, { "collectionID", 7 } },
            QJsonObject { { "name", "乙" }, { "code", "B02" }, { "price", "3" }, { "count", "4" },
                          { "collectionID", "7" } },
            QJsonObject { { "name", "丙" } },
        };
        // Price and count are read only from JSON numbers: the second entry's price "3" and count
        // "4" are text and read as 0, while its text collectionID is kept and a missing one
        // becomes "0".
        feed(cache, "hold/list.html", { { "status", 1 }, { "list", list } });
        QCOMPARE(cache.openApplyList.size(), 3);
        const RYNQZOpenApplyItem first = cache.openApplyList.at(0);
        QCOMPARE(first.code, QStringLiteral("A01"));
        QCOMPARE(first.price, 12.5f);
        QCOMPARE(first.count, 300);
        QCOMPARE(first.startTime, QStringLiteral("2017-06-22 09:30"));
        // collectionID is stored as text, so the number 7 becomes "7".
        QCOMPARE(first.collectionID, QStringLiteral("7"));
        QCOMPARE(cache.openApplyList.at(1).collectionID, QStringLiteral("7"));
        QCOMPARE(cache.openApplyList.at(1).price, 0.0f);
        QCOMPARE(cache.openApplyList.at(1).count, 0);
        QCOMPARE(cache.openApplyList.at(2).collectionID, QStringLiteral("0"));
    }

    void openSubscriptionPriceKeepsItsCents()
    {
        RynServerCache cache;
        const QJsonArray list { QJsonObject { { "name", "甲" }, { "price", 300000.01 } } };
        feed(cache, "hold/list.html", { { "status", 1 }, { "list", list } });
        QCOMPARE(cache.openApplyList.size(), 1);
        // A float would hold 300000.0.
        QCOMPARE(cache.openApplyList.first().price, 300000.01);
    }

    void moneyPageAddresses()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        // A status-1 reply sets both addresses; status 0 is ignored; a later status-1 reply
        // without cash_url empties cashUrl; none of these replies emits a signal.
        feed(cache, "pay/hx.html", { { "status", 1 }, { "pay_url", "http://127.0.0.1:18080/pay" },
                                     { "cash_url", "http://127.0.0.1:18080/cash" } });
        QCOMPARE(cache.payUrl, QStringLiteral("http://127.0.0.1:18080/pay"));
        QCOMPARE(cache.cashUrl, QStringLiteral("http://127.0.0.1:18080/cash"));
        feed(cache, "pay/hx.html", { { "status", 0 }, { "pay_url", "x" } });
        QCOMPARE(cache.payUrl, QStringLiteral("http://127.0.0.1:18080/pay"));
        feed(cache, "pay/hx.html", { { "status", 1 }, { "pay_url", "http://127.0.0.1:18080/pay2" } });
        QCOMPARE(cache.payUrl, QStringLiteral("http://127.0.0.1:18080/pay2"));
        QVERIFY(cache.cashUrl.isEmpty());
        QVERIFY(log.entries().isEmpty());
    }

    void dealSummary()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        // buyQty comes as text and sellQty as a number, and totalQty adds both: 10 + 4 = 14.
        const QJsonArray list { QJsonObject { { "collectionID", 7 }, { "code", "A01" }, { "buyQty", "10" },
                                              { "sellQty", 4 }, { "profit", 12.5 } } };
        feed(cache, "myaccount/gather.html", { { "status", 1 }, { "list", list } });
        QCOMPARE(cache.gatherInfo.list.size(), 1);
        QCOMPARE(cache.gatherInfo.totalQty, 14);
        QCOMPARE(log.take(), QStringList { "signal_cache_GatherInfo_changed()" });
        feed(cache, "myaccount/gather.html", { { "status", 0 } });
        QCOMPARE(cache.gatherInfo.list.size(), 1);
        QVERIFY(log.take().isEmpty());
    }
};

QTEST_MAIN(TestCacheAccount)
#include "tst_cacheaccount.moc"
