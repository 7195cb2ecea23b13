/*
 * Exercises the account side of the simulated server end to end, through requests signed and
 * encrypted by SimTestClient, checking replies, balances, the market's books and the records each
 * account keeps. One server and data folder serve the whole run, and the slots run in the order
 * declared, so state carries over: the accounts file is written once the first start has named the
 * collections, later tests count on deals, flows and deliveries left by earlier ones, and restarts
 * and demo data come at the end. Every logged message is kept so that codes the server only logs
 * can be read back.
 */
#include "simaccountbook.h"
#include "simclock.h"
#include "simdemoaccount.h"
#include "simjsonkinds.h"
#include "simmarket.h"
#include "simserver.h"
#include "simtestclient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every message of the run, in order and never cleared, so lastCode finds the newest code by
// searching from the end.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

// Keeps the message, then passes it to the handler installed before, so the usual output still
// appears.
void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The last code the server wrote to its log for `purpose` ("registration", "money-in").
QString lastCode(const QString &purpose)
{
    // The purpose goes into the pattern unescaped, so it must hold no pattern characters; the
    // digits ending a matching line are returned, and no match anywhere gives an empty string.
    const QRegularExpression line(QStringLiteral("simserver: %1 code .*: (\\d+)$").arg(purpose));
    for (int i = g_log.size() - 1; i >= 0; --i) {
        const QRegularExpressionMatch m = line.match(g_log.at(i));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

// The first account, which holds m_held, and the second, richer one with m_other on its banker
// list, share one password; writeSettings gives them these numbers.
const QString kTel = QStringLiteral("13900000001");
const QString kPassword = QStringLiteral("secret123");
const QString kRich = QStringLiteral("13900000002");

} // namespace

// The logged-in side of the stand-in, driven through properly signed and encrypted requests.
class TestSimAccounts : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SimServer> m_server;
    std::unique_ptr<SimTestClient> m_client;
    QString m_held;    // a collection the account holds
    QString m_other;   // one it does not hold, on the banker list of the second account
    // Raised before every signed request, so no two requests of the run carry the same timestamp,
    // across the demo servers too.
    int m_timestamp = 1765679400;

    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }

    // Port 0 leaves the choice of a free port to the system; the 1024-bit key caps the encrypted
    // parameter text at 117 bytes; the server's public key lands at publicKeyPath, where
    // startServer reads it back; the clock starts at a fixed morning time inside trading hours.
    SimServerOptions options() const
    {
        SimServerOptions o;
        o.port = 0;
        o.dataFolder = dataFolder();
        o.keyBits = 1024;
        o.publicKeyPath = m_dir.filePath(QStringLiteral("appkeys/jskey.pem"));
        o.startTime = SimClock::cstDateTime(QDate(2026, 12, 14), QTime(10, 30));
        return o;
    }

    // Each request takes the next timestamp. A reply whose callback is not the path or whose body
    // holds no JSON object comes back as {"broken": body}, which has no status, so status() gives
    // -1 and the comparison fails showing the raw body.
    QJsonObject call(const QString &path, const QJsonObject &params = QJsonObject(),
                     const QString &key = QString(),
                     const QMap<QString, QString> &plain = QMap<QString, QString>())
    {
        const QUrl url = m_client->signedUrl(m_server->baseUrl(), path, params, ++m_timestamp,
                                             key, plain);
        const SimTestClient::Reply reply = m_client->get(url);
        if (reply.callback != path || !reply.jsonOk)
            return QJsonObject{{"broken", QString::fromUtf8(reply.body)}};
        return reply.json;
    }

    QString login(const QString &tel = kTel, const QString &password = kPassword)
    {
        // An empty string when the login is refused, since a reply without pcKey reads as an empty
        // text.
        return call("login.html", {{"tel", tel}, {"password", password}}).value("pcKey").toString();
    }

    // -1 when status is missing or not a number, which no reply is expected to give.
    static int status(const QJsonObject &reply) { return reply.value("status").toInt(-1); }

    QJsonObject order(const QString &key, const QString &path, const QString &id, double price,
                      int count)
    {
        // Price as text with two decimals, e.g. 10.05 goes as "10.05", and count as a number: the
        // forms the client sends, which actionsRefuseFormsTheClientNeverSends shows are the only
        // ones taken.
        return call(path, {{"collectionID", id}, {"price", QString::number(price, 'f', 2)},
                           {"count", count}}, key);
    }

    // The collection's current book and limits, read straight from the market, for picking prices
    // that cross or rest.
    SimBook book(const QString &id) { return m_server->market().session(id.toInt()).book(); }
    double lowerLimit(const QString &id) { return m_server->market().session(id.toInt()).limitDown(); }

    // An empty object when the capital reply lists no holding of id, so its fields read as
    // undefined.
    QJsonObject holdingOf(const QJsonObject &cap, const QString &id)
    {
        for (const QJsonValue &v : cap.value("list").toArray())
            if (v.toObject().value("collectionID").toString() == id)
                return v.toObject();
        return QJsonObject();
    }

    // An empty array whenever the reply is refused or broken, since it then carries no list.
    QJsonArray listOf(const QString &path, const QString &key, const QJsonObject &params = {})
    {
        return call(path, params, key).value("list").toArray();
    }

    // The first account gets money, a bank card and 50 items of m_held at 10.00; the second gets
    // more money and m_other on its banker list; one subscription of 1000 items at 12.50 is open.
    void writeSettings()
    {
        QDir().mkpath(dataFolder());
        const QJsonObject settings{
            {"accounts", QJsonArray{
                 QJsonObject{{"tel", kTel}, {"password", kPassword}, {"name", "测试用户"},
                             {"money", 100000.0}, {"card", "6222"}, {"bankImg", "icbc"},
                             {"holdings", QJsonArray{QJsonObject{{"collectionID", m_held},
                                                                 {"qty", 50}, {"price", 10.0}}}}},
                 QJsonObject{{"tel", kRich}, {"password", kPassword}, {"money", 1000000.0},
                             {"banker", QJsonArray{m_other}}}}},
            {"openApplies", QJsonArray{QJsonObject{{"name", "新品"}, {"code", "900001"},
                                                   {"price", 12.5}, {"count", 1000},
                                                   {"startTime", "2026-12-15 09:30:00"},
                                                   {"collectionID", "9001"}}}}};
        QFile file(QDir(dataFolder()).filePath("accounts.json"));
        // QVERIFY here returns only from writeSettings; initTestCase goes on after a failure.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(settings).toJson());
    }

    void startServer()
    {
        // The clock is stopped so that time moves only through setNow, keeping trading hours and
        // record dates fixed for every test.
        m_server = std::make_unique<SimServer>(options());
        m_server->clock().setRunning(false);
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        QFile pem(options().publicKeyPath);
        QVERIFY(pem.open(QIODevice::ReadOnly));
        // The client is built from the public key the started server wrote; each restart replaces
        // it, as the key file is read again.
        m_client = std::make_unique<SimTestClient>(pem.readAll());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the server starts, so anything it logs from its start is kept.
        g_previousHandler = qInstallMessageHandler(keepLog);
        QVERIFY(m_dir.isValid());
        startServer();
        const QList<const SimInstrument *> collections = m_server->market().collections(0);
        // The first collection becomes the held one and the second the banker one; with fewer,
        // later tests have nothing to trade.
        QVERIFY(collections.size() >= 2);
        m_held = QString::number(collections.at(0)->id);
        m_other = QString::number(collections.at(1)->id);
        writeSettings();
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    // Every path of the client's table answers with a numeric status, even with no key and a
    // parameter most of them ignore; the size check keeps the table at its 46 paths.
    void everyPathOfTheTableIsAnswered()
    {
        const QStringList table{
            "sync.html", "update.html", "market.html", "message.html", "market/check.html",
            "market/composite.html", "market/collection.html", "market/list.html",
            "collection/item.html", "collection/trade.html", "market/latest-list.html",
            "collection/type.html", "market/jit.html", "market/day.html", "market/week.html",
            "market/month.html", "market/detail.html", "myaccount.html", "cap.html",
            "myaccount/gather.html", "revoke.html", "myaccount/optional.html",
            "myaccount/append.html", "myaccount/remove.html", "myaccount/entrust.html",
            "myaccount/his-entrust.html", "myaccount/trade.html", "myaccount/hold.html",
            "myaccount/take-list.html", "pay/list.html", "login.html", "reg.html",
            "reg/send.html", "forget/validate.html", "forget/send.html", "pay/qrcode.html",
            "pay/send.html", "pay/trade.html", "pay/cash-deal.html", "hold/list.html",
            "pay/hx.html", "trade/buy.html", "trade/sell.html", "trade/revoke.html",
            "myaccount/take.html", "trade/take.html"};
        QCOMPARE(table.size(), 46);
        for (const QString &path : table) {
            const QJsonObject reply = call(path, {{"collectionID", m_held}});
            QVERIFY2(reply.value("status").isDouble(), qPrintable(path));
        }
    }

    void loginHandsOutHexKeyAndBankerList()
    {
        // A wrong password gets status 0, a message and no key.
        const QJsonObject wrong = call("login.html", {{"tel", kTel}, {"password", "nope123"}});
        QCOMPARE(status(wrong), 0);
        QVERIFY(!wrong.value("msg").toString().isEmpty());
        QVERIFY(!wrong.contains("pcKey"));

        const QJsonObject rich = call("login.html", {{"tel", kRich}, {"password", kPassword}});
        QCOMPARE(status(rich), 1);
        // The key is at least 32 lowercase hex digits, and the second account's login also lists
        // its banker collection.
        QVERIFY(QRegularExpression("^[0-9a-f]{32,}$").match(rich.value("pcKey").toString()).hasMatch());
        QCOMPARE(rich.value("banker").toArray(), QJsonArray{m_other});

        const QString key = login();
        const QJsonObject account = call("myaccount.html", {}, key);
        QCOMPARE(status(account), 1);
        QCOMPARE(account.value("phone").toString(), kTel);
        QCOMPARE(account.value("name").toString(), QStringLiteral("测试用户"));
        QVERIFY(account.value("remainder_money").isDouble());
        QCOMPARE(account.value("isOpen").toInt(), 1);

        // The client talks to a market board's prefix; the account is the same on every board.
        const auto onBoard = [&](const QString &board, const QString &path) {
            // Each board has its own URL prefix; the same key reaches the same account under any
            // of them.
            return m_client->get(m_client->signedUrl(m_server->baseUrl(board), path, {},
                                                     ++m_timestamp, key)).json;
        };
        QCOMPARE(status(onBoard("rz", "cap.html")), 1);
        QCOMPARE(onBoard("rz2", "myaccount.html").value("phone").toString(), kTel);
    }

    void requestWithoutValidKeyIsRefused_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"cap.html", "myaccount.html", "trade/buy.html", "revoke.html",
                                 "myaccount/take.html", "pay/hx.html", "myaccount/optional.html"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void requestWithoutValidKeyIsRefused()
    {
        QFETCH(QString, path);
        // Both an empty key and a well-formed one never handed out get status 0 with the login
        // message.
        for (const QString &key : {QString(), QStringLiteral("0123456789abcdef")}) {
            const QJsonObject reply = call(path, {{"collectionID", m_held}}, key);
            QCOMPARE(status(reply), 0);
            QCOMPARE(reply.value("msg").toString(), QStringLiteral("请先登录"));
        }
    }

    void secondLoginMakesTheOlderKeyLoggedElsewhere()
    {
        // The older key works until the second login; after it, capital answers status 2 with a
        // message.
        const QString older = login();
        QCOMPARE(status(call("cap.html", {}, older)), 1);
        const QString newer = login();
        QVERIFY(newer != older);

        const QJsonObject cap = call("cap.html", {}, older);
        QCOMPARE(status(cap), 2);
        QVERIFY(!cap.value("msg").toString().isEmpty());
        // Elsewhere the older key is just refused: 2 would leave a delivery unanswered.
        const QJsonObject buy = order(older, "trade/buy.html", m_held, 10, 1);
        QCOMPARE(status(buy), 0);
        QCOMPARE(status(call("cap.html", {}, newer)), 1);
    }

    void buyThatCrossesDealsAtOnce()
    {
        const QString key = login();
        const QJsonObject before = call("cap.html", {}, key);
        // Paying 0.05 over the best ask makes the buy cross the book at once.
        const double ask = book(m_held).asks.first().price;
        QCOMPARE(status(order(key, "trade/buy.html", m_held, ask + 0.05, 2)), 1);

        // It dealt at the best ask, for the whole quantity, with the market's fee.
        const QJsonObject deal = listOf("myaccount/trade.html", key).first().toObject();
        QCOMPARE(deal.value("price").toDouble(), ask);
        QCOMPARE(deal.value("qyt").toInt(), 2);
        // Money and fee are rounded to cents: an ask of 10.00 gives 20.00 and a fee of 0.06, 0.3
        // percent.
        const double amount = qRound(ask * 2 * 100) / 100.0;
        const double fee = qRound(amount * 0.003 * 100) / 100.0;
        QCOMPARE(deal.value("poundage").toDouble(), fee);

        const QJsonObject after = call("cap.html", {}, key);
        // Compared in cents to keep floating-point noise out: free money drops by exactly amount
        // plus fee, and nothing stays frozen since the order dealt in full.
        QCOMPARE(qRound((before.value("remaider").toDouble() - after.value("remaider").toDouble()) * 100),
                 qRound((amount + fee) * 100));
        QCOMPARE(after.value("freeze").toDouble(), before.value("freeze").toDouble());
        const QJsonObject held = holdingOf(after, m_held);
        QCOMPARE(held.value("qty"), QJsonValue("52"));   // quantities travel as texts
        // The 50 items from the settings plus the 2 bought, all of them sellable.
        QCOMPARE(held.value("sale"), QJsonValue("52"));

        const QJsonObject entrust = listOf("myaccount/entrust.html", key).first().toObject();
        // The order's record shows status 1, type "1" for a buy, and both items dealt.
        QCOMPARE(entrust.value("status").toInt(), 1);
        QCOMPARE(entrust.value("typeID"), QJsonValue("1"));
        QCOMPARE(entrust.value("alcount").toInt(), 2);

        const QJsonObject gather = call("myaccount/gather.html", {}, key);
        const QJsonObject row = gather.value("list").toArray().first().toObject();
        QCOMPARE(row.value("collectionID").toString(), m_held);
        QCOMPARE(row.value("buyQty").toInt(), 2);
        QCOMPARE(row.value("buyPoundage").toDouble(), fee);
        QCOMPARE(row.value("buyAvg").toDouble(), ask);

        // The market saw the deal.
        QCOMPARE(m_server->market().session(m_held.toInt()).price(), ask);
    }

    // The second account buys its banker collection: no fee, so its money, untouched before, drops
    // by the amount alone. This deal is the one queriesTurnPageByPageWithDatesAndType counts
    // later.
    void bankerCollectionPaysNoFee()
    {
        const QString key = login(kRich);
        const double ask = book(m_other).asks.first().price;
        QCOMPARE(status(order(key, "trade/buy.html", m_other, ask, 3)), 1);
        const QJsonObject deal = listOf("myaccount/trade.html", key).first().toObject();
        QCOMPARE(deal.value("poundage").toDouble(), 0.0);
        QCOMPARE(call("cap.html", {}, key).value("remaider").toDouble(),
                 1000000.0 - qRound(ask * 3 * 100) / 100.0);
    }

    void buyThatRestsCanBeRevoked()
    {
        const QString key = login();
        // One cent above the lower limit and below the best bid, so the buy rests instead of
        // dealing.
        const double price = lowerLimit(m_held) + 0.01;
        QVERIFY(price < book(m_held).bids.first().price);
        const QJsonObject before = call("cap.html", {}, key);
        QCOMPARE(status(order(key, "trade/buy.html", m_held, price, 10)), 1);

        const QJsonObject resting = call("cap.html", {}, key);
        // Money and fee for all 10 items stay frozen: at 9.01 that is 90.10 plus 0.27, 90.37 in
        // all.
        const double frozen = qRound(price * 10 * 100) / 100.0
                              + qRound(price * 10 * 0.003 * 100) / 100.0;
        QCOMPARE(qRound(resting.value("freeze").toDouble() * 100), qRound(frozen * 100));
        QCOMPARE(qRound((before.value("remaider").toDouble() - resting.value("remaider").toDouble()) * 100),
                 qRound(frozen * 100));

        // The revoke list holds open orders only; its collectionID field carries the entrust id
        // that trade/revoke takes.
        const QJsonArray open = listOf("revoke.html", key, {{"page", "1"}, {"limit", "50"}});
        QCOMPARE(open.size(), 1);
        const QJsonObject row = open.first().toObject();
        QCOMPARE(row.value("count"), QJsonValue("10"));
        QCOMPARE(row.value("alcount"), QJsonValue(0));
        QCOMPARE(row.value("typeID"), QJsonValue("1"));
        const QString entrustId = row.value("collectionID").toString();

        // The ids travel as a plain, unsigned query item holding a JSON array of texts.
        QMap<QString, QString> plain{{"collectionIDs", QStringLiteral("[\"%1\"]").arg(entrustId)}};
        QCOMPARE(status(call("trade/revoke.html", {}, key, plain)), 1);
        const QJsonObject after = call("cap.html", {}, key);
        QCOMPARE(after.value("freeze").toDouble(), before.value("freeze").toDouble());
        QCOMPARE(after.value("remaider").toDouble(), before.value("remaider").toDouble());
        QVERIFY(listOf("revoke.html", key).isEmpty());
        // The withdrawn order stays in the entrust records, with status 0.
        QCOMPARE(listOf("myaccount/entrust.html", key).first().toObject().value("status").toInt(), 0);

        // Revoking an order already withdrawn, or an empty list, is refused.
        const QJsonObject again = call("trade/revoke.html", {}, key, plain);
        QCOMPARE(status(again), 0);
        QVERIFY(!again.value("msg").toString().isEmpty());
        QCOMPARE(status(call("trade/revoke.html", {}, key, {{"collectionIDs", "[]"}})), 0);
    }

    void ordersFailingTheirChecksAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("msg");
        // "which" picks the held collection, the other one that is not held, or "none", an id no
        // collection has.
        QTest::newRow("sell more than held") << "trade/sell.html" << "held" << 1000 << "可卖数量不足";
        QTest::newRow("sell not held") << "trade/sell.html" << "other" << 1 << "可卖数量不足";
        QTest::newRow("buy beyond money") << "trade/buy.html" << "held" << 100000 << "可用资金不足";
        QTest::newRow("no quantity") << "trade/buy.html" << "held" << 0 << "委托数量有误";
        QTest::newRow("unknown collection") << "trade/buy.html" << "none" << 1 << "该藏品不存在";
    }

    void ordersFailingTheirChecksAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QString, which);
        QFETCH(int, count);
        QFETCH(QString, msg);
        const QString key = login();
        const QString id = which == "held" ? m_held : which == "other" ? m_other : "999999";
        // Priced at the best bid, except for the unknown collection, which has no book.
        const double price = which == "none" ? 10.0 : book(id).bids.first().price;
        // Counted before and after: a refused order must leave no entrust record.
        const int entrusts = listOf("myaccount/entrust.html", key, {{"limit", "1000"}}).size();
        const QJsonObject reply = order(key, path, id, price, count);
        QCOMPARE(status(reply), 0);
        QCOMPARE(reply.value("msg").toString(), msg);
        QCOMPARE(listOf("myaccount/entrust.html", key, {{"limit", "1000"}}).size(), entrusts);
    }

    void ordersOutsideTradingHoursAreRefused()
    {
        const QString key = login();
        // Noon lies outside trading hours; the time is put back before the checks, so a failure
        // still leaves the clock where the other tests need it.
        m_server->clock().setNow(SimClock::cstDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        const QJsonObject reply = order(key, "trade/buy.html", m_held, book(m_held).asks.first().price, 1);
        m_server->clock().setNow(options().startTime);
        QCOMPARE(status(reply), 0);
        QVERIFY(reply.value("msg").toString().contains(QStringLiteral("休市")));
    }

    void queriesTurnPageByPageWithDatesAndType()
    {
        const QString key = login(kRich);
        // Twelve resting buys of 1 to 12 items; with the banker deal from earlier the second
        // account has 13 entrust records.
        const double price = lowerLimit(m_held) + 0.01;
        for (int i = 0; i < 12; ++i)
            QCOMPARE(status(order(key, "trade/buy.html", m_held, price, 1 + i)), 1);

        // Pages of 10 over 13 records: 10, then 3, then none.
        QCOMPARE(listOf("myaccount/entrust.html", key, {{"page", "1"}, {"limit", "10"}}).size(), 10);
        const QJsonArray second = listOf("myaccount/entrust.html", key, {{"page", "2"}, {"limit", "10"}});
        QCOMPARE(second.size(), 3);   // twelve resting orders and the earlier deal
        QCOMPARE(listOf("myaccount/entrust.html", key, {{"page", "3"}, {"limit", "10"}}).size(), 0);
        // Newest first: the first page starts with the last order.
        QCOMPARE(listOf("myaccount/entrust.html", key).first().toObject().value("count").toInt(), 12);
        // There are no sells, so type 2 lists nothing; the 12 open orders fill a second page of 5.
        QCOMPARE(listOf("myaccount/entrust.html", key, {{"typeID", 2}}).size(), 0);
        QCOMPARE(listOf("revoke.html", key, {{"page", "2"}, {"limit", "5"}}).size(), 5);

        // Dates go as year/month/day texts; a range of just the start day holds all 13 records and
        // the one deal.
        const QJsonObject today{{"start", "2026/12/14"}, {"end", "2026/12/14"}, {"page", "1"},
                                {"limit", "100"}};
        QCOMPARE(listOf("myaccount/his-entrust.html", key, today).size(), 13);
        QCOMPARE(listOf("myaccount/trade.html", key, today).size(), 1);
        const QJsonObject past{{"start", "2026/11/01"}, {"end", "2026/12/13"}, {"page", "1"}};
        QCOMPARE(listOf("myaccount/his-entrust.html", key, past).size(), 0);
        QJsonObject typed = today;
        typed.insert("typeID", 1);
        QCOMPARE(listOf("myaccount/trade.html", key, typed).size(), 1);
        typed.insert("typeID", 2);
        QCOMPARE(listOf("myaccount/trade.html", key, typed).size(), 0);

        // A date in another form and a page that is not a number are refused.
        const QJsonObject bad = call("myaccount/his-entrust.html", {{"start", "14.12.2026"}}, key);
        QCOMPARE(status(bad), 0);
        QCOMPARE(status(call("myaccount/trade.html", {{"page", "x"}}, key)), 0);

        // The open subscriptions need no key and list the one from the settings.
        const QJsonArray applies = listOf("hold/list.html", QString(), {{"page", 1}});
        QCOMPARE(applies.size(), 1);
        QCOMPARE(applies.first().toObject().value("price").toDouble(), 12.5);
    }

    // Each list query takes page, limit and type only in the kinds the client sends for that path,
    // e.g. texts for revoke.html and numbers for myaccount/optional.html; any other kind gets
    // status 0 and no list.
    void queryPagingTakesTheFormTheClientSends_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<int>("wanted");
        const QJsonObject dates{{"start", "2026/12/01"}, {"end", "2026/12/14"}};
        const auto with = [](QJsonObject object, const QJsonObject &more) {
            for (auto it = more.begin(); it != more.end(); ++it)
                object.insert(it.key(), it.value());
            return object;
        };
        QTest::newRow("revoke as text") << "revoke.html" << QJsonObject{{"page", "1"}, {"limit", "50"}} << 1;
        QTest::newRow("revoke as numbers") << "revoke.html" << QJsonObject{{"page", 1}, {"limit", 50}} << 0;
        QTest::newRow("today with type") << "myaccount/entrust.html"
                                         << QJsonObject{{"page", "1"}, {"limit", "10"}, {"typeID", 1}} << 1;
        QTest::newRow("today type as text") << "myaccount/entrust.html"
                                            << QJsonObject{{"page", "1"}, {"limit", "10"}, {"typeID", "1"}} << 0;
        QTest::newRow("history as text") << "myaccount/his-entrust.html"
                                         << with(dates, {{"page", "1"}, {"limit", "10"}}) << 1;
        QTest::newRow("history page as number") << "myaccount/his-entrust.html"
                                                << with(dates, {{"page", 1}, {"limit", "10"}}) << 0;
        QTest::newRow("deals limit as number") << "myaccount/trade.html"
                                               << with(dates, {{"page", "1"}, {"limit", 10}}) << 0;
        QTest::newRow("money flow") << "pay/list.html" << with(dates, {{"page", "1"}, {"typeID", 2}}) << 1;
        QTest::newRow("subscriptions") << "myaccount/hold.html" << with(dates, {{"page", "1"}}) << 1;
        QTest::newRow("subscriptions page as number") << "myaccount/hold.html" << with(dates, {{"page", 1}}) << 0;
        QTest::newRow("deliveries page as number") << "myaccount/take-list.html" << with(dates, {{"page", 1}}) << 0;
        QTest::newRow("open subscriptions") << "hold/list.html" << QJsonObject{{"page", 1}} << 1;
        QTest::newRow("open subscriptions page as text") << "hold/list.html" << QJsonObject{{"page", "1"}} << 0;
        QTest::newRow("favourites") << "myaccount/optional.html" << QJsonObject{{"page", 1}, {"limit", 100}} << 1;
        QTest::newRow("favourites as text") << "myaccount/optional.html" << QJsonObject{{"page", "1"}, {"limit", "100"}} << 0;
    }

    void queryPagingTakesTheFormTheClientSends()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, params);
        QFETCH(int, wanted);
        // A fresh login for each row, and the plain collectionIDs item goes with every query.
        const QJsonObject reply = call(path, params, login(), {{"collectionIDs", "{}"}});
        QCOMPARE(status(reply), wanted);
        // A list comes back exactly when the status is 1.
        QCOMPARE(reply.value("list").isArray(), wanted == 1);
    }

    // Actions given a field in a kind the client never sends are refused with their own message;
    // an id sent as a number gets the general parameter error.
    void actionsRefuseFormsTheClientNeverSends_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("revokeIds");
        QTest::addColumn<QString>("msg");
        const QString bad = QStringLiteral("请求参数错误");
        // The held id as a number, the kind the client never sends for an action.
        const int held = m_held.toInt();
        const QJsonObject take{{"name", "张三"}, {"phone", "13912345678"}, {"addr", "北京"}};
        const auto with = [](QJsonObject object, const QJsonObject &more) {
            for (auto it = more.begin(); it != more.end(); ++it)
                object.insert(it.key(), it.value());
            return object;
        };
        QTest::newRow("buy id as number") << "trade/buy.html"
                                          << QJsonObject{{"collectionID", held}, {"price", "10.00"}, {"count", 1}} << "" << bad;
        QTest::newRow("buy count as text") << "trade/buy.html"
                                           << QJsonObject{{"collectionID", m_held}, {"price", "10.00"}, {"count", "1"}}
                                           << "" << "委托数量有误";
        QTest::newRow("sell price as number") << "trade/sell.html"
                                              << QJsonObject{{"collectionID", m_held}, {"price", 10.0}, {"count", 1}}
                                              << "" << "委托价格有误";
        QTest::newRow("append id as number") << "myaccount/append.html" << QJsonObject{{"collectionID", held}} << "" << bad;
        QTest::newRow("remove id as number") << "myaccount/remove.html" << QJsonObject{{"collectionID", held}} << "" << bad;
        QTest::newRow("delivery id as number") << "myaccount/take.html"
                                               << with(take, {{"collectionID", held}, {"count", 1}}) << "" << bad;
        QTest::newRow("delivery count as text") << "myaccount/take.html"
                                                << with(take, {{"collectionID", m_held}, {"count", "1"}}) << ""
                                                << "请输入有效的提货数量！";
        QTest::newRow("revoke ids as numbers") << "trade/revoke.html" << QJsonObject() << "[7]" << "撤单参数有误";
        QTest::newRow("money out as number") << "pay/cash-deal.html" << QJsonObject{{"money", 100.0}} << ""
                                             << "请输入正确金额";
    }

    void actionsRefuseFormsTheClientNeverSends()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, params);
        QFETCH(QString, revokeIds);
        QFETCH(QString, msg);
        QMap<QString, QString> plain;
        // collectionIDs goes only with rows that give revoke ids.
        if (!revokeIds.isEmpty())
            plain.insert("collectionIDs", revokeIds);
        const QJsonObject reply = call(path, params, login(), plain);
        QCOMPARE(status(reply), 0);
        QCOMPARE(reply.value("msg").toString(), msg);
    }

    // A delivery above the sellable count, or with a phone one digit short, is refused; a valid
    // one holds back its 5 items from sale and shows status 2, and cancelling it turns it to
    // status 3 and frees them again.
    void deliveryHoldsBackItemsUntilCancelled()
    {
        const QString key = login();
        const int sale = holdingOf(call("cap.html", {}, key), m_held).value("sale").toString().toInt();
        QJsonObject request{{"collectionID", m_held}, {"count", sale + 1}, {"name", "张三"},
                            {"phone", "13912345678"}, {"addr", "北京"}};
        QCOMPARE(status(call("myaccount/take.html", request, key)), 0);
        // One digit short of the phone number, and a count within what is sellable.
        request.insert("phone", "1391234567");
        request.insert("count", 5);
        QCOMPARE(status(call("myaccount/take.html", request, key)), 0);
        request.insert("phone", "13912345678");
        QCOMPARE(status(call("myaccount/take.html", request, key)), 1);

        QCOMPARE(holdingOf(call("cap.html", {}, key), m_held).value("sale").toString().toInt(), sale - 5);
        const QJsonObject row = listOf("myaccount/take-list.html", key, {{"page", "1"}}).first().toObject();
        QCOMPARE(row.value("status").toInt(), 2);
        QCOMPARE(row.value("qyt").toInt(), 5);
        QCOMPARE(row.value("to").toString(), QStringLiteral("张三"));
        QVERIFY(row.value("takeID").isString());

        QCOMPARE(status(call("trade/take.html", {{"takeID", row.value("takeID")}}, key)), 1);
        QCOMPARE(listOf("myaccount/take-list.html", key).first().toObject().value("status").toInt(), 3);
        QCOMPARE(holdingOf(call("cap.html", {}, key), m_held).value("sale").toString().toInt(), sale);
        // A delivery already cancelled, or an unknown id, cannot be cancelled.
        QCOMPARE(status(call("trade/take.html", {{"takeID", row.value("takeID")}}, key)), 0);
        QCOMPARE(status(call("trade/take.html", {{"takeID", "no-such"}}, key)), 0);
    }

    void typedParenthesesReadBackWhole()
    {
        const QString key = login();
        const QString name = QStringLiteral("张(三)");   // short: the block holds 117 bytes
        // Parentheses in typed text must survive both the request and unwrap, which cuts the JSON
        // at the last ")".
        QCOMPARE(status(call("myaccount/take.html", {{"collectionID", m_held}, {"count", 1}, {"name", name},
                                                     {"phone", "13912345678"}, {"addr", "京(A)"}}, key)), 1);
        const QJsonObject row = listOf("myaccount/take-list.html", key, {{"page", "1"}}).first().toObject();
        QCOMPARE(row.value("to").toString(), name);
        QCOMPARE(status(call("trade/take.html", {{"takeID", row.value("takeID")}}, key)), 1);
    }

    // The sell asks a cent under the best bid and so deals at the bid; all money is reckoned in
    // cents.
    void sellThatCrossesDealsAndCountsItsProfit()
    {
        const QString key = login();
        const QJsonObject before = call("cap.html", {}, key);
        const QJsonObject held = holdingOf(before, m_held);
        const int qty = held.value("qty").toString().toInt();
        const qint64 cost = qRound64(held.value("cost").toDouble() * 100);
        const double bid = book(m_held).bids.first().price;
        QCOMPARE(status(order(key, "trade/sell.html", m_held, bid - 0.01, 10)), 1);

        // At a bid of 10.00: amount 1000 cents × 10 = 10000, fee 30; profit then deducts the cost
        // share of the 10 items sold, the holding's cost × 10 / qty, truncated by integer
        // division.
        const qint64 amount = qRound64(bid * 100) * 10;
        const qint64 fee = qRound64(amount * 0.003);
        const qint64 profit = amount - fee - cost * 10 / qty;
        const QJsonObject after = call("cap.html", {}, key);
        QCOMPARE(holdingOf(after, m_held).value("qty"), QJsonValue(QString::number(qty - 10)));
        // Free money rises by the amount less the fee.
        QCOMPARE(qRound64(after.value("remaider").toDouble() * 100)
                     - qRound64(before.value("remaider").toDouble() * 100), amount - fee);

        const QJsonObject deal = listOf("myaccount/trade.html", key).first().toObject();
        QCOMPARE(deal.value("typeID").toInt(), 2);
        QCOMPARE(deal.value("price").toDouble(), bid);
        // The gather list holds a row per collection dealt, so the held one is picked out.
        QJsonObject row;
        for (const QJsonValue &v : call("myaccount/gather.html", {}, key).value("list").toArray())
            if (v.toObject().value("collectionID").toString() == m_held)
                row = v.toObject();
        QCOMPARE(row.value("sellQty").toInt(), 10);
        QCOMPARE(qRound64(row.value("profit").toDouble() * 100), profit);
        QCOMPARE(qRound64(row.value("sellPoundage").toDouble() * 100), fee);
    }

    // An entrust row's whole-order money and fee less their dealt parts is what the order
    // still holds frozen: nothing once it has dealt (at a better price than its own) or
    // been withdrawn, the rest at the order's price while it rests.
    void entrustRowsHoldOnlyWhatIsStillFrozen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("atLimit");   // upper limit for a buy, lower for a sell
        QTest::addColumn<bool>("revoked");
        QTest::addColumn<bool>("holds");

        // A buy at the upper limit or a sell at the lower one deals at once at the book's better
        // price; a buy one cent above the lower limit rests.
        QTest::newRow("buy dealt below its price") << "trade/buy.html" << true << false << false;
        QTest::newRow("sell dealt above its price") << "trade/sell.html" << true << false << false;
        QTest::newRow("buy resting") << "trade/buy.html" << false << false << true;
        QTest::newRow("buy withdrawn") << "trade/buy.html" << false << true << false;
    }

    void entrustRowsHoldOnlyWhatIsStillFrozen()
    {
        QFETCH(QString, path);
        QFETCH(bool, atLimit);
        QFETCH(bool, revoked);
        QFETCH(bool, holds);

        const QString key = login();
        const SimSession &session = m_server->market().session(m_held.toInt());
        const bool buy = path == "trade/buy.html";
        const double price = atLimit ? (buy ? session.limitUp() : session.limitDown())
                                     : session.limitDown() + 0.01;
        QCOMPARE(status(order(key, path, m_held, price, 10)), 1);
        const QJsonObject placed = listOf("myaccount/entrust.html", key).first().toObject();
        // Finds the placed order among the open ones by itemNo and withdraws it; -1 when it is no
        // longer open.
        const auto revoke = [&] {
            for (const QJsonValue &v : listOf("revoke.html", key, {{"page", "1"}, {"limit", "50"}})) {
                if (v.toObject().value("itemNo") == placed.value("itemNo")) {
                    const QString id = v.toObject().value("collectionID").toString();
                    return status(call("trade/revoke.html", {}, key,
                                       {{"collectionIDs", QStringLiteral("[\"%1\"]").arg(id)}}));
                }
            }
            return -1;
        };
        if (revoked)
            QCOMPARE(revoke(), 1);
        const QJsonObject row = listOf("myaccount/entrust.html", key).first().toObject();
        QCOMPARE(row.value("itemNo"), placed.value("itemNo"));
        // What stays frozen, in cents: the whole order's money less its dealt money, and the same
        // for the fee.
        const qint64 frozenMoney = qRound64(row.value("money").toDouble() * 100)
                                   - qRound64(row.value("almoney").toDouble() * 100);
        const qint64 frozenFee = qRound64(row.value("poundage").toDouble() * 100)
                                 - qRound64(row.value("alpoundage").toDouble() * 100);
        // A resting buy of 10 at 9.01 keeps 9010 cents and a fee of 27 frozen; a dealt or
        // withdrawn one keeps none.
        const qint64 rest = holds ? qRound64(price * 100) * 10 : 0;
        QCOMPARE(frozenMoney, rest);
        QCOMPARE(frozenFee, holds ? qRound64(rest * 0.003) : 0);
        if (atLimit)
            QVERIFY(row.value("almoney").toDouble() > 0);
        // The resting order is withdrawn so that it freezes nothing in later tests.
        if (holds)
            QCOMPARE(revoke(), 1);
    }

    // Adding twice or adding an unknown collection is refused, and the list carries the id as a
    // number.
    void favouritesAreKeptPerAccount()
    {
        const QString key = login();
        QCOMPARE(status(call("myaccount/append.html", {{"collectionID", m_other}}, key)), 1);
        QCOMPARE(status(call("myaccount/append.html", {{"collectionID", m_other}}, key)), 0);
        QCOMPARE(status(call("myaccount/append.html", {{"collectionID", "999999"}}, key)), 0);
        const QJsonObject list = call("myaccount/optional.html", {{"page", 1}, {"limit", 100}}, key,
                                      {{"collectionIDs", "{}"}});
        const QJsonArray expected{QJsonObject{{"collectionID", m_other.toInt()}}};
        QCOMPARE(list.value("list").toArray(), expected);
        QCOMPARE(status(call("myaccount/remove.html", {{"collectionID", m_other}}, key)), 1);
        QCOMPARE(status(call("myaccount/remove.html", {{"collectionID", m_other}}, key)), 0);
        QVERIFY(call("myaccount/optional.html", {{"page", 1}, {"limit", 100}}, key)
                    .value("list").toArray().isEmpty());
    }

    void registrationAndPasswordChangeNeedTheLoggedCode()
    {
        const QString tel = QStringLiteral("13700000009");
        QCOMPARE(status(call("reg/send.html", {{"tel", kTel}})), 0);   // taken
        QCOMPARE(status(call("reg/send.html", {{"tel", tel}})), 1);
        // A new number gets a 4-digit code that reaches the test only through the log.
        const QString code = lastCode("registration");
        QCOMPARE(code.size(), 4);
        // A wrong code is refused; the right one registers once.
        const QJsonObject wrongCode{{"rec", ""}, {"tel", tel}, {"pwd", "newpass1"}, {"code", "x"}};
        QCOMPARE(status(call("reg.html", wrongCode)), 0);
        QCOMPARE(status(call("reg.html", {{"rec", ""}, {"tel", tel}, {"pwd", "newpass1"}, {"code", code}})), 1);
        QVERIFY(!login(tel, "newpass1").isEmpty());
        // A code serves once.
        QCOMPARE(status(call("reg.html", {{"rec", ""}, {"tel", tel}, {"pwd", "newpass1"}, {"code", code}})), 0);

        QCOMPARE(status(call("forget/send.html", {{"tel", "13700000008"}})), 0);   // unknown
        QCOMPARE(status(call("forget/send.html", {{"tel", tel}})), 1);
        // The logged password code changes the password, after which only the new one logs in.
        const QJsonObject change{{"tel", tel}, {"pwd", "other22"}, {"code", lastCode("password")}};
        QCOMPARE(status(call("forget/validate.html", change)), 1);
        QVERIFY(login(tel, "newpass1").isEmpty());
        QVERIFY(!login(tel, "other22").isEmpty());
        // The log carries the code, never the password.
        QVERIFY(!g_log.join('\n').contains(QStringLiteral("other22")));
    }

    void moneyMovesInWithTheCodeAndOut()
    {
        const QString key = login();
        // pay/hx gives page URLs under the server's base URL, and the pay page comes back as HTML.
        const QJsonObject pages = call("pay/hx.html", {}, key);
        QCOMPARE(status(pages), 1);
        const QString payUrl = pages.value("pay_url").toString();
        QVERIFY(payUrl.startsWith(m_server->baseUrl()));
        const SimTestClient::Reply page = m_client->get(QUrl(payUrl));
        QCOMPARE(page.httpStatus, 200);
        QVERIFY(page.contentType.startsWith("text/html"));

        const QJsonObject card = call("pay/qrcode.html", {}, key);
        QCOMPARE(status(card), 1);
        QCOMPARE(card.value("card").toString(), QStringLiteral("6222"));
        // The second account has no card: status 0, and a QR code text instead.
        const QJsonObject noCard = call("pay/qrcode.html", {}, login(kRich));
        QCOMPARE(status(noCard), 0);
        QVERIFY(!noCard.value("qrcode").toString().isEmpty());

        const double before = call("cap.html", {}, key).value("remaider").toDouble();
        const QJsonObject sent = call("pay/send.html", {{"tel", kTel}}, key);
        QCOMPARE(status(sent), 1);
        const QString code = lastCode("money-in");
        QCOMPARE(code.size(), 6);
        // "000000" serves as the wrong code, swapped for "111111" when the logged code happens to
        // be "000000", so the first try is always wrong.
        QJsonObject moneyIn{{"money", "500.25"}, {"smsCode", "000000"},
                            {"orderDate", sent.value("orderDate")}, {"orderId", sent.value("orderId")}};
        if (code == "000000")
            moneyIn.insert("smsCode", "111111");
        QCOMPARE(status(call("pay/trade.html", moneyIn, key)), 0);
        moneyIn.insert("smsCode", code);
        QCOMPARE(status(call("pay/trade.html", moneyIn, key)), 1);
        QCOMPARE(call("cap.html", {}, key).value("remaider").toDouble(), before + 500.25);

        // Paying out more than is free is refused; the two flows then list newest first, out as
        // type "2" and in as type "1" with 500.25.
        QCOMPARE(status(call("pay/cash-deal.html", {{"money", "99999999.00"}}, key)), 0);
        QCOMPARE(status(call("pay/cash-deal.html", {{"money", "100.00"}}, key)), 1);
        const QJsonArray flows = listOf("pay/list.html", key, {{"page", "1"}});
        QCOMPARE(flows.size(), 2);
        QCOMPARE(flows.at(0).toObject().value("type"), QJsonValue("2"));
        QCOMPARE(flows.at(1).toObject().value("type"), QJsonValue("1"));
        QCOMPARE(flows.at(1).toObject().value("money").toDouble(), 500.25);
        // typeID 1 picks the single money-in flow.
        QCOMPARE(listOf("pay/list.html", key, {{"typeID", 1}}).size(), 1);
    }

    void accountRepliesCarryTheKeysAndTypesTheRecordsRead()
    {
        // One record of each kind is made first, so that every list checked below has elements.
        const QString key = login();
        // One of each record: a resting order, a favourite; deals, money flows and deliveries
        // come from the journeys above.
        QCOMPARE(status(order(key, "trade/buy.html", m_held, lowerLimit(m_held) + 0.01, 1)), 1);
        QCOMPARE(status(call("myaccount/append.html", {{"collectionID", m_held}}, key)), 1);
        QCOMPARE(status(call("myaccount/take.html", {{"collectionID", m_held}, {"count", 1}, {"name", "张三"},
                                                     {"phone", "13912345678"}, {"addr", "北京"}}, key)), 1);
        const QJsonObject span{{"start", "2026/12/01"}, {"end", "2026/12/14"}, {"page", "1"}, {"limit", "10"}};
        const QString entrust = QStringLiteral(
            "code:s name:s itemNo:s collectionID:S alcount:i almoney:n alpoundage:n count:i money:n "
            "poundage:n price:n createTime:s status:i typeID:S");
        // kinds is checked on the reply and elementKinds on each element of its list; a case with
        // element kinds must get a non-empty list, so their shape is really checked.
        struct Case { QString path; QJsonObject params; QString kinds; QString elementKinds; };
        const QList<Case> cases{
            {"myaccount.html", {}, "status:i account:s phone:s name:s remainder_money:i isOpen:i team_auth:i", ""},
            {"cap.html", {}, "status:i cap:n profit:n remaider:n freeze:n assets:n list:a",
             "code:s name:s qty:S sale:S aveprice:n latest_price:n cap:n cost:n profit:n profit_rate:n "
             "collectionID:S amount:i"},
            {"myaccount/gather.html", {}, "status:i list:a",
             "collectionID:S code:s name:s buyQty:i buyPoundage:n buyAvg:n sellQty:i sellPoundage:n "
             "sellAvg:n profit:n"},
            {"revoke.html", {{"page", "1"}, {"limit", "50"}}, "status:i list:a",
             "code:s name:s itemNo:s collectionID:S count:S alcount:i money:n almoney:n poundage:n "
             "alpoundage:n price:n typeID:S createTime:s"},
            {"myaccount/entrust.html", {{"page", "1"}, {"limit", "10"}}, "status:i list:a", entrust},
            {"myaccount/his-entrust.html", span, "status:i list:a", entrust},
            {"myaccount/trade.html", span, "status:i list:a",
             "typeID:i code:s name:s price:n qyt:i amount:n poundage:n tradeDate:d"},
            {"pay/list.html", span, "status:i list:a", "type:S status:S poundage:n money:n tradeDate:s"},
            {"myaccount/take-list.html", span, "status:i list:a",
             "collectionID:S order:s code:s name:s qyt:i status:i to:s phone:s tradeDate:s express:s "
             "no:s takeID:s url:s"},
            {"hold/list.html", {{"page", 1}}, "status:i list:a",
             "name:s code:s price:n count:i startTime:s collectionID:S"},
            {"myaccount/optional.html", {{"page", 1}, {"limit", 100}}, "status:i list:a", "collectionID:i"},
            {"pay/hx.html", {}, "status:i pay_url:s cash_url:s", ""},
            {"pay/qrcode.html", {}, "status:i host:s bankImg:s postfix:s card:s", ""},
            {"pay/send.html", {{"tel", kTel}}, "status:i orderDate:s orderId:s", ""},
            // Last: a new login makes the key in use an older one.
            {"login.html", {{"tel", kTel}, {"password", kPassword}}, "status:i pcKey:s banker:a", ""}};
        for (const Case &c : cases) {
            // Every case goes with the same key and the plain collectionIDs item.
            const QJsonObject reply = call(c.path, c.params, key, {{"collectionIDs", "{}"}});
            QVERIFY2(status(reply) == 1, qPrintable(c.path + QJsonDocument(reply).toJson()));
            checkKinds(reply, c.kinds, c.path);
            const QJsonArray list = reply.value("list").toArray();
            QVERIFY2(c.elementKinds.isEmpty() || !list.isEmpty(), qPrintable(c.path));
            for (const QJsonValue &element : list)
                checkKinds(element.toObject(), c.elementKinds, c.path + " element");
            // A failed check inside checkKinds returns only from checkKinds, so the loop stops
            // here at the first failure.
            if (QTest::currentTestFailed())
                return;
        }
        // After the login case this key is the older one: capital then answers 2 with a message
        // text.
        const QJsonObject elsewhere = call("cap.html", {}, key);
        QCOMPARE(status(elsewhere), 2);
        checkKinds(elsewhere, "msg:s", "cap.html elsewhere");
    }

    void updateAnswersConfiguredVersionAndPackage_data()
    {
        QTest::addColumn<bool>("redirect");
        QTest::newRow("direct") << false;
        QTest::newRow("through a redirect") << true;
    }

    void updateAnswersConfiguredVersionAndPackage()
    {
        QFETCH(bool, redirect);
        const QByteArray zip("PK\x03\x04 package bytes", 21);
        // The package and update.json sit in the data folder; the redirect flag decides whether
        // the package URL answers with a redirect.
        QDir(dataFolder()).mkpath("updates");
        QFile package(QDir(dataFolder()).filePath("updates/Brimla-2.1.9.zip"));
        QVERIFY(package.open(QIODevice::WriteOnly));
        package.write(zip);
        package.close();
        QFile settings(QDir(dataFolder()).filePath("update.json"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QJsonDocument(QJsonObject{{"version", "2.1.9"}, {"package", "Brimla-2.1.9.zip"},
                                                 {"redirect", redirect}}).toJson());
        settings.close();

        // update.html needs no key and answers the configured version and a package URL on this
        // server.
        const QJsonObject version = call("update.html");
        QCOMPARE(status(version), 1);
        QCOMPARE(version.value("v").toString(), QStringLiteral("2.1.9"));
        const QUrl url(version.value("url").toString());
        QVERIFY(url.toString().startsWith(m_server->baseUrl()));

        QNetworkAccessManager network;
        QNetworkRequest request(url);
        // Redirects are not followed, so the 302 and its target can be checked.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = network.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        if (redirect) {
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
            const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            // The redirect points at update/ plus the package name, which serves the bytes written
            // above.
            QCOMPARE(target.toString(), m_server->baseUrl() + "update/Brimla-2.1.9.zip");
            delete reply;
            reply = network.get(QNetworkRequest(target));
            QSignalSpy again(reply, &QNetworkReply::finished);
            QVERIFY(again.wait(5000));
        }
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll(), zip);
        delete reply;

        // Only plain names of the package folder are served.
        for (const char *path : {"update/..%2Fupdate.json", "update/missing.zip", "update/.hidden"})
            QCOMPARE(m_client->get(QUrl(m_server->baseUrl() + path)).httpStatus, 404);
        // Removed so the update settings do not outlive this test.
        QFile::remove(settings.fileName());
    }

    void restartKeepsTheAccountsAndTheirOrders()
    {
        const QString key = login();
        // At least one entrust record from the tests above must be there to be restored.
        const int entrusts = listOf("myaccount/entrust.html", key, {{"limit", "1000"}}).size();
        const QJsonObject cap = call("cap.html", {}, key);
        QVERIFY(entrusts > 0);

        // The old server is gone before the new one starts on a fresh port, reading the same data
        // folder.
        m_server.reset();
        startServer();
        const QString again = login();
        QVERIFY(!again.isEmpty());
        // The new login sees the same records, free money, frozen money and holding.
        QCOMPARE(status(call("cap.html", {}, key)), 0);   // keys do not survive a restart
        QCOMPARE(listOf("myaccount/entrust.html", again, {{"limit", "1000"}}).size(), entrusts);
        const QJsonObject restored = call("cap.html", {}, again);
        QCOMPARE(restored.value("remaider"), cap.value("remaider"));
        QCOMPARE(restored.value("freeze"), cap.value("freeze"));
        QCOMPARE(holdingOf(restored, m_held).value("qty"), holdingOf(cap, m_held).value("qty"));

        // The state file holds digests, not the passwords.
        QFile state(QDir(dataFolder()).filePath("accounts-state.json"));
        QVERIFY(state.open(QIODevice::ReadOnly));
        // The state file holds no password text.
        QVERIFY(!state.readAll().contains(kPassword.toUtf8()));
    }

    // A state file that does not parse: loading fails and names the file, saving is refused,
    // writing demo data returns no password and leaves no accounts.json, and the broken bytes stay
    // as they were.
    void unreadableStateIsNeverOverwritten()
    {
        QTemporaryDir dir;
        QFile state(dir.filePath("accounts-state.json"));
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write("{\"accounts\": [ broken");
        state.close();
        SimAccountBook book(dir.path());
        QString error;
        QVERIFY(!book.load(&error));
        QVERIFY(error.contains("accounts-state.json"));
        SimAccount someone;
        someone.tel = kTel;
        book.add(someone);
        QVERIFY(!book.save());
        QVERIFY(SimDemoAccount::write(dir.path(), {}, &error).isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("accounts.json")));
        QVERIFY(state.open(QIODevice::ReadOnly));
        QCOMPARE(state.readAll(), QByteArray("{\"accounts\": [ broken"));
    }

    void demoAccountGetsAFreshPasswordAndKeepsItsOrders()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("demo");
        QString error;
        // The returned password logs the demo account in; its holding of m_held is 100 items at
        // 12.50.
        const QString first = SimDemoAccount::write(folder, {{m_held, 12.5}}, &error);
        QVERIFY2(!first.isEmpty(), qPrintable(error));

        SimServerOptions o = options();
        o.dataFolder = folder;
        // No key path: the client takes the public key from server.keys() instead of a file.
        o.publicKeyPath.clear();
        SimServer server(o);
        server.clock().setRunning(false);
        QVERIFY(server.start());
        SimTestClient client(server.keys().publicKeyPem());
        const auto ask = [&](const QString &path, const QJsonObject &params, const QString &key) {
            return client.get(client.signedUrl(server.baseUrl(), path, params, ++m_timestamp, key)).json;
        };
        const QString key = ask("login.html", {{"tel", SimDemoAccount::tel()}, {"password", first}},
                                QString()).value("pcKey").toString();
        QVERIFY(!key.isEmpty());
        const QJsonObject cap = ask("cap.html", {}, key);
        QCOMPARE(holdingOf(cap, m_held).value("qty"), QJsonValue("100"));
        QCOMPARE(holdingOf(cap, m_held).value("aveprice").toDouble(), 12.5);
        // A buy at 1.00 lies below the lower limit and is refused.
        QCOMPARE(status(ask("trade/buy.html", {{"collectionID", m_held}, {"price", "1.00"},
                                               {"count", 1}}, key)), 0);   // below the limit
        QCOMPARE(status(ask("myaccount/append.html", {{"collectionID", m_held}}, key)), 1);

        // Written again: a new password replaces the old one, in the saved state too.
        QVERIFY(QFile::exists(QDir(folder).filePath("accounts-state.json")));
        // Writing again issues a new password; the settings file keeps neither password and holds
        // one account.
        const QString second = SimDemoAccount::write(folder, {{m_held, 12.5}}, &error);
        QVERIFY(!second.isEmpty() && second != first);
        QFile settings(QDir(folder).filePath("accounts.json"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        QVERIFY(!text.contains(first.toUtf8()) && !text.contains(second.toUtf8()));
        QCOMPARE(QJsonDocument::fromJson(text).object().value("accounts").toArray().size(), 1);

        // A restarted server on the same folder refuses the first password, takes the second and
        // still has the favourite added before.
        SimServer restarted(o);
        QVERIFY(restarted.start());
        const auto login = [&](const QString &password) {
            return client.get(client.signedUrl(restarted.baseUrl(), "login.html",
                                               {{"tel", SimDemoAccount::tel()}, {"password", password}},
                                               ++m_timestamp)).json.value("pcKey").toString();
        };
        QVERIFY(login(first).isEmpty());
        const QString again = login(second);
        QVERIFY(!again.isEmpty());
        const QJsonObject favourites = client.get(client.signedUrl(
            restarted.baseUrl(), "myaccount/optional.html", {{"page", 1}, {"limit", 100}},
            ++m_timestamp, again)).json;
        QCOMPARE(favourites.value("list").toArray().size(), 1);
    }
};

// Runs every slot in declaration order without a GUI application, the order the shared state above
// depends on.
QTEST_GUILESS_MAIN(TestSimAccounts)
#include "tst_simaccounts.moc"
