// The trading panel and its lock page against the stand-in: locking, unlocking by logging
// in again, a login lost elsewhere, and the panel's height.

#include "logcapture.h"
#include "messageboxreader.h"
#include "modalanswerer.h"
#include "quietengine.h"
#include "standinserver.h"
#include "tradingmenu.h"
#include "widgetparts.h"

#include "logindialog.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynsyncoutcome.h"
#include "rynwidgetsignalslotpool.h"
#include "simdemoaccount.h"
#include "simfault.h"
#include "transaction_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

const QString lockedText = "   系统锁定, 请输入密码解锁";

QStackedWidget *stackOf(QWidget *panel)
{
    return panel->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget *lockPage(QWidget *panel)
{
    return stackOf(panel)->widget(1);
}

QLineEdit *passwordField(QWidget *panel)
{
    return lockPage(panel)->findChild<QLineEdit *>();
}

QPushButton *unlockButton(QWidget *panel)
{
    return lockPage(panel)->findChild<QPushButton *>();
}

QString prompt(QWidget *panel)
{
    return lockPage(panel)->findChild<QLabel *>()->text();
}

// The page the trading area's frame shows.
int framePage(QWidget *panel)
{
    return pageFrame(panel)->currentIndex();
}

struct Box
{
    QString text;
    QString title;
    bool cancelShown = true;
};

Box read(QWidget *modal)
{
    Box box;
    box.text = plainText(modal->findChild<QLabel *>("label_content")->text());
    box.title = modal->windowTitle();
    box.cancelShown = modal->findChild<QPushButton *>("pushButton_reject")->isVisible();
    return box;
}

} // namespace

class TestTransactionPanel : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerEngine *engine = nullptr;
    RynServerCache *cache = nullptr;
    RynServerActionResult *actions = nullptr;

    // The demo account logged in, its account record in the cache.
    bool login()
    {
        QSignalSpy in(actions, &RynServerActionResult::signal_login_succeed);
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        if (in.size() != 1)
            return false;
        engine->sendRequest_Myaccount();
        return QTest::qWaitFor([this] { return cache->myAccount.phone == SimDemoAccount::tel(); });
    }

    // The paths of the queries the server received, sorted, without the heartbeat.
    QStringList queriesReceived() const
    {
        QStringList paths;
        for (const SimRequest &request : standIn.server->requests()) {
            if (request.path.startsWith("myaccount/") || request.path.startsWith("pay/list")
                || request.path == URL_Request_RevokeList)
                paths << request.path;
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    static QStringList everyQuery()
    {
        QStringList paths{URL_Request_Select_DelegateToday, URL_Request_Select_DelegateRecord,
                          URL_Request_Select_ApplyRecord, URL_Request_Select_DeliveryRecord,
                          URL_Request_Select_DealRecord, URL_Request_Select_MoneyFlow,
                          URL_Request_RevokeList};
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // The panel shown locked, the password typed, and the login's answer to come late.
    void lockWithPasswordTyped(Transaction_Widget *panel)
    {
        standIn.server->setFault(URL_Request_Action_Login, SimFault::delay(700));
        showPanel(panel);
        panel->slot_showTransctionLock();
        QVERIFY(StandInServer::waitIdle());
        standIn.server->clearRequests();
        QTest::keyClicks(passwordField(panel), standIn.password);
    }

    static void showPanel(QWidget *panel)
    {
        panel->resize(1000, 420);
        panel->show();
        QVERIFY(QTest::qWaitForWindowActive(panel));
    }

private slots:
    void initTestCase()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        engine = RynServerEngine::getRynServerEngineInstance();
        cache = RynServerCache::getRynServerCacheInstance();
        actions = RynServerActionResult::getRynServerActionResultInstance();
        QVERIFY(login());
        // The user name of an unlock is the phone, which differs from the account number.
        QVERIFY(cache->myAccount.account != cache->myAccount.phone);
    }

    void cleanup()
    {
        QVERIFY(quietEngine());
        standIn.server->clearFaults();
        standIn.server->clearRequests();
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
    }

    void cleanupTestCase() { standIn.stop(); }

    // Each time the lock page comes up it asks afresh, with the focus in the empty field.
    void lockPageStartsFresh()
    {
        Transaction_Widget panel;
        showPanel(&panel);
        QCOMPARE(stackOf(&panel)->currentIndex(), 0);
        panel.slot_showTransctionLock();
        QCOMPARE(stackOf(&panel)->currentIndex(), 1);
        QVERIFY(lockPage(&panel)->isVisible());
        QCOMPARE(prompt(&panel), lockedText);
        QCOMPARE(passwordField(&panel)->text(), QString());
        QVERIFY(passwordField(&panel)->hasFocus());
        QCOMPARE(passwordField(&panel)->echoMode(), QLineEdit::Password);

        // A refusal of its unlock shows the server's words as they are, markup included.
        const QString reason = "<b>密码</b> & <a href='http://x.example/'>错误</a>";
        QJsonObject refusal{{"status", 0}, {"msg", reason}};
        standIn.server->setFault(URL_Request_Action_Login,
                                 SimFault::raw(SimFault::jsonp(URL_Request_Action_Login,
                                                               QJsonDocument(refusal).toJson(QJsonDocument::Compact))));
        QTest::keyClicks(passwordField(&panel), "typed-1");
        QTest::keyClick(passwordField(&panel), Qt::Key_Return);
        QTRY_COMPARE(prompt(&panel), reason + " 请重新输入密码");
        standIn.server->clearFaults();
        QCOMPARE(lockPage(&panel)->findChild<QLabel *>()->textFormat(), Qt::PlainText);
        QCOMPARE(passwordField(&panel)->text(), QString());

        // Locked again, or shown again after being hidden: the prompt and field start over.
        QTest::keyClicks(passwordField(&panel), "typed-2");
        panel.slot_showTransctionLock();
        QCOMPARE(prompt(&panel), lockedText);
        QCOMPARE(passwordField(&panel)->text(), QString());
        // Back on the trading area and locked again: the focus is in the field again.
        passwordField(&panel)->clearFocus();
        panel.slot_after_login_succeed();
        QCOMPARE(stackOf(&panel)->currentIndex(), 0);
        panel.slot_showTransctionLock();
        QVERIFY(passwordField(&panel)->hasFocus());
    }

    // The order panel tells the engine when it comes into view, so its quotes are asked for at
    // once whenever the trading area shows it: no call from the main window is needed.
    void orderQuotesAskedWhenShown()
    {
        engine->setGlobalTradeCollectionID("7");
        const auto quotesAsked = [this] {
            QVERIFY(StandInServer::waitIdle());
            const QList<SimRequest> asked = standIn.server->requestsOf(URL_Request_Collection_Trade);
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().params.value("collectionID").toString(), QString("7"));
            standIn.server->clearRequests();
        };
        Transaction_Widget panel;
        QVERIFY(StandInServer::waitIdle());
        standIn.server->clearRequests();
        showPanel(&panel);
        quotesAsked();
        panel.slot_showTransctionLock();
        panel.slot_after_login_succeed();
        quotesAsked();
        // Hidden and shown again by the status bar's hide button.
        panel.setHidden(true);
        panel.setHidden(false);
        quotesAsked();
    }

    void passwordFieldTakesNoBlanksAndTwentyAtMost_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("blanks") << "ab cd\tef" << "abcdef";
        QTest::newRow("21 characters") << QString(21, 'x') << QString(20, 'x');
        QTest::newRow("case and signs") << "Ab#9_!" << "Ab#9_!";
    }

    void passwordFieldTakesNoBlanksAndTwentyAtMost()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Transaction_Widget panel;
        panel.slot_showTransctionLock();
        QTest::keyClicks(passwordField(&panel), typed);
        QCOMPARE(passwordField(&panel)->text(), kept);
    }

    void unlock_data()
    {
        QTest::addColumn<QString>("password"); // "{right}" for the account's password
        QTest::addColumn<bool>("byReturn");     // Return in the field, else the button
        QTest::addColumn<int>("fault");         // SimFault::Kind on the login path
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("shown");     // the prompt afterwards

        const QString again = " 请重新输入密码";
        QTest::newRow("right password, button")
            << "{right}" << false << int(SimFault::None) << true << true << lockedText;
        QTest::newRow("right password, Return")
            << "{right}" << true << int(SimFault::None) << true << true << lockedText;
        QTest::newRow("wrong password")
            << "not-the-one" << false << int(SimFault::None) << true << false
            << "手机号或密码错误" + again;
        QTest::newRow("five characters: Return sends nothing")
            << "abcde" << true << int(SimFault::None) << false << false << lockedText;
        QTest::newRow("empty: the button sends it anyway")
            << "" << false << int(SimFault::None) << true << false << "手机号或密码错误" + again;
        // The server may have made the new session: the user is told the result is unknown
        // and is logged out (the main window then hides the panel).
        QTest::newRow("network error: result unknown, logged out")
            << "{right}" << false << int(SimFault::HttpError) << true << false << lockedText;
        QTest::newRow("silent server: result unknown, logged out")
            << "{right}" << true << int(SimFault::NoAnswer) << true << false << lockedText;
    }

    // The box a lost unlock brings, as the user reads it; none for the other rows.
    static QString unlockNotice(const char *row)
    {
        if (QByteArray(row).startsWith("network error"))
            return QStringLiteral("登录结果未知（网络错误），请重新登录");
        if (QByteArray(row).startsWith("silent server"))
            return QStringLiteral("登录结果未知（服务器响应超时），请重新登录");
        return QString();
    }

    void unlock()
    {
        QFETCH(QString, password);
        QFETCH(bool, byReturn);
        QFETCH(int, fault);
        QFETCH(bool, sent);
        QFETCH(bool, unlocked);
        QFETCH(QString, shown);
        if (password == "{right}")
            password = standIn.password;
        // The panel shows only while logged in: a row after a lost unlock logs in again, or
        // the 撤单 page it opens would be refused, and say so.
        if (access->pcKey.isEmpty())
            QVERIFY(login());
        if (fault != SimFault::None) {
            // Short only for the answer that never comes: the others are not cut off however
            // slow the machine.
            if (fault == SimFault::NoAnswer)
                access->setRequestTimeout(1500);
            standIn.server->setFault(URL_Request_Action_Login,
                                     SimFault::of(SimFault::Kind(fault)));
        }

        LogCapture log;
        Transaction_Widget panel;
        showPanel(&panel);
        clickMenu(menuButton(&panel, "撤单"));
        QCOMPARE(framePage(&panel), 1);
        panel.slot_showTransctionLock();
        QVERIFY(StandInServer::waitIdle());
        standIn.server->clearRequests();

        const QString notice = unlockNotice(QTest::currentDataTag());
        QString boxText;
        QSignalSpy loggedOut(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                             &RynWidgetSignalSLotPool::signal_loggedOtherPlace);
        std::unique_ptr<ModalAnswerer> answerer;
        if (!notice.isEmpty())
            answerer = readMessageBox(&boxText, 15000);
        QTest::keyClicks(passwordField(&panel), password);
        if (byReturn)
            QTest::keyClick(passwordField(&panel), Qt::Key_Return);
        else
            QTest::mouseClick(unlockButton(&panel), Qt::LeftButton);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(boxText, notice);
        QCOMPARE(loggedOut.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QVERIFY(!engine->isLogged);

        QStringList logins;
        if (sent)
            logins << StandInServer::describe(URL_Request_Action_Login,
                                              {{"tel", SimDemoAccount::tel()}, {"password", password}});
        QStringList received;
        for (const SimRequest &request : standIn.server->requestsOf(URL_Request_Action_Login))
            received << StandInServer::describe(request.path, request.params);
        QCOMPARE(received, logins);
        QCOMPARE(stackOf(&panel)->currentIndex(), unlocked ? 0 : 1);
        QCOMPARE(prompt(&panel), shown);
        QCOMPARE(passwordField(&panel)->text(), sent ? QString() : password);
        if (unlocked) {
            // Back on the buy page, and every query asked again.
            QVERIFY(menuButton(&panel, "买入")->isChecked());
            QVERIFY(!menuButton(&panel, "撤单")->isChecked());
            QCOMPARE(framePage(&panel), 0);
            QCOMPARE(queriesReceived(), everyQuery());
        } else {
            QVERIFY(menuButton(&panel, "撤单")->isChecked());
            QCOMPARE(queriesReceived(), QStringList());
        }
        // The password never reaches the log.
        if (!password.isEmpty()) {
            for (const QString &line : qAsConst(log.lines))
                QVERIFY2(!line.contains(password), qPrintable(line));
        }
    }

    // While an unlock waits for its late answer it is not offered again: neither the button
    // nor Return sends a second login.
    void noSecondUnlockWhileOneWaits()
    {
        Transaction_Widget panel;
        lockWithPasswordTyped(&panel);
        if (QTest::currentTestFailed())
            return;
        bool offeredWhileWaiting = true;
        WhenReceived meanwhile(standIn.server.get(), URL_Request_Action_Login, [&] {
            offeredWhileWaiting = unlockButton(&panel)->isEnabled();
            QTest::mouseClick(unlockButton(&panel), Qt::LeftButton);
            QTest::keyClick(passwordField(&panel), Qt::Key_Return);
        });
        QTest::mouseClick(unlockButton(&panel), Qt::LeftButton);
        QVERIFY(meanwhile.ran());
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(!offeredWhileWaiting);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
        QCOMPARE(stackOf(&panel)->currentIndex(), 0);
        QVERIFY(unlockButton(&panel)->isEnabled());
    }

    // A login of the login dialog waits: the lock page offers no unlock meanwhile (off and
    // drawn greyed), so neither its button nor Return sends a second login to be dropped.
    void noUnlockWhileTheLoginDialogWaits()
    {
        Transaction_Widget panel;
        lockWithPasswordTyped(&panel);
        if (QTest::currentTestFailed())
            return;
        const QImage on = drawnAs(unlockButton(&panel));

        LoginDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QLineEdit *>("lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
        dialog.findChild<QLineEdit *>("lineEdit_login_password")->setText(standIn.password);
        bool offered = true, greyed = false;
        WhenReceived meanwhile(standIn.server.get(), URL_Request_Action_Login, [&] {
            offered = unlockButton(&panel)->isEnabled();
            greyed = drawnGreyed(drawnAs(unlockButton(&panel)), on);
            QTest::mouseClick(unlockButton(&panel), Qt::LeftButton);
            QTest::keyClick(passwordField(&panel), Qt::Key_Return);
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_login"), Qt::LeftButton);
        QVERIFY(meanwhile.ran());
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(!offered);
        QVERIFY(greyed);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
        QVERIFY(unlockButton(&panel)->isEnabled());
        QCOMPARE(stackOf(&panel)->currentIndex(), 0);
    }

    // The lock page tells only the refusal of its own unlock: a login of the login dialog
    // refused meanwhile is told by that dialog alone, the lock page's words stay as they were.
    void lockPageTellsOnlyItsOwnUnlocksRefusal()
    {
        Transaction_Widget panel;
        showPanel(&panel);
        panel.slot_showTransctionLock();
        QTest::keyClicks(passwordField(&panel), "typed");
        QVERIFY(StandInServer::waitIdle());
        standIn.server->clearRequests();

        LoginDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QLineEdit *>("lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
        dialog.findChild<QLineEdit *>("lineEdit_login_password")->setText("wrong-pass");
        QString told;
        auto box = readMessageBox(&told);
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_login"), Qt::LeftButton);
        QVERIFY(box->answered());
        QCOMPARE(told, QStringLiteral("手机号或密码错误"));
        QCOMPARE(prompt(&panel), lockedText);
        QCOMPARE(passwordField(&panel)->text(), QStringLiteral("typed"));
        QCOMPARE(stackOf(&panel)->currentIndex(), 1);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
    }

    // A login through the login dialog while a query page is shown brings back the buy page
    // and asks every query again; a switch of the market board asks them again too.
    void loginAndBoardSwitchRequery()
    {
        Transaction_Widget panel;
        showPanel(&panel);
        clickMenu(menuButton(&panel, "查询"));
        clickMenu(menuButton(&panel, "历史委托"));
        QCOMPARE(framePage(&panel), 5);
        QVERIFY(StandInServer::waitIdle());
        standIn.server->clearRequests();

        LoginDialog dialog;
        dialog.show();
        dialog.findChild<QLineEdit *>("lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
        dialog.findChild<QLineEdit *>("lineEdit_login_password")->setText(standIn.password);
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_login"), Qt::LeftButton);
        engine->stopEngine();
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(menuButton(&panel, "买入")->isChecked());
        QVERIFY(!menuButton(&panel, "查询")->isChecked());
        QVERIFY(!menuButton(&panel, "历史委托")->isVisible());
        QCOMPARE(framePage(&panel), 0);
        QCOMPARE(queriesReceived(), everyQuery());

        clickMenu(menuButton(&panel, "提货"));
        standIn.server->clearRequests();
        emit RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->signal_loadTradeData_fromServer();
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(queriesReceived(), everyQuery());
        QCOMPARE(framePage(&panel), 2);
        QVERIFY(menuButton(&panel, "提货")->isChecked());
    }

    void heightFollowsTheMainWindow_data()
    {
        QTest::addColumn<int>("mainHeight");
        QTest::addColumn<int>("panelHeight");
        QTest::newRow("780") << 780 << 226;
        QTest::newRow("781") << 781 << 307;
        QTest::newRow("back to 780") << 780 << 226;
    }

    void heightFollowsTheMainWindow()
    {
        QFETCH(int, mainHeight);
        QFETCH(int, panelHeight);
        Transaction_Widget panel;
        panel.resize(1000, 500);
        if (panelHeight == 226)
            RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_adjustSize(QSize(1920, 1080));
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_adjustSize(
            QSize(1920, mainHeight));
        QCOMPARE(panel.minimumHeight(), panelHeight);
        QCOMPARE(panel.size(), QSize(1000, panelHeight));
    }

    // Logged in elsewhere: the engine falls back to its logged-out set, the box with the
    // reason comes first, and only after it is closed do the windows hear of it.
    void loggedInElsewhere_data()
    {
        QTest::addColumn<QString>("reason"); // empty: the stand-in's own, after a real second login
        QTest::newRow("second login elsewhere") << "";
        QTest::newRow("reason with markup") << "<b>别处</b> & <i>登录</i>";
    }

    void loggedInElsewhere()
    {
        QFETCH(QString, reason);
        QVERIFY(login());
        engine->startLoggedEngine();
        engine->stopEngine();
        QVERIFY(engine->isLogged);
        QVERIFY(StandInServer::waitIdle());

        Transaction_Widget panel;
        RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
        QSignalSpy windowsTold(hub, &RynWidgetSignalSLotPool::signal_loggedOtherPlace);
        QSignalSpy cacheTold(cache, &RynServerCache::signal_cache_LoggedOtherPlace);
        Box box;
        bool loggedDuringBox = true;
        int toldDuringBox = -1;
        ModalAnswerer answer([&](QWidget *modal) {
            box = read(modal);
            loggedDuringBox = engine->isLogged;
            toldDuringBox = windowsTold.size();
            modal->findChild<QPushButton *>("pushButton_accept")->click();
        });

        if (reason.isEmpty()) {
            RynServerAccessManager other;
            other.setUrlPrefix(standIn.board());
            other.sendSynchronizeRynRequest(URL_Request_Action_Login, standIn.loginJson(), {});
            QVERIFY(!other.pcKey.isEmpty());
            engine->sendRequest_Cap();
            QTRY_COMPARE(windowsTold.size(), 1);
            QCOMPARE(cacheTold.size(), 1);
            reason = cacheTold.first().first().toString();
            QVERIFY(!reason.isEmpty());
        } else {
            panel.slot_login_LoggedOtherPlace(reason);
        }

        QVERIFY(answer.answered());
        QCOMPARE(box.text, reason);
        QCOMPARE(box.title, QString("错误提示"));
        QVERIFY(!box.cancelShown);
        QVERIFY(!loggedDuringBox);
        QCOMPARE(toldDuringBox, 0);
        QCOMPARE(windowsTold.size(), 1);
        QVERIFY(!engine->isLogged);
    }
};

QTEST_MAIN(TestTransactionPanel)
#include "tst_transactionpanel.moc"
