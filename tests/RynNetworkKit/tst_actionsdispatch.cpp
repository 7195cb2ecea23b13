/*
 * Drives RynServerActionResult by emitting the access manager's receivedJson signal with a request
 * path and raw reply text. It then checks which of its signals fire, as recorded by
 * ActionSignalRecorder, and which debug lines appear, as captured by LogCapture. One access
 * manager and one action-result object are built in initTestCase and shared by every test
 * function, so each row makes its own recorder or capture to see only its own reply. Further tests
 * walk every path in actionPaths and check how priceText formats prices.
 */
#include "actionsignalrecorder.h"
#include "logcapture.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"

#include <QtTest>

// How each reply of an action path becomes its signal, fed straight into the slot the
// access manager drives.
class TestActionsDispatch : public QObject
{
    Q_OBJECT

private:
    RynServerAccessManager *access = nullptr;
    RynServerActionResult *actions = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        access = new RynServerAccessManager(this);
        // The tests rely on this object reacting to the access manager's receivedJson once it is
        // built with it; both objects are children of the test object and are deleted with it.
        actions = new RynServerActionResult(this, access);
        // Pins the recorder's signal count for actions at 35, so adding or removing a signal fails
        // here before any emission list is compared.
        QCOMPARE(ActionSignalRecorder(actions).signalCount(), 35);
    }

    void replyBecomesItsSignal_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reply");
        // Expected emissions are written as name(arguments) in emission order; an empty list means
        // the reply must stay silent.
        QTest::addColumn<QStringList>("emissions");

        const QString bad = R"({"status":0,"msg":"不行"})";
        QTest::newRow("delivery ok") << "myaccount/take.html" << R"({"status":1})"
                                     << QStringList{"signal_delivery_succeed()"};
        QTest::newRow("delivery refused") << "myaccount/take.html" << bad
                                          << QStringList{"signal_delivery_falied(不行)"};
        // Status 2 is silent for both delivery paths but a failure on reg.html, so what status 2
        // means differs from path to path.
        QTest::newRow("delivery status 2 is silent")
            << "myaccount/take.html" << R"({"status":2,"msg":"x"})" << QStringList();
        QTest::newRow("cancel delivery status 2 is silent")
            << "trade/take.html" << R"({"status":2,"msg":"x"})" << QStringList();
        QTest::newRow("cancel delivery refused")
            << "trade/take.html" << bad << QStringList{"signal_cancelDelivery_failed(不行)"};
        QTest::newRow("register status 2 fails")
            << "reg.html" << R"({"status":2,"msg":"x"})"
            << QStringList{"signal_register_failed(x)"};
        // The text "1" and the number 1.5 are both read as status 0, so each of these replies
        // fails.
        QTest::newRow("status as text counts as 0")
            << "trade/revoke.html" << R"({"status":"1","msg":"m"})"
            << QStringList{"signal_trade_revoke_failed(m)"};
        QTest::newRow("status not whole counts as 0")
            << "myaccount/append.html" << R"({"status":1.5})"
            << QStringList{"signal_addOption_failed()"};
        // Text that is not JSON, or a JSON array, also fails, with an empty reason.
        QTest::newRow("not json: failure without reason")
            << "pay/cash-deal.html" << "oops" << QStringList{"signal_outMoney_failed()"};
        QTest::newRow("array: failure") << "forget/send.html" << "[1]"
                                        << QStringList{"signal_changePasswd_sendCode_failed()"};
        // A msg that is not a string gives an empty reason rather than its number.
        QTest::newRow("msg as number gives empty reason")
            << "login.html" << R"({"status":0,"msg":5})" << QStringList{"signal_login_failed()"};
        QTest::newRow("money-in code with its order")
            << "pay/send.html" << R"({"status":1,"orderDate":"20261214","orderId":"P7"})"
            << QStringList{"signal_inMoney_sendCode_succeed(20261214|P7)"};
        // The order date and the order id are joined with a bar, and numeric values come out as
        // their digits.
        QTest::newRow("money-in code order as numbers")
            << "pay/send.html" << R"({"status":1,"orderDate":20261214,"orderId":7})"
            << QStringList{"signal_inMoney_sendCode_succeed(20261214|7)"};
        QTest::newRow("favourites as numbers")
            << "myaccount/optional.html"
            << R"({"status":1,"list":[{"collectionID":12},{"collectionID":7}]})"
            << QStringList{"signal_getOption_succeed(12,7)"};
        // collectionID may be text or a number beyond the 32-bit range; an entry without it yields
        // 0.
        QTest::newRow("favourites as strings and numbers")
            << "myaccount/optional.html"
            << R"({"status":1,"list":[{"collectionID":"12"},{"collectionID":30000000001},{}]})"
            << QStringList{"signal_getOption_succeed(12,30000000001,0)"};
        QTest::newRow("favourites without list: empty list")
            << "myaccount/optional.html" << R"({"status":1})"
            << QStringList{"signal_getOption_succeed()"};
        QTest::newRow("favourites refused: only the failure")
            << "myaccount/optional.html" << bad << QStringList{"signal_getOption_failed(不行)"};
        QTest::newRow("buy ok") << "trade/buy.html" << R"({"status":1})"
                                << QStringList{"signal_trade_buy_succeed()"};
        QTest::newRow("sell refused") << "trade/sell.html" << bad
                                      << QStringList{"signal_trade_sell_failed(不行)"};
        // Paths outside the action set, and paths whose letter case differs from an action path,
        // emit nothing.
        QTest::newRow("not an action path") << "cap.html" << R"({"status":1})" << QStringList();
        QTest::newRow("letter case differs") << "Trade/buy.html" << R"({"status":1})"
                                             << QStringList();
    }

    void replyBecomesItsSignal()
    {
        QFETCH(QString, path);
        QFETCH(QString, reply);
        QFETCH(QStringList, emissions);
        // A fresh recorder per row, made before the emit, so only this reply's emissions are
        // listed; the comparison relies on the slot having run by the time emit returns.
        ActionSignalRecorder recorder(actions);
        emit access->receivedJson(path, reply);
        QCOMPARE(recorder.emitted(), emissions);
    }

    // Each reply writes exactly its own debug lines (patterns, one per line).
    void replyWritesItsDebugLines_data()
    {
        // Each expected line is a regular expression; the test anchors it with ^ and $, so it must
        // match the whole written line.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("lines");

        const QString bad = R"({"status":0,"msg":"不行"})";
        // Two newlines, a timestamp of the form dd:dd.ddd, the message and a trailing newline.
        QTest::newRow("buy ok") << "trade/buy.html" << R"({"status":1})"
                                << QStringList{"\n\n\\d\\d:\\d\\d\\.\\d{3}买入委托成功!\n"};
        QTest::newRow("sell ok") << "trade/sell.html" << R"({"status":1})"
                                 << QStringList{"卖出委托成功!"};
        QTest::newRow("sell refused") << "trade/sell.html" << bad << QStringList{"卖出委托失败!"};
        QTest::newRow("delivery refused")
            << "myaccount/take.html" << bad << QStringList{"===========提货申请失败: 不行=========="};
        // Status 2 on delivery, and a successful password code, write no debug line at all.
        QTest::newRow("delivery status 2") << "myaccount/take.html" << R"({"status":2})"
                                           << QStringList();
        QTest::newRow("password code") << "forget/send.html" << R"({"status":1})" << QStringList();
        QTest::newRow("favourites") << "myaccount/optional.html" << R"({"status":1})"
                                    << QStringList{"option succeed!"};
        QTest::newRow("revoke refused") << "trade/revoke.html" << bad << QStringList{"撤单失败!"};
    }

    void replyWritesItsDebugLines()
    {
        QFETCH(QString, path);
        QFETCH(QString, reply);
        QFETCH(QStringList, lines);
        QStringList written;
        {
            // The capture lives only in this inner scope around the emit; its lines are copied out
            // before it is destroyed.
            LogCapture log;
            emit access->receivedJson(path, reply);
            written = log.lines;
        }
        QCOMPARE(written.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(QRegularExpression("^" + lines.at(i) + "$").match(written.at(i)).hasMatch(),
                     qPrintable(written.at(i)));
        }
    }

    void everyActionPathIsHandled()
    {
        // Each path in actionPaths must answer a status-0 reply with exactly one signal whose
        // argument is the msg "r"; a failing check prints the path.
        for (const QString &path : actionPaths) {
            ActionSignalRecorder recorder(actions);
            emit access->receivedJson(path, QStringLiteral(R"({"status":0,"msg":"r"})"));
            QVERIFY2(recorder.emitted().size() == 1, qPrintable(path));
            QVERIFY2(recorder.emitted().first().endsWith("(r)"), qPrintable(path));
        }
    }

    // priceText must give two decimals with no digit grouping; 0.1 + 0.2 is slightly above 0.3 as
    // a double and still prints 0.30, and 300000.01 keeps its cent.
    void priceTextKeepsEveryCent_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 12.5 << "12.50";
        QTest::newRow("whole") << 3.0 << "3.00";
        QTest::newRow("large with a cent") << 300000.01 << "300000.01";
        QTest::newRow("sum error") << 0.1 + 0.2 << "0.30";
        QTest::newRow("no grouping") << 1234567.89 << "1234567.89";
    }

    void priceTextKeepsEveryCent()
    {
        QFETCH(double, price);
        QFETCH(QString, text);
        QCOMPARE(RynServerActionResult::priceText(price), text);
    }
};

QTEST_GUILESS_MAIN(TestActionsDispatch)
#include "tst_actionsdispatch.moc"
