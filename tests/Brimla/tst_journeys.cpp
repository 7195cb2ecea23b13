// A new user's journeys through the real main window against the stand-in server, one
// after the other as in one sitting: logging in, buying through the code completer and the
// quotes, a sell the server refuses.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "collection_tableview.h"
#include "dealwidget_revoke_tableview.h"
#include "market_tablewidget.h"
#include "rynserveraccessmanager.h"
#include "statusbar.h"
#include "transaction_lock.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

class TestJourneys : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    // The client's notice for an order whose collection's limits have not come yet.
    const QString QuoteNotYetCome = QStringLiteral("该藏品的行情尚未获取，无法核对价格，请稍后再下单");
    const QString NotYetQuoted = QStringLiteral("错误提示|<p align='center'>%1</p>").arg(QuoteNotYetCome);

    // The boxes an order of one at this price brings, sent with Return as a user does.
    QStringList boxesOfAnOrderAt(QDoubleSpinBox *priceBox, double value)
    {
        Boxes boxes;
        priceBox->setValue(value);
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        count->setValue(1);
        QTest::keyClick(count, Qt::Key_Return);
        return boxes.seen;
    }

    // A price in cents as the panel shows it.
    static QString price(qint64 cents)
    {
        return cents ? LumoGlobalFunction::float2Decimal(cents / 100.0) : QStringLiteral("--");
    }

    // The id of the n-th collection of the first board, one no earlier step showed.
    QString unusedCollection(int n)
    {
        const SimInstrument *instrument = f.market().collections(0).value(n);
        return instrument ? QString::number(instrument->id) : QString();
    }

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }


    // A wrong password shows the server's reason; the right one shows the panel on 买入
    // with the holdings and their totals, the money buttons, and the queries go out.
    void login()
    {
        QVERIFY(!panel->isVisible());
        QString reason;
        ModalScript script({logIn("not-the-password"), [&reason](QWidget *box) {
                                reason = plainText(box);
                                QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
                            },
                            logIn(f.standIn.password)});
        f.standIn.server->clearRequests();
        loginButton()->click();
        QVERIFY(script.done());
        QCOMPARE(reason, QStringLiteral("手机号或密码错误"));
        QCOMPARE(f.standIn.server->requestsOf("login.html").size(), 2);
        QVERIFY(panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));

        QVERIFY(menuButton(panel, "买入")->isChecked());
        QCOMPARE(pageFrame(panel)->currentWidget(), orderPanel());
        QCOMPARE(orderWidget<QPushButton>("pushButton_buysell")->text(), QStringLiteral("买入"));
        QTRY_COMPARE(orderText("label_ticketTypeCount_cap_value"), QString::number(f.heldIds.size()));
        auto *holdings = orderWidget<QWidget>("widget_tableViewContainer_capData")->findChild<QTableView *>();
        QTRY_COMPARE(holdings->model()->rowCount(), f.heldIds.size());
        // Each holding bought at the price the clock still stands at: no profit yet.
        qint64 cap = 0;
        const QString rows = rowTexts(holdings).join('|');
        for (const QString &id : f.heldIds) {
            const SimQuote quote = f.quote(id);
            cap += quote.latest * Held;
            QVERIFY2(rows.contains(quote.code) && rows.contains(quote.name), qPrintable(rows));
        }
        QCOMPARE(orderText("label_cap_value"), LumoGlobalFunction::float2Decimal(cap / 100.0));
        QCOMPARE(orderText("label_profit_value"), QStringLiteral("0.00"));
        QCOMPARE(orderText("label_remainder_value"), LumoGlobalFunction::float2Decimal(Money));
        QCOMPARE(orderText("label_assets_value"), LumoGlobalFunction::float2Decimal(Money + cap / 100.0));

        for (const char *money : {"资金总览", "藏品申购", "入金", "出金"})
            QVERIFY2(shownButton(money), money);

        for (const QString &query : {URL_Request_Select_DelegateToday, URL_Request_Select_DelegateRecord,
                                  URL_Request_Select_ApplyRecord, URL_Request_Select_DeliveryRecord,
                                  URL_Request_Select_DealRecord, URL_Request_Select_MoneyFlow,
                                  URL_Request_RevokeList})
            QTRY_VERIFY2(!f.standIn.server->requestsOf(query).isEmpty(), qPrintable(query));
    }

    // A digit opens the completer; the code chosen shows its chart and fills the order; a
    // click on 卖一 takes its price and the maximum; a quantity of 0 is refused; Return
    // orders with a price of two decimals, and a second Return while it waits sends nothing.
    void buy()
    {
        QVERIFY(panel->isVisible());
        const SimInstrument *instrument = f.market().collections(0).value(5);
        QVERIFY(instrument);
        const QString id = QString::number(instrument->id);
        const SimQuote quote = f.quote(id);
        f.standIn.server->clearRequests();
        chooseByCompleter(quote.code);

        auto *charts = window->findChild<Market_KTimeWidget *>();
        QTRY_VERIFY(charts->isVisible());
        QCOMPARE(f.engine()->getGlobalCollectionID(), id);
        // The chart of the collection asked for, its quote panel naming it.
        const QString asked = QStringLiteral("\"collectionID\":\"%1\"").arg(id);
        QTRY_VERIFY(!receivedOn(URL_Request_Market_Jit).filter(asked).isEmpty());
        QTRY_VERIFY(shownLabel(charts, quote.name));
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), quote.code);
        QCOMPARE(orderWidget<QComboBox>("comboBox_goodsName")->currentText(), quote.name);
        waitForQuote(id);

        QTRY_VERIFY(orderText("label_sell1_price") != QStringLiteral("--")
                    && !orderText("label_sell1_price").isEmpty());
        const double ask = orderText("label_sell1_price").toDouble();
        QTest::mouseClick(orderWidget<QLabel>("label_sell1_price"), Qt::LeftButton);
        QCOMPARE(orderWidget<QDoubleSpinBox>("doubleSpinBox_buysellPrice")->value(), ask);
        const int most = orderText("label_canBuySellValue").toInt();
        QVERIFY2(most > 1, qPrintable(orderText("label_canBuySellValue")));
        QCOMPARE(most, DealOrderRules::maxBuyCount(Money, ask, 1.003));

        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        count->setValue(0);
        f.standIn.server->clearRequests();
        {
            Boxes refused;
            QTest::keyClick(count, Qt::Key_Return);
            QCOMPARE(refused.seen, QStringList(QStringLiteral("错误提示|<p align='center'>请输入正确的商品数量!</p>")));
        }
        count->setValue(2);
        // The user presses Return again while the order is on its way; the lock ends with
        // its answer.
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::delay(300));
        WhenReceived pressAgain(f.standIn.server.get(), URL_Request_Action_Trade_Buy,
                                [count] { QTest::keyClick(count, Qt::Key_Return); });
        Boxes boxes;
        QTest::keyClick(count, Qt::Key_Return);
        f.standIn.server->clearFaults();
        QVERIFY(pressAgain.ran());
        QCOMPARE(boxes.seen.size(), 2);
        // The question tells what goes out.
        QCOMPARE(boxes.seen.at(0), QStringLiteral("买前信息确认|<p align='center'>商品ID:&nbsp;&nbsp;&nbsp;&nbsp;%1</p>"
                                                  "<p align='center'>%2</p><p align='center'>价格:%3"
                                                  "&nbsp;&nbsp;&nbsp;&nbsp;数量：2</p>")
                                       .arg(quote.code, quote.name, QString::number(ask, 'g', 6)));
        QCOMPARE(boxes.seen.at(1), QStringLiteral("温馨提示|<p align='center'>买入委托成功</p>"));
        const QStringList sent{QStringLiteral("trade/buy.html {\"collectionID\":\"%1\",\"count\":2,\"price\":\"%2\"}")
                                   .arg(id, QString::number(ask, 'f', 2))};
        QCOMPARE(f.orders(), sent);
    }

    // The sellable quantity is the holding's `sale`; a sell beyond what is left shows the
    // server's reason.
    void sellRefused()
    {
        QVERIFY(panel->isVisible());
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        clickMenu(menuButton(panel, "卖出"));
        QCOMPARE(orderWidget<QPushButton>("pushButton_buysell")->text(), QStringLiteral("卖出"));
        chooseByCompleter(quote.code);
        waitForQuote(id);
        const int sale = Held;
        QTRY_COMPARE(orderText("label_canBuySellValue"), QString::number(sale));

        Boxes boxes;
        // Meanwhile the account sells all of it from elsewhere.
        f.standIn.server->clearRequests();
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_trade_sell(id, quote.upperLimit / 100.0, sale);
        orderWidget<QDoubleSpinBox>("doubleSpinBox_buysellPrice")->setValue(quote.upperLimit / 100.0);
        orderWidget<QSpinBox>("spinBox_buysellNumber")->setValue(sale);
        // The buy before may still hold the one-second lock, which shows only as a Return
        // that asks nothing.
        QVERIFY(QTest::qWaitFor([&] {
            QTest::keyClick(orderWidget("spinBox_buysellNumber"), Qt::Key_Return);
            return boxes.seen.size() > 1;
        }));
        QCOMPARE(boxes.seen.size(), 3);
        QVERIFY(boxes.seen.at(1).startsWith(QStringLiteral("卖前信息确认|")));
        QCOMPARE(boxes.seen.at(2), QStringLiteral("温馨提示|<p align='center'>可卖数量不足</p>"));
        QCOMPARE(f.orders().size(), 2);
    }

    // Three buys parked at 预埋 show newest first, not sent, and nothing goes out. Sent
    // together, the two the server takes leave the list, the one beyond the money stays
    // with the server's reason, and no buy notice shows.
    void parkedOrders()
    {
        QVERIFY(panel->isVisible());
        // A step that goes wrong may show a box; none is left unanswered.
        Boxes boxes;
        clickMenu(menuButton(panel, "预埋"));
        QVERIFY(menuButton(panel, "预埋")->isChecked());
        QCOMPARE(pageFrame(panel)->currentWidget(), orderPanel());
        auto *parked = orderWidget("widget_tableViewContainer_prepay")->findChild<QTableView *>();
        QTRY_VERIFY(parked->isVisible());
        clickMenu(orderWidget("pushButton_enter"));
        QCOMPARE(orderWidget<QPushButton>("pushButton_buysell")->text(), QStringLiteral("买入"));

        // Still the collection of the sell before; at its upper limit a buy deals at once.
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        QCOMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), quote.code);
        QTest::mouseClick(orderWidget<QLabel>("label_upperLimitPrice_value"), Qt::LeftButton);
        QCOMPARE(orderWidget<QDoubleSpinBox>("doubleSpinBox_buysellPrice")->value(), quote.upperLimit / 100.0);
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        // Far beyond what the money buys: parked all the same.
        const int tooMany = count->maximum();
        f.standIn.server->clearRequests();
        count->setValue(1);
        clickMenu(orderWidget("pushButton_buysell"));
        count->setValue(tooMany);
        clickMenu(orderWidget("pushButton_buysell"));
        count->setValue(2);
        QTest::keyClick(count, Qt::Key_Return);
        const QList<int> columns{3, 5, 6, 8};
        QCOMPARE(rowTexts(parked, columns), QStringList({QStringLiteral("买入 2 未发送"),
                                                        QStringLiteral("买入 %1 未发送").arg(tooMany),
                                                        QStringLiteral("买入 1 未发送")}));
        QVERIFY(f.orders().isEmpty());
        QCOMPARE(boxes.seen, QStringList());

        clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
        clickMenu(orderWidget("pushButton_sendPrePayItem"));
        QCOMPARE(boxes.seen, QStringList(QStringLiteral("信息确认|<p align='center'>发送选中的预埋单？</p>")));
        QCOMPARE(rowTexts(parked, columns), QStringList(QStringLiteral("买入 %1 失败 可用资金不足").arg(tooMany)));
        const QString order = QStringLiteral("trade/buy.html {\"collectionID\":\"%1\",\"count\":%2,\"price\":\"%3\"}")
                                  .arg(id, QStringLiteral("%1"), QString::number(quote.upperLimit / 100.0, 'f', 2));
        // The stand-in's record is sorted.
        QStringList sent{order.arg(1), order.arg(tooMany), order.arg(2)};
        sent.sort();
        QCOMPARE(f.orders(), sent);
    }

    // On a taller window the revoke page asks for as many rows as fit it; a checked row
    // revoked after the question leaves at once; 撤买 with no buy open only alerts; the
    // fifth wheel notch turns the page, the fourth does not.
    void revoke()
    {
        QVERIFY(panel->isVisible());
        Boxes boxes;
        // The boxes shown since the last look.
        auto shown = [&boxes, looked = 0]() mutable {
            const QStringList since = boxes.seen.mid(looked);
            looked = boxes.seen.size();
            return since;
        };
        window->resize(1920, 1080);
        QTRY_VERIFY(panel->height() > 300);
        f.standIn.server->clearRequests();
        clickMenu(menuButton(panel, "撤单"));
        QVERIFY(menuButton(panel, "撤单")->isChecked());
        QWidget *page = pageFrame(panel)->currentWidget();
        auto *table = page->findChild<DealWidget_Revoke_TableView *>();
        QVERIFY(table);
        // Only the sell of the whole holding from elsewhere rests.
        const SimQuote sold = f.quote(f.heldIds.first());
        const QString wholeHolding = sold.code + QStringLiteral(" 卖出 %1").arg(Held);
        const QList<int> columns{3, 5, 7};
        QTRY_COMPARE(rowTexts(table, columns), QStringList(wholeHolding));
        const int rows = table->height() / 22 - 1;
        QVERIFY2(rows > 10, qPrintable(QString::number(rows)));
        const QString pageAsked = QStringLiteral("revoke.html {\"limit\":\"%1\",\"page\":\"%2\"}");
        QCOMPARE(receivedOn(QStringLiteral("revoke.html")), QStringList(pageAsked.arg(rows).arg(1)));

        // Sells above the market from elsewhere, a page and two rows of them.
        QStringList notices;
        for (int i = 0; i < rows + 2; ++i) {
            const QString id = f.heldIds.at(1 + i % 2);
            RynServerActionResult::getRynServerActionResultInstance()->sendRequest_trade_sell(
                id, f.quote(id).upperLimit / 100.0, 1);
            notices << QStringLiteral("温馨提示|<p align='center'>卖出委托成功</p>");
        }
        QCOMPARE(shown(), notices);
        clickMenu(page->findChild<QPushButton *>("pushButton_select"));
        QTRY_COMPARE(table->model()->rowCount(), rows);
        // The page's rows fill the table: the last one shows at least half, another would not.
        const int rowHeight = table->rowHeight(0);
        const int room = table->viewport()->height();
        QVERIFY2(table->rowViewportPosition(rows - 1) + rowHeight / 2 <= room && (rows + 1) * rowHeight > room,
                 qPrintable(QStringLiteral("%1 rows of %2 px in %3 px").arg(rows).arg(rowHeight).arg(room)));
        QVERIFY(!rowTexts(table, columns).contains(wholeHolding));
        const QStringList firstPage = rowTexts(table, {1});

        // The check box of the second row, then 撤单.
        f.standIn.server->clearRequests();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(1, 0)).center());
        clickMenu(page->findChild<QPushButton *>("pushButton_withdrawal"));
        QCOMPARE(shown(), QStringList({QStringLiteral("撤单前信息确认|<p align='center'>确认撤掉选中？</p>"),
                                       QStringLiteral("提示|<p align='center'>撤单成功</p>")}));
        // The ids travel beside the encrypted parameters.
        const QList<SimRequest> revokes = f.standIn.server->requestsOf(URL_Request_Action_Trade_Revoke);
        QCOMPARE(revokes.size(), 1);
        QCOMPARE(revokes.first().queryValue("collectionIDs"), QStringLiteral("[\"%1\"]").arg(firstPage.at(1)));
        QStringList left = firstPage;
        left.removeAt(1);
        QCOMPARE(rowTexts(table, {1}), left);
        QVERIFY(receivedOn(QStringLiteral("revoke.html")).isEmpty());

        // Every open entrust is a sell.
        clickMenu(page->findChild<QPushButton *>("pushButton_withdrawalBuy"));
        QCOMPARE(shown(), QStringList(QStringLiteral("温馨提示|<p align='center'>当前没有任何买入委托！</p>")));
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Revoke).size(), 1);

        // Towards the user: the next page holds the two oldest, the sell of the whole holding last.
        turnWheel(table->viewport(), -120, 4);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(receivedOn(QStringLiteral("revoke.html")).isEmpty());
        turnWheel(table->viewport(), -120, 1);
        QTRY_COMPARE(receivedOn(QStringLiteral("revoke.html")), QStringList(pageAsked.arg(rows).arg(2)));
        QTRY_COMPARE(table->model()->rowCount(), 2);
        QCOMPARE(rowTexts(table, columns).last(), wholeHolding);
        // Away from the user: the first page again, full, the row revoked no longer on it.
        f.standIn.server->clearRequests();
        turnWheel(table->viewport(), 120, 5);
        QTRY_COMPARE(table->model()->rowCount(), rows);
        QCOMPARE(rowTexts(table, {1}).mid(0, rows - 1), left);
        QTRY_COMPARE(receivedOn(QStringLiteral("revoke.html")), QStringList(pageAsked.arg(rows).arg(1)));
        QCOMPARE(shown(), QStringList());
    }

    // The order panel quotes the collection it names, whatever row the market list shows:
    // picked in the list while the panel is hidden, then the index row, the panel on 买入
    // shows the picked collection's best ask and limits as the server has them.
    void panelQuotesTheCollectionItNames()
    {
        QVERIFY(panel->isVisible());
        const QString id = unusedCollection(8);
        const QString code = f.quote(id).code;
        openMenuPage(QStringLiteral("查询"));
        QTRY_VERIFY(!orderPanel()->isVisible());
        clickListRow(code);
        clickListRow(QStringLiteral("000001"));
        clickMenu(menuButton(panel, "买入"));
        QTRY_VERIFY(orderPanel()->isVisible());
        QCOMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), code);
        QTRY_COMPARE(orderText("label_upperLimitPrice_value"), price(f.quote(id).upperLimit));
        QTRY_COMPARE(orderText("label_priceLimit_value"), price(f.quote(id).lowerLimit));
        QTRY_COMPARE(orderText("label_sell1_price"), price(f.quote(id).ask1));
        // And it stays so: the next polls are that collection's too.
        f.standIn.server->clearRequests();
        QTRY_VERIFY(receivedOn(URL_Request_Collection_Trade).size() >= 2);
        QCOMPARE(orderText("label_upperLimitPrice_value"), price(f.quote(id).upperLimit));
        QCOMPARE(orderText("label_priceLimit_value"), price(f.quote(id).lowerLimit));
    }

    // A code chosen while the server holds its quote back: the panel shows no level and no
    // limit of the collection before, a click on a level fills no price, and an order is
    // refused by the client with its notice, nothing sent. The quote, once it comes, shows.
    void quoteOfANewCodeNotYetCome()
    {
        QVERIFY(orderPanel()->isVisible());
        QVERIFY(orderText("label_upperLimitPrice_value") != QStringLiteral("--"));
        const QString id = unusedCollection(10);
        const SimQuote quote = f.quote(id);
        f.standIn.server->setFault(URL_Request_Collection_Trade, SimFault::of(SimFault::NoAnswer));
        chooseByCompleter(quote.code);
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), quote.code);
        const QStringList levels{"label_sell5_price", "label_sell4_price", "label_sell3_price", "label_sell2_price",
                                 "label_sell1_price", "label_buy1_price",  "label_buy2_price",  "label_buy3_price",
                                 "label_buy4_price",  "label_buy5_price",  "label_latest_value",
                                 "label_upperLimitPrice_value", "label_priceLimit_value"};
        for (const QString &level : levels)
            QVERIFY2(orderText(level) == QStringLiteral("--"), qPrintable(level + ' ' + orderText(level)));

        auto *priceBox = orderWidget<QDoubleSpinBox>("doubleSpinBox_buysellPrice");
        for (const char *level : {"label_sell1_price", "label_buy1_price", "label_upperLimitPrice_value"}) {
            QTest::mouseClick(orderWidget<QLabel>(level), Qt::LeftButton);
            QCOMPARE(priceBox->value(), 0.0);
        }

        f.standIn.server->clearRequests();
        QCOMPARE(boxesOfAnOrderAt(priceBox, quote.latest / 100.0), QStringList(NotYetQuoted));
        // The refusal comes before anything is sent.
        QCOMPARE(f.orders(), QStringList());

        f.standIn.server->clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(orderText("label_upperLimitPrice_value"), price(f.quote(id).upperLimit), 30000);
        QCOMPARE(orderText("label_priceLimit_value"), price(f.quote(id).lowerLimit));
    }

    // On a slow line the quote of the collection before comes after a code change: it is
    // that collection's and shows nowhere in the panel, which names the new one and still
    // has none of its quotes; a level click fills nothing and an order is refused.
    void lateQuoteOfTheCodeBefore()
    {
        QVERIFY(orderPanel()->isVisible());
        const QString before = f.cache()->getCurrentBriefInfo().getCollectionIDFromCode(
            orderWidget<QComboBox>("comboBox_goodsCode")->currentText());
        waitForQuote(before);
        const SimQuote next = f.quote(unusedCollection(12));
        QVERIFY(next.upperLimit != f.quote(before).upperLimit);

        // Polls of the collection before held back by the line; those of the next never answered.
        QSignalSpy answers(RynServerAccessManager::getRynServerAccessManagerInstance(),
                           &RynServerAccessManager::receivedJsonObject);
        const auto answeredFor = [&answers](const QString &id) {
            for (const QList<QVariant> &answer : qAsConst(answers))
                if (answer.at(0).toString() == URL_Request_Collection_Trade
                    && answer.at(1).toJsonObject().value(QStringLiteral("collectionID")).toVariant().toString() == id)
                    return true;
            return false;
        };
        f.standIn.server->clearRequests();
        f.standIn.server->setFault(URL_Request_Collection_Trade, SimFault::delay(4000));
        QTRY_VERIFY(!receivedOn(URL_Request_Collection_Trade).filter(before).isEmpty());
        f.standIn.server->setFault(URL_Request_Collection_Trade, SimFault::of(SimFault::NoAnswer));
        answers.clear();
        chooseByCompleter(next.code);
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), next.code);
        QVERIFY2(!answeredFor(before), "the quote before came before the code changed");
        QTRY_VERIFY_WITH_TIMEOUT(answeredFor(before), 20000);

        for (const char *level : {"label_sell1_price", "label_buy1_price", "label_latest_value",
                                  "label_upperLimitPrice_value", "label_priceLimit_value"})
            QVERIFY2(orderText(level) == QStringLiteral("--"), qPrintable(QString(level) + ' ' + orderText(level)));
        auto *priceBox = orderWidget<QDoubleSpinBox>("doubleSpinBox_buysellPrice");
        QTest::mouseClick(orderWidget<QLabel>("label_sell1_price"), Qt::LeftButton);
        QCOMPARE(priceBox->value(), 0.0);

        f.standIn.server->clearRequests();
        QCOMPARE(boxesOfAnOrderAt(priceBox, f.quote(before).latest / 100.0), QStringList(NotYetQuoted));
        QCOMPARE(f.orders(), QStringList());

        f.standIn.server->clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(orderText("label_upperLimitPrice_value"), price(f.quote(next.collectionID).upperLimit), 30000);
    }

    // Locked, the index row clicked, unlocked: the panel, on 买入 again, quotes and polls the
    // collection it names, not the directory's first.
    void panelQuotesItsCollectionAfterALock()
    {
        const QString id = unusedCollection(14);
        QVERIFY(!id.isEmpty());
        const QString code = f.quote(id).code;
        clickListRow(code);
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), code);
        QPushButton *lockButton = shownButton(QStringLiteral("锁定交易"), window->findChild<StatusBar *>());
        QVERIFY(lockButton);
        QTest::mouseClick(lockButton, Qt::LeftButton);
        auto *lock = panel->findChild<Transaction_Lock *>();
        QVERIFY(lock->isVisible());
        clickListRow(QStringLiteral("000001"));
        auto *password = lock->findChild<QLineEdit *>();
        QTest::keyClicks(password, f.standIn.password);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY(orderPanel()->isVisible());
        QCOMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), code);
        QTRY_COMPARE(orderText("label_upperLimitPrice_value"), price(f.quote(id).upperLimit));
        QTRY_COMPARE(orderText("label_priceLimit_value"), price(f.quote(id).lowerLimit));
        f.standIn.server->clearRequests();
        QTRY_VERIFY(receivedOn(URL_Request_Collection_Trade).size() >= 2);
        QCOMPARE(orderText("label_upperLimitPrice_value"), price(f.quote(id).upperLimit));
    }

    // A parked order whose answer is lost after the server took it: the row shows 未知,
    // unticked, its whole remark in a tooltip. Sent again, it first asks whether it may
    // already be placed: 取消 keeps it unsent (the other order ticked goes), 确认 sends it.
    void parkedOrderOfUnknownResult()
    {
        QVERIFY(orderPanel()->isVisible());
        QTableView *parked = openEmptyParkedOrders();
        QVERIFY(parked);
        clickMenu(orderWidget("pushButton_enter"));
        QTest::mouseClick(orderWidget<QLabel>("label_upperLimitPrice_value"), Qt::LeftButton);
        const double price = orderWidget<QDoubleSpinBox>("doubleSpinBox_buysellPrice")->value();
        QVERIFY(price > 0);
        const QString id = f.cache()->getCurrentBriefInfo().getCollectionIDFromCode(
            orderWidget<QComboBox>("comboBox_goodsCode")->currentText());
        const QString order = QStringLiteral("trade/buy.html {\"collectionID\":\"%1\",\"count\":%2,\"price\":\"%3\"}")
                                  .arg(id, QStringLiteral("%1"), QString::number(price, 'f', 2));
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        count->setValue(1);
        clickMenu(orderWidget("pushButton_buysell"));
        const QList<int> columns{3, 5, 6};
        QCOMPARE(rowTexts(parked, columns), QStringList(QStringLiteral("买入 1 未发送")));

        // The server takes it and hangs up.
        const QString sendQuestion = QStringLiteral("信息确认|<p align='center'>发送选中的预埋单？</p>");
        f.standIn.server->clearRequests();
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::of(SimFault::HangUp));
        {
            Boxes boxes;
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QCOMPARE(boxes.seen, QStringList(sendQuestion));
        }
        f.standIn.server->clearFaults();
        QCOMPARE(f.orders(), QStringList(order.arg(1)));
        QCOMPARE(rowTexts(parked, columns), QStringList(QStringLiteral("买入 1 未知")));
        QCOMPARE(parked->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The remark, cut in its column, reads whole in the tooltip.
        const QModelIndex remark = parked->model()->index(0, 8);
        const QString whole = remark.data().toString();
        QVERIFY2(whole.contains(QStringLiteral("当日委托")), qPrintable(whole));
        QHelpEvent help(QEvent::ToolTip, parked->visualRect(remark).center(),
                        parked->viewport()->mapToGlobal(parked->visualRect(remark).center()));
        QApplication::sendEvent(parked->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), whole);
        QToolTip::hideText();

        // Sent again with another order: asked first; 取消 keeps it, the other goes.
        count->setValue(2);
        clickMenu(orderWidget("pushButton_buysell"));
        QCOMPARE(rowTexts(parked, columns), QStringList({QStringLiteral("买入 2 未发送"), QStringLiteral("买入 1 未知")}));
        f.standIn.server->clearRequests();
        QStringList asked;
        {
            Boxes boxes({true, false});
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            asked = boxes.seen;
        }
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0), sendQuestion);
        QVERIFY2(asked.at(1).startsWith(QStringLiteral("信息确认|")) && asked.at(1).contains(QStringLiteral("可能已"))
                     && asked.at(1).contains(QStringLiteral("当日委托")),
                 qPrintable(asked.at(1)));
        QCOMPARE(f.orders(), QStringList(order.arg(2)));
        QCOMPARE(rowTexts(parked, columns), QStringList(QStringLiteral("买入 1 未知")));

        // 确认 sends it.
        f.standIn.server->clearRequests();
        {
            Boxes boxes({true, true});
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QCOMPARE(boxes.seen.size(), 2);
            QCOMPARE(boxes.seen.at(1), asked.at(1));
        }
        QCOMPARE(f.orders(), QStringList(order.arg(1)));
        QCOMPARE(parked->model()->rowCount(), 0);
    }

};

OSKEL_TEST_MAIN(TestJourneys)

#include "tst_journeys.moc"
