#include "browsercatcher.h"
#include "quietengine.h"
#include "signallog.h"
#include "standinserver.h"
#include "widgetparts.h"

#include "lumolayoutline.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "status_message_scrollarea.h"
#include "statusbar.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeZone>
#include <QtTest>

#include <memory>

namespace {

// A notice reply as the server sends it: pairs of title and address.
QString noticeReply(const QList<QPair<QString, QString>> &notices)
{
    // Each pair becomes one object in the list, and status 1 marks the reply as a success.
    QJsonArray list;
    for (const auto &notice : notices)
        list.append(QJsonObject{{"title", notice.first}, {"url", notice.second}});
    return StandInServer::compact({{"status", 1}, {"list", list}});
}

} // namespace

// The status bar as a user sees it: clock and date from the server time, the market state,
// what login and its loss show and hide, the two toggles, and the notice ticker.
class TestStatusBar : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    RynServerCache *cache = nullptr;
    RynWidgetSignalSLotPool *hub = nullptr;
    std::unique_ptr<StatusBar> bar;
    // The trade time as it was before any case ran; cleanup copies it back after the clock and
    // market cases have overwritten it.
    RYNQZTradeTime savedTime;

    // The bar's own buttons in layout order: login, hide, lock.
    QList<QPushButton *> buttons() const
    {
        return bar->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The bar's own labels in layout order: dealer, settlement date, market state, clock.
    QList<QLabel *> labels() const
    {
        return bar->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    }
    QLabel *dealer() const { return labels().at(0); }
    QLabel *date() const { return labels().at(1); }
    QLabel *state() const { return labels().at(2); }
    QLabel *clock() const { return labels().at(3); }
    Status_Message_ScrollArea *ticker() const
    {
        return bar->findChild<Status_Message_ScrollArea *>();
    }
    QHBoxLayout *tickerLayout() const
    {
        return ticker()->findChild<QHBoxLayout *>("horizontalLayout_content");
    }
    // The ticker's labels in layout order, as "start", "stop" or the notice's plain text.
    QStringList tickerContent() const
    {
        QStringList shown;
        QHBoxLayout *layout = tickerLayout();
        for (int i = 0; i < layout->count(); ++i) {
            auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget());
            const QString name = label->objectName();
            if (name == "label_start" || name == "label_stop")
                shown << name.mid(6) + (label->text().isEmpty() ? "" : "?");
            else
                shown << plainText(label->text());
        }
        return shown;
    }
    QLabel *noticeLabel(int index) const
    {
        // Index 0 of the layout is the start spacer, so notice n sits at n + 1.
        return qobject_cast<QLabel *>(tickerLayout()->itemAt(index + 1)->widget());
    }
    // What the user sees: the names of the visible parts that depend on the login.
    QStringList loginParts() const
    {
        QStringList visible;
        if (buttons().at(0)->isVisible())
            visible << "login";
        if (dealer()->isVisible())
            visible << "dealer";
        if (buttons().at(1)->isVisible())
            visible << "hide";
        if (buttons().at(2)->isVisible())
            visible << "lock";
        const QList<LumoLayoutLine *> lines =
            bar->findChildren<LumoLayoutLine *>(QString(), Qt::FindDirectChildrenOnly);
        // The separator only counts when the bar has exactly four direct divider lines, and the
        // last of them is the one tied to the login.
        if (lines.size() == 4 && lines.last()->isVisible())
            visible << "separator";
        return visible;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        cache = RynServerCache::getRynServerCacheInstance();
        hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
        savedTime = cache->tradeTime;
    }

    void init()
    {
        // Puts the hub into the logged-out state before the bar exists, so a login from the
        // previous case does not carry over.
        hub->slot_loggedOtherPlace();
        // An empty notice reply clears any notices an earlier case injected into the cache.
        cache->receivedJson(URL_Request_Message, noticeReply({}));
        bar = std::make_unique<StatusBar>();
        // 37 pixels matches the minimum height that startsLoggedOut checks.
        bar->resize(1280, 37);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    }

    void cleanup()
    {
        // The bar is destroyed before the trade time is restored, so putting the time back cannot
        // update a bar that is still live.
        bar.reset();
        cache->tradeTime = savedTime;
        QVERIFY(settleReplies());
        standIn.server->clearRequests();
    }

    void cleanupTestCase() { standIn.stop(); }

    void startsLoggedOut()
    {
        QCOMPARE(loginParts(), QStringList{"login"});
        QCOMPARE(buttons().at(0)->text(), QString("登录"));
        QCOMPARE(state()->text(), QString("市场状态"));
        QVERIFY(date()->text().startsWith("结算日: "));
        QCOMPARE(bar->minimumHeight(), 37);
    }

    // The exchange's date and time, whatever the machine's zone.
    void clockAndDate_data()
    {
        QTest::addColumn<int>("timestamp");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("clockText");
        // Timestamp 0 shows 08:00:00, so the shown time runs eight hours ahead of UTC on any
        // machine.
        QTest::newRow("start of 1970") << 0 << "结算日: 1970-01-01" << "08:00:00";
        // 1765679399 leaves 8999 seconds into its UTC day, which is 02:29:59; eight hours later
        // that is 10:29:59.
        QTest::newRow("trading morning") << 1765679399 << "结算日: 2025-12-14" << "10:29:59";
        QTest::newRow("last second of a day") << 1765727999 << "结算日: 2025-12-14" << "23:59:59";
        // 2147483647 is the largest signed 32-bit value; it leaves 11647 seconds into its UTC day,
        // which is 03:14:07, and eight hours later that is 11:14:07.
        QTest::newRow("largest time") << 2147483647 << "结算日: 2038-01-19" << "11:14:07";
    }

    // The cache advances its server time and the bar follows.
    void clockAndDate()
    {
        QFETCH(int, timestamp);
        QFETCH(QString, dateText);
        QFETCH(QString, clockText);
        // Set one second short, so that the cache's own one-second step lands on the timestamp and
        // the bar updates through that step rather than from a direct write.
        cache->tradeTime.globalTime = uint(timestamp) - 1;
        cache->addSecondToGlobalTime();
        QCOMPARE(date()->text(), dateText);
        QCOMPARE(clock()->text(), clockText);
    }

    void marketState_data()
    {
        QTest::addColumn<bool>("tradingDay");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        const QString red = "#ff3c38", green = "#4bff57";
        QTest::newRow("morning") << true << "10:29:59" << "开市" << red;
        QTest::newRow("lunch") << true << "12:00:00" << "闭市" << green;
        // 15:00:00 is the afternoon end itself and still shows open, so that end counts as part of
        // the session.
        QTest::newRow("closing second") << true << "15:00:00" << "开市" << red;
        // On a day that is not a trading day the market shows closed even at a morning time.
        QTest::newRow("no trading day") << false << "10:29:59" << "闭市" << green;
    }

    void marketState()
    {
        QFETCH(bool, tradingDay);
        QFETCH(QString, time);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        RYNQZTradeTime &hours = cache->tradeTime;
        hours.isTrade = tradingDay;
        hours.morningStart = QTime(9, 30);
        hours.morningEnd = QTime(11, 30);
        hours.afternoonStart = QTime(13, 0);
        hours.afternoonEnd = QTime(15, 0);
        const QDateTime at(QDate(2025, 12, 15), QTime::fromString(time, "hh:mm:ss"),
                           QTimeZone("Asia/Shanghai"));
        // The wall time is taken in the exchange's zone before it becomes epoch seconds, so the
        // market state does not depend on the machine's zone.
        hours.globalTime = uint(at.toSecsSinceEpoch()) - 1;
        cache->addSecondToGlobalTime();
        QCOMPARE(state()->text(), text);
        // The state's colour and background are set together in one stylesheet, so the whole
        // string is compared.
        QCOMPARE(state()->styleSheet(), "color:" + colour + ";background-color:rgb(30,33,38)");
    }

    // The stand-in's clock stands at 10:30 of a trading Monday at the exchange: once its time
    // and market check have come, the bar shows that clock and an open market.
    void exchangeClockFromTheServer()
    {
        RynServerAccessManager::getRynServerAccessManagerInstance()->isConnectedToWeb();
        RynServerEngine::getRynServerEngineInstance()->sendRequest_Market_Check();
        QVERIFY(StandInServer::waitIdle());
        QSignalSpy tick(cache, &RynServerCache::signal_cache_globalTime_Changed);
        // The tick comes from the cache's per-second timer; up to three seconds are allowed for
        // it.
        QVERIFY(tick.wait(3000));
        QCOMPARE(date()->text(), QString("结算日: 2026-12-14"));
        // Only hours and minutes are fixed, since the seconds depend on when the tick came.
        QVERIFY2(clock()->text().startsWith("10:30:"), qPrintable(clock()->text()));
        QCOMPARE(state()->text(), QString("开市"));
    }

    void loginStates_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("hideText");
        const QStringList out{"login"};
        const QStringList in{"dealer", "hide", "lock", "separator"};
        QTest::newRow("start") << QStringList{} << out << "隐藏交易";
        QTest::newRow("elsewhere before any login") << QStringList{"elsewhere"} << out << "隐藏交易";
        QTest::newRow("logged in") << QStringList{"in"} << in << "隐藏交易";
        QTest::newRow("logged in, then elsewhere") << QStringList{"in", "elsewhere"} << out
                                                   << "隐藏交易";
        // Hiding switches the button to the show text; a login elsewhere hides the button but
        // keeps that text.
        QTest::newRow("hidden, elsewhere keeps the text")
            << QStringList{"in", "hide", "elsewhere"} << out << "显示交易";
        // Only a new login resets the hide button's text.
        QTest::newRow("hidden, a new login resets the text")
            << QStringList{"in", "hide", "elsewhere", "in"} << in << "隐藏交易";
    }

    void loginStates()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, visible);
        QFETCH(QString, hideText);
        for (const QString &event : events) {
            if (event == "in")
                hub->slot_login_succeed();
            else if (event == "elsewhere")
                hub->slot_loggedOtherPlace();
            else
                QTest::mouseClick(buttons().at(1), Qt::LeftButton);
        }
        QCOMPARE(loginParts(), visible);
        QCOMPARE(buttons().at(1)->text(), hideText);
    }

    void togglesAndLogin()
    {
        hub->slot_login_succeed();
        SignalLog log(bar.get());
        QSignalSpy asked(hub, &RynWidgetSignalSLotPool::signal_statusLogin_clicked);
        QTest::mouseClick(buttons().at(1), Qt::LeftButton);
        QCOMPARE(buttons().at(1)->text(), QString("显示交易"));
        QTest::mouseClick(buttons().at(1), Qt::LeftButton);
        QCOMPARE(buttons().at(1)->text(), QString("隐藏交易"));
        QTest::mouseClick(buttons().at(2), Qt::LeftButton);
        QCOMPARE(log.take(), (QStringList{"signal_hideTransactions_toggled(true)",
                                          "signal_hideTransactions_toggled(false)",
                                          "signal_lockTransactions_clicked()"}));
        // Neither toggle asks for a login through the hub.
        QCOMPARE(asked.size(), 0);

        hub->slot_loggedOtherPlace();
        // After a login elsewhere the login button is visible again, and clicking it asks the hub
        // for a login and emits nothing on the bar itself.
        QTest::mouseClick(buttons().at(0), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(log.take(), QStringList());
    }

    // The account and the notices as the stand-in sends them, through the engine's requests.
    void dealerAndNoticesFromTheServer()
    {
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        access->sendSynchronizeRynRequest(URL_Request_Action_Login, standIn.loginJson(), {});
        QVERIFY(!access->pcKey.isEmpty());
        hub->slot_login_succeed();
        // Before the account arrives, the dealer label shows twelve zeros as its placeholder.
        QCOMPARE(dealer()->text(), QString("交易商：000000000000"));

        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        engine->sendRequest_Myaccount();
        // Waits for the account reply to replace the placeholder, then checks that the label shows
        // the cached account.
        QTRY_VERIFY(dealer()->text() != "交易商：000000000000");
        const QString account = cache->myAccount.account;
        QVERIFY(!account.isEmpty());
        QCOMPARE(dealer()->text(), "交易商：" + account);

        engine->sendRequest_Message();
        // Three notices plus the start and stop spacers make five labels.
        QTRY_COMPARE(tickerContent().size(), 5);
        QCOMPARE(tickerContent(), (QStringList{"start", "关于调整交易时间的公告", "新品上市提示",
                                               "交易风险提示书", "stop"}));

        // Hidden on a login elsewhere, the dealer keeps the account for the next login.
        hub->slot_loggedOtherPlace();
        QVERIFY(!dealer()->isVisible());
        QCOMPARE(dealer()->text(), "交易商：" + account);
    }

    // The account number is shown as the server sent it, never as markup.
    void dealerShownAsSent()
    {
        const auto kept = cache->myAccount;
        cache->myAccount.account = "<b>A1</b>";
        bar->slot_myaccountChanged();
        cache->myAccount = kept;
        QCOMPARE(dealer()->text(), QString("交易商：<b>A1</b>"));
        QCOMPARE(dealer()->textFormat(), Qt::PlainText);
    }

    // Titles are shown as the words the server sent, never as markup.
    void rebuildReplacesEveryNotice()
    {
        cache->receivedJson(URL_Request_Message,
                            noticeReply({{"<b>加粗</b> & 更多", "http://h.example/1"},
                                         {"第二条", "http://h.example/2"},
                                         {"第三条", "http://h.example/3"}}));
        QCOMPARE(tickerContent(),
                 (QStringList{"start", "<b>加粗</b> & 更多", "第二条", "第三条", "stop"}));
        // Guarded, so the case can tell whether the next rebuild deletes the old label instead of
        // reusing it.
        const QPointer<QLabel> first = noticeLabel(0);
        QTRY_VERIFY(first->isVisible());

        cache->receivedJson(URL_Request_Message, noticeReply({{"只有一条", "http://h.example/9"}}));
        QCOMPARE(tickerContent(), (QStringList{"start", "只有一条", "stop"}));
        // A rebuild with one notice deletes the earlier labels, so a stale label cannot keep
        // showing an old title.
        QVERIFY(first.isNull());

        cache->receivedJson(URL_Request_Message, noticeReply({}));
        QCOMPARE(tickerContent(), (QStringList{"start", "stop"}));
    }

    // A click on a notice opens its page in the browser, and only when it is a web page.
    void noticeLinks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://h.example/notice/1.html" << true;
        QTest::newRow("https") << "https://h.example/notice/2.html?a=1&b=2" << true;
        QTest::newRow("quotes stay in the address") << "http://h.example/a\"b'c<d>" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "h.example/notice/3.html" << false;
    }

    void noticeLinks()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        BrowserCatcher browser;
        cache->receivedJson(URL_Request_Message, noticeReply({{"公告", address}}));
        QLabel *label = noticeLabel(0);
        // Waits until the label has been laid out, so a point on its link can be found.
        QTRY_VERIFY(label->width() > 10);
        const QPoint link = BrowserCatcher::linkPoint(label);
        // A negative x would mean no link point was found in the label.
        QVERIFY(link.x() >= 0);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, link);
        // The page is opened once the click has been handled.
        QCoreApplication::processEvents();
        if (opened)
            QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl(address)});
        else
            QCOMPARE(browser.opened, QList<QUrl>());
    }

    // Five pixels a step until the end of the run, then back to the empty start.
    void tickerSteps()
    {
        // The bar lays the ticker out again on every clock tick: a width it keeps.
        ticker()->setFixedWidth(300);
        // A fixed width survives the re-layout on every tick, so the step arithmetic below stays
        // stable.
        QTRY_COMPARE(ticker()->width(), 300);
        hub->slot_adjustSize(QSize(1280, 800));
        // The start spacer takes the ticker width less two pixels, here 298, so the first notice
        // comes in from the right edge.
        QCOMPARE(ticker()->findChild<QLabel *>("label_start")->width(), ticker()->width() - 2);
        cache->receivedJson(URL_Request_Message,
                            noticeReply({{"第一条公告", "http://h.example/1"},
                                         {"第二条公告", "http://h.example/2"}}));
        QScrollBar *scroll = ticker()->horizontalScrollBar();
        // Two notices and the spacers scroll further than two viewports, so the run spans many
        // steps.
        QTRY_VERIFY(scroll->maximum() > 2 * 298);
        const int maximum = scroll->maximum();
        QCOMPARE(scroll->value(), 0);

        int expected = 0;
        // Runs two steps past the end so the wrap to zero is also checked; with a maximum of 700,
        // step 140 would reach 700 and go back to 0, and the next step would show 5.
        for (int step = 0; step < maximum / 5 + 2; ++step) {
            ticker()->slot_stepBarByStep();
            expected += 5;
            if (expected >= maximum)
                expected = 0;
            QCOMPARE(scroll->value(), expected);
        }

        // A new notice list starts the run over.
        ticker()->slot_stepBarByStep();
        QVERIFY(scroll->value() > 0);
        // A new notice list sends the scroll back to 0 at once, without waiting for the run to
        // end.
        cache->receivedJson(URL_Request_Message, noticeReply({{"新公告", "http://h.example/3"}}));
        QCOMPARE(scroll->value(), 0);
    }

    void emptyTickerStaysAtTheStart()
    {
        QScrollBar *scroll = ticker()->horizontalScrollBar();
        for (int step = 0; step < 5; ++step) {
            ticker()->slot_stepBarByStep();
            // With no notices there is nothing to scroll, so every step leaves the value at 0.
            QCOMPARE(scroll->value(), 0);
        }
        QCOMPARE(tickerContent(), (QStringList{"start", "stop"}));
    }
};

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
