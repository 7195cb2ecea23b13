// A logged-in user's sitting at the real main window while a box that an answer brought is
// still open: the user logs in again over it (F12 reaches the login dialog from anywhere), or
// another answer is lost under it. The client outlives the box, and after it shows the login
// as it is: logged in after a login made over the box, logged out as the box said otherwise.
#include "journeywindow.h"
#include "oskeltestmain.h"
#include "dealwidget_revoke_tableview.h"
#include "statusbar.h"
#include "transaction_lock.h"

class TestJourneysOpenBox : public QObject, public JourneyWindow
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        start();
        if (!QTest::currentTestFailed())
            logIn();
    }
    void cleanupTestCase() { stop(); }

    // The account logs in elsewhere; the box says so and asks for a new login. The user makes
    // it over the box: the box goes with the login it spoke of, and the new one stays.
    void loginOverTheLoggedInElsewhereBox()
    {
        settle();
        QStringList seen;
        bool loggedInOver = false;
        ModalScript script({pressF12(&seen), logInOver(&loggedInOver), confirm(&seen)});
        QVERIFY(logInElsewhere());
        QTRY_VERIFY_WITH_TIMEOUT(loggedInOver && !QApplication::activeModalWidget(), 15000);
        checkLoggedIn();
        QCOMPARE(seen, QStringList(elsewhereBox));
        QCOMPARE(script.unexpected, QStringList());
    }

    // The favourites read is refused with the server's words; over its alert the user logs in
    // again, then confirms the alert. The read's answer is of the login before, given up by
    // the new one while the alert still showed it.
    void loginOverTheAlertOfARefusedFavouritesRead()
    {
        settle();
        SimFault refused = SimFault::raw(
            SimFault::jsonp(URL_Request_Action_GetOptions, R"({"status":0,"msg":"自选读取失败"})"));
        refused.times = 1;
        f.standIn.server->setFault(URL_Request_Action_GetOptions, refused);
        QStringList seen;
        bool loggedInOver = false;
        ModalScript script({pressF12(&seen), logInOver(&loggedInOver), confirm(&seen)});
        showList(QStringLiteral("自选"));
        QTRY_VERIFY_WITH_TIMEOUT(script.done() && !QApplication::activeModalWidget(), 15000);
        QVERIFY(loggedInOver);
        QCOMPARE(seen, QStringList({QStringLiteral("温馨提示|自选读取失败"),
                                    QStringLiteral("温馨提示|自选读取失败")}));
        QCOMPARE(script.unexpected, QStringList());
        showList(QStringLiteral("行情"));
        checkLoggedIn();
    }

    // An action waits for its answer (a buy, a revoke) when the account logs in elsewhere;
    // under that box the action's answer is lost, which reloads the holdings. The user
    // confirms each box, each told once: the client is logged out, as the first box said, and
    // does not reload the account's list for the action, nor tell that reload's refusal.
    void actionLostUnderTheLoggedInElsewhereBox_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("list");
        QTest::newRow("a buy") << URL_Request_Action_Trade_Buy << QStringLiteral("温馨提示|买入委托结果未知")
                               << URL_Request_Select_DelegateToday;
        QTest::newRow("a revoke") << URL_Request_Action_Trade_Revoke << QStringLiteral("提示|撤单结果未知")
                                  << URL_Request_RevokeList;
    }
    void actionLostUnderTheLoggedInElsewhereBox()
    {
        QFETCH(QString, action);
        QFETCH(QString, unknown);
        QFETCH(QString, list);
        settle();
        std::function<void()> act;
        if (action == URL_Request_Action_Trade_Buy) {
            QSpinBox *count = enterBuyOfOneAtSell1();
            QVERIFY(count);
            act = [count] { QTest::keyClick(count, Qt::Key_Return); };
        } else {
            QWidget *page = tickRestingSellOnRevokePage();
            QVERIFY(page);
            act = [page] { clickMenu(page->findChild<QPushButton *>("pushButton_withdrawal")); };
        }
        SimFault lost = SimFault::of(SimFault::HangUp);
        // Time for the capital poll to hear of the login elsewhere first.
        lost.delayMs = 8000;
        f.standIn.server->setFault(action, lost);
        f.standIn.server->clearRequests();

        QStringList seen;
        bool elsewhere = false;
        auto script = std::make_unique<ModalScript>(QList<std::function<void(QWidget *)>>{
            // The action's question; the login elsewhere comes while the action waits.
            [&](QWidget *box) {
                QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
                QTimer::singleShot(0, [&] { elsewhere = logInElsewhere(); });
            },
            // Left open until the action's loss has been told over it.
            [&](QWidget *box) { seen << boxText(box); },
            confirm(&seen), confirm(&seen), confirm(&seen), confirm(&seen)});
        act();
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3 && !QApplication::activeModalWidget(), 20000);
        QVERIFY(elsewhere);
        QCOMPARE(f.standIn.server->requestsOf(action).size(), 1);
        f.standIn.server->clearFaults();
        QVERIFY(StandInServer::waitIdle());
        // The login elsewhere (confirmed last) and the action's unknown result.
        QVERIFY2(seen.size() == 3, qPrintable(seen.join(QStringLiteral(" / "))));
        QCOMPARE(seen.first(), elsewhereBox);
        QVERIFY2(seen.at(1).startsWith(unknown), qPrintable(seen.at(1)));
        QCOMPARE(seen.last(), elsewhereBox);
        QCOMPARE(script->unexpected, QStringList());
        QCOMPARE(f.standIn.server->requestsOf(list).size(), 0);
        // The login dialog that follows is the user's.
        script.reset();

        QVERIFY(!panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        QVERIFY(shownButton(QStringLiteral("登录"), statusBar()));
        logIn();
    }

    // The 撤单 question is open when the account logs in elsewhere: the question ends
    // unanswered with the login it was asked under, and no revoke goes out under none.
    void questionEndsWithTheLoginItWasAskedUnder()
    {
        settle();
        QWidget *page = tickRestingSellOnRevokePage();
        QVERIFY(page);
        f.standIn.server->clearRequests();

        QStringList seen;
        bool elsewhere = false;
        auto script = std::make_unique<ModalScript>(QList<std::function<void(QWidget *)>>{
            // Left open; the login elsewhere comes meanwhile.
            [&](QWidget *question) {
                seen << boxText(question);
                QTimer::singleShot(0, [&] { elsewhere = logInElsewhere(); });
            },
            confirm(&seen), confirm(&seen), confirm(&seen)});
        clickMenu(page->findChild<QPushButton *>("pushButton_withdrawal"));
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 2 && !QApplication::activeModalWidget(), 20000);
        QVERIFY(elsewhere);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY2(seen.size() == 2, qPrintable(seen.join(QStringLiteral(" / "))));
        QVERIFY2(seen.first().contains(QStringLiteral("撤")), qPrintable(seen.first()));
        QCOMPARE(seen.last(), elsewhereBox);
        QCOMPARE(script->unexpected, QStringList());
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Revoke).size(), 0);
        script.reset();

        QVERIFY(!panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        logIn();
    }

    // 立即解锁's answer is lost: the box says the login's result is unknown and to log in
    // again. The user does so under the box, through F12 and the login dialog. A login that
    // succeeds ends the box and stays; one that is lost too is told once, by the dialog, and
    // the client is logged out.
    void loginUnderTheLostUnlocksBox_data()
    {
        QTest::addColumn<bool>("loginLost");
        QTest::newRow("login succeeds") << false;
        QTest::newRow("login lost") << true;
    }
    void loginUnderTheLostUnlocksBox()
    {
        QFETCH(bool, loginLost);
        settle();
        SimFault hungUp = SimFault::of(SimFault::HangUp);
        hungUp.times = loginLost ? 2 : 1;
        f.standIn.server->setFault(URL_Request_Action_Login, hungUp);
        QLineEdit *password = lockPanel();
        QVERIFY(password);
        auto *lock = panel->findChild<Transaction_Lock *>();

        QStringList seen;
        bool loggedInOver = false;
        QList<std::function<void(QWidget *)>> steps = {pressF12(&seen), logInOver(&loggedInOver)};
        // A lost login is told over the dialog, which stays for a new try; the user closes it.
        if (loginLost)
            steps << confirm(&seen) << closeDialog(&seen);
        steps << confirm(&seen);
        auto script = std::make_unique<ModalScript>(steps);
        QTest::keyClicks(password, f.standIn.password);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(loggedInOver && !QApplication::activeModalWidget(), 15000);
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Login).size(), 2);
        f.standIn.server->clearFaults();
        QCOMPARE(script->unexpected, QStringList());
        if (!loginLost) {
            QVERIFY(!lock->isVisible());
            QVERIFY(orderPanel()->isVisible());
            checkLoggedIn();
            QCOMPARE(seen, QStringList(lostLoginBox));
            QCOMPARE(script->unexpected, QStringList());
            return;
        }
        script.reset();
        // The unlock's box, the dialog's own, then the unlock's box confirmed.
        QCOMPARE(seen, QStringList({lostLoginBox, lostLoginBox, lostLoginBox}));
        QVERIFY(!panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        QVERIFY(shownButton(QStringLiteral("登录"), statusBar()));
        logIn();
    }

    // A parks a sell and locks the panel; 立即解锁's answer is lost, and under its box the user
    // logs in as another account. That login is the other account's: A's parked sell is neither
    // listed nor sent under it, and comes back with A.
    void anotherAccountsLoginUnderTheLostUnlocksBox()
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

        settle();
        SimFault hungUp = SimFault::of(SimFault::HangUp);
        hungUp.times = 1;
        f.standIn.server->setFault(URL_Request_Action_Login, hungUp);
        QLineEdit *password = lockPanel();
        QVERIFY(password);
        QStringList seen;
        bool loggedInOver = false;
        auto script = std::make_unique<ModalScript>(QList<std::function<void(QWidget *)>>{
            pressF12(&seen), logInOver(&loggedInOver, otherPassword, OtherTel), confirm(&seen)});
        QTest::keyClicks(password, f.standIn.password);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(loggedInOver && !QApplication::activeModalWidget(), 15000);
        QCOMPARE(seen, QStringList(lostLoginBox));
        QCOMPARE(script->unexpected, QStringList());
        script.reset();

        QTRY_VERIFY(panel->isVisible());
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        QCOMPARE(parked->model()->rowCount(), 0);
        {
            Boxes boxes;
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QCOMPARE(boxes.seen, QStringList(QStringLiteral("温馨提示|<p align='center'>当前未选中任何预埋单</p>")));
        }
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(f.orders(), QStringList());

        logInAs(SimDemoAccount::tel(), f.standIn.password);
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        QCOMPARE(rowTexts(parked, columns), ofA);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(f.orders(), QStringList());
    }

private:
    // A sell of one at 涨停 resting on the book, its row ticked on the 撤单 page as the user
    // ticks it; the page, or null.
    QWidget *tickRestingSellOnRevokePage()
    {
        window->resize(1920, 1080);
        if (!QTest::qWaitFor([this] { return panel->height() > 300; }))
            return nullptr;
        clickMenu(menuButton(panel, "卖出"));
        waitForQuote(f.heldIds.first());
        if (orderOneAt(QStringLiteral("label_upperLimitPrice_value"), 1).size() != 2)
            return nullptr;
        clickMenu(menuButton(panel, "撤单"));
        QWidget *page = pageFrame(panel)->currentWidget();
        auto *table = page->findChild<DealWidget_Revoke_TableView *>();
        if (!table || !QTest::qWaitFor([table] { return table->model()->rowCount() >= 1; })
            || !StandInServer::waitIdle())
            return nullptr;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 0)).center());
        return page;
    }

    // The box read, and F12 pressed over it, as the box asks.
    static std::function<void(QWidget *)> pressF12(QStringList *seen)
    {
        return [seen](QWidget *box) {
            *seen << boxText(box);
            QTest::keyClick(box, Qt::Key_F12);
        };
    }

    // The login dialog closed through its x; a box in its place is read and confirmed.
    static std::function<void(QWidget *)> closeDialog(QStringList *seen)
    {
        return [seen](QWidget *dialog) {
            if (auto *close = dialog->findChild<QPushButton *>("pushButton_close"))
                QTest::mouseClick(close, Qt::LeftButton);
            else
                confirm(seen)(dialog);
        };
    }

    // The login dialog answered with an account's password, the demo account's by default.
    std::function<void(QWidget *)> logInOver(bool *done, QString password = QString(),
                                             const QString &tel = SimDemoAccount::tel())
    {
        const auto step = JourneyWindow::logIn(password.isEmpty() ? f.standIn.password : password, tel);
        return [step, done](QWidget *dialog) {
            step(dialog);
            *done = true;
        };
    }

    // Logged in, as the windows show and as the engine polls: the panel, the title bar and the
    // status bar logged in, the capital asked and answered with no box.
    void checkLoggedIn()
    {
        QVERIFY(panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
        QVERIFY(shownButton(QStringLiteral("锁定交易"), statusBar()));
        f.standIn.server->clearRequests();
        // The capital is polled every three seconds: room for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(!f.standIn.server->requestsOf(URL_Request_Cap).isEmpty(), 10000);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
    }

};

OSKEL_TEST_MAIN(TestJourneysOpenBox)

#include "tst_journeys_openbox.moc"
