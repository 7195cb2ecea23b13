// A logged-in user's sitting at the real main window when the login ends without a new one:
// the account logs in elsewhere, or an unlock's answer is lost. Whatever was asked under the
// ended login and answers late (a favourite's change, a favourites read, a query, a reload
// owed to a lost order) asks nothing more under it, shows nothing and leaves nothing behind;
// the end is told once, by its own box, and the account's windows close with it.
#include "journeywindow.h"
#include "oskeltestmain.h"
#include "small_money_overview.h"

namespace {

// Waits `ms` from `since`: time for an answer the stand-in holds back to come, had it been
// waited for.
void waitUntil(const QElapsedTimer &since, int ms)
{
    QTest::qWait(int(qMax<qint64>(0, ms - since.elapsed())));
}

} // namespace

class TestJourneysLoginEnd : public QObject, public JourneyWindow
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        logIn();
        // The collection the account takes as a favourite: one it does not hold.
        favourite = QString::number(f.market().collections(0).at(5)->id);
        favouriteCode = f.quote(favourite).code;
    }
    void cleanupTestCase() { stop(); }

    // The account holds one favourite on the server. On 自选 the user clicks 行情 and 自选
    // again, which reads the favourites; the answer is slow, and meanwhile the account logs
    // in elsewhere. The user confirms the box and is logged out. The read's answer was the
    // ended login's: the logged-out 自选 stays the client's own (none), now and after the
    // lists that follow; the account's favourite comes back with its next login.
    void favouritesReadAnsweredAfterTheEnd()
    {
        settle();
        holdFavourite(true);
        showList(QStringLiteral("自选"));
        QTRY_COMPARE(shownFavourites(), QStringList(favourite));

        answerSlowlyOnce(URL_Request_Action_GetOptions, 6000);
        f.standIn.server->clearRequests();
        showList(QStringLiteral("行情"));
        showList(QStringLiteral("自选"));
        QElapsedTimer sinceRead;
        sinceRead.start();
        QTRY_COMPARE(f.standIn.server->requestsOf(URL_Request_Action_GetOptions).size(), 1);
        QTest::qWait(1500);
        QList<bool> panelUnderBox;
        QCOMPARE(logInElsewhere(&panelUnderBox), QStringList(elsewhereBox));
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        QCOMPARE(shownFavourites(), QStringList());

        // The read's answer would have come by now; then a list of the logged-out favourites.
        waitUntil(sinceRead, 7000);
        f.standIn.server->clearRequests();
        QTRY_VERIFY_WITH_TIMEOUT(!f.standIn.server->requestsOf(URL_Request_Market_List).isEmpty(), 10000);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(shownFavourites(), QStringList());
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));

        logIn();
        QTRY_COMPARE(shownFavourites(), QStringList(favourite));
        showList(QStringLiteral("行情"));
    }

    // The user right-clicks a row and chooses 添加自选 (or, on 自选, 删除自选); the server
    // carries the change out but answers slowly. Meanwhile the account logs in elsewhere; the
    // user confirms its box and is logged out. The change's answer then asks nothing more
    // under the ended login, and the end is told once.
    void favouriteChangeAnsweredAfterTheEnd_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("path");
        QTest::newRow("添加自选") << QStringLiteral("行情") << QStringLiteral("添加自选")
                              << URL_Request_Action_AddOption;
        QTest::newRow("删除自选") << QStringLiteral("自选") << QStringLiteral("删除自选")
                              << URL_Request_Action_RemoveOption;
    }
    void favouriteChangeAnsweredAfterTheEnd()
    {
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(QString, path);
        settle();
        holdFavourite(path == URL_Request_Action_RemoveOption);
        showList(list);
        if (path == URL_Request_Action_RemoveOption)
            QTRY_COMPARE(shownFavourites(), QStringList(favourite));
        QVERIFY(StandInServer::waitIdle());

        answerSlowlyOnce(path, 8000);
        f.standIn.server->clearRequests();
        QStringList seen;
        bool elsewhere = false;
        // The end's box; a second box would be read and confirmed too.
        auto script = std::make_unique<ModalScript>(QList<std::function<void(QWidget *)>>{confirm(&seen), confirm(&seen)});
        // While the change waits for its answer.
        QObject guard;
        QTimer::singleShot(1000, &guard, [&] { elsewhere = logInElsewhere(); });
        QCOMPARE(chooseInMenuOf(favouriteCode, entry), favourite);
        QTRY_VERIFY_WITH_TIMEOUT(elsewhere && !seen.isEmpty() && !QApplication::activeModalWidget(), 15000);
        QVERIFY(StandInServer::waitIdle());
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_GetOptions).size(), 0);
        QVERIFY(!panel->isVisible());
        checkLoggedOutAndLogIn(seen, QStringList(elsewhereBox), script, path);
        showList(QStringLiteral("行情"));
    }

    // The account logs in elsewhere; before the capital poll tells the client, the user
    // presses 查询, and its answer is slow. The end's box shows and is confirmed; the query,
    // asked under the ended login, brings no second box when its answer would have come.
    void queryAnsweredAfterTheEnd_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("path");
        QTest::newRow("当日委托") << QStringLiteral("当日委托") << URL_Request_Select_DelegateToday;
        QTest::newRow("成交记录") << QStringLiteral("成交记录") << URL_Request_Select_DealRecord;
        QTest::newRow("出入金记录") << QStringLiteral("出入金记录") << URL_Request_Select_MoneyFlow;
    }
    void queryAnsweredAfterTheEnd()
    {
        QFETCH(QString, menu);
        QFETCH(QString, path);
        settle();
        QWidget *page = openMenuPage(menu);
        QVERIFY(StandInServer::waitIdle());

        // The capital poll hears of the login elsewhere only once the user has pressed 查询.
        f.standIn.server->setFault(URL_Request_Cap, SimFault::delay(1000));
        answerSlowlyOnce(path, 9000);
        f.standIn.server->clearRequests();
        QStringList seen;
        auto script = std::make_unique<ModalScript>(QList<std::function<void(QWidget *)>>{confirm(&seen), confirm(&seen)});
        QVERIFY(logInElsewhere());
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_select")), Qt::LeftButton);
        QElapsedTimer sinceQuery;
        sinceQuery.start();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible() && !QApplication::activeModalWidget(), 15000);
        waitUntil(sinceQuery, 10000);
        f.standIn.server->clearFaults();
        QVERIFY(StandInServer::waitIdle());
        QTRY_VERIFY(!QApplication::activeModalWidget());

        checkLoggedOutAndLogIn(seen, QStringList(elsewhereBox), script, path);
    }

    // The account has just logged in elsewhere, and the client does not know it yet: the user
    // buys one at 卖一 (or adds a favourite), and its answer is slow. The capital poll tells
    // of the end and its box is confirmed; the action's refusal, which only repeats the end
    // in its words, brings no second box.
    void actionRefusedAfterTheEnd_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("买入") << URL_Request_Action_Trade_Buy;
        QTest::newRow("添加自选") << URL_Request_Action_AddOption;
    }
    void actionRefusedAfterTheEnd()
    {
        QFETCH(QString, path);
        settle();
        const bool buy = path == URL_Request_Action_Trade_Buy;
        QSpinBox *count = nullptr;
        if (buy) {
            count = enterBuyOfOneAtSell1();
            QVERIFY(count);
        } else {
            holdFavourite(false);
            showList(QStringLiteral("行情"));
        }
        QVERIFY(StandInServer::waitIdle());

        // The capital poll hears of the login elsewhere only once the action has gone out.
        f.standIn.server->setFault(URL_Request_Cap, SimFault::delay(1000));
        answerSlowlyOnce(path, 8000);
        f.standIn.server->clearRequests();
        QStringList seen;
        // The order's question; the end's box; a third box would be read and confirmed too.
        auto script = std::make_unique<ModalScript>(
            QList<std::function<void(QWidget *)>>{confirm(&seen), confirm(&seen), confirm(&seen)});
        QVERIFY(logInElsewhere());
        QElapsedTimer sinceAction;
        sinceAction.start();
        if (buy)
            QTest::keyClick(count, Qt::Key_Return);
        else
            QCOMPARE(chooseInMenuOf(favouriteCode, QStringLiteral("添加自选")), favourite);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible() && !QApplication::activeModalWidget(), 20000);
        // The action's answer has come by now.
        waitUntil(sinceAction, 9000);
        QVERIFY(StandInServer::waitIdle());
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QStringList expected(elsewhereBox);
        if (buy)
            expected.prepend(seen.value(0));
        QVERIFY2(!buy || seen.value(0).startsWith(QStringLiteral("买前信息确认|")), qPrintable(seen.value(0)));
        checkLoggedOutAndLogIn(seen, expected, script, path);
    }

    // 买入 of one at 卖一, confirmed; the order's answer is lost, so 当日委托 is asked until
    // answered, and those answers are lost too. Then the login ends: the account logs in
    // elsewhere, or 立即解锁's answer is lost on the lock page. After the end's box is
    // confirmed, nothing more is asked under the ended login (no 当日委托, no capital), and the
    // end is told once.
    void reloadOwedToALostOrderEndsWithTheLogin_data()
    {
        QTest::addColumn<bool>("byUnlock");
        QTest::addColumn<QString>("endBox");
        QTest::newRow("logged in elsewhere") << false << elsewhereBox;
        QTest::newRow("unlock lost") << true << lostLoginBox;
    }
    void reloadOwedToALostOrderEndsWithTheLogin()
    {
        QFETCH(bool, byUnlock);
        QFETCH(QString, endBox);
        settle();
        QSpinBox *count = enterBuyOfOneAtSell1();
        QVERIFY(count);

        SimFault lostOrder = SimFault::of(SimFault::HangUp);
        lostOrder.times = 1;
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, lostOrder);
        SimFault lostList = SimFault::of(SimFault::HangUp);
        lostList.delayMs = 1500;
        f.standIn.server->setFault(URL_Request_Select_DelegateToday, lostList);
        f.standIn.server->clearRequests();

        QStringList seen;
        QElapsedTimer sinceEnd;
        const auto confirmEnd = [&](QWidget *box) {
            f.standIn.server->clearRequests();
            sinceEnd.start();
            confirm(&seen)(box);
        };
        auto script = std::make_unique<ModalScript>(
            QList<std::function<void(QWidget *)>>{confirm(&seen), confirm(&seen), confirmEnd, confirm(&seen)});
        QTest::keyClick(count, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() == 2 && !QApplication::activeModalWidget(), 15000);
        QVERIFY2(seen.at(1).startsWith(QStringLiteral("温馨提示|买入委托结果未知")), qPrintable(seen.at(1)));
        // The day's orders are owed, and their answers keep being lost.
        QTRY_VERIFY_WITH_TIMEOUT(f.standIn.server->requestsOf(URL_Request_Select_DelegateToday).size() >= 2, 10000);

        if (byUnlock) {
            SimFault lostUnlock = SimFault::of(SimFault::HangUp);
            lostUnlock.times = 1;
            f.standIn.server->setFault(URL_Request_Action_Login, lostUnlock);
            // Back at the window, whose boxes have closed.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QLineEdit *password = lockPanel();
            QVERIFY(password);
            QTest::keyClicks(password, f.standIn.password);
            QTest::keyClick(password, Qt::Key_Return);
        } else {
            QVERIFY(logInElsewhere());
        }
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() == 3 && !QApplication::activeModalWidget(), 15000);
        // From now on the server answers: a request of the ended login would be refused.
        f.standIn.server->clearFaults();
        // Longer than the pause before the next ask of the day's orders, and its answer.
        waitUntil(sinceEnd, 8000);
        QVERIFY(StandInServer::waitIdle());
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QCOMPARE(seen.at(2), endBox);
        QVERIFY2(seen.size() == 3, qPrintable(seen.join(QStringLiteral(" / "))));
        QCOMPARE(script->unexpected, QStringList());
        // The login dialog that follows is the user's.
        script.reset();
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Select_DelegateToday).size(), 0);
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Cap).size(), 0);
        QVERIFY(!panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        logIn();
    }

    // 资金总览 is open, showing the account's money, when the account logs in elsewhere. Once
    // the end's box is confirmed, no window of the account is open.
    void moneyOverviewClosesWithTheLogin()
    {
        settle();
        QPushButton *overviewButton = shownButton(QStringLiteral("资金总览"));
        QVERIFY(overviewButton);
        QStringList seen;
        QString available;
        bool elsewhere = false;
        QObject guard;
        auto script = std::make_unique<ModalScript>(QList<std::function<void(QWidget *)>>{
            // Left open; the login elsewhere comes meanwhile.
            [&](QWidget *overview) {
                seen << boxText(overview);
                available = overview->findChild<QLabel *>("label_money_available_value")->text();
                QTimer::singleShot(0, &guard, [&] { elsewhere = logInElsewhere(); });
            },
            confirm(&seen)});
        QTest::mouseClick(overviewButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(elsewhere && seen.size() == 2 && !QApplication::activeModalWidget(), 15000);
        QCOMPARE(seen, QStringList({QStringLiteral("Small_Money_Overview"), elsewhereBox}));
        QVERIFY2(available.endsWith(QStringLiteral("元")), qPrintable(available));
        QCOMPARE(script->unexpected, QStringList());
        // The login dialog that follows is the user's.
        script.reset();
        QTRY_COMPARE(window->findChildren<Small_Money_Overview *>().size(), 0);
        for (QWidget *shown : QApplication::topLevelWidgets())
            QVERIFY2(!shown->isVisible() || shown == window.get(), shown->metaObject()->className());
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        logIn();
    }

private:
    QString favourite;
    QString favouriteCode;

    // The next answer of `path` comes `ms` late; the server has carried the request out when
    // it arrived.
    void answerSlowlyOnce(const QString &path, int ms)
    {
        SimFault slow = SimFault::delay(ms);
        slow.times = 1;
        f.standIn.server->setFault(path, slow);
    }

    // After the end: the boxes seen are `expected` and nothing else came, `path` reached the
    // server once, and the client is logged out; then the user logs in again.
    void checkLoggedOutAndLogIn(const QStringList &seen, const QStringList &expected,
                                std::unique_ptr<ModalScript> &script, const QString &path)
    {
        QCOMPARE(seen, expected);
        QCOMPARE(script->unexpected, QStringList());
        // The login dialog that follows is the user's.
        script.reset();
        QCOMPARE(f.standIn.server->requestsOf(path).size(), 1);
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        logIn();
    }

    // The account's favourites on the server: the favourite alone when `held`, none otherwise,
    // changed through the market list's row menu as the user changes them.
    void holdFavourite(bool held)
    {
        const QString list = held ? QStringLiteral("行情") : QStringLiteral("自选");
        const QString entry = held ? QStringLiteral("添加自选") : QStringLiteral("删除自选");
        showList(QStringLiteral("自选"));
        QVERIFY(StandInServer::waitIdle());
        if (shownFavourites().contains(favourite) == held)
            return;
        showList(list);
        QTRY_VERIFY(rowTexts(window->findChild<Market_TableWidget *>()->tableView(), {1}).contains(favouriteCode));
        QCOMPARE(chooseInMenuOf(favouriteCode, entry), favourite);
        QVERIFY(StandInServer::waitIdle());
        showList(QStringLiteral("自选"));
        QTRY_COMPARE(shownFavourites().contains(favourite), held);
    }

};

OSKEL_TEST_MAIN(TestJourneysLoginEnd)

#include "tst_journeys_loginend.moc"
