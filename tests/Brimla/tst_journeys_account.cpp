// A user's journeys through the account's records at the real main window against the
// stand-in server, in one sitting: orders that deal, then every query page of the menu with
// today's dates, their colours and their paging; a delivery requested from the delivery page
// and cancelled from the delivery records.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "small_deliveryhandling_dialog.h"
#include "statusbar.h"
#include "transaction_lock.h"

#include <QDateEdit>
#include <QInputMethodEvent>
#include <QScopeGuard>
#include <QSet>

namespace {

constexpr int Buys = 11;
constexpr int Orders = Buys + 1;
constexpr int RowsPerPage = 10;

// The page's table: the one table view with a model (the money-flow page holds its table in
// another, empty one).
QTableView *tableOf(QWidget *page)
{
    for (QTableView *table : page->findChildren<QTableView *>()) {
        if (table->model())
            return table;
    }
    qFatal("no table on %s", page->metaObject()->className());
    return nullptr;
}

// Whether anything is drawn in the cell beyond its plain background.
bool drawnIn(QTableView *view, const QModelIndex &cell)
{
    const QImage image = view->viewport()->grab(view->visualRect(cell)).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

// A click of the left button on `at` in `widget`, through its window as the pointer gives it.
void clickAt(QWidget *widget, const QPoint &at)
{
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

// Text as an input method commits it: Chinese is not typed key by key.
void commitText(QWidget *edit, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

QString paramText(const SimRequest &request, const char *key)
{
    return request.params.value(QLatin1String(key)).toString();
}

// The order panel's figures of the account: its money and holdings, and its deal summary.
const QStringList accountFigureLabels{
    "label_availableMoneyValue", "label_canBuySellValue", "label_cap_value", "label_profit_value",
    "label_remainder_value", "label_assets_value", "label_ticketTypeCount_cap_value",
    "label_ticketTypeCount_deal_value", "label_count_buy_value", "label_count_sell_value",
    "label_count_total_value", "label_poundage_buy_value", "label_poundage_sell_value",
    "label_poundage_total_value", "label_deal_CountChange_value", "label_deal_profit_value"};

} // namespace

class TestJourneysAccount : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    QDate today;
    QDate tradingDay;
    QString bought;
    QString deliveredName;

    // A sell of one at the shown 买一 entered on the order panel; the step that asks its
    // question.
    std::function<void()> sellOfOneAtBuy1()
    {
        QTest::mouseClick(orderWidget<QLabel>("label_buy1_price"), Qt::LeftButton);
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        count->setValue(1);
        return [count] { QTest::keyClick(count, Qt::Key_Return); };
    }

    // The page's 查询 pressed, and its answer in.
    void pressSelect(QWidget *page)
    {
        // A query whose path still waits is not sent again.
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_select")), Qt::LeftButton);
        QVERIFY(StandInServer::waitIdle());
    }

    QTableView *holdingsTable() { return orderWidget("widget_tableViewContainer_capData")->findChild<QTableView *>(); }
    QTableView *dealSummaryTable() { return orderWidget("widget_tableViewContainer_dealData")->findChild<QTableView *>(); }

    // What the order panel shows of the account: each figure as "label=text", then the rows
    // of its holdings and deal summary tables.
    QStringList accountShown()
    {
        QStringList shown;
        for (const QString &label : accountFigureLabels)
            shown << label + QLatin1Char('=') + orderText(label);
        return shown << QStringLiteral("holdings %1").arg(holdingsTable()->model()->rowCount())
                     << QStringLiteral("deal summary %1").arg(dealSummaryTable()->model()->rowCount());
    }

    // As accountShown() while no answer of the account logged in has come.
    static QStringList nothingOfAnAccount()
    {
        QStringList shown;
        for (const QString &label : accountFigureLabels)
            shown << label + QStringLiteral("=--");
        return shown << QStringLiteral("holdings 0") << QStringLiteral("deal summary 0");
    }

    // One item ordered at the price of `level`, as a user orders it: the boxes seen.
    QStringList orderOneItemAt(const QString &level)
    {
        Boxes boxes;
        QTest::mouseClick(orderWidget<QLabel>(level), Qt::LeftButton);
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        count->setValue(1);
        QTest::keyClick(count, Qt::Key_Return);
        return boxes.seen;
    }

private slots:
    void initTestCase()
    {
        // The stand-in trades today at the exchange, so the pages' dates find the records; on a
        // day without trading, on the day before that had trading.
        today = SimClock::toCst(QDateTime::currentMSecsSinceEpoch()).date();
        tradingDay = SimClock::latestTradingDay(today);
        f.standIn.options.startTime = SimClock::cstDateTime(tradingDay, QTime(10, 30));
        start();
        logInThroughDialog();
    }

    void cleanupTestCase() { stop(); }

    // The records first, as the user makes them: buys at 卖一 and a sell at 买一 that all deal;
    // and money drawn out elsewhere (the client's money buttons open the bank's pages).
    void ordersThatDeal()
    {
        bought = QString::number(f.market().collections(0).value(5)->id);
        chooseByCompleter(f.quote(bought).code);
        waitForQuote(bought);
        QTRY_VERIFY(orderText("label_sell1_price").toDouble() > 0);
        QStringList seen = orderOneAt(QStringLiteral("label_sell1_price"), Buys);

        const QString sold = f.heldIds.first();
        QVERIFY(openSellPageOn(sold));
        seen << orderOneAt(QStringLiteral("label_buy1_price"), 1);

        QVERIFY2(seen.size() == 2 * Orders, qPrintable(seen.join(QLatin1Char('\n'))));
        for (int i = 0; i < Orders; ++i) {
            const bool buy = i < Buys;
            QVERIFY(seen.at(2 * i).startsWith(buy ? QStringLiteral("买前信息确认|") : QStringLiteral("卖前信息确认|")));
            QCOMPARE(seen.at(2 * i + 1), buy ? QStringLiteral("温馨提示|<p align='center'>买入委托成功</p>")
                                             : QStringLiteral("温馨提示|<p align='center'>卖出委托成功</p>"));
        }
        QCOMPARE(f.orders().size(), Orders);

        QSignalSpy out(RynServerActionResult::getRynServerActionResultInstance(),
                       &RynServerActionResult::signal_outMoney_succeed);
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_outMoney(QStringLiteral("100.00"));
        QCOMPARE(out.size(), 1);
    }

    // Each page of the 查询 sub-menu shows today's dates; 查询 sends them and shows the
    // records of today; buys are red, sells green, money moved red.
    void queryPages_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariantMap>("colours");

        const QVariantMap sides{{QStringLiteral("买入"), QColor(Qt::red)}, {QStringLiteral("卖出"), QColor(Qt::green)}};
        QTest::newRow("deals") << "成交记录" << "DealWidget_Select_DealRecord" << "myaccount/trade.html"
                               << RowsPerPage << 2 << sides;
        QTest::newRow("today's entrusts") << "当日委托" << "DealWidget_Select_DelegateToday" << "myaccount/entrust.html"
                                          << RowsPerPage << 4 << sides;
        QTest::newRow("entrust history") << "历史委托" << "DealWidget_Select_DelegateRecord"
                                         << "myaccount/his-entrust.html" << RowsPerPage << 4 << sides;
        // Nothing here lets the user subscribe.
        QTest::newRow("subscriptions") << "申购记录" << "DealWidget_Select_ApplyRecord" << "myaccount/hold.html" << 0
                                       << -1 << QVariantMap();
        QTest::newRow("deliveries") << "提货记录" << "DealWidget_Select_DeliveryRecord"
                                    << "myaccount/take-list.html" << 0 << -1 << QVariantMap();
        QTest::newRow("money flow") << "出入金记录" << "DealWidget_Select_MoneyFlow" << "pay/list.html" << 1 << 3
                                    << QVariantMap{{QStringLiteral("已出金"), QColor(Qt::red)}};
    }

    void queryPages()
    {
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QFETCH(QString, path);
        QFETCH(int, rows);
        QFETCH(int, column);
        QFETCH(QVariantMap, colours);

        QWidget *shown = openMenuPage(menu);
        QCOMPARE(shown->metaObject()->className(), qPrintable(page));
        QVERIFY(menuButton(panel, menu)->isChecked());
        auto *start = shown->findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"));
        auto *stop = shown->findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"));
        QCOMPARE(start != nullptr, page != QLatin1String("DealWidget_Select_DelegateToday"));
        if (start) {
            for (QDateEdit *edit : {start, stop}) {
                QVERIFY(edit->isVisible());
                QCOMPARE(edit->text(), today.toString(QStringLiteral("yyyy/MM/dd")));
            }
            // A day without trading: the user goes back to the day that had it.
            start->setDate(tradingDay);
        }

        pressSelect(shown);
        const QList<SimRequest> sent = f.standIn.server->requestsOf(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(paramText(sent.first(), "page"), QStringLiteral("1"));
        if (start) {
            QCOMPARE(paramText(sent.first(), "start"), tradingDay.toString(QStringLiteral("yyyy/MM/dd")));
            QCOMPARE(paramText(sent.first(), "end"), today.toString(QStringLiteral("yyyy/MM/dd")));
        }

        const QAbstractItemModel *model = tableOf(shown)->model();
        QCOMPARE(model->rowCount(), rows);
        QSet<QString> kinds;
        for (int row = 0; row < rows && column >= 0; ++row) {
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data().toString();
            QVERIFY2(colours.contains(text), qPrintable(text));
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), colours.value(text).value<QColor>());
            kinds << text;
        }
        // The newest first: the sell is on the first page with the buys.
        QCOMPARE(kinds.size(), colours.size());
    }

    // Five wheel notches turn a page; past the last page the table keeps it, and the wheel
    // back from there brings the first page again.
    void pagingPastTheEnd_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("path");

        QTest::newRow("deals") << "成交记录" << "myaccount/trade.html";
        QTest::newRow("today's entrusts") << "当日委托" << "myaccount/entrust.html";
        QTest::newRow("entrust history") << "历史委托" << "myaccount/his-entrust.html";
    }

    void pagingPastTheEnd()
    {
        QFETCH(QString, menu);
        QFETCH(QString, path);

        QWidget *page = openMenuPage(menu);
        QTableView *table = tableOf(page);
        pressSelect(page);
        const QStringList first = rowTexts(table);
        QCOMPARE(first.size(), RowsPerPage);

        const auto turn = [&](int notches, const QString &asked) {
            f.standIn.server->clearRequests();
            turnWheel(table->viewport(), notches > 0 ? 120 : -120, qAbs(notches));
            QTRY_COMPARE(f.standIn.server->requestsOf(path).size(), 1);
            QCOMPARE(paramText(f.standIn.server->requestsOf(path).first(), "page"), asked);
            QVERIFY(StandInServer::waitIdle());
        };
        turn(-5, QStringLiteral("2"));
        const QStringList last = rowTexts(table);
        QCOMPARE(last.size(), Orders - RowsPerPage);

        turn(-5, QStringLiteral("3"));
        QCOMPARE(rowTexts(table), last);
        turn(5, QStringLiteral("1"));
        QCOMPARE(rowTexts(table), first);
    }

    // The delivery page's 提货 drawn in a row opens the dialog of that holding; an empty name
    // is refused with nothing sent; filled in, the request goes out and succeeds.
    void deliveryRequest()
    {
        QWidget *page = openMenuPage(QStringLiteral("提货"));
        QCOMPARE(page->metaObject()->className(), "DealWidget_Delivery");
        QTableView *view = tableOf(page);
        const QAbstractItemModel *model = view->model();
        // The bought item, once the capital polled after the buys shows all of them.
        const auto boughtRow = [&] {
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 10).data().toString() == bought)
                    return row;
            return -1;
        };
        // The capital is polled every three seconds: room for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(
            boughtRow() >= 0 && model->index(boughtRow(), 3).data().toString() == QString::number(Buys), 10000);
        const int row = boughtRow();
        const QModelIndex button = model->index(row, 11);
        view->scrollTo(button);
        QTRY_VERIFY(drawnIn(view, button));
        const QStringList shownInRow{model->index(row, 0).data().toString(), model->index(row, 1).data().toString(),
                                     model->index(row, 3).data().toString()};
        deliveredName = shownInRow.at(1);

        const QString take = QStringLiteral("myaccount/take.html");
        QStringList shown;
        QString refusal;
        int sentOnRefusal = -1;
        QStringList notices;
        ModalScript script({[&](QWidget *dialog) {
                                for (const char *label :
                                     {"label_code_value", "label_name_value", "label_availableNum_value"})
                                    shown << dialog->findChild<QLabel *>(label)->text();
                                auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_ok"));
                                dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_num"))->setValue(1);
                                QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userPhone")),
                                                 QStringLiteral("13800000000"));
                                commitText(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userAddr")),
                                           QStringLiteral("北京"));
                                QTest::mouseClick(ok, Qt::LeftButton);
                                refusal = dialog->findChild<QLabel *>(QStringLiteral("label_promptName"))->text();
                                sentOnRefusal = f.standIn.server->requestsOf(take).size();
                                commitText(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userName")),
                                           QStringLiteral("张三"));
                                QTest::mouseClick(ok, Qt::LeftButton);
                                // Without an answer the dialog stays: closed, so the journey goes on.
                                if (dialog->isVisible())
                                    static_cast<QDialog *>(dialog)->reject();
                            },
                            [&](QWidget *box) {
                                notices << box->findChild<QLabel *>(QStringLiteral("label_title"))->text()
                                               + QLatin1Char('|') + plainText(box);
                                QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("pushButton_accept")),
                                                  Qt::LeftButton);
                            }});
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        clickAt(view->viewport(), view->visualRect(button).center());
        QVERIFY(script.done());
        QCOMPARE(shown, shownInRow);
        QCOMPARE(refusal, QStringLiteral("姓名为空！"));
        QCOMPARE(sentOnRefusal, 0);
        QCOMPARE(notices, QStringList(QStringLiteral("温馨提示|提货申请成功！")));
        QVERIFY(!page->findChild<Small_DeliveryHandling_Dialog *>());
        QStringList sent;
        for (const SimRequest &request : f.standIn.server->requestsOf(take))
            sent << StandInServer::describe(request.path, request.params);
        QCOMPARE(sent, QStringList(take + QStringLiteral(R"( {"addr":"北京","collectionID":"%1","count":1,)"
                                                         R"("name":"张三","phone":"13800000000"})").arg(bought)));
        // The next capital shows one item less to deliver.
        QTRY_COMPARE_WITH_TIMEOUT(model->index(boughtRow(), 3).data().toString(), QString::number(Buys - 1), 10000);
    }

    // The request shows on the delivery records as pending with 取消 drawn in its row; a click
    // asks with its order number, name and quantity, and on OK the row becomes cancelled.
    void deliveryCancel()
    {
        QWidget *page = openMenuPage(QStringLiteral("提货记录"));
        QTableView *view = tableOf(page);
        const QAbstractItemModel *model = view->model();
        QTRY_COMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 3).data().toString(), deliveredName);
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("待审核"));
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("1"));
        QCOMPARE(model->index(0, 7).data().toString(), QStringLiteral("张三"));
        const QModelIndex button = model->index(0, 13);
        view->scrollTo(button);
        QTRY_VERIFY(drawnIn(view, button));
        const QString order = model->index(0, 1).data().toString();
        const QString takeID = model->index(0, 9).data().toString();

        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        Boxes boxes;
        clickAt(view->viewport(), view->visualRect(button).center());
        const QString line = QStringLiteral("<p style='font-size:16px' align='center'>%1</p>");
        QCOMPARE(boxes.seen, QStringList({QStringLiteral("温馨提示|") + line.arg(QStringLiteral("单号：") + order)
                                              + line.arg(QStringLiteral("名称：") + deliveredName)
                                              + line.arg(QStringLiteral("数量：1"))
                                              + QStringLiteral("<p style='font-size:16px' align='center'>确定取消提货？"),
                                          QStringLiteral("温馨提示|<p align='center'>取消提货成功</p>")}));
        const QList<SimRequest> cancels = f.standIn.server->requestsOf(QStringLiteral("trade/take.html"));
        QCOMPARE(cancels.size(), 1);
        QCOMPARE(paramText(cancels.first(), "takeID"), takeID);
        QTRY_COMPARE(model->index(0, 4).data().toString(), QStringLiteral("已取消"));
        QVERIFY(!drawnIn(view, button));
    }

    // Account A's holdings, deal summary and figures show on the order panel. The user logs
    // in as account B through 重新登录 while the stand-in holds back B's capital and deal
    // summary: from the moment B's login succeeds both tables are empty and every figure
    // reads "--"; a double click where A's holding was fills nothing in; a buy that A's money
    // allows and a sell of A's holding are refused, nothing sent; the lock page unlocks with
    // B's password. With B's answers in, B's figures show, its tables empty as its answers.
    void anotherAccountSeesNothingOfTheAccountBefore()
    {
        const QString otherPassword = registerOtherAccount();
        QVERIFY(!otherPassword.isEmpty());
        openMenuPage(QStringLiteral("买入"));
        QTableView *holdings = holdingsTable();
        clickMenu(orderWidget("pushButton_dealData"));
        QTRY_VERIFY(dealSummaryTable()->model()->rowCount() > 0);
        clickMenu(orderWidget("pushButton_capData"));
        QTRY_VERIFY(holdings->model()->rowCount() >= f.heldIds.size());
        // The panel trades a collection A does not hold.
        QStringList held;
        for (int row = 0; row < holdings->model()->rowCount(); ++row)
            held << holdings->model()->index(row, 10).data().toString();
        QString notHeld;
        for (const SimInstrument *instrument : f.market().collections(0))
            if (notHeld.isEmpty() && !held.contains(QString::number(instrument->id)))
                notHeld = QString::number(instrument->id);
        chooseByCompleter(f.quote(notHeld).code);
        waitForQuote(notHeld);
        QTRY_VERIFY(orderText("label_sell1_price").toDouble() > 0);
        QTest::mouseClick(orderWidget<QLabel>("label_sell1_price"), Qt::LeftButton);
        QTRY_VERIFY(orderText("label_canBuySellValue").toInt() > 0);
        const QStringList ofA = accountShown();
        for (const QString &figure : ofA)
            QVERIFY2(!figure.endsWith(QStringLiteral("=--")), qPrintable(figure));
        auto *code = orderWidget<QComboBox>("comboBox_goodsCode");
        const QString chosen = code->currentText();
        const QPoint whereAsHoldingWas = holdings->visualRect(holdings->model()->index(0, 1)).center();

        // B's capital and deal summary get no answer until the faults are cleared; the requests
        // asked meanwhile give up soon, so B's answers come soon after.
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        access->setRequestTimeout(3000);
        const auto restore = qScopeGuard([this, access] {
            f.standIn.server->clearFaults();
            access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
        });
        for (const QString &path : {URL_Request_Cap, URL_Request_Gather, URL_Request_MyAccount})
            f.standIn.server->setFault(path, SimFault::of(SimFault::NoAnswer));
        QList<QStringList> atLogin;
        const auto succeeded = QObject::connect(RynServerActionResult::getRynServerActionResultInstance(),
                                                &RynServerActionResult::signal_login_succeed,
                                                [&] { atLogin << accountShown(); });
        logInAs(OtherTel, otherPassword);
        QObject::disconnect(succeeded);
        QCOMPARE(atLogin.size(), 1);
        QCOMPARE(atLogin.first(), nothingOfAnAccount());
        QCOMPARE(accountShown(), nothingOfAnAccount());

        f.standIn.server->clearRequests();
        QTest::mouseDClick(holdings->viewport(), Qt::LeftButton, {}, whereAsHoldingWas);
        QCOMPARE(code->currentText(), chosen);
        const QString refused =
            QStringLiteral("错误提示|<p align='center'>账户的资金和持仓尚未获取，请稍后再下单</p>");
        QCOMPARE(orderOneItemAt(QStringLiteral("label_sell1_price")), QStringList(refused));
        QVERIFY(openSellPageOn(f.heldIds.first()));
        QCOMPARE(orderText("label_canBuySellValue"), QStringLiteral("--"));
        QCOMPARE(orderOneItemAt(QStringLiteral("label_buy1_price")), QStringList(refused));
        QCOMPARE(f.orders(), QStringList());

        // Locked and unlocked with B's password before B's account record has come.
        QTest::mouseClick(shownButton(QStringLiteral("锁定交易"), window->findChild<StatusBar *>()), Qt::LeftButton);
        auto *lock = panel->findChild<Transaction_Lock *>();
        QTRY_VERIFY(lock->isVisible());
        auto *password = lock->findChild<QLineEdit *>();
        QTest::keyClicks(password, otherPassword);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY(!lock->isVisible());
        const QList<SimRequest> logins = f.standIn.server->requestsOf(URL_Request_Action_Login);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(paramText(logins.first(), "tel"), OtherTel);
        QCOMPARE(accountShown(), nothingOfAnAccount());

        f.standIn.server->clearFaults();
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
        openMenuPage(QStringLiteral("买入"));
        QTRY_COMPARE_WITH_TIMEOUT(orderText("label_availableMoneyValue"), QStringLiteral("0.00"), 15000);
        QCOMPARE(orderText("label_ticketTypeCount_cap_value"), QStringLiteral("0"));
        QCOMPARE(holdings->model()->rowCount(), 0);
        clickMenu(orderWidget("pushButton_dealData"));
        QTRY_COMPARE_WITH_TIMEOUT(orderText("label_ticketTypeCount_deal_value"), QStringLiteral("0"), 15000);
        QCOMPARE(dealSummaryTable()->model()->rowCount(), 0);
        clickMenu(orderWidget("pushButton_capData"));

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        QTRY_VERIFY(holdings->model()->rowCount() >= f.heldIds.size());
        QVERIFY(StandInServer::waitIdle());
    }

    // Account A parks a sell and ticks it. As account B the 预埋 list is empty and 发送 sends
    // nothing; B parks a buy of its own. As A again, A's sell is listed as it was, ticked, and
    // B's buy is not; 发送 sends it under A. As B again, B's buy is listed.
    void parkedOrdersComeBackWithTheirAccount()
    {
        const QString otherPassword = registerOtherAccount();
        QVERIFY(!otherPassword.isEmpty());
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        QTableView *parked = parkSellOnEmptyPage(id, 5);
        QVERIFY(parked);
        const QList<int> columns{1, 3, 5, 6};
        const QStringList ofA{quote.code + QStringLiteral(" 卖出 5 未发送")};
        QCOMPARE(rowTexts(parked, columns), ofA);
        clickMenu(orderWidget("pushButton_selectAllPrePayItem"));

        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        logInAs(OtherTel, otherPassword);
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        QCOMPARE(parked->model()->rowCount(), 0);
        {
            Boxes boxes;
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QCOMPARE(boxes.seen, QStringList(QStringLiteral("温馨提示|<p align='center'>当前未选中任何预埋单</p>")));
        }
        waitForQuote(id);
        parkAt("pushButton_enter", QStringLiteral("label_priceLimit_value"), 1);
        const QStringList ofB{quote.code + QStringLiteral(" 买入 1 未发送")};
        QCOMPARE(rowTexts(parked, columns), ofB);

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        QCOMPARE(rowTexts(parked, columns), ofA);
        QCOMPARE(parked->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(f.orders(), QStringList());
        {
            Boxes boxes;
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QVERIFY(StandInServer::waitIdle());
            QCOMPARE(boxes.seen, QStringList(QStringLiteral("信息确认|<p align='center'>发送选中的预埋单？</p>")));
        }
        QCOMPARE(f.orders(), QStringList(QStringLiteral("trade/sell.html {\"collectionID\":\"%1\",\"count\":5,\"price\":\"%2\"}")
                                             .arg(id, QString::number(quote.upperLimit / 100.0, 'f', 2))));
        QCOMPARE(parked->model()->rowCount(), 0);

        logInAs(OtherTel, otherPassword);
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        QCOMPARE(rowTexts(parked, columns), ofB);
        logInAs(SimDemoAccount::tel(), f.standIn.password);
        QVERIFY(StandInServer::waitIdle());
    }

    void aQuestionForTheAccountBeforeGoesWithIt_data()
    {
        QTest::addColumn<bool>("parked");
        QTest::newRow("a sell of its holding") << false;
        QTest::newRow("the sending of its parked orders") << true;
    }

    // Account A asks for a sell of its holding, or for its ticked parked sell to be sent
    // while account B has a ticked parked buy. With the question open the user presses F12
    // and logs in as B: the question goes as B's login succeeds, and nothing is sent under
    // B, neither A's order nor B's parked one, which is listed unsent.
    void aQuestionForTheAccountBeforeGoesWithIt()
    {
        QFETCH(bool, parked);
        const QString otherPassword = registerOtherAccount();
        QVERIFY(!otherPassword.isEmpty());
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        const QList<int> columns{1, 3, 5, 6};
        const QStringList ofB{quote.code + QStringLiteral(" 买入 1 未发送")};
        QTableView *parkedOrders = nullptr;
        std::function<void()> question;
        if (parked) {
            logInAs(OtherTel, otherPassword);
            parkedOrders = parkOnEmptyPage(id, "pushButton_enter", QStringLiteral("label_priceLimit_value"), 1);
            QVERIFY(parkedOrders);
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            QCOMPARE(rowTexts(parkedOrders, columns), ofB);
            logInAs(SimDemoAccount::tel(), f.standIn.password);
            QVERIFY(openEmptyParkedOrders());
            waitForQuote(id);
            parkAt("pushButton_out", QStringLiteral("label_upperLimitPrice_value"), 5);
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            QCOMPARE(rowTexts(parkedOrders, columns), QStringList(quote.code + QStringLiteral(" 卖出 5 未发送")));
            question = [this] { clickMenu(orderWidget("pushButton_sendPrePayItem")); };
        } else {
            QVERIFY(openSellPageOn(id));
            question = sellOfOneAtBuy1();
        }
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();

        QStringList cameBack;
        {
            ModalScript script({[](QWidget *box) { QTest::keyClick(box, Qt::Key_F12); },
                                logIn(otherPassword, OtherTel),
                                [&cameBack](QWidget *box) {
                                    cameBack << plainText(box);
                                    QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"),
                                                      Qt::LeftButton);
                                }});
            question();
            QVERIFY(StandInServer::waitIdle());
            QCOMPARE(script.unexpected, QStringList());
        }
        const QList<SimRequest> logins = f.standIn.server->requestsOf(URL_Request_Action_Login);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(paramText(logins.first(), "tel"), OtherTel);
        QCOMPARE(cameBack, QStringList());
        QCOMPARE(f.orders(), QStringList());
        if (parked)
            QCOMPARE(rowTexts(parkedOrders, columns), ofB);

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        QVERIFY(StandInServer::waitIdle());
    }

    // Account B parks a buy and leaves it unticked. Account A parks a sell whose send is lost
    // (未知) and a second sell, ticks both and sends them; the question about the 未知 one is
    // open when the user presses F12 and logs in as B. Nothing of the batch goes out, under
    // neither account; B's buy is listed unticked and unsent, and A's orders come back as
    // they were when A logs in again.
    void aLoginOverABatchQuestionStopsTheBatch()
    {
        const QString otherPassword = registerOtherAccount();
        QVERIFY(!otherPassword.isEmpty());
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        const QList<int> columns{1, 3, 5, 6};
        QTableView *parked = nullptr;
        // The rows as listed, a ticked one marked so.
        const auto listed = [&parked, &columns] {
            QStringList rows = rowTexts(parked, columns);
            for (int row = 0; row < rows.size(); ++row)
                if (parked->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    rows[row] += QStringLiteral(" ticked");
            return rows;
        };

        logInAs(OtherTel, otherPassword);
        parked = parkOnEmptyPage(id, "pushButton_enter", QStringLiteral("label_priceLimit_value"), 1);
        QVERIFY(parked);
        const QStringList ofB{quote.code + QStringLiteral(" 买入 1 未发送")};
        QCOMPARE(listed(), ofB);

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        QVERIFY(openEmptyParkedOrders());
        waitForQuote(id);
        parkAt("pushButton_out", QStringLiteral("label_upperLimitPrice_value"), 5);
        // The server takes it and hangs up.
        f.standIn.server->setFault(URL_Request_Action_Trade_Sell, SimFault::of(SimFault::HangUp));
        {
            Boxes boxes;
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QVERIFY(StandInServer::waitIdle());
        }
        f.standIn.server->clearFaults();
        QCOMPARE(listed(), QStringList(quote.code + QStringLiteral(" 卖出 5 未知")));
        parkAt("pushButton_out", QStringLiteral("label_upperLimitPrice_value"), 3);
        clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
        const QStringList ofA{quote.code + QStringLiteral(" 卖出 3 未发送 ticked"),
                              quote.code + QStringLiteral(" 卖出 5 未知 ticked")};
        QCOMPARE(listed(), ofA);
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();

        QStringList asked;
        {
            ModalScript script({[&asked](QWidget *box) {
                                    asked << plainText(box);
                                    QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"),
                                                      Qt::LeftButton);
                                },
                                [&asked](QWidget *box) {
                                    asked << plainText(box);
                                    QTest::keyClick(box, Qt::Key_F12);
                                },
                                logIn(otherPassword, OtherTel)});
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QVERIFY(StandInServer::waitIdle());
            QCOMPARE(script.unexpected, QStringList());
            QVERIFY(script.done());
        }
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0), QStringLiteral("发送选中的预埋单？"));
        QVERIFY2(asked.at(1).contains(QStringLiteral("仍要再次发送吗？")), qPrintable(asked.at(1)));
        const QList<SimRequest> logins = f.standIn.server->requestsOf(URL_Request_Action_Login);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(paramText(logins.first(), "tel"), OtherTel);
        QVERIFY2(f.orders().isEmpty(), qPrintable(f.orders().join(QLatin1Char('\n'))));
        QCOMPARE(listed(), ofB);

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        QCOMPARE(listed(), ofA);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY2(f.orders().isEmpty(), qPrintable(f.orders().join(QLatin1Char('\n'))));
    }

    void aLogoutOverAnOrderQuestionSendsNothing_data()
    {
        QTest::addColumn<bool>("parked");
        QTest::newRow("a sell of its holding") << false;
        QTest::newRow("the sending of its parked orders") << true;
    }

    // Account A asks for a sell of its holding, or for its ticked parked sell to be sent. With
    // the question open the account logs in on another computer; the box that says so comes
    // over the question and the user confirms it, which logs the client out. The question
    // ended with the login it was asked under: nothing is sent, under no login. The parked
    // sell is listed as it was, unsent and ticked, when A logs in again.
    void aLogoutOverAnOrderQuestionSendsNothing()
    {
        QFETCH(bool, parked);
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        const QList<int> columns{1, 3, 5, 6};
        const QStringList ofA{quote.code + QStringLiteral(" 卖出 5 未发送")};
        QTableView *parkedOrders = nullptr;
        std::function<void()> question;
        QString asks;
        if (parked) {
            parkedOrders = parkSellOnEmptyPage(id, 5);
            QVERIFY(parkedOrders);
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            QCOMPARE(rowTexts(parkedOrders, columns), ofA);
            question = [this] { clickMenu(orderWidget("pushButton_sendPrePayItem")); };
            asks = QStringLiteral("信息确认|发送选中的预埋单？");
        } else {
            QVERIFY(openSellPageOn(id));
            question = sellOfOneAtBuy1();
            asks = QStringLiteral("卖前信息确认|");
        }
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();

        QStringList seen;
        bool elsewhere = false;
        const auto read = [&seen](QWidget *box) {
            const QString text = plainText(box);
            seen << box->windowTitle() + QLatin1Char('|')
                        + (box->windowTitle() == QStringLiteral("卖前信息确认") ? QString() : text);
        };
        {
            ModalScript script({[&](QWidget *box) {
                                    read(box);
                                    RynServerAccessManager other;
                                    other.setUrlPrefix(f.standIn.board());
                                    elsewhere = other.sendSynchronizeRynRequest(URL_Request_Action_Login,
                                                                                f.standIn.loginJson(), {})
                                                    .isAnswered();
                                },
                                [&](QWidget *box) {
                                    read(box);
                                    QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"),
                                                      Qt::LeftButton);
                                }});
            question();
            QVERIFY(StandInServer::waitIdle());
            QCOMPARE(script.unexpected, QStringList());
            QVERIFY(script.done());
        }
        QVERIFY(elsewhere);
        QCOMPARE(seen, QStringList({asks, QStringLiteral("错误提示|您的账号已在别处登录，请重新登录")}));
        QVERIFY2(f.orders().isEmpty(), qPrintable(f.orders().join(QLatin1Char('\n'))));
        QVERIFY(!panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        if (parked) {
            clickMenu(menuButton(panel, "预埋"));
            QTRY_VERIFY(parkedOrders->isVisible());
            QCOMPARE(rowTexts(parkedOrders, columns), ofA);
            QCOMPARE(parkedOrders->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        }
        QVERIFY(StandInServer::waitIdle());
        QVERIFY2(f.orders().isEmpty(), qPrintable(f.orders().join(QLatin1Char('\n'))));
    }

    // Account A sends two ticked parked sells; while the first is on its way the account logs
    // in on another computer. The box says so and the user confirms it, which logs the client
    // out: the second sell stays unsent, and is listed so, still ticked, when A logs in again.
    void aLogoutWhileABatchIsSentKeepsItsRest()
    {
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        const QList<int> columns{1, 3, 5, 6};
        QTableView *parked = parkSellOnEmptyPage(id, 5);
        QVERIFY(parked);
        parkAt("pushButton_out", QStringLiteral("label_upperLimitPrice_value"), 3);
        clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
        QCOMPARE(rowTexts(parked, columns), QStringList({quote.code + QStringLiteral(" 卖出 3 未发送"),
                                                         quote.code + QStringLiteral(" 卖出 5 未发送")}));
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        // Time for the capital poll to hear of the login elsewhere first.
        SimFault slow = SimFault::delay(8000);
        slow.times = 1;
        f.standIn.server->setFault(URL_Request_Action_Trade_Sell, slow);

        QStringList seen;
        bool elsewhere = false;
        {
            ModalScript script({[&](QWidget *box) {
                                    seen << plainText(box);
                                    QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"),
                                                      Qt::LeftButton);
                                    QTimer::singleShot(0, [&] {
                                        RynServerAccessManager other;
                                        other.setUrlPrefix(f.standIn.board());
                                        elsewhere = other.sendSynchronizeRynRequest(URL_Request_Action_Login,
                                                                                    f.standIn.loginJson(), {})
                                                        .isAnswered();
                                    });
                                },
                                [&](QWidget *box) {
                                    seen << box->windowTitle() + QLatin1Char('|') + plainText(box);
                                    QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"),
                                                      Qt::LeftButton);
                                }});
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QTRY_VERIFY_WITH_TIMEOUT(script.done() && !QApplication::activeModalWidget(), 20000);
            QVERIFY(StandInServer::waitIdle());
            QCOMPARE(script.unexpected, QStringList());
        }
        f.standIn.server->clearFaults();
        QVERIFY(elsewhere);
        QCOMPARE(seen, QStringList({QStringLiteral("发送选中的预埋单？"),
                                    QStringLiteral("错误提示|您的账号已在别处登录，请重新登录")}));
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Sell).size(), 1);
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Sell).first().params.value("count").toInt(), 5);

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        // The first sell is the server's to take or refuse, whichever it met first.
        const QStringList rows = rowTexts(parked, columns);
        QCOMPARE(rows.value(0), quote.code + QStringLiteral(" 卖出 3 未发送"));
        QVERIFY2(rows.size() == 1 || rows == QStringList({rows.value(0), quote.code + QStringLiteral(" 卖出 5 失败")}),
                 qPrintable(rows.join(QLatin1Char(','))));
        QCOMPARE(parked->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Sell).size(), 1);
    }
};

OSKEL_TEST_MAIN(TestJourneysAccount)

#include "tst_journeys_account.moc"
