// Parked orders of the order panel: parking, deleting, and sending a batch through the
// stand-in server with the result of each order in the list.

#include "orderpanelfixture.h"

#include "modalanswerer.h"
#include "quietengine.h"
#include "widgetparts.h"
#include "rynsyncoutcome.h"

#include "simfault.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>

class TestParkedOrders : public QObject
{
    Q_OBJECT

private:
    OrderPanelFixture f;
    QString held;

    DealWidget_PrePay_TableModel *parked() { return f.panel->prePayTableModel(); }

    void park(bool buy, double price, int count)
    {
        f.widget<QPushButton>(buy ? "pushButton_enter" : "pushButton_out")->click();
        f.enter(price, count);
        f.widget<QPushButton>("pushButton_buysell")->click();
    }

    double upperLimit() { return f.quote(held).upperLimit / 100.0; }

    // Each row as its direction, count, state and remark.
    QStringList rows()
    {
        QStringList texts;
        for (int row = 0; row < parked()->rowCount(); ++row) {
            QStringList cells;
            for (int column : {3, 5, 6, 8})
                cells << parked()->index(row, column).data().toString();
            texts << cells.join(QLatin1Char(' ')).trimmed();
        }
        return texts;
    }

    void sendAll()
    {
        f.widget<QPushButton>("pushButton_selectAllPrePayItem")->click();
        f.widget<QPushButton>("pushButton_sendPrePayItem")->click();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(f.startLoggedIn(&error), qPrintable(error));
        held = f.heldIds.first();
    }

    void init()
    {
        f.openPanel(2, held);
        f.standIn.server->clearRequests();
    }

    void cleanup()
    {
        f.panel.reset();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(
            RynServerAccessManager::defaultRequestTimeoutMs);
        f.standIn.server->clearFaults();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(f.standIn.board());
        QVERIFY(settleReplies());
    }

    void cleanupTestCase() { f.standIn.stop(); }

    void parkingAsksNothingAndKeepsTheBoxes()
    {
        Boxes boxes;
        park(true, upperLimit(), 5);
        QTest::keyClick(f.widget("spinBox_buysellNumber"), Qt::Key_Return);
        park(false, upperLimit(), 0);
        QCOMPARE(rows(), QStringList({"买入 5 未发送", "买入 5 未发送"}));
        QVERIFY(parked()->recordAt(0).id != parked()->recordAt(1).id);
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("错误提示|<p align='center'>请输入正确的商品数量!</p>")});
        QCOMPARE(f.widget<QPushButton>("pushButton_buysell")->text(), QStringLiteral("卖出"));
        QVERIFY(f.orders().isEmpty());
    }

    // The stand-in's clock stands at 10:30 at the exchange: an order parked once its time
    // has come is stamped with it, whatever the machine's zone.
    void parkedOrderCarriesTheExchangesTime()
    {
        RynServerAccessManager::getRynServerAccessManagerInstance()->isConnectedToWeb();
        park(true, upperLimit(), 1);
        const QString stamp = parked()->index(0, 7).data().toString();
        QVERIFY2(stamp.startsWith("10:30:"), qPrintable(stamp));
    }

    void deleteAsksFirst()
    {
        park(true, upperLimit(), 1);
        park(true, upperLimit(), 2);
        park(true, upperLimit(), 3);
        Boxes boxes({true, false, true});
        f.widget<QPushButton>("pushButton_deletePrePayItem")->click();
        parked()->setData(parked()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        f.widget<QPushButton>("pushButton_deletePrePayItem")->click();
        QCOMPARE(rows().size(), 3);
        f.widget<QPushButton>("pushButton_deletePrePayItem")->click();
        QCOMPARE(rows(), QStringList({"买入 3 未发送", "买入 1 未发送"}));
        const QString question = QStringLiteral("信息确认|<p align='center'>删除选中的预埋单？</p>");
        QCOMPARE(boxes.seen, QStringList({QStringLiteral("温馨提示|<p align='center'>当前未选中任何预埋单</p>"),
                                          question, question}));
    }

    // The middle order is refused: only it stays, with the server's reason, and no buy or
    // sell notice shows. While the batch runs, sending, deleting and parking are off.
    void batchWithTheMiddleOrderRefused()
    {
        park(true, upperLimit(), 1);
        park(false, upperLimit(), 100000);
        park(true, upperLimit(), 2);
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::delay(200));
        QStringList duringBatch;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!duringBatch.isEmpty() || f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).isEmpty())
                return;
            for (const char *name : {"pushButton_sendPrePayItem", "pushButton_deletePrePayItem", "pushButton_buysell"})
                duringBatch << QStringLiteral("%1 %2").arg(name).arg(f.widget(name)->isEnabled());
        });
        watch.start(5);
        Boxes boxes;
        sendAll();
        QCOMPARE(rows(), QStringList{QStringLiteral("卖出 100000 失败 可卖数量不足")});
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("信息确认|<p align='center'>发送选中的预埋单？</p>")});
        QCOMPARE(f.orders().size(), 3);
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Sell).size(), 1);
        QCOMPARE(duringBatch, QStringList({"pushButton_sendPrePayItem 0", "pushButton_deletePrePayItem 0",
                                           "pushButton_buysell 0"}));
        for (const char *name : {"pushButton_sendPrePayItem", "pushButton_deletePrePayItem", "pushButton_buysell"})
            QVERIFY(f.widget(name)->isEnabled());
        QVERIFY(parked()->checkedRows().contains(0));
    }

    // While a batch waits for its answers no order is parked: the 预埋 button is off and drawn
    // greyed like 删除 and 发送, and neither a click nor Return adds a row that the batch
    // would not show. Once the batch is answered, parking works again.
    void noParkingWhileABatchWaits()
    {
        park(true, upperLimit(), 1);
        const QStringList names{"pushButton_buysell", "pushButton_deletePrePayItem",
                                "pushButton_sendPrePayItem"};
        QList<QImage> on;
        for (const QString &name : names)
            on << drawnAs(f.widget(name));
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::delay(700));
        QStringList duringBatch;
        int rowsAfterParking = -1;
        WhenReceived meanwhile(f.standIn.server.get(), URL_Request_Action_Trade_Buy, [&] {
            for (int i = 0; i < names.size(); ++i) {
                QWidget *button = f.widget(names.at(i));
                duringBatch << QStringLiteral("%1 on:%2 greyed:%3")
                                   .arg(names.at(i))
                                   .arg(button->isEnabled())
                                   .arg(drawnGreyed(drawnAs(button), on.at(i)));
            }
            f.enter(upperLimit(), 3);
            QTest::mouseClick(f.widget("pushButton_buysell"), Qt::LeftButton);
            QTest::keyClick(f.widget("spinBox_buysellNumber"), Qt::Key_Return);
            rowsAfterParking = parked()->rowCount();
        });
        Boxes boxes;
        sendAll();
        QVERIFY(meanwhile.ran());
        QCOMPARE(duringBatch, QStringList({"pushButton_buysell on:0 greyed:1",
                                           "pushButton_deletePrePayItem on:0 greyed:1",
                                           "pushButton_sendPrePayItem on:0 greyed:1"}));
        QCOMPARE(rowsAfterParking, 1);
        QCOMPARE(rows(), QStringList());
        for (const QString &name : names)
            QVERIFY(f.widget(name)->isEnabled());
        park(true, upperLimit(), 4);
        QCOMPARE(rows(), QStringList{QStringLiteral("买入 4 未发送")});
    }

    // A batch turns the buy and sell results off; started while a buy waits, it would swallow
    // that buy's answer. The send button stays off until the buy is answered.
    void noBatchWhileAnOrderWaits()
    {
        park(false, upperLimit(), 1);
        f.panel->setDealMode(0);
        f.enter(upperLimit(), 1);
        f.standIn.server->clearRequests();
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::delay(500));
        f.standIn.server->setFault(URL_Request_Action_Trade_Sell, SimFault::delay(1500));
        bool tried = false;
        QTimer whileWaiting;
        connect(&whileWaiting, &QTimer::timeout, this, [&] {
            if (f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).isEmpty())
                return;
            whileWaiting.stop();
            f.panel->setDealMode(2);
            sendAll();
            tried = true;
        });
        whileWaiting.start(5);
        Boxes boxes;
        f.widget<QPushButton>("pushButton_buysell")->click();
        QVERIFY(tried);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1), QStringLiteral("温馨提示|<p align='center'>买入委托成功</p>"));
        QVERIFY(f.standIn.server->requestsOf(URL_Request_Action_Trade_Sell).isEmpty());
        QCOMPARE(rows(), QStringList{QStringLiteral("卖出 1 未发送")});
        QVERIFY(f.widget("pushButton_sendPrePayItem")->isEnabled());
    }

    // The server dealt the order but its answer was lost: the order stays, marked unknown
    // rather than failed, and the holdings come again from the server with the bought item.
    void lostOrderStaysMarkedUnknown_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("server error") << int(SimFault::HttpError) << QStringLiteral("网络错误");
        QTest::newRow("no answer") << int(SimFault::NoAnswer) << QStringLiteral("服务器响应超时");
    }

    void lostOrderStaysMarkedUnknown()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        const int before = f.heldInTable(held);
        park(true, upperLimit(), 1);
        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == SimFault::NoAnswer)
            RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(1000);
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::of(SimFault::Kind(fault)));
        Boxes boxes;
        sendAll();
        QCOMPARE(rows(), QStringList{QStringLiteral("买入 1 未知 结果未知（%1），请先在当日委托中查看该委托是否已提交")
                                         .arg(reason)});
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).size(), 1);
        QTRY_COMPARE(f.heldInTable(held), before + 1);
    }

    // The server is down, so the order never leaves: it is marked failed, not sent, and goes
    // again once the server is back with no question about an earlier result. An order whose
    // earlier answer was lost stays of unknown result, and is asked about again.
    void notSentOrderIsFailedAndGoesAgain_data()
    {
        QTest::addColumn<bool>("lostBefore");
        QTest::newRow("sent for the first time") << false;
        QTest::newRow("its earlier answer lost") << true;
    }

    void notSentOrderIsFailedAndGoesAgain()
    {
        QFETCH(bool, lostBefore);
        park(true, upperLimit(), 1);
        const QString sendQuestion =
            QStringLiteral("信息确认|<p align='center'>发送选中的预埋单？</p>");
        if (lostBefore) {
            f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::of(SimFault::HangUp));
            Boxes boxes;
            sendAll();
            f.standIn.server->clearFaults();
            QVERIFY2(rows().value(0).startsWith(QStringLiteral("买入 1 未知")), qPrintable(rows().value(0)));
        }
        f.standIn.server->clearRequests();
        f.standIn.server->stop();
        const auto restart = qScopeGuard([this] { f.standIn.server->start(); });
        const QString notSent = QStringLiteral("失败（无法连接服务器），委托未发出，请检查网络连接后重试");
        {
            Boxes boxes;
            sendAll();
            QCOMPARE(boxes.seen.size(), lostBefore ? 2 : 1);
            QCOMPARE(boxes.seen.first(), sendQuestion);
        }
        QCOMPARE(rows(), QStringList{(lostBefore ? QStringLiteral("买入 1 未知 ")
                                                 : QStringLiteral("买入 1 失败 ")) + notSent});

        QString error;
        QVERIFY2(f.standIn.server->start(&error), qPrintable(error));
        QVERIFY(f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).isEmpty());
        Boxes boxes;
        sendAll();
        QCOMPARE(boxes.seen.size(), lostBefore ? 2 : 1);
        QCOMPARE(boxes.seen.first(), sendQuestion);
        if (lostBefore)
            QVERIFY2(boxes.seen.at(1).contains(QStringLiteral("上次发送的结果未知")), qPrintable(boxes.seen.at(1)));
        QCOMPARE(rows(), QStringList());
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).size(), 1);
    }

    // A batch of two: the first goes without a question, the second's last answer was lost,
    // so the user is asked whether to send it again. Under that question the login ends (a
    // login whose result is unknown) and the user logs in again, as the same account, before
    // the question is gone: the batch was confirmed under the ended login, and none of it goes.
    void batchStopsWhenItsLoginEndsUnderAQuestion()
    {
        park(true, upperLimit(), 1);
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::of(SimFault::HangUp));
        {
            Boxes boxes;
            sendAll();
        }
        f.standIn.server->clearFaults();
        park(true, upperLimit(), 2);
        const QStringList before = rows();
        QCOMPARE(before.size(), 2);
        QCOMPARE(before.first(), QStringLiteral("买入 2 未发送"));
        QVERIFY2(before.last().startsWith(QStringLiteral("买入 1 未知")), qPrintable(before.last()));
        f.standIn.server->clearRequests();

        QStringList seen;
        std::unique_ptr<ModalAnswerer> underResend;
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
        ModalAnswerer sendQuestion([&](QWidget *box) {
            seen << box->findChild<QLabel *>("label_content")->text();
            underResend = std::make_unique<ModalAnswerer>([&](QWidget *question) {
                seen << question->findChild<QLabel *>("label_content")->text();
                // The login's answer was lost: the client is logged out; a new login follows.
                f.engine()->endLogin();
                actions->sendRequest_login(SimDemoAccount::tel(), f.standIn.password);
                f.engine()->isLogged = true;
            });
            qobject_cast<QDialog *>(box)->accept();
        });
        sendAll();
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen.last().contains(QStringLiteral("上次发送的结果未知")), qPrintable(seen.last()));
        QVERIFY(settleReplies());
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).size(), 0);
        QCOMPARE(rows(), before);
        QCOMPARE(actions->loggedInTel(), SimDemoAccount::tel());
    }

    void orderForAGoneCollectionIsNotSent_data()
    {
        QTest::addColumn<QString>("otherBoard");
        QTest::addColumn<QString>("reason");
        QTest::newRow("code left the directory") << "" << "该藏品已不在当前市场，未发送";
        QTest::newRow("directory of another board") << "fetched" << "该预埋单属于其他市场，未发送";
        // The panel still lists the old board's collections, but orders go to the new one.
        QTest::newRow("another board, its directory not in yet") << "pending" << "该预埋单属于其他市场，未发送";
    }
    void orderForAGoneCollectionIsNotSent()
    {
        QFETCH(QString, otherBoard);
        QFETCH(QString, reason);
        park(true, upperLimit(), 1);
        if (!otherBoard.isEmpty()) {
            RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(f.standIn.board("rz2"));
            if (otherBoard == QLatin1String("fetched"))
                f.engine()->sendRequest_Market_Collection();
            QVERIFY(StandInServer::waitIdle());
        } else {
            // The board's directory now lists only another collection.
            const SimQuote other = f.quote(f.heldIds.last());
            const QJsonObject reply{{"status", 1}, {"serverPrefix", f.standIn.board()},
                                    {"list", QJsonArray{QJsonObject{{"code", other.code}, {"name", other.name},
                                                                    {"collectionID", other.collectionID}}}}};
            f.cache()->receivedJson(URL_Request_Market_Collection,
                                    QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        }
        f.standIn.server->clearRequests();
        Boxes boxes;
        sendAll();
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(rows(), QStringList{QStringLiteral("买入 1 失败 ") + reason});
        QVERIFY(f.orders().isEmpty());
    }
};

QTEST_MAIN(TestParkedOrders)
#include "tst_parkedorders.moc"
