// Account A's rows on the pages of the trading area; the user clicks 重新登录 and logs in as
// account B while the stand-in holds B's answers back. From the moment B's login succeeds no
// row of A shows, and a click where A's row was sends nothing; B's answers then show as they
// come, B having nothing on these pages.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "requestpathtable.h"
#include "rynserveractionresult.h"

#include <QDateEdit>
#include <QMap>

namespace {

// The pages of A's rows, by their menu buttons.
const QStringList Pages = {QStringLiteral("撤单"),     QStringLiteral("提货"),       QStringLiteral("当日委托"),
                           QStringLiteral("成交记录"), QStringLiteral("出入金记录"), QStringLiteral("提货记录")};

// The table of a page, as the user sees it.
QTableView *shownTable(QWidget *page)
{
    for (QTableView *table : page->findChildren<QTableView *>())
        if (table->model() && table->isVisible())
            return table;
    return nullptr;
}

// The middle of a cell of the first row, where the user clicks it.
QPoint firstRowCell(const QTableView *table, int column)
{
    return table->visualRect(table->model()->index(0, column)).center();
}

} // namespace

class TestJourneysSwitchPages : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    // The page of a menu button with the rows of its query: the dates around every record
    // where the page has them, then 查询.
    QTableView *showRows(const QString &menu)
    {
        QWidget *page = openMenuPage(menu);
        if (auto *start = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"))) {
            start->setDate(QDate(2026, 1, 1));
            page->findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"))->setDate(QDate(2027, 12, 31));
        }
        if (auto *select = page->findChild<QPushButton *>(QStringLiteral("pushButton_select")))
            QTest::mouseClick(select, Qt::LeftButton);
        QTableView *table = nullptr;
        if (!QTest::qWaitFor([&table, page] { return (table = shownTable(page)) != nullptr; }))
            return nullptr;
        return table;
    }

    // The rows each page's table shows, by menu button.
    static QMap<QString, int> rowsShown(const QMap<QString, QTableView *> &tables)
    {
        QMap<QString, int> rows;
        for (auto it = tables.cbegin(); it != tables.cend(); ++it)
            rows.insert(it.key(), it.value()->model()->rowCount());
        return rows;
    }

private slots:
    void initTestCase()
    {
        start();
        logInThroughDialog();
        // Room for the whole menu and the pages.
        window->resize(1920, 1080);
        QTRY_VERIFY(panel->height() > 300);
    }

    void cleanupTestCase()
    {
        f.standIn.server->clearFaults();
        stop();
    }

    void accountBeforeLeavesThePages()
    {
        const QString otherPassword = registerOtherAccount();
        QVERIFY(!otherPassword.isEmpty());
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
        // A's rows: a buy resting, a buy dealt, money out and a delivery request waiting for
        // the exchange's check.
        const QString id = f.heldIds.at(1);
        const SimQuote quote = f.quote(id);
        {
            // The order panel tells each order's success.
            Boxes notices;
            QSignalSpy bought(actions, &RynServerActionResult::signal_trade_buy_succeed);
            actions->sendRequest_trade_buy(id, quote.lowerLimit / 100.0, 1);
            actions->sendRequest_trade_buy(id, quote.upperLimit / 100.0, 1);
            QCOMPARE(bought.size(), 2);
            QSignalSpy out(actions, &RynServerActionResult::signal_outMoney_succeed);
            actions->sendRequest_outMoney(QStringLiteral("100.00"));
            QTRY_COMPARE(out.size(), 1);
            QSignalSpy delivered(actions, &RynServerActionResult::signal_delivery_succeed);
            actions->sendRequest_delivery(f.heldIds.first(), 1, QStringLiteral("李四"), QStringLiteral("13912345678"),
                                          QStringLiteral("上海"));
            QCOMPARE(delivered.size(), 1);
        }
        QMap<QString, QTableView *> tables;
        for (const QString &menu : Pages) {
            QTableView *table = showRows(menu);
            QVERIFY2(table, qPrintable(menu));
            QTRY_VERIFY2(table->model()->rowCount() > 0, qPrintable(menu));
            tables.insert(menu, table);
        }
        QVERIFY(StandInServer::waitIdle());
        // Where A's rows were: the tick of the resting buy, 提货 of a holding, 取消 of the request.
        const QPoint tickAt = firstRowCell(tables.value(QStringLiteral("撤单")), 0);
        const QPoint deliverAt = firstRowCell(tables.value(QStringLiteral("提货")), 11);
        const QTableView *records = tables.value(QStringLiteral("提货记录"));
        QCOMPARE(records->model()->index(0, 4).data().toString(), QStringLiteral("待审核"));
        const QPoint cancelAt = firstRowCell(records, 13);

        // B's lists and money are slow; the rows each page shows the moment B's login succeeds.
        for (const QString &path : {URL_Request_RevokeList, URL_Request_Cap, URL_Request_Select_DelegateToday,
                                    URL_Request_Select_DealRecord, URL_Request_Select_MoneyFlow,
                                    URL_Request_Select_DeliveryRecord})
            f.standIn.server->setFault(path, SimFault::delay(5000));
        QMap<QString, int> rowsAtLogin;
        QObject moment;
        connect(actions, &RynServerActionResult::signal_login_succeed, &moment,
                [&rowsAtLogin, &tables] { rowsAtLogin = rowsShown(tables); });
        f.standIn.server->clearRequests();
        logInAs(OtherTel, otherPassword);
        QMap<QString, int> none;
        for (const QString &menu : Pages)
            none.insert(menu, 0);
        QCOMPARE(rowsAtLogin, none);
        QCOMPARE(rowsShown(tables), none);

        {
            // Clicks where A's 取消 and 提货 were open nothing.
            ModalScript nothing(QList<std::function<void(QWidget *)>>{});
            openMenuPage(QStringLiteral("提货记录"));
            QTest::mouseClick(tables.value(QStringLiteral("提货记录"))->viewport(), Qt::LeftButton, Qt::NoModifier,
                              cancelAt);
            openMenuPage(QStringLiteral("提货"));
            QTest::mouseClick(tables.value(QStringLiteral("提货"))->viewport(), Qt::LeftButton, Qt::NoModifier,
                              deliverAt);
            QCoreApplication::processEvents();
            QVERIFY2(nothing.done(), qPrintable(nothing.unexpected.join(',')));
        }
        {
            // A click where A's buy was ticks nothing: there is nothing to revoke.
            QWidget *page = openMenuPage(QStringLiteral("撤单"));
            Boxes boxes;
            QTest::mouseClick(tables.value(QStringLiteral("撤单"))->viewport(), Qt::LeftButton, Qt::NoModifier,
                              tickAt);
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_withdrawal")), Qt::LeftButton);
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_withdrawalBuy")),
                              Qt::LeftButton);
            QCOMPARE(boxes.seen, QStringList({QStringLiteral("温馨提示|<p align='center'>当前没有选中要撤销的委托！</p>"),
                                              QStringLiteral("温馨提示|<p align='center'>当前没有任何买入委托！</p>")}));
        }
        QCOMPARE(rowsShown(tables), none);

        // B's answers come: B has nothing on these pages.
        f.standIn.server->clearFaults();
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        for (const QString &path : {URL_Request_RevokeList, URL_Request_Cap, URL_Request_Select_DelegateToday,
                                    URL_Request_Select_DealRecord, URL_Request_Select_MoneyFlow,
                                    URL_Request_Select_DeliveryRecord})
            QVERIFY2(!receivedOn(path).isEmpty(), qPrintable(path));
        QCOMPARE(rowsShown(tables), none);
        QCOMPARE(receivedOn(URL_Request_Action_DeliveryCancel), QStringList());
        QCOMPARE(receivedOn(URL_Request_Action_Delivery), QStringList());
        QCOMPARE(receivedOn(URL_Request_Action_Trade_Revoke), QStringList());
    }

    void aQuestionForTheAccountBeforeGoesWithIt_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("action");
        // The page's button that asks, after a click on the row's cell of `column` (none below 0).
        QTest::addColumn<QString>("button");
        // What asks: the last line of the question, or the dialog's class.
        QTest::addColumn<QString>("asks");
        QTest::newRow("撤单 of its resting buy")
            << QStringLiteral("撤单") << 0 << URL_Request_Action_Trade_Revoke << QStringLiteral("pushButton_withdrawal")
            << QStringLiteral("确认撤掉选中？");
        QTest::newRow("撤买 of its resting buys")
            << QStringLiteral("撤单") << -1 << URL_Request_Action_Trade_Revoke
            << QStringLiteral("pushButton_withdrawalBuy") << QStringLiteral("确认撤买？");
        QTest::newRow("提货 of its holding") << QStringLiteral("提货") << 11 << URL_Request_Action_Delivery << QString()
                                             << QStringLiteral("Small_DeliveryHandling_Dialog");
        QTest::newRow("取消 of its delivery request") << QStringLiteral("提货记录") << 13
                                                     << URL_Request_Action_DeliveryCancel << QString()
                                                     << QStringLiteral("确定取消提货？");
    }

    // Account A asks for an action on its first row, or on all its buys: the question, or the
    // delivery dialog, is open when the user presses F12 and logs in as B. It goes as B's
    // login succeeds, and nothing is sent under B.
    void aQuestionForTheAccountBeforeGoesWithIt()
    {
        QFETCH(QString, menu);
        QFETCH(int, column);
        QFETCH(QString, action);
        QFETCH(QString, button);
        QFETCH(QString, asks);
        const QString otherPassword = registerOtherAccount();
        QVERIFY(!otherPassword.isEmpty());
        logInAs(SimDemoAccount::tel(), f.standIn.password);
        QTableView *table = showRows(menu);
        QVERIFY(table);
        QTRY_VERIFY(table->model()->rowCount() > 0);
        QVERIFY(StandInServer::waitIdle());
        QWidget *page = openMenuPage(menu);
        const QPoint at = column < 0 ? QPoint() : firstRowCell(table, column);
        std::function<void()> ask = [table, at] {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        };
        if (!button.isEmpty()) {
            if (column >= 0)
                ask();
            ask = [page, button] { QTest::mouseClick(page->findChild<QPushButton *>(button), Qt::LeftButton); };
        }
        f.standIn.server->clearRequests();

        QString asked;
        QStringList cameBack;
        {
            ModalScript script({[&asked](QWidget *box) {
                                    auto *content = box->findChild<QLabel *>("label_content");
                                    asked = content ? plainText(box).split(QLatin1Char('\n')).last()
                                                    : QString::fromLatin1(box->metaObject()->className());
                                    QTest::keyClick(box, Qt::Key_F12);
                                },
                                logIn(otherPassword, OtherTel), [&cameBack](QWidget *asked) {
                                    cameBack << asked->metaObject()->className();
                                    if (auto *accept = asked->findChild<QPushButton *>("pushButton_accept"))
                                        QTest::mouseClick(accept, Qt::LeftButton);
                                    else
                                        closeModal(asked);
                                }});
            ask();
            QVERIFY(StandInServer::waitIdle());
            QCOMPARE(script.unexpected, QStringList());
        }
        const QList<SimRequest> logins = f.standIn.server->requestsOf(URL_Request_Action_Login);
        QCOMPARE(asked, asks);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().params.value(QStringLiteral("tel")).toString(), OtherTel);
        QCOMPARE(cameBack, QStringList());
        QCOMPARE(receivedOn(action), QStringList());
    }
};

OSKEL_TEST_MAIN(TestJourneysSwitchPages)

#include "tst_journeys_switch_pages.moc"
