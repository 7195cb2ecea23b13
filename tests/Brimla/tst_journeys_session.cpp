// A logged-in user's sitting at the real main window against the stand-in server, one step
// after the other: locking the trading panel and unlocking it, losing the login to a second
// login elsewhere and logging in again, and closing the program.
#include "collection_tableview.h"
#include "journeywindow.h"
#include "market_tablewidget.h"
#include "oskeltestmain.h"
#include "statusbar.h"
#include "transaction_lock.h"

#include <QMenu>
#include <QScopeGuard>
#include <QWindow>

namespace {

const QString lockedText = QStringLiteral("   系统锁定, 请输入密码解锁");

} // namespace

class TestJourneysSession : public QObject, public JourneyWindow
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

    // The status bar's lock covers the trading area; a wrong password is refused in the
    // lock's own words, and the right one, with Return, brings back the buy page.
    void lockAndUnlock()
    {
        clickMenu(menuButton(panel, "撤单"));
        QCOMPARE(pageFrame(panel)->currentIndex(), 1);
        Boxes boxes;
        QPushButton *lockButton = shownButton(QStringLiteral("锁定交易"), statusBar());
        QVERIFY(lockButton);
        QTest::mouseClick(lockButton, Qt::LeftButton);
        auto *lock = panel->findChild<Transaction_Lock *>();
        QVERIFY(lock->isVisible());
        QVERIFY(!orderPanel()->isVisible() && !pageFrame(panel)->isVisible());
        QCOMPARE(lockPrompt(), lockedText);
        auto *password = lock->findChild<QLineEdit *>();
        QTRY_VERIFY(password->hasFocus());

        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        QTest::keyClicks(password, "wrong-pass");
        QTest::mouseClick(lock->findChild<QPushButton *>(), Qt::LeftButton);
        QCOMPARE(lockPrompt(), QStringLiteral("手机号或密码错误 请重新输入密码"));
        QCOMPARE(password->text(), QString());
        QVERIFY(lock->isVisible());
        // The user name is the account's phone number.
        QCOMPARE(receivedOn(QStringLiteral("login.html")),
                 QStringList(QStringLiteral("login.html {\"password\":\"wrong-pass\",\"tel\":\"%1\"}")
                                 .arg(SimDemoAccount::tel())));

        QTest::keyClicks(password, f.standIn.password);
        QTest::keyClick(password, Qt::Key_Return);
        QVERIFY(!lock->isVisible());
        QVERIFY(orderPanel()->isVisible());
        QVERIFY(menuButton(panel, "买入")->isChecked());
        QCOMPARE(lockPrompt(), lockedText);
        QCOMPARE(receivedOn(QStringLiteral("login.html")).size(), 2);
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
        // The query pages run again, and the next capital poll goes out under the new login:
        // no box says it was lost.
        QTRY_VERIFY(!f.standIn.server->requestsOf(URL_Request_Select_DealRecord).isEmpty());
        f.standIn.server->clearRequests();
        // The capital is polled every three seconds: room for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(!f.standIn.server->requestsOf("cap.html").isEmpty(), 10000);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(panel->isVisible());
        QCOMPARE(boxes.seen, QStringList());
    }

    // The user adds a favourite and, while the favourites are read back, unlocks the trading
    // panel: the read's answer comes while the unlock waits and is dropped. Once the unlock
    // has ended, refused or not, the favourites are read again and hold the one added.
    void favouritesReadDroppedByAnUnlockIsMadeAgain_data()
    {
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<int>("row");
        QTest::newRow("unlock refused") << false << 1;
        QTest::newRow("unlock accepted") << true << 2;
    }
    void favouritesReadDroppedByAnUnlockIsMadeAgain()
    {
        QFETCH(bool, rightPassword);
        QFETCH(int, row);
        Boxes boxes;
        QLineEdit *password = lockPanel();
        QVERIFY(password);
        QVERIFY(StandInServer::waitIdle());
        const QStringList before = f.cache()->getMarketListOption(QString());

        f.standIn.server->clearRequests();
        SimFault slowRead = SimFault::delay(2000);
        slowRead.times = 1;
        f.standIn.server->setFault(URL_Request_Action_GetOptions, slowRead);
        SimFault slowLogin = SimFault::delay(4000);
        slowLogin.times = 1;
        f.standIn.server->setFault(URL_Request_Action_Login, slowLogin);
        const QString added = addFavouriteOfRow(row);
        QVERIFY(!added.isEmpty() && !before.contains(added));
        // The read after the add is on its way.
        QTRY_COMPARE(f.standIn.server->requestsOf(URL_Request_Action_GetOptions).size(), 1);
        QTest::keyClicks(password, rightPassword ? f.standIn.password : QStringLiteral("wrong-pass"));
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);

        QTRY_COMPARE(f.standIn.server->requestsOf(URL_Request_Action_GetOptions).size(), 2);
        QTRY_COMPARE(f.cache()->getMarketListOption(QString()), before + QStringList(added));
        QVERIFY(StandInServer::waitIdle());
        if (!rightPassword) {
            QTest::keyClicks(password, f.standIn.password);
            QTest::keyClick(password, Qt::Key_Return);
        }
        QTRY_VERIFY(orderPanel()->isVisible());
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(boxes.seen, QStringList());
    }

    // The answer of an added favourite is lost while the user works in the window: the box
    // that tells it is held by the window system as the main window's own, so it stays above.
    void boxOfALostAnswerStaysAboveTheWindow()
    {
        QVERIFY(StandInServer::waitIdle());
        SimFault lost = SimFault::of(SimFault::HangUp);
        lost.times = 1;
        f.standIn.server->setFault(URL_Request_Action_AddOption, lost);
        QStringList seen;
        QWindow *ownWindow = nullptr;
        ModalAnswerer answerer([&](QWidget *box) {
            seen << plainText(box);
            ownWindow = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
        });
        QVERIFY(!addFavouriteOfRow(3).isEmpty());
        QTRY_VERIFY(answerer.answered());
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().startsWith(QStringLiteral("添加自选结果未知")), qPrintable(seen.first()));
        QCOMPARE(ownWindow, window->windowHandle());
        QVERIFY(StandInServer::waitIdle());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The favourites read after an add is lost again and again, so its next ask waits long;
    // the server is back and the user logs in again through the login dialog: the new login's
    // favourites are read at once and hold the one added, not after the earlier login's pause.
    void favouritesOfANewLoginAreReadAtOnce()
    {
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        f.standIn.server->setFault(URL_Request_Action_GetOptions, SimFault::of(SimFault::HttpError));
        const QStringList before = f.cache()->getMarketListOption(QString());
        const CollectionTableModel *rows = window->findChild<Market_TableWidget *>()->tableView()->collectionModel();
        int row = 0;
        while (row < rows->rowCount() && before.contains(rows->recordAt(row).collectionID))
            ++row;
        QVERIFY(row < rows->rowCount());
        const QString added = addFavouriteOfRow(row);
        QVERIFY(!added.isEmpty() && !before.contains(added));
        // Lost five times: the next ask waits 8 s.
        QTRY_COMPARE_WITH_TIMEOUT(f.standIn.server->requestsOf(URL_Request_Action_GetOptions).size(), 5, 20000);
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearFaults();
        QVERIFY(!f.cache()->getMarketListOption(QString()).contains(added));

        logInThroughDialog();
        QTRY_VERIFY_WITH_TIMEOUT(f.cache()->getMarketListOption(QString()).contains(added), 4000);
        QVERIFY(StandInServer::waitIdle());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The user logs in again, through the lock page or the login dialog, while a request of
    // the earlier login is on its way (the capital poll, the favourites read): the server
    // takes it after the new login and answers "logged in elsewhere", before the new login's
    // answer or after it. That answer is of no login now: no box, and the user stays logged in.
    void answerOfTheEarlierLoginComesLate_data()
    {
        QTest::addColumn<bool>("byLockPage");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("delayMs");
        const QString cap = URL_Request_Cap;
        const QString favourites = URL_Request_Action_GetOptions;
        QTest::newRow("lock page, capital answered while the login waits") << true << cap << 0;
        QTest::newRow("lock page, capital answered after the login") << true << cap << 2500;
        QTest::newRow("login dialog, capital answered while the login waits") << false << cap << 0;
        QTest::newRow("login dialog, capital answered after the login") << false << cap << 2500;
        QTest::newRow("login dialog, favourites answered while the login waits") << false << favourites << 0;
        QTest::newRow("login dialog, favourites answered after the login") << false << favourites << 2500;
    }
    void answerOfTheEarlierLoginComesLate()
    {
        QFETCH(bool, byLockPage);
        QFETCH(QString, path);
        QFETCH(int, delayMs);
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        f.standIn.server->setFault(URL_Request_Action_Login, SimFault::delay(1000));
        f.standIn.server->setFault(path, SimFault::delay(delayMs));
        // The request goes out once the server holds the new login, as the engine's poll or the
        // market list's read sends it; an earlier one of its path is given up so that this one
        // is not held back.
        WhenReceived earlier(f.standIn.server.get(), URL_Request_Action_Login, [this, path] {
            RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(path);
            if (path == URL_Request_Cap)
                f.engine()->sendRequest_Cap();
            else
                RynServerActionResult::getRynServerActionResultInstance()->sendRequest_getOptions(1, 200);
        });
        // The login dialog is answered; any other modal widget is told.
        QList<std::function<void(QWidget *)>> steps;
        if (!byLockPage)
            steps << JourneyWindow::logIn(f.standIn.password);
        ModalScript script(steps);
        logInAgain(byLockPage);
        if (QTest::currentTestFailed())
            return;
        settle(&script);
        QVERIFY(earlier.ran());
        QVERIFY(panel->isVisible());
        QVERIFY(orderPanel()->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
    }

    // The server makes the new login's session, and its answer is lost on the way (the line
    // hangs up, or the answer comes garbled). The session this client held may be over, and
    // whether the new one is the client's cannot be known: the user reads that the login's
    // result is unknown and to log in again, and the client is logged out. The next polls
    // bring no box saying the account was logged in elsewhere.
    void lostLoginAnswerLogsOutWithoutFalseBox_data()
    {
        QTest::addColumn<bool>("byLockPage");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("notice");
        const QString hungUp = QStringLiteral("温馨提示|登录结果未知（网络错误），请重新登录");
        const QString garbled = QStringLiteral("温馨提示|登录结果未知（服务器应答无法识别），请重新登录");
        QTest::newRow("lock page, hung up") << true << int(SimFault::HangUp) << hungUp;
        QTest::newRow("lock page, garbled") << true << int(SimFault::Garbage) << garbled;
        QTest::newRow("login dialog, hung up") << false << int(SimFault::HangUp) << hungUp;
        QTest::newRow("login dialog, garbled") << false << int(SimFault::Garbage) << garbled;
    }
    void lostLoginAnswerLogsOutWithoutFalseBox()
    {
        QFETCH(bool, byLockPage);
        QFETCH(int, fault);
        QFETCH(QString, notice);
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        f.standIn.server->setFault(URL_Request_Action_Login, SimFault::of(SimFault::Kind(fault)));

        QStringList seen;
        QList<bool> panelUnderBox;
        QList<std::function<void(QWidget *)>> steps;
        if (!byLockPage)
            steps << JourneyWindow::logIn(f.standIn.password);
        steps << [&](QWidget *box) {
            seen << box->windowTitle() + QLatin1Char('|') + plainText(box);
            panelUnderBox << panel->isVisible();
            QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
        };
        // The login dialog stays for a new try; the user closes it.
        if (!byLockPage)
            steps << [](QWidget *dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
            };
        auto script = std::make_unique<ModalScript>(steps);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        logInAgain(byLockPage);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(seen, QStringList(notice));
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);

        // Two market list polls: the capital would have been polled meanwhile.
        f.standIn.server->clearFaults();
        f.standIn.server->clearRequests();
        QTRY_VERIFY_WITH_TIMEOUT(f.standIn.server->requestsOf(URL_Request_Market_List).size() >= 2, 15000);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(script->unexpected, QStringList());
        QVERIFY(script->done());
        // The next login's dialog is the user's again.
        script.reset();
        QCOMPARE(panelUnderBox, QList<bool>{true});
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        QVERIFY(!panel->isVisible());
        QVERIFY(shownButton(QStringLiteral("登录"), statusBar()));
        for (const char *money : {"资金总览", "藏品申购", "入金", "出金"})
            QVERIFY2(!shownButton(money), money);

        logIn();
        QVERIFY(orderPanel()->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
    }

    // The stand-in is stopped, so 立即解锁's login never leaves: the session is as it was. The
    // user reads that the login failed and was not sent, not that its result is unknown; the
    // panel stays locked and the client logged in, and once the server is back the same
    // password unlocks it, with no box saying the account was logged in elsewhere.
    void unlockNotSentKeepsTheSession()
    {
        QVERIFY(StandInServer::waitIdle());
        QLineEdit *password = lockPanel();
        QVERIFY(password);
        auto *lock = panel->findChild<Transaction_Lock *>();
        f.standIn.server->clearRequests();
        f.standIn.server->stop();
        const auto restart = qScopeGuard([this] { f.standIn.server->start(); });

        QStringList seen;
        ModalScript script({[&](QWidget *box) {
            seen << box->windowTitle() + QLatin1Char('|') + plainText(box);
            QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
        }});
        QTest::keyClicks(password, f.standIn.password);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_COMPARE(seen, QStringList(QStringLiteral(
                               "温馨提示|登录失败（无法连接服务器），登录请求未发出，请检查网络连接后重试")));
        QVERIFY(lock->isVisible());
        QVERIFY(panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
        QVERIFY(shownButton(QStringLiteral("锁定交易"), statusBar()));

        QString error;
        QVERIFY2(f.standIn.server->start(&error), qPrintable(error));
        password->clear();
        QTest::keyClicks(password, f.standIn.password);
        QTest::mouseClick(lock->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_VERIFY(orderPanel()->isVisible());
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
        // Two market list polls: the capital is polled meanwhile under the session kept.
        f.standIn.server->clearRequests();
        QTRY_VERIFY_WITH_TIMEOUT(f.standIn.server->requestsOf(URL_Request_Market_List).size() >= 2, 15000);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(script.unexpected, QStringList());
        QCOMPARE(seen.size(), 1);
        QVERIFY(panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
    }

    // A login through the dialog to a server that cannot be reached (stopped, or a name that
    // does not resolve) says it failed and was not sent; the dialog stays for a new try, and
    // the user is still logged in as before.
    void loginNotSentSaysFailed_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("stand-in stopped") << "stopped";
        QTest::newRow("name not resolved") << "invalid name";
    }
    void loginNotSentSaysFailed()
    {
        QFETCH(QString, cause);
        QVERIFY(StandInServer::waitIdle());
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        f.standIn.server->clearRequests();
        const auto restore = qScopeGuard([this, access] {
            f.standIn.server->start();
            access->setUrlPrefix(f.standIn.board());
        });
        if (cause == "stopped")
            f.standIn.server->stop();
        else
            access->setUrlPrefix(QStringLiteral("http://stand-in.invalid:%1/rz/").arg(f.standIn.server->port()));

        QStringList seen;
        bool dialogStayed = false;
        ModalScript script({JourneyWindow::logIn(f.standIn.password),
                            [&](QWidget *box) {
                                seen << box->windowTitle() + QLatin1Char('|') + plainText(box);
                                QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
                            },
                            [&](QWidget *dialog) {
                                dialogStayed = true;
                                QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
                            }});
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        loginButton()->click();
        QTRY_VERIFY(script.done());
        QCOMPARE(seen, QStringList(QStringLiteral(
                           "温馨提示|登录失败（无法连接服务器），登录请求未发出，请检查网络连接后重试")));
        QVERIFY(dialogStayed);
        QVERIFY(panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));

        QString error;
        QVERIFY2(f.standIn.server->start(&error), qPrintable(error));
        access->setUrlPrefix(f.standIn.board());
        QVERIFY(f.standIn.server->requestsOf(URL_Request_Action_Login).isEmpty());
        // The session kept: the next polls are answered for it, with no box.
        QTRY_VERIFY_WITH_TIMEOUT(f.standIn.server->requestsOf(URL_Request_Market_List).size() >= 2, 15000);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(script.unexpected, QStringList());
        QVERIFY(panel->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The same account logs in on another computer; the engine's next capital poll hears of
    // it: one box with the server's reason over the still shown panel, then the logged-out
    // state. Logging in again brings the panel back on the buy page.
    void loginLostElsewhere()
    {
        clickMenu(menuButton(panel, "撤单"));
        // A login elsewhere comes later than the answers to this client's own login.
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        QList<bool> panelUnderBox;
        const QStringList seen = logInElsewhere(&panelUnderBox);
        QVERIFY(!f.standIn.server->requestsOf("cap.html").isEmpty());
        QCOMPARE(seen, QStringList(QStringLiteral("错误提示|您的账号已在别处登录，请重新登录")));
        QCOMPARE(panelUnderBox, QList<bool>{true});

        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        QVERIFY(shownButton(QStringLiteral("登录"), statusBar()));
        for (const char *gone : {"锁定交易", "隐藏交易"})
            QVERIFY2(!shownButton(gone, statusBar()), gone);
        for (const char *money : {"资金总览", "藏品申购", "入金", "出金"})
            QVERIFY2(!shownButton(money), money);

        logIn();
        QVERIFY(menuButton(panel, "买入")->isChecked());
        QVERIFY(orderPanel()->isVisible());
        QCOMPARE(loginButton()->text(), QStringLiteral("重新登录"));
    }

    // Logged in, 自选 shows the account's favourites. The login is lost (the answer of an
    // unlock is lost, or the account logs in elsewhere): 自选 shows the favourites the client
    // then holds, its own, none, and stays so while the lists of the polls name none; never
    // the account's rows with the quotes of the moment of the logout. Logged out, a favourite
    // added and removed through its row's menu comes and goes. Logged in again, 自选 shows the
    // account's favourites with the server's quotes.
    void favouritesFollowTheLogin_data()
    {
        QTest::addColumn<bool>("byLostUnlock");
        QTest::newRow("unlock answer lost") << true;
        QTest::newRow("logged in elsewhere") << false;
    }
    void favouritesFollowTheLogin()
    {
        QFETCH(bool, byLostUnlock);
        QVERIFY(StandInServer::waitIdle());
        showList(QStringLiteral("行情"));
        if (f.cache()->getMarketListOption(QString()).isEmpty())
            QVERIFY(!addFavouriteOfRow(2).isEmpty());
        QTRY_VERIFY(!f.cache()->getMarketListOption(QString()).isEmpty());
        QVERIFY(StandInServer::waitIdle());
        const QStringList accounts = f.cache()->getMarketListOption(QString());
        showList(QStringLiteral("自选"));
        QTRY_COMPARE(shownFavourites(), accounts);

        if (byLostUnlock) {
            f.standIn.server->setFault(URL_Request_Action_Login, SimFault::of(SimFault::HangUp));
            QStringList seen;
            ModalScript script({[&seen](QWidget *box) {
                seen << plainText(box);
                QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
            }});
            logInAgain(true);
            QTRY_COMPARE(seen, QStringList(QStringLiteral("登录结果未知（网络错误），请重新登录")));
            f.standIn.server->clearFaults();
            QVERIFY(script.done());
        } else {
            QList<bool> panelUnderBox;
            QCOMPARE(logInElsewhere(&panelUnderBox).size(), 1);
        }
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        // This client's own favourites: none.
        QCOMPARE(f.cache()->getMarketListOption(QString()), QStringList());
        QTRY_COMPARE(shownFavourites(), QStringList());
        settleOnTwoLists();
        QCOMPARE(shownFavourites(), QStringList());

        showList(QStringLiteral("行情"));
        const QString own = chooseInRowMenu(2, QStringLiteral("添加自选"));
        QVERIFY(!own.isEmpty());
        QCOMPARE(f.cache()->getMarketListOption(QString()), QStringList(own));
        showList(QStringLiteral("自选"));
        QTRY_COMPARE(shownFavourites(), QStringList(own));
        settleOnTwoLists();
        QCOMPARE(chooseInRowMenu(0, QStringLiteral("删除自选")), own);
        QCOMPARE(f.cache()->getMarketListOption(QString()), QStringList());
        settleOnTwoLists();
        QCOMPARE(shownFavourites(), QStringList());

        logIn();
        QTRY_COMPARE(shownFavourites(), accounts);
        const CollectionTableModel *rows = window->findChild<Market_TableWidget *>()->tableView()->collectionModel();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QString id = rows->recordAt(row).collectionID;
            QCOMPARE(rows->index(row, 4).data().toString(), LumoGlobalFunction::float2Decimal(f.quote(id).latest / 100.0));
        }
        showList(QStringLiteral("行情"));
        QVERIFY(StandInServer::waitIdle());
    }

    // Account A parks a sell and ticks it; the user logs in again through the title bar's
    // 重新登录 and the login dialog. As another account, the parked order is no longer listed
    // and 发送 sends nothing; as the same account, it is still listed and 发送 sends it.
    void parkedOrdersStayWithTheirAccount_data()
    {
        QTest::addColumn<bool>("sameAccount");
        QTest::newRow("another account") << false;
        QTest::newRow("the same account") << true;
    }
    void parkedOrdersStayWithTheirAccount()
    {
        QFETCH(bool, sameAccount);
        const QString otherPassword = registerOtherAccount();
        QVERIFY(!otherPassword.isEmpty());
        QVERIFY(StandInServer::waitIdle());
        QTRY_VERIFY(orderPanel()->isVisible());
        const QString id = f.heldIds.first();
        const SimQuote quote = f.quote(id);
        clickListRow(quote.code);
        waitForQuote(id);

        QTableView *parked = openEmptyParkedOrders();
        QVERIFY(parked);
        QCOMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), quote.code);
        parkAt("pushButton_out", QStringLiteral("label_upperLimitPrice_value"), 5);
        const QList<int> columns{1, 3, 5, 6};
        QCOMPARE(rowTexts(parked, columns), QStringList(quote.code + QStringLiteral(" 卖出 5 未发送")));
        clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
        QCOMPARE(parked->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        f.standIn.server->clearRequests();
        if (sameAccount)
            logInAs(SimDemoAccount::tel(), f.standIn.password);
        else
            logInAs(OtherTel, otherPassword);
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(parked->isVisible());
        {
            Boxes boxes;
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_sendPrePayItem"));
            QVERIFY(StandInServer::waitIdle());
            if (sameAccount) {
                QCOMPARE(boxes.seen, QStringList(QStringLiteral("信息确认|<p align='center'>发送选中的预埋单？</p>")));
                QCOMPARE(f.orders(), QStringList(QStringLiteral("trade/sell.html {\"collectionID\":\"%1\",\"count\":5,\"price\":\"%2\"}")
                                                     .arg(id, QString::number(quote.upperLimit / 100.0, 'f', 2))));
            } else {
                QCOMPARE(boxes.seen, QStringList(QStringLiteral("温馨提示|<p align='center'>当前未选中任何预埋单</p>")));
                QCOMPARE(f.orders(), QStringList());
            }
        }
        QCOMPARE(parked->model()->rowCount(), 0);
        if (!sameAccount)
            logInAs(SimDemoAccount::tel(), f.standIn.password);
        QVERIFY(StandInServer::waitIdle());
    }

    // The close button asks the platform's question: 取消 keeps the window, 确认 closes it.
    void closeAsksThePlatformsQuestion()
    {
        closeAsks(QStringLiteral("您确定要退出湄桐文交所交易平台吗？"));
    }

private:
    // Two market lists polled by the engine since now have been answered.
    void settleOnTwoLists()
    {
        f.standIn.server->clearRequests();
        QTRY_VERIFY_WITH_TIMEOUT(f.standIn.server->requestsOf(URL_Request_Market_List).size() >= 2, 15000);
        QVERIFY(StandInServer::waitIdle());
    }

    // A row of the market list, by its code, clicked as a user clicks it: the whole market
    // shown and scrolled to the row.
    void clickListRow(const QString &code)
    {
        showList(QStringLiteral("行情"));
        Collection_TableView *table = window->findChild<Market_TableWidget *>()->tableView();
        QTRY_VERIFY2(rowTexts(table, {1}).contains(code), qPrintable(rowTexts(table, {1}).join(',')));
        const QModelIndex at = table->model()->index(rowTexts(table, {1}).indexOf(code), 1);
        table->scrollTo(at);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(at).center());
    }

    // Every answer on its way has come, the faults cleared; the modal widgets of `script`
    // ran, and no other came.
    // Logs in again as the user chose: unlocking the lock page with the password, or the title
    // bar's 登录 (the caller's script answers the dialog).
    void logInAgain(bool byLockPage)
    {
        if (!byLockPage) {
            loginButton()->click();
            return;
        }
        QLineEdit *password = lockPanel();
        QVERIFY(password);
        QTest::keyClicks(password, f.standIn.password);
        QTest::keyClick(password, Qt::Key_Return);
    }

    void settle(ModalScript *script)
    {
        f.standIn.server->clearFaults();
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(script->unexpected, QStringList());
        QVERIFY(script->done());
    }

    // The collection of a row of the market list added to the favourites through the row's
    // menu, as the user adds it; its id once the server has taken it.
    QString addFavouriteOfRow(int row)
    {
        Collection_TableView *list = window->findChild<Market_TableWidget *>()->tableView();
        const QPoint at = list->visualRect(list->model()->index(row, 4)).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
        QMenu *menu = list->findChildren<QMenu *>().value(0);
        if (!menu)
            return QString();
        const QString id = list->currentCollectionId();
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("添加自选"))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        const bool sent = QTest::qWaitFor(
            [this] { return !f.standIn.server->requestsOf(URL_Request_Action_AddOption).isEmpty(); });
        // The menu gone, the window is the active one again.
        for (QMenu *open : list->findChildren<QMenu *>())
            open->close();
        window->activateWindow();
        if (!sent || !QTest::qWaitForWindowActive(window.get()))
            return QString();
        return id;
    }

    QString lockPrompt() { return panel->findChild<Transaction_Lock *>()->findChild<QLabel *>()->text(); }
};

OSKEL_TEST_MAIN(TestJourneysSession)

#include "tst_journeys_session.moc"
