#include "actionsignalrecorder.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynserverconfig.h"
#include "rynsyncoutcome.h"
#include "standinserver.h"

#include "simfault.h"
#include "siminstrument.h"
#include "simmarket.h"
#include "simmarketquotes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

// The server carries out a request and the connection breaks before its answer: the action
// must reach the server once, and the user hears that its result is unknown.
class TestActionOnce : public QObject
{
    Q_OBJECT

private:
    // setup may be empty. When present it runs before the request log is cleared, so its own
    // requests never count against the row's path.
    struct Row
    {
        QString name;
        QString path;
        std::function<void()> setup;
        std::function<void()> call;
        // Written in ActionSignalRecorder's name(arg|arg) form, so that after arg() it compares
        // directly with emitted().
        QString failure;   // the failure signal, "%1" for the reason
    };

    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerActionResult *actions = nullptr;
    QString tel;
    // held is the first instrument of collections(0) and is among the demo account's holdings.
    // favourite is the sixth, which falls outside the three holdings.
    QString held;
    QString favourite;
    // openEntrust and takeID are stored by the revoke and delivery-cancellation setups and read by
    // their calls through this.
    int openEntrust = 0;
    QString takeID;

    double latestOf(const QString &id) const
    {
        // The quote's integer is divided by 100 to give the price; for example, 1234 becomes
        // 12.34.
        return SimMarketQuotes::quote(standIn.server->market(), id).latest / 100.0;
    }

    double lowerLimitOf(const QString &id) const
    {
        return SimMarketQuotes::quote(standIn.server->market(), id).lowerLimit / 100.0;
    }

    // Reads the first entry of the "list" array from the receivedJson signal whose key equals
    // path. The code reads row right after the send returns, so it relies on the answer having
    // been emitted by then. If no matching answer arrived, an empty object comes back. The
    // connection is removed before returning so later answers cannot write to the dead local.
    QJsonObject newestRowOf(const QString &path)
    {
        QJsonObject row;
        const auto connection = connect(access, &RynServerAccessManager::receivedJson, this,
                                        [&row, path](const QString &key, const QString &json) {
            if (key == path)
                row = QJsonDocument::fromJson(json.toUtf8())
                          .object().value("list").toArray().first().toObject();
        });
        access->sendSynchronizeRynRequest(path, R"({"limit":"100","page":"1"})", {});
        disconnect(connection);
        return row;
    }

    // A failing QCOMPARE here returns only from this helper; the failure is recorded and the
    // calling function keeps running.
    void login()
    {
        QSignalSpy succeeded(actions, &RynServerActionResult::signal_login_succeed);
        actions->sendRequest_login(tel, standIn.password);
        QCOMPARE(succeeded.count(), 1);
    }

    // Each user action as the windows send it.
    QVector<Row> rows()
    {
        // Each lambda captures copies of these values plus this. Prices are looked up at call
        // time, and openEntrust and takeID are read from the members, so every rows() call builds
        // fresh closures over current state.
        RynServerActionResult *a = actions;
        const QString fav = favourite;
        const QString own = held;
        QVector<Row> all;
        // Four rows have a setup, and each first creates the state its call changes. The favourite
        // pair removes the favourite before adding it and adds it before removing it. Revoke and
        // delivery cancellation first place the order they will undo.
        all << Row{"buy", "trade/buy.html", {},
                   [=] { a->sendRequest_trade_buy(fav, latestOf(fav), 2); },
                   "signal_trade_buy_failed(%1)"}
            << Row{"sell", "trade/sell.html", {},
                   [=] { a->sendRequest_trade_sell(own, latestOf(own), 1); },
                   "signal_trade_sell_failed(%1)"}
            << Row{"parked buy", "trade/buy.html", {},
                   [=] { a->sendRequest_prepay_send("md5-p", 1, fav, latestOf(fav), 1); },
                   "signal_prepay_send_failed(md5-p|%1)"}
            << Row{"parked sell", "trade/sell.html", {},
                   [=] { a->sendRequest_prepay_send("md5-s", 2, own, latestOf(own), 1); },
                   "signal_prepay_send_failed(md5-s|%1)"}
            << Row{"revoke", "trade/revoke.html",
                   [=] {
                       // Places a one-lot buy at the lower limit price, then keeps the
                       // collectionID of the first revoke-list row, converted to int, as the
                       // entrust to revoke.
                       a->sendRequest_trade_buy(fav, lowerLimitOf(fav), 1);
                       openEntrust =
                           newestRowOf("revoke.html").value("collectionID").toString().toInt();
                   },
                   [=] { a->sendRequest_trade_revoke({openEntrust}); },
                   "signal_trade_revoke_failed(%1)"}
            << Row{"delivery", "myaccount/take.html", {},
                   [=] { a->sendRequest_delivery(own, 1, "张三", "13800000000", "北京"); },
                   "signal_delivery_falied(%1)"}
            << Row{"delivery cancellation", "trade/take.html",
                   [=] {
                       // Places a delivery request, then keeps the takeID of the first take-list
                       // row as the one the call cancels.
                       a->sendRequest_delivery(own, 1, "张三", "13800000000", "北京");
                       takeID = newestRowOf("myaccount/take-list.html").value("takeID").toString();
                   },
                   [=] { a->sendRequest_deliveryCancel(takeID); },
                   "signal_cancelDelivery_failed(%1)"}
            << Row{"money in", "pay/trade.html", {},
                   [=] { a->sendRequest_inMoney("100.00", "123456", "20261214", "P1"); },
                   "signal_inMoney_failed(%1)"}
            << Row{"money-in code", "pay/send.html", {},
                   [=] { a->sendRequest_inMoney_sendCode(tel); },
                   "signal_inMoney_sendCode_failed(%1)"}
            << Row{"money out", "pay/cash-deal.html", {},
                   [=] { a->sendRequest_outMoney("1.00"); }, "signal_outMoney_failed(%1)"}
            << Row{"add favourite", "myaccount/append.html",
                   [=] { a->sendRequest_removeOption(fav); },
                   [=] { a->sendRequest_addOption(fav); }, "signal_addOption_failed(%1)"}
            << Row{"remove favourite", "myaccount/remove.html",
                   [=] { a->sendRequest_addOption(fav); },
                   [=] { a->sendRequest_removeOption(fav); }, "signal_removeOption_failed(%1)"}
            << Row{"favourites read", "myaccount/optional.html", {},
                   [=] { a->sendRequest_getOptions(1, 100); }, "signal_getOption_failed(%1)"}
            // The lock's unlock sends the same login with the account's phone.
            << Row{"login and unlock", "login.html", {},
                   [=] { a->sendRequest_login(tel, standIn.password); },
                   "signal_login_failed(%1)"}
            << Row{"register", "reg.html", {},
                   [=] { a->sendRequest_register("", "13955550031", "secret12", "1234"); },
                   "signal_register_failed(%1)"}
            << Row{"register code", "reg/send.html", {},
                   [=] { a->sendRequest_register_sendCode("13955550032"); },
                   "signal_register_sendCode_failed(%1)"}
            << Row{"password change", "forget/validate.html", {},
                   [=] { a->sendRequest_changePasswd(tel, "secret12", "1234"); },
                   "signal_changePasswd_failed(%1)"}
            << Row{"password code", "forget/send.html", {},
                   [=] { a->sendRequest_changePasswd_sendCode(tel); },
                   "signal_changePasswd_sendCode_failed(%1)"};
        return all;
    }

private Q_SLOTS:
    // The server starts before the account is written because the instrument ids and their latest
    // prices come from the running server's market.
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.startServer(&error), qPrintable(error));
        QStringList ids;
        for (const SimInstrument *instrument : standIn.server->market().collections(0))
            ids << QString::number(instrument->id);
        // At least six instruments are needed: holdings take indices 0 to 2 and favourite is index
        // 5.
        QVERIFY(ids.size() >= 6);
        held = ids.at(0);
        favourite = ids.at(5);
        tel = SimDemoAccount::tel();
        QMap<QString, double> holdings;
        for (const QString &id : ids.mid(0, 3))
            holdings.insert(id, latestOf(id));
        QVERIFY2(standIn.writeDemoAccount(&error, holdings), qPrintable(error));

        // The test uses its own access manager and action object, parented to the test and pointed
        // at the server's baseUrl(), rather than the singleton.
        access = new RynServerAccessManager(this);
        access->setUrlPrefix(standIn.server->baseUrl());
        actions = new RynServerActionResult(this, access);
    }

    void cleanupTestCase()
    {
        standIn.stop();
    }

    void init()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        // Faults are cleared first so the login below is not hung up by a fault the previous row
        // left, for example on login.html.
        standIn.server->clearFaults();
        // A login carried out without its answer reaching us moved the session on.
        login();
        // Clearing after the login keeps its login.html request out of the count the login row
        // makes.
        standIn.server->clearRequests();
    }

    void actionReachesTheServerOnceWhenItsAnswerIsLost_data()
    {
        // Each data row carries only an index into rows() and is named after that Row's name.
        QTest::addColumn<int>("row");
        const QVector<Row> all = rows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).name)) << i;
    }

    void actionReachesTheServerOnceWhenItsAnswerIsLost()
    {
        QFETCH(int, row);
        // rows() is built once for the setup and again for the call. Both read members through
        // this, so a value the setup stores, such as openEntrust, reaches the call.
        if (const auto setup = rows().at(row).setup)
            setup();
        const Row r = rows().at(row);
        standIn.server->clearRequests();
        // The fault is set after the setup, so the setup's own requests are answered normally.
        standIn.server->setFault(r.path, SimFault::of(SimFault::HangUp));
        // The recorder is created after the setup, so it captures only the signals of the call
        // itself.
        ActionSignalRecorder recorder(actions);

        r.call();
        const QString lost = r.failure.arg(RynSyncOutcome(RynSyncOutcome::NetworkError).reason());
        // QTRY_COMPARE keeps running the event loop and retrying until the lists match or its
        // timeout passes.
        QTRY_COMPARE(recorder.emitted(), QStringList{lost});
        // Long enough for any resend of the network layer to have come.
        QTest::qWait(1500);
        // Exactly one request: any resend of the hung-up request would raise this count to 2.
        QCOMPARE(standIn.server->requestsOf(r.path).size(), 1);
        // A second failure, or a late success signal brought by a resend, would change this list.
        QCOMPARE(recorder.emitted(), QStringList{lost});
        // The hung-up reply must have been taken out of pendingReplies rather than left waiting.
        QVERIFY(access->pendingReplies.isEmpty());
    }

    // Fails with the missing path as its message when actionPaths holds a path that no row sends.
    void everyActionPathIsCovered()
    {
        QSet<QString> covered;
        for (const Row &r : rows())
            covered << r.path;
        for (const QString &path : actionPaths)
            QVERIFY2(covered.contains(path), qPrintable(path));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestActionOnce)
#include "tst_actiononce.moc"
