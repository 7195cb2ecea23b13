#include "actionsignalrecorder.h"
#include "logcapture.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynserverconfig.h"
#include "rynsyncoutcome.h"
#include "standinserver.h"

#include "simfault.h"
#include "simmarket.h"
#include "simmarketquotes.h"
#include "siminstrument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QtTest>

#include <functional>

namespace {

// Escapes the text so that it matches literally inside the anchored pattern built in
// actionReachesServerAndReportsBack. The parentheses and the "|" in recorded signal texts would
// otherwise be read as regex syntax.
QString exact(const QString &text)
{
    return QRegularExpression::escape(text);
}

// Builds an outcome of the given kind and takes its reason text, so expected failure signals
// follow RynSyncOutcome's wording instead of repeating it here.
QString reasonOf(RynSyncOutcome::Kind kind)
{
    return RynSyncOutcome(kind).reason();
}

// The parameters as the server decrypted them, without the access manager's own stamp.
QJsonObject sentParameters(const SimRequest &request)
{
    // The copy is trimmed, not the request, and dropping the time-dependent stamp lets the table's
    // fixed parameter objects compare equal.
    QJsonObject params = request.params;
    params.remove(QStringLiteral("timestamp"));
    return params;
}

// The plain query items that follow the protocol's own ones.
QString plainItems(const SimRequest &request)
{
    // Collects the items after the first item named "_" as "key=value" joined by "&". For items
    // a=1, _=x, collectionIDs=[] the result is "collectionIDs=[]". With no "_" item the result is
    // empty.
    QStringList items;
    bool afterOwn = false;
    for (const auto &item : request.queryItems) {
        if (afterOwn)
            items << item.first + QLatin1Char('=') + item.second;
        // The flag is raised only after the check, so the "_" item itself is never included.
        afterOwn = afterOwn || item.first == QLatin1String("_");
    }
    return items.join(QLatin1Char('&'));
}

// One row of the answered-action table: setup runs before the table is rebuilt, call performs the
// action, and the remaining fields are what the request and the single recorded emission must
// show.
struct ActionCase
{
    QString name;
    std::function<void()> setup;
    std::function<void()> call;
    QString path;
    // When true, the result signal must already be recorded when call returns. When false, nothing
    // is recorded yet and exactly one reply must be pending.
    bool synchronous;
    // Compared with sentParameters of the one request the server received, so it lists everything
    // except the timestamp.
    QJsonObject params;
    // Compared with plainItems, and empty when the action sends no plain item.
    QString plain;
    QString signal;   // pattern of the one emission, "name(arg|arg)"
};

// An action the server carries out while the connection breaks before its answer.
struct LostAnswerCase
{
    // Row name; it also becomes the data-tag through addRows.
    QString name;
    // Runs against the live server before the table is rebuilt, so ids it stores in members show
    // up in the rebuilt call.
    std::function<void()> setup;
    std::function<void()> call;
    // Used to install the fault, to count the requests that reached the server and as the key of
    // lastOutcome.
    QString path;
    QString failure;   // the failure signal, "%1" for the reason
};

// How lostRequestReportsFailure breaks one request: no answer within a short timeout, an HTTP
// error, an unreadable body, a closed port, or a reply under another callback name.
enum class Loss { Timeout, HttpError, Garbage, Unreachable, WrongName };

} // namespace

// Needed so Loss can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Loss)

class TestActions : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and stopped in cleanupTestCase, so requests, faults and account
    // state carry over between tests unless a test or init clears them.
    StandInServer standIn;
    // Shared by every test; tests that point it at a closed port rely on init to restore the
    // prefix.
    RynServerAccessManager *access = nullptr;
    RynServerActionResult *actions = nullptr;
    QString tel;
    // Ids of market collections(0), at least eight. held is index 0, favourite index 5, notHeld
    // index 6, and index 7 is used only by the key test.
    QStringList ids;     // the first three are held by the account
    QString held;
    QString favourite;
    QString notHeld;
    // Set by the revoke setups and read by the revoke calls at call time, because the [=] lambdas
    // reach members through the captured this pointer.
    int openEntrust = 0;   // made by a row's setup
    QString takeID;        // made by a row's setup

    // Divides the quote's latest value by 100, so a quote of 1234 is passed to the actions as
    // 12.34.
    double latestOf(const QString &id) const
    {
        return SimMarketQuotes::quote(standIn.server->market(), id).latest / 100.0;
    }

    // Same scaling as latestOf, applied to the lower limit; the revoke setups buy at this price
    // and then revoke that entrust.
    double lowerLimitOf(const QString &id) const
    {
        return SimMarketQuotes::quote(standIn.server->market(), id).lowerLimit / 100.0;
    }

    // The newest row of a logged-in query, read through the real access manager.
    QJsonObject newestRowOf(const QString &path)
    {
        // Filled only by a receivedJson emission whose key equals the path. It stays empty if none
        // arrives before the synchronous request returns, since the connection is removed right
        // after.
        QJsonObject row;
        const auto connection = connect(access, &RynServerAccessManager::receivedJson, this,
                                        [&row, path](const QString &key, const QString &json) {
            if (key == path)
                row = QJsonDocument::fromJson(json.toUtf8())
                          .object().value("list").toArray().first().toObject();
        });
        // Both lists it reads take page and limit as texts, as the engine sends them.
        access->sendSynchronizeRynRequest(path, R"({"limit":"100","page":"1"})", {});
        disconnect(connection);
        return row;
    }

    // Login is a waited-for action, so its success must already have been emitted once when the
    // call returns.
    void login(RynServerActionResult *with)
    {
        QSignalSpy succeeded(with, &RynServerActionResult::signal_login_succeed);
        with->sendRequest_login(tel, standIn.password);
        QCOMPARE(succeeded.count(), 1);
    }

    // One data row per case of a table, named after it.
    template <typename Case>
    static void addRows(const QVector<Case> &table)
    {
        // Only the index travels as test data; the test rebuilds the table and picks the case by
        // this index.
        QTest::addColumn<int>("row");
        for (int i = 0; i < table.size(); ++i)
            QTest::newRow(qPrintable(table.at(i).name)) << i;
    }

    // The row after its setup, built again: it may expect what its setup has just made.
    template <typename Case>
    Case preparedRow(QVector<Case> (TestActions::*table)(), int row)
    {
        // Runs the row's setup from a first build of the table. A second build then captures the
        // values the setup just stored, such as openEntrust in the revoke row's plain text or
        // takeID in the cancel row's parameters.
        if (const auto setup = (this->*table)().at(row).setup)
            setup();
        return (this->*table)().at(row);
    }

    // Builds every answered-action row. Values that cannot change during a row are computed once
    // here, and the action pointer is copied so the lambdas capture it by value.
    QVector<ActionCase> cases()
    {
        RynServerActionResult *a = actions;
        // Today's date on the server clock in CST as yyyyMMdd. The money-in code row expects it
        // before the "|" of its signal, followed by an order id of "P" and digits.
        const QString date = standIn.server->clock().nowCst().toString("yyyyMMdd");
        const QString fav = favourite;
        // Formatted with the client's own priceText, so the expected parameter is the same text
        // the buy call produces from latestOf at call time.
        const QString price = RynServerActionResult::priceText(latestOf(fav));
        const QString heldPrice = RynServerActionResult::priceText(latestOf(held));
        QVector<ActionCase> all;
        all << ActionCase{"login", {}, [=] { a->sendRequest_login(tel, standIn.password); },
                          "login.html", true, {{"tel", tel}, {"password", standIn.password}}, "",
                          exact("signal_login_succeed()")}
            << ActionCase{"login refused", {}, [=] { a->sendRequest_login(tel, "wrong-pass"); },
                          "login.html", true, {{"tel", tel}, {"password", "wrong-pass"}}, "",
                          exact("signal_login_failed(手机号或密码错误)")}
            << ActionCase{"register refused", {},
                          [=] { a->sendRequest_register("", tel, "secret12", "1234"); },
                          "reg.html", false,
                          {{"rec", ""}, {"tel", tel}, {"pwd", "secret12"}, {"code", "1234"}}, "",
                          exact("signal_register_failed(该手机号已注册)")}
            << ActionCase{"register code", {},
                          [=] { a->sendRequest_register_sendCode("13955550001"); },
                          "reg/send.html", false, {{"tel", "13955550001"}}, "",
                          exact("signal_register_sendCode_succeed()")}
            << ActionCase{"register code refused", {},
                          [=] { a->sendRequest_register_sendCode(tel); }, "reg/send.html", false,
                          {{"tel", tel}}, "", exact("signal_register_sendCode_failed(该手机号已注册)")}
            << ActionCase{"password change refused", {},
                          [=] { a->sendRequest_changePasswd(tel, "secret12", "x"); },
                          "forget/validate.html", false,
                          {{"tel", tel}, {"pwd", "secret12"}, {"code", "x"}}, "",
                          exact("signal_changePasswd_failed(验证码错误或已过期)")}
            << ActionCase{"password code", {}, [=] { a->sendRequest_changePasswd_sendCode(tel); },
                          "forget/send.html", false, {{"tel", tel}}, "",
                          exact("signal_changePasswd_sendCode_succeed()")}
            << ActionCase{"password code refused", {},
                          [=] { a->sendRequest_changePasswd_sendCode("13955550002"); },
                          "forget/send.html", false, {{"tel", "13955550002"}}, "",
                          exact("signal_changePasswd_sendCode_failed(该手机号未注册)")}
            << ActionCase{"money-in code", {}, [=] { a->sendRequest_inMoney_sendCode(tel); },
                          "pay/send.html", true, {{"tel", tel}}, "",
                          exact("signal_inMoney_sendCode_succeed(" + date + "|") + "P\\d+\\)"}
            << ActionCase{"money-in code refused", {},
                          [=] { a->sendRequest_inMoney_sendCode("13955550003"); },
                          "pay/send.html", true, {{"tel", "13955550003"}}, "",
                          exact("signal_inMoney_sendCode_failed(手机号与账户不符)")}
            << ActionCase{"money in refused", {},
                          [=] { a->sendRequest_inMoney("100.00", "x", date, "P1"); },
                          "pay/trade.html", false,
                          {{"money", "100.00"}, {"smsCode", "x"}, {"orderDate", date},
                           {"orderId", "P1"}},
                          "", exact("signal_inMoney_failed(验证码错误或已过期)")}
            << ActionCase{"money out", {}, [=] { a->sendRequest_outMoney("1.00"); },
                          "pay/cash-deal.html", true, {{"money", "1.00"}}, "",
                          exact("signal_outMoney_succeed()")}
            << ActionCase{"money out refused", {}, [=] { a->sendRequest_outMoney("abc"); },
                          "pay/cash-deal.html", true, {{"money", "abc"}}, "",
                          exact("signal_outMoney_failed(请输入正确金额)")}
            << ActionCase{"add favourite", [=] { a->sendRequest_removeOption(fav); },
                          [=] { a->sendRequest_addOption(fav); }, "myaccount/append.html", true,
                          {{"collectionID", fav}}, "", exact("signal_addOption_succeed()")}
            << ActionCase{"add favourite refused", {}, [=] { a->sendRequest_addOption("999999"); },
                          "myaccount/append.html", true, {{"collectionID", "999999"}}, "",
                          exact("signal_addOption_failed(该藏品不存在)")}
            << ActionCase{"remove favourite", [=] { a->sendRequest_addOption(fav); },
                          [=] { a->sendRequest_removeOption(fav); }, "myaccount/remove.html", true,
                          {{"collectionID", fav}}, "", exact("signal_removeOption_succeed()")}
            << ActionCase{"remove favourite refused", [=] { a->sendRequest_removeOption(fav); },
                          [=] { a->sendRequest_removeOption(fav); }, "myaccount/remove.html", true,
                          {{"collectionID", fav}}, "",
                          exact("signal_removeOption_failed(该藏品不在自选中)")}
            << ActionCase{"favourites", [=] { a->sendRequest_addOption(fav); },
                          [=] { a->sendRequest_getOptions(1, 100); }, "myaccount/optional.html",
                          false, {{"page", 1}, {"limit", 100}}, "collectionIDs={}",
                          exact("signal_getOption_succeed(" + fav + ")")}
            << ActionCase{"buy", {}, [=] { a->sendRequest_trade_buy(fav, latestOf(fav), 1); },
                          "trade/buy.html", true,
                          {{"collectionID", fav}, {"price", price}, {"count", 1}}, "",
                          exact("signal_trade_buy_succeed()")}
            << ActionCase{"buy refused", {},
                          [=] { a->sendRequest_trade_buy(fav, latestOf(fav), 0); },
                          "trade/buy.html", true,
                          {{"collectionID", fav}, {"price", price}, {"count", 0}}, "",
                          exact("signal_trade_buy_failed(委托数量有误)")}
            << ActionCase{"sell", {}, [=] { a->sendRequest_trade_sell(held, latestOf(held), 1); },
                          "trade/sell.html", true,
                          {{"collectionID", held}, {"price", heldPrice}, {"count", 1}}, "",
                          exact("signal_trade_sell_succeed()")}
            << ActionCase{"sell refused", {},
                          [=] { a->sendRequest_trade_sell(notHeld, latestOf(notHeld), 1); },
                          "trade/sell.html", true,
                          {{"collectionID", notHeld},
                           {"price", RynServerActionResult::priceText(latestOf(notHeld))},
                           {"count", 1}},
                          "",
                          exact("signal_trade_sell_failed(可卖数量不足)")}
            << ActionCase{"revoke",
                          [=] {
                              // The setup places a buy at the lower limit, then takes the entrust
                              // number from the collectionID field of the newest row of the revoke
                              // list.
                              a->sendRequest_trade_buy(fav, lowerLimitOf(fav), 1);
                              openEntrust = newestRowOf("revoke.html").value("collectionID")
                                                .toString().toInt();
                          },
                          [=] { a->sendRequest_trade_revoke({openEntrust}); },
                          "trade/revoke.html", true, {},
                          QStringLiteral("collectionIDs=[\"%1\"]").arg(openEntrust),
                          exact("signal_trade_revoke_succeed()")}
            << ActionCase{"revoke nothing refused", {}, [=] { a->sendRequest_trade_revoke({}); },
                          "trade/revoke.html", true, {}, "collectionIDs=[]",
                          exact("signal_trade_revoke_failed(请选择要撤销的委托)")}
            << ActionCase{"delivery", {},
                          [=] { a->sendRequest_delivery(held, 1, "张三", "13800000000", "北京"); },
                          "myaccount/take.html", true,
                          {{"collectionID", held}, {"count", 1}, {"name", "张三"},
                           {"phone", "13800000000"}, {"addr", "北京"}},
                          "", exact("signal_delivery_succeed()")}
            << ActionCase{"delivery refused", {},
                          [=] { a->sendRequest_delivery(held, 0, "张三", "13800000000", "北京"); },
                          "myaccount/take.html", true,
                          {{"collectionID", held}, {"count", 0}, {"name", "张三"},
                           {"phone", "13800000000"}, {"addr", "北京"}},
                          "", exact("signal_delivery_falied(请输入有效的提货数量！)")}
            << ActionCase{"cancel delivery",
                          [=] {
                              // Makes a delivery to cancel, then reads the takeID of the newest
                              // row of the take list. The rebuilt row expects that takeID as its
                              // parameter.
                              a->sendRequest_delivery(held, 1, "张三", "13800000000", "北京");
                              takeID = newestRowOf("myaccount/take-list.html").value("takeID")
                                           .toString();
                          },
                          [=] { a->sendRequest_deliveryCancel(takeID); }, "trade/take.html", true,
                          {{"takeID", takeID}}, "", exact("signal_cancelDelivery_succeed()")}
            << ActionCase{"cancel delivery refused", {},
                          [=] { a->sendRequest_deliveryCancel("nope"); }, "trade/take.html", true,
                          {{"takeID", "nope"}}, "",
                          exact("signal_cancelDelivery_failed(提货申请不存在或不能取消)")};
        // Each row's path is also gathered by everyActionPathIsCovered.
        return all;
    }

    // Each user action as the windows send it.
    QVector<LostAnswerCase> lostAnswerCases()
    {
        // Every row here is also run with a hung-up answer and with a closed port. Each failure
        // text holds "%1" where the expected reason is put.
        RynServerActionResult *a = actions;
        const QString fav = favourite;
        QVector<LostAnswerCase> all;
        all << LostAnswerCase{"buy", {}, [=] { a->sendRequest_trade_buy(fav, latestOf(fav), 2); },
                              "trade/buy.html", "signal_trade_buy_failed(%1)"}
            << LostAnswerCase{"sell", {},
                              [=] { a->sendRequest_trade_sell(held, latestOf(held), 1); },
                              "trade/sell.html", "signal_trade_sell_failed(%1)"}
            << LostAnswerCase{"parked buy", {},
                              [=] { a->sendRequest_prepay_send("md5-p", 1, fav, latestOf(fav), 1); },
                              "trade/buy.html", "signal_prepay_send_failed(md5-p|%1)"}
            << LostAnswerCase{"parked sell", {},
                              [=] {
                                  // Type 2 sends a parked order as a sell, which is why this row's
                                  // path is the sell path. Type 1 goes to the buy path.
                                  a->sendRequest_prepay_send("md5-s", 2, held, latestOf(held), 1);
                              },
                              "trade/sell.html", "signal_prepay_send_failed(md5-s|%1)"}
            << LostAnswerCase{"revoke",
                              [=] {
                                  // Same setup as the answered revoke row: a buy at the lower
                                  // limit whose entrust number the call then revokes.
                                  a->sendRequest_trade_buy(fav, lowerLimitOf(fav), 1);
                                  openEntrust = newestRowOf("revoke.html").value("collectionID")
                                                    .toString().toInt();
                              },
                              [=] { a->sendRequest_trade_revoke({openEntrust}); },
                              "trade/revoke.html", "signal_trade_revoke_failed(%1)"}
            << LostAnswerCase{"delivery", {},
                              [=] {
                                  // The delivery row has no setup; the row below repeats this
                                  // delivery in its setup to have a takeID to cancel.
                                  a->sendRequest_delivery(held, 1, "张三", "13800000000", "北京");
                              },
                              "myaccount/take.html", "signal_delivery_falied(%1)"}
            << LostAnswerCase{"delivery cancellation",
                              [=] {
                                  // This setup runs before the fault or the closed port is
                                  // installed, so the delivery and the list read reach the live
                                  // server.
                                  a->sendRequest_delivery(held, 1, "张三", "13800000000", "北京");
                                  takeID = newestRowOf("myaccount/take-list.html").value("takeID")
                                               .toString();
                              },
                              [=] { a->sendRequest_deliveryCancel(takeID); }, "trade/take.html",
                              "signal_cancelDelivery_failed(%1)"}
            << LostAnswerCase{"money in", {},
                              [=] { a->sendRequest_inMoney("100.00", "123456", "20261214", "P1"); },
                              "pay/trade.html", "signal_inMoney_failed(%1)"}
            << LostAnswerCase{"money-in code", {}, [=] { a->sendRequest_inMoney_sendCode(tel); },
                              "pay/send.html", "signal_inMoney_sendCode_failed(%1)"}
            << LostAnswerCase{"money out", {}, [=] { a->sendRequest_outMoney("1.00"); },
                              "pay/cash-deal.html", "signal_outMoney_failed(%1)"}
            << LostAnswerCase{"add favourite", [=] { a->sendRequest_removeOption(fav); },
                              [=] { a->sendRequest_addOption(fav); }, "myaccount/append.html",
                              "signal_addOption_failed(%1)"}
            << LostAnswerCase{"remove favourite", [=] { a->sendRequest_addOption(fav); },
                              [=] { a->sendRequest_removeOption(fav); }, "myaccount/remove.html",
                              "signal_removeOption_failed(%1)"}
            << LostAnswerCase{"favourites read", {}, [=] { a->sendRequest_getOptions(1, 100); },
                              "myaccount/optional.html", "signal_getOption_failed(%1)"}
            // The lock's unlock sends the same login with the account's phone.
            << LostAnswerCase{"login and unlock", {},
                              [=] { a->sendRequest_login(tel, standIn.password); }, "login.html",
                              "signal_login_failed(%1)"}
            << LostAnswerCase{"register", {},
                              [=] { a->sendRequest_register("", "13955550031", "secret12", "1234"); },
                              "reg.html", "signal_register_failed(%1)"}
            << LostAnswerCase{"register code", {},
                              [=] { a->sendRequest_register_sendCode("13955550032"); },
                              "reg/send.html", "signal_register_sendCode_failed(%1)"}
            << LostAnswerCase{"password change", {},
                              [=] { a->sendRequest_changePasswd(tel, "secret12", "1234"); },
                              "forget/validate.html", "signal_changePasswd_failed(%1)"}
            << LostAnswerCase{"password code", {},
                              [=] { a->sendRequest_changePasswd_sendCode(tel); },
                              "forget/send.html", "signal_changePasswd_sendCode_failed(%1)"};
        // Each path here is also gathered by everyActionPathIsCovered.
        return all;
    }

private Q_SLOTS:
    // Order matters: the market must exist to pick ids, the demo account is written with the
    // holdings before any login, and the manager must have the URL prefix before the first
    // request.
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.startServer(&error), qPrintable(error));
        // The ids come from collections(0) of the server's market; the check below requires at
        // least eight.
        for (const SimInstrument *instrument : standIn.server->market().collections(0))
            ids << QString::number(instrument->id);
        QVERIFY(ids.size() >= 8);
        held = ids.at(0);
        favourite = ids.at(5);
        notHeld = ids.at(6);
        tel = SimDemoAccount::tel();
        QMap<QString, double> holdings;
        for (const QString &id : ids.mid(0, 3))
            holdings.insert(id, latestOf(id));
        QVERIFY2(standIn.writeDemoAccount(&error, holdings), qPrintable(error));

        access = new RynServerAccessManager(this);
        access->setUrlPrefix(standIn.server->baseUrl());
        // Both objects are children of the test object, and the action object sends through this
        // manager.
        actions = new RynServerActionResult(this, access);
        login(actions);
    }

    void cleanupTestCase()
    {
        // Stops the server shared by all tests.
        standIn.stop();
    }

    void init()
    {
        // Orders are sent only on Platform_TQ, and ordersAreNotSentOnPlatformRZ switches to
        // Platform_RZ, so every test starts from TQ.
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        // Faults stay installed on the server until cleared, and later tests expect plain answers.
        standIn.server->clearFaults();
        // Undoes the closed-port prefix that the not-sent tests install.
        access->setUrlPrefix(standIn.server->baseUrl());
        // Undoes the 300 ms timeout set for the Timeout case.
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
        // A login whose answer was lost still opened a session on the server.
        login(actions);
        // Clears the recorded requests so the login just sent is not counted by the test.
        standIn.server->clearRequests();
    }

    void actionReachesServerAndReportsBack_data()
    {
        addRows(cases());
    }

    // The row's setup may send requests of its own, so the recorded requests are cleared again
    // after preparedRow and before the recorder starts.
    void actionReachesServerAndReportsBack()
    {
        QFETCH(int, row);
        const ActionCase c = preparedRow(&TestActions::cases, row);
        standIn.server->clearRequests();
        ActionSignalRecorder recorder(actions);

        c.call();
        // Waited-for actions emit before the call returns. The others leave one pending reply that
        // QTRY_COMPARE waits on.
        if (c.synchronous) {
            QCOMPARE(recorder.emitted().size(), 1);
        } else {
            QCOMPARE(recorder.emitted().size(), 0);
            QCOMPARE(access->pendingReplies.size(), 1);
            QTRY_COMPARE(recorder.emitted().size(), 1);
        }
        // Whichever way it ran, the action must leave no reply pending once its signal is heard.
        QVERIFY(access->pendingReplies.isEmpty());
        const QString emitted = recorder.emitted().first();
        // The row's pattern is anchored at both ends, so extra arguments or a second signal name
        // fail the match; the failure message shows what was emitted.
        QVERIFY2(QRegularExpression("^" + c.signal + "$").match(emitted).hasMatch(),
                 qPrintable(emitted));

        const QList<SimRequest> received = standIn.server->requests();
        // Exactly one request means neither a resend nor a side request came with the action.
        QCOMPARE(received.size(), 1);
        const SimRequest &request = received.first();
        QCOMPARE(request.path, c.path);
        // The server must have decrypted the parameters and accepted the signature; otherwise the
        // comparisons below would test nothing.
        QVERIFY(request.decrypted && request.signOk);
        QCOMPARE(sentParameters(request), c.params);
        QCOMPARE(plainItems(request), c.plain);
    }

    // Two rows, one per table, each holding the paths its cases exercise.
    void everyActionPathIsCovered_data()
    {
        QTest::addColumn<QStringList>("covered");
        QStringList answered;
        for (const ActionCase &c : cases())
            answered << c.path;
        QStringList lost;
        for (const LostAnswerCase &c : lostAnswerCases())
            lost << c.path;
        QTest::newRow("answered") << answered;
        QTest::newRow("answer lost") << lost;
    }

    void everyActionPathIsCovered()
    {
        QFETCH(QStringList, covered);
        // Every path in actionPaths must appear in the row's list; a failure names the missing
        // path.
        for (const QString &path : actionPaths)
            QVERIFY2(covered.contains(path), qPrintable(path));
    }

    // 300000.01 as a double must reach the server as the text "300000.01", keeping the last cent,
    // while the count stays a number.
    void priceTravelsWithEveryCent()
    {
        actions->sendRequest_trade_buy(favourite, 300000.01, 2);
        const QList<SimRequest> buys = standIn.server->requestsOf("trade/buy.html");
        QCOMPARE(buys.size(), 1);
        QCOMPARE(buys.first().params.value("price"), QJsonValue("300000.01"));
        QCOMPARE(buys.first().params.value("count"), QJsonValue(2));
    }

    // On Platform_RZ none of the four order calls sends, queues or emits anything.
    void ordersAreNotSentOnPlatformRZ()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_RZ);
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_trade_buy(favourite, 12.5, 1);
        actions->sendRequest_trade_sell(held, 12.5, 1);
        actions->sendRequest_prepay_send("p1", 1, favourite, 12.5, 1);
        actions->sendRequest_prepay_send("p2", 2, held, 12.5, 1);
        QVERIFY(access->pendingReplies.isEmpty());
        QVERIFY(standIn.server->requests().isEmpty());
        QVERIFY(recorder.emitted().isEmpty());

        // Other actions still go out on that platform.
        actions->sendRequest_addOption("999999");
        // A non-order action still goes out on Platform_RZ and gets the server's refusal.
        QCOMPARE(recorder.emitted(), QStringList{"signal_addOption_failed(该藏品不存在)"});

        // A parked order that was never sent lends its id to no later reply.
        recorder.clear();
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        // Back on TQ, a refused plain buy is reported through its own failure signal. It would
        // come out as a parked failure if "p1" or "p2" had been kept.
        actions->sendRequest_trade_buy(favourite, latestOf(favourite), 0);
        QCOMPARE(recorder.emitted(), QStringList{"signal_trade_buy_failed(委托数量有误)"});
    }

    // Each parked order's result comes back through the parked-order signals under the id it was
    // sent with. Type 1 goes to the buy path and type 2 to the sell path.
    void parkedBatchRoutesEachResultToItsOrder()
    {
        ActionSignalRecorder recorder(actions);
        const double price = latestOf(favourite);
        actions->sendRequest_prepay_send("md5-a", 1, favourite, price, 1);
        QCOMPARE(recorder.emitted(), QStringList{"signal_prepay_send_succeed(md5-a)"});
        recorder.clear();
        actions->sendRequest_prepay_send("md5-b", 1, favourite, price, 0);
        QCOMPARE(recorder.emitted(), QStringList{"signal_prepay_send_failed(md5-b|委托数量有误)"});
        recorder.clear();
        actions->sendRequest_prepay_send("md5-c", 2, held, latestOf(held), 1);
        QCOMPARE(recorder.emitted(), QStringList{"signal_prepay_send_succeed(md5-c)"});
        // Two parked buys (md5-a and md5-b) and one parked sell (md5-c) reached the server.
        QCOMPARE(standIn.server->requestsOf("trade/buy.html").size(), 2);
        QCOMPARE(standIn.server->requestsOf("trade/sell.html").size(), 1);

        // No type: nothing sent, and the id is not kept for the next order's reply.
        recorder.clear();
        // Type 3 is neither buy nor sell: nothing is emitted and the total of three requests does
        // not grow.
        actions->sendRequest_prepay_send("md5-d", 3, favourite, price, 1);
        QVERIFY(recorder.emitted().isEmpty());
        QCOMPARE(standIn.server->requests().size(), 3);
        actions->sendRequest_trade_buy(favourite, price, 0);
        QCOMPARE(recorder.emitted(), QStringList{"signal_trade_buy_failed(委托数量有误)"});
    }

    // A window may send the next parked order from the result of the one before.
    void parkedOrderSentFromThePreviousResultIsSentUnderItsOwnId()
    {
        ActionSignalRecorder recorder(actions);
        const double price = latestOf(favourite);
        bool chained = false;
        const auto once = connect(actions, &RynServerActionResult::signal_prepay_send_succeed,
                                  this, [&] {
            if (chained)
                return;
            chained = true;
            actions->sendRequest_prepay_send("md5-next", 1, favourite, price, 0);
        });
        actions->sendRequest_prepay_send("md5-first", 1, favourite, price, 1);
        disconnect(once);
        // Both results were recorded before the outer call returned, each under its own id, in the
        // order the orders were sent.
        QCOMPARE(recorder.emitted(),
                 QStringList({"signal_prepay_send_succeed(md5-first)",
                              "signal_prepay_send_failed(md5-next|委托数量有误)"}));
        QCOMPARE(standIn.server->requestsOf("trade/buy.html").size(), 2);

        // Both ids ended with their calls.
        recorder.clear();
        // A plain refused buy afterwards must report through trade_buy_failed, showing neither
        // parked id was left behind.
        actions->sendRequest_trade_buy(favourite, price, 0);
        QCOMPARE(recorder.emitted(), QStringList{"signal_trade_buy_failed(委托数量有误)"});
    }

    // requestHandled fires while the first buy is still waiting for its answer. The handler then
    // tries a second plain buy and a parked buy, and only the first buy may reach the server.
    void secondClickWhileWaitingSendsNothing()
    {
        ActionSignalRecorder recorder(actions);
        const double price = latestOf(favourite);
        bool clickedAgain = false;
        // The server holds the first request now, so the first call is still waiting.
        const auto once = connect(standIn.server.get(), &SimServer::requestHandled, this, [&] {
            if (clickedAgain)
                return;
            clickedAgain = true;
            actions->sendRequest_trade_buy(favourite, price, 1);
            actions->sendRequest_prepay_send("md5-w", 1, favourite, price, 1);
        });
        actions->sendRequest_trade_buy(favourite, price, 0);
        disconnect(once);
        QVERIFY(clickedAgain);
        QCOMPARE(standIn.server->requestsOf("trade/buy.html").size(), 1);
        // The parked order is refused with the Refused reason and the repeated plain buy emits
        // nothing. The only buy signal is the first buy's refusal of count 0.
        QCOMPARE(recorder.emitted(),
                 QStringList({"signal_prepay_send_failed(md5-w|"
                                  + reasonOf(RynSyncOutcome::Refused) + ")",
                              "signal_trade_buy_failed(委托数量有误)"}));
    }

    // The second identical call is made while the first reply is pending: it adds no request and
    // no signal.
    void asynchronousRepeatWhilePendingIsDroppedQuietly()
    {
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_register_sendCode("13955550020");
        actions->sendRequest_register_sendCode("13955550020");
        QTRY_COMPARE(recorder.emitted(), QStringList{"signal_register_sendCode_succeed()"});
        QVERIFY(access->pendingReplies.isEmpty());
        QCOMPARE(standIn.server->requestsOf("reg/send.html").size(), 1);
    }

    // A window may open a modal box on a result, in which other replies finish.
    void resultListenerRunningNestedLoopHearsOnce()
    {
        ActionSignalRecorder recorder(actions);
        bool nested = false;
        const auto once = connect(actions, &RynServerActionResult::signal_register_sendCode_failed,
                                  this, [&] {
            if (nested)
                return;
            nested = true;
            QEventLoop loop;
            connect(actions, &RynServerActionResult::signal_getOption_succeed, &loop,
                    &QEventLoop::quit);
            actions->sendRequest_getOptions(1, 100);
            loop.exec();
        });
        actions->sendRequest_register_sendCode(tel);
        // Waits until the nested loop has run and no reply is left pending before the handler is
        // disconnected.
        QTRY_VERIFY(nested && access->pendingReplies.isEmpty());
        disconnect(once);
        QCOMPARE(recorder.emitted().size(), 2);
        QCOMPARE(recorder.emitted().first(), "signal_register_sendCode_failed(该手机号已注册)");
        QVERIFY(recorder.emitted().last().startsWith("signal_getOption_succeed("));
    }

    // Each row names the path to break, how it is broken, and the one signal text expected.
    void lostRequestReportsFailure_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Loss>("loss");
        QTest::addColumn<QString>("expected");

        const QString timedOut = reasonOf(RynSyncOutcome::TimedOut);
        const QString network = reasonOf(RynSyncOutcome::NetworkError);
        // Both garbled bodies and replies under another callback name are reported with this
        // reason.
        const QString unreadable = reasonOf(RynSyncOutcome::Unreadable);
        // Nothing reached the server: failed, and not sent.
        const QString notSent = reasonOf(RynSyncOutcome::NotSent);
        QTest::newRow("buy timed out") << "trade/buy.html" << Loss::Timeout
                                       << "signal_trade_buy_failed(" + timedOut + ")";
        QTest::newRow("sell http error") << "trade/sell.html" << Loss::HttpError
                                         << "signal_trade_sell_failed(" + network + ")";
        // "parked" is not a request path: lostRequestReportsFailure maps it to the buy path, and
        // the call sends a parked buy under id md5-t.
        QTest::newRow("parked buy timed out") << "parked" << Loss::Timeout
                                              << "signal_prepay_send_failed(md5-t|" + timedOut + ")";
        QTest::newRow("login unreadable") << "login.html" << Loss::Garbage
                                          << "signal_login_failed(" + unreadable + ")";
        QTest::newRow("delivery timed out") << "myaccount/take.html" << Loss::Timeout
                                            << "signal_delivery_falied(" + timedOut + ")";
        QTest::newRow("revoke unreachable") << "trade/revoke.html" << Loss::Unreachable
                                            << "signal_trade_revoke_failed(" + notSent + ")";
        QTest::newRow("register code timed out (async)")
            << "reg/send.html" << Loss::Timeout
            << "signal_register_sendCode_failed(" + timedOut + ")";
        QTest::newRow("favourites http error (async)")
            << "myaccount/optional.html" << Loss::HttpError
            << "signal_getOption_failed(" + network + ")";
        QTest::newRow("money in unreadable (async)")
            << "pay/trade.html" << Loss::Garbage << "signal_inMoney_failed(" + unreadable + ")";
        QTest::newRow("password change unreachable (async)")
            << "forget/validate.html" << Loss::Unreachable
            << "signal_changePasswd_failed(" + notSent + ")";
        // A reply under another name never reaches its action: the user still hears back.
        QTest::newRow("revoke under another name") << "trade/revoke.html" << Loss::WrongName
                                                   << "signal_trade_revoke_failed(" + unreadable + ")";
        QTest::newRow("register code under another name (async)")
            << "reg/send.html" << Loss::WrongName
            << "signal_register_sendCode_failed(" + unreadable + ")";
    }

    void lostRequestReportsFailure()
    {
        QFETCH(QString, path);
        QFETCH(Loss, loss);
        QFETCH(QString, expected);
        // Faults and outcomes are keyed by the real path, so the parked row uses the buy path.
        const QString sent = path == "parked" ? URL_Request_Action_Trade_Buy : path;
        // Declared before the switch because a case label may not jump past the initialisation of
        // a local; it is used only by the Unreachable case.
        QTcpServer closed;
        switch (loss) {
        case Loss::Timeout:
            // A short timeout lets the NoAnswer fault end the request quickly; init restores the
            // default for later tests.
            access->setRequestTimeout(300);
            standIn.server->setFault(sent, SimFault::of(SimFault::NoAnswer));
            break;
        case Loss::HttpError:
            standIn.server->setFault(sent, SimFault::of(SimFault::HttpError));
            break;
        case Loss::Garbage:
            standIn.server->setFault(sent, SimFault::of(SimFault::Garbage));
            break;
        case Loss::WrongName:
            standIn.server->setFault(sent, SimFault::of(SimFault::WrongCallback));
            break;
        case Loss::Unreachable:
            // Listening picks a free local port, and closing it at once leaves a port that refuses
            // connections, so nothing is sent.
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            access->setUrlPrefix(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
            closed.close();
            break;
        }

        ActionSignalRecorder recorder(actions);
        // Keyed like the data rows; every path in lostRequestReportsFailure_data has an entry.
        const QHash<QString, std::function<void()>> calls = {
            {"trade/buy.html", [=] { actions->sendRequest_trade_buy(favourite, 12.5, 1); }},
            {"trade/sell.html", [=] { actions->sendRequest_trade_sell(held, 12.5, 1); }},
            {"parked", [=] { actions->sendRequest_prepay_send("md5-t", 1, favourite, 12.5, 1); }},
            {"login.html", [=] { actions->sendRequest_login(tel, standIn.password); }},
            {"myaccount/take.html",
             [=] { actions->sendRequest_delivery(held, 1, "张三", "13800000000", "北京"); }},
            {"trade/revoke.html", [=] { actions->sendRequest_trade_revoke({1}); }},
            {"reg/send.html", [=] { actions->sendRequest_register_sendCode("13955550009"); }},
            {"myaccount/optional.html", [=] { actions->sendRequest_getOptions(1, 100); }},
            {"pay/trade.html", [=] { actions->sendRequest_inMoney("1.00", "x", "20261214", "P1"); }},
            {"forget/validate.html", [=] { actions->sendRequest_changePasswd(tel, "secret12", "x"); }},
        };
        calls.value(path)();
        // Waits for the single failure, since asynchronous actions report only after the event
        // loop runs.
        QTRY_COMPARE(recorder.emitted(), QStringList{expected});
        QVERIFY(access->pendingReplies.isEmpty());
        // Every loss except Unreachable counts as lost. Unreachable, and only Unreachable, counts
        // as not sent.
        QCOMPARE(actions->lastOutcome(sent).isLost(), loss != Loss::Unreachable);
        QCOMPARE(actions->lastOutcome(sent).isNotSent(), loss == Loss::Unreachable);

        // The parked order's id ends with its own call: the next order reports plainly.
        if (path == "parked") {
            recorder.clear();
            standIn.server->clearFaults();
            // With the fault cleared, a refused plain buy must report through trade_buy_failed
            // without the md5-t id.
            actions->sendRequest_trade_buy(favourite, latestOf(favourite), 0);
            QCOMPARE(recorder.emitted(), QStringList{"signal_trade_buy_failed(委托数量有误)"});
        }
    }

    void actionReachesTheServerOnceWhenItsAnswerIsLost_data()
    {
        addRows(lostAnswerCases());
    }

    // The server carries out the request and the connection breaks before its answer: the
    // action must reach the server once, and the user hears that its result is unknown.
    void actionReachesTheServerOnceWhenItsAnswerIsLost()
    {
        QFETCH(int, row);
        const LostAnswerCase c = preparedRow(&TestActions::lostAnswerCases, row);
        standIn.server->clearRequests();
        // HangUp lets the server carry out the request and then breaks the connection before the
        // answer.
        standIn.server->setFault(c.path, SimFault::of(SimFault::HangUp));
        ActionSignalRecorder recorder(actions);

        c.call();
        // A hung-up answer is reported with the NetworkError reason put in the row's failure text.
        const QString lost = c.failure.arg(reasonOf(RynSyncOutcome::NetworkError));
        QTRY_COMPARE(recorder.emitted(), QStringList{lost});
        // Long enough for any resend of the network layer to have come.
        QTest::qWait(1500);
        QCOMPARE(standIn.server->requestsOf(c.path).size(), 1);
        QCOMPARE(recorder.emitted(), QStringList{lost});
        QVERIFY(access->pendingReplies.isEmpty());
        // The recorded outcome kind for the path is NetworkError.
        QCOMPARE(actions->lastOutcome(c.path).kind(), RynSyncOutcome::NetworkError);
    }

    void actionThatNeverLeftIsReportedNotSent_data()
    {
        addRows(lostAnswerCases());
    }

    // The server is down (its port refuses the connection): every action, waited for or not,
    // reports its failure as not sent, and nothing reaches the server.
    void actionThatNeverLeftIsReportedNotSent()
    {
        QFETCH(int, row);
        const LostAnswerCase c = preparedRow(&TestActions::lostAnswerCases, row);
        // preparedRow ran the setup against the live server first; only then is the prefix pointed
        // at a port that refuses connections.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        access->setUrlPrefix(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
        closed.close();
        // Drops the setup's requests so the final check sees only what this call could have sent.
        standIn.server->clearRequests();
        ActionSignalRecorder recorder(actions);

        c.call();
        const QString notSent = c.failure.arg(reasonOf(RynSyncOutcome::NotSent));
        QTRY_COMPARE(recorder.emitted(), QStringList{notSent});
        QCOMPARE(actions->lastOutcome(c.path).kind(), RynSyncOutcome::NotSent);
        // Not sent is kept apart from lost, so a window can tell that the action did not reach the
        // server.
        QVERIFY(!actions->lastOutcome(c.path).isLost());
        QVERIFY(access->pendingReplies.isEmpty());
        QVERIFY(standIn.server->requestsOf(c.path).isEmpty());
    }

    // A login that never left ends no session: the client keeps its key, and the next poll
    // is answered for the session it holds.
    void loginNotSentKeepsTheSession()
    {
        // The session key from init's login; a login that never left must leave it unchanged.
        const QString key = access->pcKey;
        QVERIFY(!key.isEmpty());
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        access->setUrlPrefix(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
        closed.close();
        // The not-sent outcome is already recorded when the call returns, before any event loop
        // runs.
        actions->sendRequest_login(tel, standIn.password);
        QCOMPARE(actions->lastOutcome(URL_Request_Action_Login).kind(), RynSyncOutcome::NotSent);
        QCOMPARE(access->pcKey, key);

        // Back on the live server, a capital poll under the kept key must be answered with status
        // 1.
        access->setUrlPrefix(standIn.server->baseUrl());
        QJsonObject capital;
        const auto connection = connect(access, &RynServerAccessManager::receivedJsonObject, this,
                                        [&capital](const QString &path, const QJsonObject &reply) {
            if (path == URL_Request_Cap)
                capital = reply;
        });
        QCOMPARE(access->sendSynchronizeRynRequest(URL_Request_Cap, "{}", {}).kind(), RynSyncOutcome::Answered);
        disconnect(connection);
        QCOMPARE(capital.value("status").toInt(), 1);
        // No login reached the server, so the session from init is still the one the server holds.
        QVERIFY(standIn.server->requestsOf(URL_Request_Action_Login).isEmpty());
    }

    // The server makes the new session of a login whose answer is then lost: the session the
    // client held is over. The next poll must not go out under its key, which the server
    // would answer "logged in elsewhere" (status 2) for a login this client asked for itself.
    void lostLoginLeavesNoPollUnderTheEndedSession_data()
    {
        // The fault travels as an int column and is cast back to SimFault::Kind.
        QTest::addColumn<int>("fault");
        QTest::newRow("hung up") << int(SimFault::HangUp);
        QTest::newRow("garbled") << int(SimFault::Garbage);
    }

    void lostLoginLeavesNoPollUnderTheEndedSession()
    {
        QFETCH(int, fault);
        QVERIFY(!access->pcKey.isEmpty());
        // Both faults let the login reach the server, which opens a new session; the client then
        // cannot read the answer.
        standIn.server->setFault(URL_Request_Action_Login, SimFault::of(SimFault::Kind(fault)));
        actions->sendRequest_login(tel, standIn.password);
        // The lost login counts as lost and reached the server exactly once.
        QVERIFY(actions->lastOutcome(URL_Request_Action_Login).isLost());
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);

        QJsonObject capital;
        const auto connection = connect(access, &RynServerAccessManager::receivedJsonObject, this,
                                        [&capital](const QString &key, const QJsonObject &reply) {
            if (key == URL_Request_Cap)
                capital = reply;
        });
        QCOMPARE(access->sendSynchronizeRynRequest(URL_Request_Cap, "{}", {}).kind(), RynSyncOutcome::Answered);
        disconnect(connection);
        QVERIFY(capital.contains("status"));
        // A status of 2 fails the test, with the server's message shown.
        QVERIFY2(capital.value("status").toInt() != 2, qPrintable(capital.value("msg").toString()));
    }

    // A window tells a refusal from a lost answer by how the request ended, never by the
    // words: a server refusal worded like a network failure is still a refusal, and a
    // request the client did not send is neither.
    void lastOutcomeTellsARefusalFromALostAnswer()
    {
        // Three deliveries with the same failure text but different endings: a hung-up answer, a
        // server refusal worded like the network reason, and a request refused before sending.
        const QString path = URL_Request_Action_Delivery;
        const QString network = reasonOf(RynSyncOutcome::NetworkError);
        ActionSignalRecorder recorder(actions);
        const auto deliver = [this](const QString &addr) {
            actions->sendRequest_delivery(held, 1, "张三", "13800000000", addr);
        };

        standIn.server->setFault(path, SimFault::of(SimFault::HangUp));
        deliver("北京");
        QCOMPARE(recorder.emitted(), QStringList{"signal_delivery_falied(" + network + ")"});
        QCOMPARE(actions->lastOutcome(path).kind(), RynSyncOutcome::NetworkError);

        recorder.clear();
        const QJsonObject refusal{{"status", 0}, {"msg", network}};
        // The raw reply is the path followed by the compact refusal JSON in parentheses. The
        // client reads it as an answer, so the outcome is Answered although the text matches the
        // network reason.
        standIn.server->setFault(path, SimFault::raw(path.toUtf8() + '('
                                                     + QJsonDocument(refusal).toJson(QJsonDocument::Compact) + ')'));
        deliver("北京");
        QCOMPARE(recorder.emitted(), QStringList{"signal_delivery_falied(" + network + ")"});
        QCOMPARE(actions->lastOutcome(path).kind(), RynSyncOutcome::Answered);

        recorder.clear();
        standIn.server->clearFaults();
        standIn.server->clearRequests();
        // A 400-character address makes the client refuse the delivery itself: one signal, a
        // Refused outcome, and no request on the server.
        deliver(QString(400, QChar(0x5317)));
        QCOMPARE(recorder.emitted().size(), 1);
        QCOMPARE(actions->lastOutcome(path).kind(), RynSyncOutcome::Refused);
        QVERIFY(standIn.server->requestsOf(path).isEmpty());
    }

    void codesFromTheServerCompleteTheirActions()
    {
        LogCapture log;
        ActionSignalRecorder recorder(actions);
        const QString newTel = "13955550010";

        actions->sendRequest_register_sendCode(newTel);
        QTRY_COMPARE(recorder.emitted().size(), 1);
        // The capture group returns the digits of the registration code; an empty result means the
        // log had no such line.
        const QString code = log.find("registration code for " + newTel + ": (\\d+)");
        QVERIFY(!code.isEmpty());
        // The account's own phone is passed as the first argument of the registration.
        actions->sendRequest_register(tel, newTel, "first-pass", code);
        QTRY_COMPARE(recorder.emitted().size(), 2);

        actions->sendRequest_changePasswd_sendCode(newTel);
        QTRY_COMPARE(recorder.emitted().size(), 3);
        const QString pwdCode = log.find("password code for " + newTel + ": (\\d+)");
        QVERIFY(!pwdCode.isEmpty());
        actions->sendRequest_changePasswd(newTel, "second-pass", pwdCode);
        QTRY_COMPARE(recorder.emitted().size(), 4);

        // The money-in code is a waited-for action: its signal carries the order date and order id
        // that the money-in call needs.
        QSignalSpy orders(actions, &RynServerActionResult::signal_inMoney_sendCode_succeed);
        actions->sendRequest_inMoney_sendCode(tel);
        QCOMPARE(orders.count(), 1);
        const QString orderDate = orders.first().at(0).toString();
        const QString orderId = orders.first().at(1).toString();
        // The order id is escaped because it is placed inside a regex.
        const QString payCode = log.find("money-in code for " + tel + ", order "
                                         + QRegularExpression::escape(orderId) + ": (\\d+)");
        QVERIFY(!payCode.isEmpty());
        actions->sendRequest_inMoney("100.00", payCode, orderDate, orderId);
        // The money-in call is asynchronous; six recorded signals means all six actions reported
        // back.
        QTRY_COMPARE(recorder.emitted().size(), 6);

        QCOMPARE(recorder.emitted(),
                 QStringList({"signal_register_succeed()", "signal_register_sendCode_succeed()",
                              "signal_changePasswd_succeed()",
                              "signal_changePasswd_sendCode_succeed()",
                              "signal_inMoney_sendCode_succeed(" + orderDate + "|" + orderId + ")",
                              "signal_inMoney_succeed()"}));
    }

    // Only a login of another account than the one before says the account changed, and it
    // says so before the login's success, so its readers find the windows emptied.
    void accountSwitchedOnlyByAnotherAccountsLogin()
    {
        LogCapture log;
        const QString otherTel = "13955550011";
        QSignalSpy codeSent(actions, &RynServerActionResult::signal_register_sendCode_succeed);
        actions->sendRequest_register_sendCode(otherTel);
        QTRY_COMPARE(codeSent.count(), 1);
        const QString code = log.find("registration code for " + otherTel + ": (\\d+)");
        QVERIFY(!code.isEmpty());
        QSignalSpy registered(actions, &RynServerActionResult::signal_register_succeed);
        actions->sendRequest_register(QString(), otherTel, "other-pass1", code);
        QTRY_COMPARE(registered.count(), 1);

        QStringList heard;
        const auto switched = connect(actions, &RynServerActionResult::signal_account_switched,
                                      this, [&heard] { heard << "switched"; });
        const auto succeeded = connect(actions, &RynServerActionResult::signal_login_succeed,
                                       this, [&heard] { heard << "succeeded"; });
        actions->sendRequest_login(otherTel, "other-pass1");
        actions->sendRequest_login(otherTel, "other-pass1");
        actions->sendRequest_login(otherTel, "wrong-pass");
        login(actions);
        login(actions);
        disconnect(switched);
        disconnect(succeeded);
        // Switching to the other account gives switched then succeeded, and its repeated login
        // gives succeeded alone. The wrong password adds nothing. The return to the first account
        // gives switched then succeeded again, and the last login gives succeeded.
        QCOMPARE(heard, QStringList({"switched", "succeeded", "succeeded", "switched", "succeeded",
                                     "succeeded"}));
    }

    void loginMakesLaterRequestsCarryTheKeyAndLogsNoSecret()
    {
        // A fresh manager that has never logged in, so its requests carry no session key yet. Its
        // parent is the test object and the action object lives on the stack.
        auto *fresh = new RynServerAccessManager(this);
        fresh->setUrlPrefix(standIn.server->baseUrl());
        RynServerActionResult own(nullptr, fresh);
        ActionSignalRecorder recorder(&own);

        // Without a login the favourites read fails, and only the failure is heard.
        own.sendRequest_getOptions(1, 100);
        QTRY_COMPARE(recorder.emitted(), QStringList{"signal_getOption_failed(请先登录)"});
        // The read that failed went out without a pcKey query item.
        QVERIFY(!standIn.server->requests().last().hasQueryItem("pcKey"));

        // Starts capturing after the read that failed, so both logins and the key they produce
        // fall within the captured lines.
        LogCapture log;
        own.sendRequest_login(tel, "wrong-pass");
        own.sendRequest_login(tel, standIn.password);
        QVERIFY(!fresh->pcKey.isEmpty());
        // No captured line may contain the session key or either password.
        for (const QString &line : qAsConst(log.lines)) {
            QVERIFY2(!line.contains(fresh->pcKey), qPrintable(line));
            QVERIFY2(!line.contains(standIn.password), qPrintable(line));
            QVERIFY2(!line.contains("wrong-pass"), qPrintable(line));
        }

        standIn.server->clearRequests();
        recorder.clear();
        own.sendRequest_getOptions(1, 100);
        QTRY_COMPARE(recorder.emitted().size(), 1);
        own.sendRequest_addOption(ids.at(7));
        own.sendRequest_removeOption(ids.at(7));
        own.sendRequest_trade_buy(favourite, latestOf(favourite), 0);
        own.sendRequest_outMoney("abc");
        own.sendRequest_trade_revoke({});
        own.sendRequest_deliveryCancel("nope");
        // Seven requests: the favourites read, add, remove, refused buy, refused money out, empty
        // revoke and refused cancellation, each of which reached the server.
        QCOMPARE(standIn.server->requests().size(), 7);
        for (const SimRequest &request : standIn.server->requests())
            QCOMPARE(request.queryValue("pcKey"), fresh->pcKey);
        QVERIFY(recorder.emitted().contains("signal_addOption_succeed()"));
        QVERIFY(recorder.emitted().contains("signal_removeOption_succeed()"));

    }
};

// Runs the tests under a non-GUI application with an event loop, which the asynchronous actions
// and QTRY_ checks need.
QTEST_GUILESS_MAIN(TestActions)
#include "tst_actions.moc"
