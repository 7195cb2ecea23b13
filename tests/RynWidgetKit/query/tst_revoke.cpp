// The revoke page against the stand-in server: its list, the four revoke actions and
// their outcomes.

#include "boxanswers.h"
#include "tradedaccount.h"

#include "dealwidget_revoke.h"
#include "dealwidget_revoke_tableview.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynsyncoutcome.h"
#include "rynwidgetsignalslotpool.h"
#include "simfault.h"
#include "tradingmenu.h"
#include "transaction_widget.h"
#include "widgetparts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QtTest>

#include <functional>

namespace {

using Action = std::function<void(DealWidget_Revoke_TableView *)>;
using PageStep = std::function<void(DealWidget_Revoke *)>;

// The rows' check boxes, "x" checked, "." not.
QString checks(const QAbstractItemModel *model)
{
    QString marks;
    for (int row = 0; row < model->rowCount(); ++row)
        marks += model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 'x' : '.';
    return marks;
}

// The collection ids of the rows, as the hidden column shows them.
QStringList rowIds(const QAbstractItemModel *model)
{
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 1).data().toString();
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(PageStep)

class TestRevoke : public QObject
{
    Q_OBJECT

private:
    TradedAccount account;
    // The ids of the rows the stand-in lists, newest first: two sells, then two buys.
    QStringList listed;

    static QStringList directions(const QAbstractItemModel *model)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 5).data().toString();
        return texts;
    }

    // The open entrusts as the revoke list gives them.
    QList<int> openEntrusts()
    {
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        QSignalSpy list(cache, &RynServerCache::signal_cache_RevokeList_changed);
        RynServerEngine::getRynServerEngineInstance()->sendRequest_RevokeList(1, 100);
        [&] { QTRY_COMPARE(list.size(), 1); }();
        QList<int> ids;
        for (const RynQzRevokeItem &item : cache->getRevokeList())
            ids << item.getCollectionID();
        return ids;
    }

    QString revokeIdsSent() const
    {
        const QList<SimRequest> requests = account.standIn.server->requestsOf(QStringLiteral("trade/revoke.html"));
        return requests.isEmpty() ? QString() : requests.last().queryValue(QStringLiteral("collectionIDs"));
    }

    static QString idArray(const QStringList &ids)
    {
        return QStringLiteral("[\"%1\"]").arg(ids.join(QStringLiteral("\",\"")));
    }

    QStringList revokesSent() const
    {
        QStringList sent;
        for (const SimRequest &request : account.standIn.server->requestsOf(URL_Request_Action_Trade_Revoke))
            sent << request.queryValue(QStringLiteral("collectionIDs"));
        return sent;
    }

    static QPushButton *button(QWidget *page, const char *name)
    {
        return page->findChild<QPushButton *>(QLatin1String(name));
    }

    // A click on the check box of the row showing `id`.
    static void tick(DealWidget_Revoke_TableView *view, const QString &id)
    {
        const int row = rowIds(view->model()).indexOf(id);
        QVERIFY(row >= 0);
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    // A page built and shown, as the page frame shows it; its list loaded.
    std::unique_ptr<DealWidget_Revoke> shownPage(int rows)
    {
        auto page = std::make_unique<DealWidget_Revoke>();
        page->resize(1000, 320);
        page->show();
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        [&] { QTRY_COMPARE(view->model()->rowCount(), rows); }();
        listed = rowIds(view->model());
        return page;
    }

    // Eight newer buys than the four open entrusts: page 2 holds the two older buys. The page
    // shown 250 pixels high, ten rows a page, and turned to page 2; null when page 1 was not
    // asked for alone or a page did not come.
    std::unique_ptr<DealWidget_Revoke> shownOnPageTwo(QStringList *pageOne, QStringList *pageTwo)
    {
        for (int i = 0; i < 8; ++i) {
            if (!account.buyResting(account.ids.at(5)))
                return nullptr;
        }
        if (!StandInServer::waitIdle())
            return nullptr;
        account.standIn.server->clearRequests();
        auto page = std::make_unique<DealWidget_Revoke>();
        page->resize(1000, 250);
        page->show();
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        if (!QTest::qWaitFor([view] { return view->model()->rowCount() == 10; })
            || account.sent(URL_Request_RevokeList)
                   != QStringList(URL_Request_RevokeList + R"( {"limit":"10","page":"1"})"))
            return nullptr;
        *pageOne = rowIds(view->model());
        turnWheel(view->viewport(), -120, 5);
        if (!QTest::qWaitFor([view] { return view->model()->rowCount() == 2; }))
            return nullptr;
        *pageTwo = rowIds(view->model());
        return page;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(account.start(&error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        account.standIn.stop();
    }

    void cleanup()
    {
        account.standIn.server->clearFaults();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(
            RynServerAccessManager::defaultRequestTimeoutMs);
        QVERIFY(StandInServer::waitIdle());
    }

    // Every test starts from the same four open entrusts.
    void init()
    {
        RynServerActionResult *actions = TradedAccount::actions();
        const QList<int> open = openEntrusts();
        if (!open.isEmpty()) {
            QSignalSpy revoked(actions, &RynServerActionResult::signal_trade_revoke_succeed);
            actions->sendRequest_trade_revoke(open);
            QCOMPARE(revoked.size(), 1);
        }
        QVERIFY(account.buyResting(account.ids.at(3)));
        QVERIFY(account.buyResting(account.ids.at(4)));
        QVERIFY(account.sellResting(account.heldIds.at(0)));
        QVERIFY(account.sellResting(account.heldIds.at(1)));
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
    }

    // Showing the page asks for page 1 with as many rows as fit the view, at least ten.
    void showAsksForTheRowsThatFit_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("limit");
        QTest::newRow("short") << 200 << "10";
        QTest::newRow("tall") << 400 << "17";
    }

    void showAsksForTheRowsThatFit()
    {
        QFETCH(int, height);
        QFETCH(QString, limit);
        DealWidget_Revoke_TableView view;
        view.resize(800, height);
        view.show();
        QTRY_COMPARE(view.model()->rowCount(), 4);
        QCOMPARE(account.sent(QStringLiteral("revoke.html")),
                 QStringList(QStringLiteral("revoke.html {\"limit\":\"%1\",\"page\":\"1\"}").arg(limit)));
        QCOMPARE(directions(view.model()), QStringList({"卖出", "卖出", "买入", "买入"}));
        QCOMPARE(view.horizontalHeader()->isSectionHidden(1), true);
    }

    // Each action: what it revokes after the question, or its alert when there is nothing.
    void revokeActions_data()
    {
        QTest::addColumn<QString>("checkRows");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<int>>("revokedRows");
        QTest::addColumn<QString>("checksAfter");

        const Action selected = &DealWidget_Revoke_TableView::revokeSelected;
        QTest::newRow("checked rows") << "x.x." << selected << "确认撤掉选中？" << QList<int>{0, 2} << "..";
        QTest::newRow("checked rows keep the others' checks")
            << "xx.x" << selected << "确认撤掉选中？" << QList<int>{0, 1, 3} << ".";
        QTest::newRow("buys") << "...x" << Action(&DealWidget_Revoke_TableView::revokeBuy) << "确认撤买？"
                              << QList<int>{2, 3} << "..";
        QTest::newRow("sells") << "x..x" << Action(&DealWidget_Revoke_TableView::revokeSell) << "确认撤卖？"
                               << QList<int>{0, 1} << ".x";
        QTest::newRow("the first row") << "" << Action(&DealWidget_Revoke_TableView::revokeLast)
                                       << "确认撤掉最后一笔？" << QList<int>{0} << "...";
    }

    void revokeActions()
    {
        QFETCH(QString, checkRows);
        QFETCH(Action, action);
        QFETCH(QString, question);
        QFETCH(QList<int>, revokedRows);
        QFETCH(QString, checksAfter);

        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        QCOMPARE(directions(view->model()), QStringList({"卖出", "卖出", "买入", "买入"}));
        for (int row = 0; row < checkRows.size(); ++row) {
            if (checkRows.at(row) == 'x')
                view->model()->setData(view->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        }
        QStringList revoked;
        QStringList kept = listed;
        for (int row : revokedRows) {
            revoked << listed.at(row);
            kept.removeOne(listed.at(row));
        }

        BoxAnswers boxes;
        action(view);
        QCOMPARE(boxes.texts, QStringList({question, "撤单成功"}));
        QCOMPARE(boxes.titles, QStringList({"撤单前信息确认", "提示"}));
        QCOMPARE(revokeIdsSent(), idArray(revoked));
        // The rows leave at once, without a new list.
        QCOMPARE(rowIds(view->model()), kept);
        QCOMPARE(checks(view->model()), checksAfter);
        QVERIFY(account.sent(QStringLiteral("revoke.html")).size() == 1);
    }

    void cancelledQuestionSendsNothing()
    {
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        BoxAnswers boxes({BoxAnswers::cancel()});
        view->revokeSell();
        QCOMPARE(boxes.texts, QStringList("确认撤卖？"));
        QVERIFY(account.standIn.server->requestsOf(QStringLiteral("trade/revoke.html")).isEmpty());
        QCOMPARE(view->model()->rowCount(), 4);
    }

    void nothingToRevokeAlerts_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("alert");

        QTest::newRow("nothing checked") << false << Action(&DealWidget_Revoke_TableView::revokeSelected)
                                         << "当前没有选中要撤销的委托！";
        QTest::newRow("no buys") << true << Action(&DealWidget_Revoke_TableView::revokeBuy)
                                 << "当前没有任何买入委托！";
        QTest::newRow("no sells") << true << Action(&DealWidget_Revoke_TableView::revokeSell)
                                  << "当前没有任何卖出委托！";
        QTest::newRow("empty list") << true << Action(&DealWidget_Revoke_TableView::revokeLast)
                                    << "当前委托列表为空！";
    }

    void nothingToRevokeAlerts()
    {
        QFETCH(bool, emptyTable);
        QFETCH(Action, action);
        QFETCH(QString, alert);

        // A view never shown has asked for nothing and has no rows.
        std::unique_ptr<DealWidget_Revoke_TableView> hidden;
        std::unique_ptr<DealWidget_Revoke> page;
        DealWidget_Revoke_TableView *view = nullptr;
        if (emptyTable) {
            hidden = std::make_unique<DealWidget_Revoke_TableView>();
            view = hidden.get();
        } else {
            page = shownPage(4);
            view = page->findChild<DealWidget_Revoke_TableView *>();
            // Selecting a row is not checking it.
            view->selectRow(1);
        }
        BoxAnswers boxes;
        action(view);
        QCOMPARE(boxes.texts, QStringList(alert));
        QVERIFY(account.standIn.server->requestsOf(QStringLiteral("trade/revoke.html")).isEmpty());
    }

    // A refusal shows the server's reason as text; the rows stay.
    void refusalKeepsTheRows()
    {
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        BoxAnswers boxes;
        emit TradedAccount::actions()->signal_trade_revoke_failed(QStringLiteral("<b>拒绝</b>"));
        QCOMPARE(boxes.texts, QStringList("<b>拒绝</b>"));
        QCOMPARE(view->model()->rowCount(), 4);
        emit TradedAccount::actions()->signal_trade_revoke_failed(QString());
        QCOMPARE(boxes.texts.last(), QStringLiteral("撤单失败"));
    }

    // Checks and unchecks every row; a list the user asks for on the page comes with every
    // row unchecked.
    void checkAllAndReload_data()
    {
        QTest::addColumn<PageStep>("reload");
        QTest::newRow("刷新") << PageStep([](DealWidget_Revoke *page) {
            QTest::mouseClick(button(page, "pushButton_select"), Qt::LeftButton);
        });
        // On page 1, the fifth notch away from the user asks for page 1 again.
        QTest::newRow("page turn") << PageStep([](DealWidget_Revoke *page) {
            turnWheel(page->findChild<DealWidget_Revoke_TableView *>()->viewport(), 120, 5);
        });
        QTest::newRow("shown again") << PageStep([](DealWidget_Revoke *page) {
            page->hide();
            page->show();
        });
    }

    void checkAllAndReload()
    {
        QFETCH(PageStep, reload);
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        page->findChild<QPushButton *>(QStringLiteral("pushButton_allSelect"))->click();
        QCOMPARE(checks(view->model()), QStringLiteral("xxxx"));
        page->findChild<QPushButton *>(QStringLiteral("pushButton_allDiselect"))->click();
        QCOMPARE(checks(view->model()), QStringLiteral("...."));
        page->findChild<QPushButton *>(QStringLiteral("pushButton_allSelect"))->click();
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
        QSignalSpy list(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_RevokeList_changed);
        reload(page.get());
        QTRY_COMPARE(list.size(), 1);
        QCOMPARE(account.sent(QStringLiteral("revoke.html")).size(), 1);
        QCOMPARE(rowIds(view->model()), listed);
        QCOMPARE(checks(view->model()), QStringLiteral("...."));
    }

    // 撤买 confirmed with the answer late; meanwhile 撤卖 and 撤单 are not offered (off and
    // drawn greyed), so no question comes, then or later. Exactly the revoked buys leave; the ticked sell stays.
    void secondRevokeNotOfferedWhileTheFirstWaits()
    {
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        tick(view, listed.at(0));
        account.standIn.server->setFault(URL_Request_Action_Trade_Revoke, SimFault::delay(700));
        const char *revokeButtons[] = {"pushButton_withdrawal", "pushButton_withdrawalBuy",
                                       "pushButton_withdrawalSell", "pushButton_withdrawalLast"};
        QList<QImage> on;
        for (const char *name : revokeButtons)
            on << drawnAs(button(page.get(), name));
        QStringList offeredWhileWaiting;
        QStringList notGreyed;
        WhenReceived meanwhile(account.standIn.server.get(), URL_Request_Action_Trade_Revoke, [&] {
            for (int i = 0; i < on.size(); ++i) {
                const char *name = revokeButtons[i];
                if (button(page.get(), name)->isEnabled())
                    offeredWhileWaiting << QLatin1String(name);
                // Off, and drawn so: greyed, not like a live button.
                if (!drawnGreyed(drawnAs(button(page.get(), name)), on.at(i)))
                    notGreyed << QLatin1String(name);
            }
            QTest::mouseClick(button(page.get(), "pushButton_withdrawalSell"), Qt::LeftButton);
            QTest::mouseClick(button(page.get(), "pushButton_withdrawal"), Qt::LeftButton);
        });
        BoxAnswers boxes;
        QTest::mouseClick(button(page.get(), "pushButton_withdrawalBuy"), Qt::LeftButton);
        QVERIFY(meanwhile.ran());
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();

        QCOMPARE(offeredWhileWaiting, QStringList());
        QCOMPARE(notGreyed, QStringList());
        QCOMPARE(boxes.texts, QStringList({"确认撤买？", "撤单成功"}));
        QCOMPARE(revokesSent(), QStringList(idArray({listed.at(2), listed.at(3)})));
        QCOMPARE(rowIds(view->model()), listed.mid(0, 2));
        QCOMPARE(checks(view->model()), QStringLiteral("x."));
        for (const char *name : revokeButtons)
            QVERIFY2(button(page.get(), name)->isEnabled(), name);
    }

    // A tick belongs to its order: when the trading panel refreshes all its pages (as after a
    // switch of the market board) and a new order now stands on top, the ticked order is
    // still ticked, and 撤单 revokes it, not the one now in its row.
    void tickFollowsItsOrderThroughARefresh()
    {
        Transaction_Widget panel;
        panel.resize(1000, 420);
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        clickMenu(menuButton(&panel, QStringLiteral("撤单")));
        QWidget *page = pageFrame(&panel)->currentWidget();
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        QTRY_COMPARE(view->model()->rowCount(), 4);
        listed = rowIds(view->model());
        const QString ticked = listed.at(2);
        tick(view, ticked);
        QCOMPARE(checks(view->model()), QStringLiteral("..x."));

        // An order from elsewhere (the order panel tells of it too), then the refresh the user
        // did not ask for on this page.
        BoxAnswers boxes;
        QVERIFY(account.buyResting(account.ids.at(5)));
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
        emit RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->signal_loadTradeData_fromServer();
        QTRY_COMPARE(view->model()->rowCount(), 5);
        QCOMPARE(account.sent(QStringLiteral("revoke.html")).size(), 1);
        QCOMPARE(rowIds(view->model()).mid(1), listed);
        QCOMPARE(checks(view->model()), QStringLiteral("...x."));

        clickMenu(button(page, "pushButton_withdrawal"));
        QCOMPARE(boxes.texts, QStringList({"买入委托成功", "确认撤掉选中？", "撤单成功"}));
        QCOMPARE(revokesSent(), QStringList(idArray({ticked})));
        QVERIFY(!rowIds(view->model()).contains(ticked));
        QCOMPARE(view->model()->rowCount(), 4);
    }

    // The server carried out the revoke but its answer was lost: the user is told the
    // outcome is unknown, and the list comes again from the server, without the revoked buys;
    // the ticks stay on the orders still open.
    void lostAnswerReloadsTheList_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("server error") << int(SimFault::HttpError) << QStringLiteral("网络错误");
        QTest::newRow("no answer") << int(SimFault::NoAnswer) << QStringLiteral("服务器响应超时");
    }

    void lostAnswerReloadsTheList()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        tick(view, listed.at(0));
        tick(view, listed.at(3));
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == SimFault::NoAnswer)
            RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(1000);
        account.standIn.server->setFault(URL_Request_Action_Trade_Revoke, SimFault::of(SimFault::Kind(fault)));

        BoxAnswers boxes;
        QTest::mouseClick(button(page.get(), "pushButton_withdrawalBuy"), Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList({"确认撤买？",
                                           QStringLiteral("撤单结果未知（%1），请在重新载入的列表中查看委托是否已撤销")
                                               .arg(reason)}));
        QCOMPARE(revokesSent(), QStringList(idArray({listed.at(2), listed.at(3)})));
        QTRY_COMPARE(rowIds(view->model()), listed.mid(0, 2));
        QCOMPARE(account.sent(QStringLiteral("revoke.html")).size(), 1);
        // The user did not ask for this list: the ticked sell stays ticked.
        QCOMPARE(checks(view->model()), QStringLiteral("x."));
    }

    // The server carried out the revoke, then hung up; the reloads of the list fail while the
    // server stays away, and are asked again until it answers: the list ends without the
    // revoked buys, the ticks on the orders still open, and the user read one notice.
    void lostRevokeIsReloadedUntilAnswered()
    {
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        tick(view, listed.at(0));
        tick(view, listed.at(3));
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
        account.standIn.server->setFault(URL_Request_Action_Trade_Revoke, SimFault::of(SimFault::HangUp));
        SimFault down = SimFault::of(SimFault::HttpError);
        down.times = 3;
        account.standIn.server->setFault(URL_Request_RevokeList, down);

        BoxAnswers boxes;
        QTest::mouseClick(button(page.get(), "pushButton_withdrawalBuy"), Qt::LeftButton);
        QCOMPARE(revokesSent(), QStringList(idArray({listed.at(2), listed.at(3)})));
        QTRY_VERIFY_WITH_TIMEOUT(account.sent(URL_Request_RevokeList).size() == 4, 30000);
        QTRY_COMPARE(rowIds(view->model()), listed.mid(0, 2));
        QCOMPARE(checks(view->model()), QStringLiteral("x."));
        QCOMPARE(boxes.texts, QStringList({"确认撤买？", "撤单结果未知（网络错误），请在重新载入的列表中查看委托是否已撤销"}));
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(account.sent(URL_Request_RevokeList).size(), 4);
    }

    // The list is asked for on a slow line and, before it comes, 撤买 is confirmed; the server
    // revokes the buys, then hangs up. The slow answer was made before the revoke and does not
    // answer for the reload: the list ends without the revoked buys.
    void lostRevokeShownThoughAListRequestWasInFlight_data()
    {
        QTest::addColumn<PageStep>("ask");
        QTest::newRow("刷新") << PageStep([](DealWidget_Revoke *page) {
            QTest::mouseClick(button(page, "pushButton_select"), Qt::LeftButton);
        });
        QTest::newRow("page turn to page 2") << PageStep([](DealWidget_Revoke *page) {
            turnWheel(page->findChild<DealWidget_Revoke_TableView *>()->viewport(), -120, 5);
        });
    }

    void lostRevokeShownThoughAListRequestWasInFlight()
    {
        QFETCH(PageStep, ask);
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
        SimFault slow = SimFault::delay(5000);
        slow.times = 1;
        account.standIn.server->setFault(URL_Request_RevokeList, slow);
        ask(page.get());
        QTRY_COMPARE(account.sent(URL_Request_RevokeList).size(), 1);
        account.standIn.server->setFault(URL_Request_Action_Trade_Revoke, SimFault::of(SimFault::HangUp));

        BoxAnswers boxes;
        QTest::mouseClick(button(page.get(), "pushButton_withdrawalBuy"), Qt::LeftButton);
        QCOMPARE(revokesSent(), QStringList(idArray({listed.at(2), listed.at(3)})));
        QCOMPARE(boxes.texts, QStringList({"确认撤买？", "撤单结果未知（网络错误），请在重新载入的列表中查看委托是否已撤销"}));
        QTRY_COMPARE_WITH_TIMEOUT(rowIds(view->model()), listed.mid(0, 2), 30000);
        // Nothing older comes after.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(view->model()), listed.mid(0, 2));
        QCOMPARE(view->paging().currentPage, 1);
        QCOMPARE(boxes.texts.size(), 2);
    }

    // Twelve open entrusts, ten a page: the user turns to page 2 and revokes there; the server
    // revokes, then hangs up. The reload asks for page 2, the page the user was looking at, and
    // the next turn goes on from it; when the revoke emptied page 2, page 1 shows.
    void lostRevokeReloadsThePageInView_data()
    {
        QTest::addColumn<QString>("action");       // the button pressed on page 2
        QTest::addColumn<QStringList>("pagesAsked");
        QTest::addColumn<QString>("nextDownAsks");
        QTest::newRow("撤单 of its first order") << "pushButton_withdrawal" << QStringList{"2"} << "3";
        QTest::newRow("撤买 empties it") << "pushButton_withdrawalBuy" << QStringList{"2", "1"} << "2";
    }

    void lostRevokeReloadsThePageInView()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, pagesAsked);
        QFETCH(QString, nextDownAsks);
        QStringList pageOne;
        QStringList pageTwo;
        std::unique_ptr<DealWidget_Revoke> onPageTwo = shownOnPageTwo(&pageOne, &pageTwo);
        QVERIFY(onPageTwo);
        DealWidget_Revoke &page = *onPageTwo;
        auto *view = page.findChild<DealWidget_Revoke_TableView *>();
        const QString askedForPage = URL_Request_RevokeList + R"( {"limit":"10","page":"%1"})";
        QCOMPARE(directions(view->model()), QStringList({"买入", "买入"}));
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        const bool one = action == QLatin1String("pushButton_withdrawal");
        if (one)
            tick(view, pageTwo.at(0));
        account.standIn.server->setFault(URL_Request_Action_Trade_Revoke, SimFault::of(SimFault::HangUp));
        BoxAnswers boxes;
        QTest::mouseClick(button(&page, qPrintable(action)), Qt::LeftButton);
        QCOMPARE(revokesSent(), QStringList(idArray(one ? QStringList(pageTwo.mid(0, 1)) : pageTwo)));
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts.last(), QStringLiteral("撤单结果未知（网络错误），请在重新载入的列表中查看委托是否已撤销"));

        const QStringList shown = one ? QStringList(pageTwo.mid(1)) : pageOne;
        QTRY_COMPARE_WITH_TIMEOUT(rowIds(view->model()), shown, 30000);
        // Nothing older comes after.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(view->model()), shown);
        QStringList asked;
        for (const QString &number : pagesAsked)
            asked << askedForPage.arg(number);
        QCOMPARE(account.sent(URL_Request_RevokeList), asked);

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(URL_Request_RevokeList).size(), asked.size() + 1);
        QCOMPARE(account.sent(URL_Request_RevokeList).last(), askedForPage.arg(nextDownAsks));
        QVERIFY(StandInServer::waitIdle());
    }

    // Twelve open entrusts, ten a page. While 撤最后一笔 waits for its answer the user asks for
    // another page: a wheel turn from page 1, or 刷新 on page 2; then the revoke's answer is
    // lost. The reload asks for what the user asked last: that page shows, under its number,
    // and the next turn goes on from it.
    void askWhileALostRevokeWaits_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<PageStep>("ask");
        QTest::addColumn<int>("pageAsked");
        QTest::newRow("wheel turn on page 1") << 1 << PageStep([](DealWidget_Revoke *page) {
            turnWheel(page->findChild<DealWidget_Revoke_TableView *>()->viewport(), -120, 5);
        }) << 2;
        QTest::newRow("刷新 on page 2") << 2 << PageStep([](DealWidget_Revoke *page) {
            QTest::mouseClick(button(page, "pushButton_select"), Qt::LeftButton);
        }) << 1;
    }

    void askWhileALostRevokeWaits()
    {
        QFETCH(int, startPage);
        QFETCH(PageStep, ask);
        QFETCH(int, pageAsked);
        QStringList pageOne;
        QStringList pageTwo;
        std::unique_ptr<DealWidget_Revoke> onPageTwo = shownOnPageTwo(&pageOne, &pageTwo);
        QVERIFY(onPageTwo);
        DealWidget_Revoke &page = *onPageTwo;
        auto *view = page.findChild<DealWidget_Revoke_TableView *>();
        if (startPage == 1) {
            turnWheel(view->viewport(), 120, 5);
            QTRY_COMPARE(rowIds(view->model()), pageOne);
        }
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        // The first row of the page in view goes; the server has the others, newest first.
        QStringList open = pageOne + pageTwo;
        const QString revoked = startPage == 1 ? pageOne.first() : pageTwo.first();
        open.removeOne(revoked);
        const QStringList shown = pageAsked == 1 ? open.mid(0, 10) : open.mid(10);
        SimFault lost = SimFault::of(SimFault::HangUp);
        lost.delayMs = 1000;
        account.standIn.server->setFault(URL_Request_Action_Trade_Revoke, lost);
        WhenReceived meanwhile(account.standIn.server.get(), URL_Request_Action_Trade_Revoke,
                               [&ask, &page] { ask(&page); });
        BoxAnswers boxes;
        QTest::mouseClick(button(&page, "pushButton_withdrawalLast"), Qt::LeftButton);
        QVERIFY(meanwhile.ran());
        QCOMPARE(revokesSent(), QStringList(idArray({revoked})));
        QCOMPARE(boxes.texts, QStringList({"确认撤掉最后一笔？", "撤单结果未知（网络错误），请在重新载入的列表中查看委托是否已撤销"}));

        QTRY_COMPARE_WITH_TIMEOUT(rowIds(view->model()), shown, 30000);
        // Nothing older comes after.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(view->model()), shown);
        QCOMPARE(view->paging().currentPage, pageAsked);
        const QString askedForPage = URL_Request_RevokeList + R"( {"limit":"10","page":"%1"})";
        QCOMPARE(account.sent(URL_Request_RevokeList),
                 QStringList({askedForPage.arg(pageAsked), askedForPage.arg(pageAsked)}));

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(URL_Request_RevokeList).size(), 3);
        QCOMPARE(account.sent(URL_Request_RevokeList).last(), askedForPage.arg(pageAsked + 1));
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(boxes.texts.size(), 2);
    }

    // Orders rest; the user opens 撤单 while the server cannot be reached. The page's own first
    // request fails: the user is told as for 刷新, and no empty list passes for an answer. Once
    // the server is back, 刷新 lists the orders with no word.
    void openedWhileTheServerCannotBeReached()
    {
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        const QString board = access->urlPrefix;
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 closedPort = closed.serverPort();
        closed.close();
        access->setUrlPrefix(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
        auto restore = qScopeGuard([access, board] { access->setUrlPrefix(board); });

        BoxAnswers boxes;
        DealWidget_Revoke page;
        page.resize(1000, 320);
        page.show();
        auto *view = page.findChild<DealWidget_Revoke_TableView *>();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts,
                                  QStringList(QStringLiteral("查询失败（未收到服务器的有效应答），列表已清空，请稍后重新查询")),
                                  15000);
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(account.sent(URL_Request_RevokeList), QStringList());

        restore.dismiss();
        access->setUrlPrefix(board);
        QTest::mouseClick(button(&page, "pushButton_select"), Qt::LeftButton);
        QTRY_COMPARE(view->model()->rowCount(), 4);
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts.size(), 1);
    }

    // On a slow line the engine's poll of the list is on its way when the user turns past the
    // last page; the poll comes again while the page turn waits. The page turn goes out in
    // place of the first poll, the second poll drops itself, and the empty page leaves page 1
    // on screen under page 1.
    void pageTurnWhileThePollIsOnItsWay()
    {
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
        SimFault slow = SimFault::delay(3000);
        slow.times = 2;
        account.standIn.server->setFault(URL_Request_RevokeList, slow);
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        // The poll, as the engine's timer sends it.
        engine->sendRequest_RevokeList(1, 50);
        QTRY_COMPARE(account.sent(URL_Request_RevokeList).size(), 1);

        BoxAnswers boxes;
        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(URL_Request_RevokeList).size(), 2);
        engine->sendRequest_RevokeList(1, 50);
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        const QStringList sent = account.sent(URL_Request_RevokeList);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.first(), URL_Request_RevokeList + R"( {"limit":"50","page":"1"})");
        QVERIFY2(sent.last().contains(R"("page":"2")"), qPrintable(sent.last()));
        QCOMPARE(rowIds(view->model()), listed);
        QCOMPARE(view->paging().currentPage, 1);
        QCOMPARE(boxes.texts, QStringList());
    }

    // A click on the check box toggles it; a click elsewhere in the row does not.
    void clickTogglesOnlyTheBox()
    {
        auto page = shownPage(4);
        auto *view = page->findChild<DealWidget_Revoke_TableView *>();
        const QRect cell = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(checks(view->model()), QStringLiteral(".x.."));
        const QRect other = view->visualRect(view->model()->index(2, 3));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, other.center());
        QCOMPARE(checks(view->model()), QStringLiteral(".x.."));
    }
};

QTEST_MAIN(TestRevoke)
#include "tst_revoke.moc"
