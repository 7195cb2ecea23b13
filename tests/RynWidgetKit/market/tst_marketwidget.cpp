// The market page as a user meets it: which page and chart button the buttons, the hub's
// signals and the keys leave, what the engine then polls, the completer's code, and the
// money buttons of a logged-in user.

#include "browsercatcher.h"
#include "establishaccountdialog.h"
#include "lumolabelurl.h"
#include "market_detailwidget.h"
#include "market_ktimewidget.h"
#include "market_tablewidget.h"
#include "market_widget.h"
#include "marketstandin.h"
#include "messageboxreader.h"
#include "quietengine.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynserversettings.h"
#include "rynwidgetsignalslotpool.h"
#include "small_money_inout.h"
#include "small_money_overview.h"
#include "simdemoaccount.h"
#include "simfault.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// engine(), cache() and hub() return process-wide singletons, so every case works on the same
// engine, cache and signal hub. That is why init() resets the global collection id before each
// case and cleanup() settles replies after it.
RynServerEngine *engine()
{
    return RynServerEngine::getRynServerEngineInstance();
}

RynServerCache *cache()
{
    return RynServerCache::getRynServerCacheInstance();
}

RynWidgetSignalSLotPool *hub()
{
    return RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
}

// The buttons of the page's title strip.
QList<QPushButton *> titleButtons(Market_Widget &page)
{
    // Only buttons whose parent's parent is the page count, which means buttons one container
    // below the page. Buttons inside the stacked list, chart and detail pages sit deeper and are
    // skipped, and so is any button that is a direct child of the page.
    QList<QPushButton *> buttons;
    for (QPushButton *button : page.findChildren<QPushButton *>())
        if (button->parentWidget() && button->parentWidget()->parentWidget() == &page)
            buttons << button;
    return buttons;
}

QPushButton *titleButton(Market_Widget &page, const QString &text)
{
    // The text must match exactly.
    for (QPushButton *button : titleButtons(page))
        if (button->text() == text)
            return button;
    // An unknown text ends the whole run through qFatal rather than failing one case, so a typo in
    // a data row stops every later case too.
    qFatal("no button %s", qPrintable(text));
    return nullptr;
}

QStackedWidget *stack(Market_Widget &page)
{
    // Only a direct child is taken, so stacks nested inside the chart or detail pages are never
    // found. Callers rely on index 0 being the list, 1 the chart and 2 the detail page, as
    // startsOnTheMarketList checks.
    return page.findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// What the user sees: the page of the stack and the checked chart button ("-": none),
// e.g. "chart 周K".
QString shown(Market_Widget &page)
{
    // An index outside the three names gives an empty page name through value(), so a fourth page
    // would show as " -".
    static const QStringList pages{"list", "chart", "detail"};
    QString checked = QStringLiteral("-");
    for (QPushButton *button : titleButtons(page))
        if (button->isChecked())
            checked = checked == QLatin1String("-") ? button->text() : checked + '+' + button->text();
    return pages.value(stack(page)->currentIndex()) + ' ' + checked;
}

// Esc as the main window hands it on.
void escape(Market_Widget &page)
{
    // slot_escapeToTimeKline reports through its return value whether it handled the key. Only
    // when it returns false does the page fall back to the list. On the detail page reached from
    // 周K, the first Esc returns to "chart 周K", the next one reaches "list -", and a further Esc on
    // the list stays "list -".
    if (!page.slot_escapeToTimeKline())
        page.slot_escapeToTableView();
}

// One step of a user: a title button by its text, or a key or menu action through the hub.
void act(Market_Widget &page, const QString &step)
{
    // Every text that is not a key or menu name below is taken as a title button's text, so an
    // unknown step ends the run in titleButton().
    if (step == QStringLiteral("Esc"))
        escape(page);
    else if (step == QStringLiteral("F1"))
        hub()->slot_marketDeatil_clicked();
    else if (step == QStringLiteral("F5"))
        hub()->slot_turnoverKTime_clicked();
    else if (step == QStringLiteral("F6"))
        hub()->slot_F6_clicked();
    else if (step == QStringLiteral("menu 分时"))
        hub()->slot_collectionTimeLine_action();
    else if (step == QStringLiteral("menu 日K"))
        emit hub()->signal_collectionKDayLine_action();
    else if (step == QStringLiteral("menu 周K"))
        emit hub()->signal_collectionKWeekLine_action();
    else if (step == QStringLiteral("menu 月K"))
        emit hub()->signal_collectionKMonthLine_action();
    else if (step == QStringLiteral("chart escape"))
        hub()->slot_timeKChart_collectionID_escape_clicked(engine()->getGlobalCollectionID());
    else
        QTest::mouseClick(titleButton(page, step), Qt::LeftButton);
}

// Points the QR-code service setting of the application folder at `address` while it lives.
struct QrServiceSetting
{
    // The QSettings object is destroyed at the end of the constructor, which writes the value to
    // the INI file before any later code reads it.
    explicit QrServiceSetting(const QString &address)
    {
        QSettings settings(RynServerSettings::defaultFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("QrCode/Service"), address);
    }
    // The destructor removes the whole file at defaultFilePath(), not only this key, so any other
    // setting written there during a case is lost as well.
    ~QrServiceSetting() { QFile::remove(RynServerSettings::defaultFilePath()); }
};

// The bank-card re-poll of the page.
QTimer *rePollTimer(Market_Widget &page)
{
    // The re-poll is told apart from the page's other direct child timers only by its 30000 ms
    // interval. If two such timers existed, the first one found would be returned.
    for (QTimer *timer : page.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->interval() == 30000)
            return timer;
    qFatal("no bank-card re-poll");
    return nullptr;
}

QString classOf(QWidget *widget)
{
    // className() gives the most-derived class name, so the dialogs can be compared by class in
    // the expected lists, e.g. "Small_Money_InOut".
    return QString::fromLatin1(widget->metaObject()->className());
}

} // namespace

class TestMarketWidget : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    // ids and codes are filled once in initTestCase. completerCode expects codes.at(n) to be the
    // code of the collection ids.at(n).
    QStringList ids;
    QStringList codes;
    // The account that initTestCase writes into accounts.json with no card. login() pairs this tel
    // with noCardPassword, and every other tel with standIn.password.
    const QString noCardTel = QStringLiteral("13900000001");
    const QString noCardPassword = QStringLiteral("Open#2026");

    // The request paths the stand-in received since the last call, each once, sorted.
    QStringList receivedPaths()
    {
        // Waiting for idle first lets replies to requests still in flight be recorded before they
        // are read.
        StandInServer::waitIdle();
        QStringList paths;
        for (const SimRequest &request : standIn.server->requests())
            if (request.path != QLatin1String("sync.html") && request.path != QLatin1String("myaccount.html")
                && !paths.contains(request.path))
                paths << request.path;
        // Clearing here makes each call report only what arrived since the previous call.
        // shownPage() uses this to drop the requests of its own setup.
        standIn.server->clearRequests();
        paths.sort();
        return paths;
    }

    bool login(const QString &tel = SimDemoAccount::tel())
    {
        // The spy is attached before the request and read right after it without waiting. A login
        // whose success signal came only later would therefore count as failed.
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
        QSignalSpy succeeded(actions, &RynServerActionResult::signal_login_succeed);
        actions->sendRequest_login(tel, tel == SimDemoAccount::tel() ? standIn.password : noCardPassword);
        // Logged in as the program is after a login, without its polls.
        engine()->isLogged = succeeded.size() == 1;
        // Because && short-circuits, waitIdle runs only after a successful login.
        return succeeded.size() == 1 && StandInServer::waitIdle();
    }

    // The page shown at the size of a maximised main window's market half with its list in,
    // as after the start, and a collection chosen there (the list picks its first row first);
    // then the user's `steps` (see act()), apart by blanks.
    std::unique_ptr<Market_Widget> shownPage(const QString &steps = QString())
    {
        auto page = std::make_unique<Market_Widget>();
        // Showing the page before the engine switches makes isVisible() meaningful for the button
        // checks in the cases.
        page->resize(1600, 800);
        page->show();
        // The spy is attached before changedToMarketList so the list's choice of its first row is
        // caught. wait() uses QSignalSpy's default five-second timeout.
        QSignalSpy firstRow(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        engine()->changedToMarketList();
        if (!firstRow.wait() || !StandInServer::waitIdle())
            qFatal("the market list chose no row");
        // Choosing ids.at(0) through the hub gives every case the same collection, whatever the
        // list chose.
        hub()->slot_collectionTableView_clicked(ids.at(0));
        // Steps are split on blanks, so a two-word step such as "menu 分时" cannot be used here. Its
        // "menu" part would be looked up as a button.
        for (const QString &step : steps.split(' ', Qt::SkipEmptyParts))
            act(*page, step);
        // Discards everything the setup and the `steps` asked for, so a case sees only the
        // requests of its own later actions.
        receivedPaths();
        return page;
    }

private slots:
    void initTestCase()
    {
        // Collections open for subscription, next to the demo account the stand-in adds.
        QDir().mkpath(standIn.options.dataFolder);
        // The extra account and the open subscription are written into the data folder before the
        // server is started from that folder.
        QFile settings(QDir(standIn.options.dataFolder).filePath("accounts.json"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QJsonDocument(QJsonObject{
                           {"accounts", QJsonArray{QJsonObject{{"tel", noCardTel}, {"password", noCardPassword},
                                                               {"account", "A0002"}, {"money", 5000.0}}}},
                           {"openApplies", QJsonArray{QJsonObject{{"name", "新品"}, {"code", "900001"},
                                                                  {"price", 12.5}, {"count", 1000},
                                                                  {"startTime", "2026-12-15 09:30:00"},
                                                                  {"collectionID", "9001"}}}}})
                           .toJson());
        settings.close();

        QString error;
        ids = MarketStandIn::startWithDirectory(standIn, &error);
        // At least three ids are needed, because completerCode indexes codes and ids up to 2.
        QVERIFY2(ids.size() >= 3, qPrintable(error));
        // The codes are read from the cache only after startWithDirectory has returned the ids.
        codes = cache()->getCurrentBriefInfo().getCodeList();
    }

    void init()
    {
        // Undoes a collection chosen by an earlier case, such as the "-1" of f1WithAMarketIndex or
        // the completer's choice.
        engine()->setGlobalCollectionID(ids.at(0));
        QVERIFY(StandInServer::waitIdle());
    }

    // Nothing of a case reaches the next.
    void cleanup() { QVERIFY(settleReplies()); }

    void cleanupTestCase()
    {
        // Waits for replies to finish before the server is stopped.
        QVERIFY(standIn.waitIdle());
        standIn.stop();
    }

    void startsOnTheMarketList()
    {
        auto page = shownPage();
        QCOMPARE(shown(*page), QStringLiteral("list -"));
        QVERIFY(qobject_cast<Market_TableWidget *>(stack(*page)->currentWidget()));
        QVERIFY(qobject_cast<Market_KTimeWidget *>(stack(*page)->widget(1)));
        QVERIFY(qobject_cast<Market_DetailWidget *>(stack(*page)->widget(2)));
        QStringList visible;
        for (QPushButton *button : titleButtons(*page))
            if (button->isVisible())
                visible << button->text();
        // The list also fixes the order in which findChildren returns the buttons. The money
        // buttons are absent because nothing has called showButtonsNeedLog yet.
        QCOMPARE(visible, QStringList({"行情列表", "分时", "日K", "周K", "月K", "藏品介绍"}));
    }

    // Each way to a page: the page and chart button shown, and what the engine polls there.
    void pageSwitches_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("expected");
        // The polled paths must be in sorted order, because receivedPaths() sorts what it returns.
        QTest::addColumn<QStringList>("polled");

        const QStringList list{"market/composite.html", "market/list.html"};
        // Already in sorted order; kLine instead appends its period's path and then sorts.
        const QStringList timeShare{"collection/item.html", "collection/trade.html", "market/jit.html",
                                    "market/latest-list.html"};
        const auto kLine = [](const char *path) {
            // For "market/day.html" the sorted result is collection/item, collection/trade,
            // market/day, market/latest-list. For week and month the period's path sorts last,
            // after market/latest-list.
            QStringList paths{"collection/item.html", "collection/trade.html", "market/latest-list.html", path};
            paths.sort();
            return paths;
        };
        QTest::newRow("分时 button") << "" << "分时" << "chart 分时" << timeShare;
        QTest::newRow("日K button") << "" << "日K" << "chart 日K" << kLine("market/day.html");
        QTest::newRow("周K button") << "" << "周K" << "chart 周K" << kLine("market/week.html");
        QTest::newRow("月K button") << "" << "月K" << "chart 月K" << kLine("market/month.html");
        QTest::newRow("menu 分时") << "" << "menu 分时" << "chart 分时" << timeShare;
        QTest::newRow("menu 日K") << "" << "menu 日K" << "chart 日K" << kLine("market/day.html");
        QTest::newRow("menu 周K") << "" << "menu 周K" << "chart 周K" << kLine("market/week.html");
        QTest::newRow("menu 月K") << "" << "menu 月K" << "chart 月K" << kLine("market/month.html");
        QTest::newRow("chart to chart") << "周K" << "月K" << "chart 月K" << kLine("market/month.html");
        QTest::newRow("行情列表 button") << "日K" << "行情列表" << "list -" << list;
        QTest::newRow("F6") << "月K" << "F6" << "list -" << list;
        QTest::newRow("chart escape signal") << "分时" << "chart escape" << "list -" << list;
        QTest::newRow("F1 on a chart") << "周K" << "F1" << "detail -" << QStringList{"market/detail.html"};
        // F1 on the list changes nothing and asks nothing; on the detail page it stays put and
        // asks nothing again.
        QTest::newRow("F1 on the list") << "" << "F1" << "list -" << QStringList();
        QTest::newRow("F1 on the detail page") << "日K F1" << "F1" << "detail -" << QStringList();
    }
    void pageSwitches()
    {
        QFETCH(QString, from);
        QFETCH(QString, step);
        QFETCH(QString, expected);
        QFETCH(QStringList, polled);
        // The requests of `from` were already dropped by shownPage(), so `polled` covers only the
        // single step.
        auto page = shownPage(from);
        act(*page, step);
        QCOMPARE(shown(*page), expected);
        QCOMPARE(receivedPaths(), polled);
    }

    // Key sequences: the state after each key.
    void keySequences_data()
    {
        // Each entry of `expected` is shown() after the step at the same index.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        // The last Esc on the list still gives "list -", because escape() falls back to
        // slot_escapeToTableView.
        QTest::newRow("Esc back from the week's detail")
            << QStringList{"周K", "F1", "Esc", "Esc", "Esc"}
            << QStringList{"chart 周K", "detail -", "chart 周K", "list -", "list -"};
        QTest::newRow("Esc back from the time-share detail")
            << QStringList{"分时", "F1", "Esc"} << QStringList{"chart 分时", "detail -", "chart 分时"};
        QTest::newRow("Esc back from the month's detail")
            << QStringList{"月K", "F1", "Esc"} << QStringList{"chart 月K", "detail -", "chart 月K"};
        QTest::newRow("Esc after a second detail keeps the latest chart")
            << QStringList{"周K", "F1", "Esc", "日K", "F1", "Esc"}
            << QStringList{"chart 周K", "detail -", "chart 周K", "chart 日K", "detail -", "chart 日K"};
        QTest::newRow("Esc on the list") << QStringList{"Esc"} << QStringList{"list -"};
        // F5 from 日K goes to 分时 and back, while from any other place, the list and the detail page
        // included, it goes to 分时.
        QTest::newRow("F5 turns between time share and day")
            << QStringList{"日K", "F5", "F5", "F5"} << QStringList{"chart 日K", "chart 分时", "chart 日K", "chart 分时"};
        QTest::newRow("F5 on the week") << QStringList{"周K", "F5"} << QStringList{"chart 周K", "chart 分时"};
        QTest::newRow("F5 on the list") << QStringList{"F5"} << QStringList{"chart 分时"};
        QTest::newRow("F5 on the detail page")
            << QStringList{"月K", "F1", "F5"} << QStringList{"chart 月K", "detail -", "chart 分时"};
        QTest::newRow("list after the detail page, then Esc")
            << QStringList{"日K", "F1", "行情列表", "Esc"}
            << QStringList{"chart 日K", "detail -", "list -", "list -"};
    }
    void keySequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        auto page = shownPage();
        QStringList seen;
        for (const QString &step : steps) {
            act(*page, step);
            seen << shown(*page);
        }
        QCOMPARE(seen, expected);
    }

    // A market index has no deals: F1 leaves its chart alone.
    void f1WithAMarketIndex()
    {
        auto page = shownPage();
        act(*page, "日K");
        // The id is changed after the 日K chart is already up, so F1 sees the index id "-1" while
        // the chart still shows the earlier collection.
        engine()->setGlobalCollectionID(QStringLiteral("-1"));
        act(*page, "F1");
        QCOMPARE(shown(*page), QStringLiteral("chart 日K"));
    }

    void completerCode_data()
    {
        QTest::addColumn<QString>("from");
        // `code` is an index into codes, with -1 standing for "NOPE99", which is not in the
        // directory. `current` is the index into ids expected as the global collection afterwards.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("current");
        QTest::newRow("on the list") << "" << 2 << "chart 分时" << 2;
        QTest::newRow("on a chart") << "周K" << 1 << "chart 周K" << 1;
        // From 月K then F1 the page is on the detail page; codes.at(2) moves it to "chart 分时" with
        // ids.at(2) chosen and one signal emitted.
        QTest::newRow("on the detail page") << "月K F1" << 2 << "chart 分时" << 2;
        // An unknown code leaves the page and the id of ids.at(0) unchanged and emits no signal.
        QTest::newRow("not in the directory") << "" << -1 << "list -" << 0;
        QTest::newRow("not in the directory, on a chart") << "日K" << -1 << "chart 日K" << 0;
    }
    void completerCode()
    {
        QFETCH(QString, from);
        QFETCH(int, code);
        QFETCH(QString, expected);
        QFETCH(int, current);
        auto page = shownPage(from);
        // The spy is attached after shownPage(), so the first-row choice made during setup is not
        // counted.
        QSignalSpy chosen(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);

        page->slot_changePageWhenKeybordFairy(code < 0 ? QStringLiteral("NOPE99") : codes.at(code));
        QCOMPARE(shown(*page), expected);
        QCOMPARE(engine()->getGlobalCollectionID(), ids.at(current));
        // Exactly one change signal is expected for a known code, even when the same chart is
        // kept, as in "on a chart".
        QCOMPARE(chosen.size(), code < 0 ? 0 : 1);
    }

    void moneyButtonsFollowTheLogin()
    {
        auto page = shownPage();
        const QStringList money{"资金总览", "出/入金", "入金", "出金", "藏品申购"};
        const auto visibleMoney = [&] {
            QStringList visible;
            for (const QString &text : money)
                if (titleButton(*page, text)->isVisible())
                    visible << text;
            return visible;
        };
        QCOMPARE(visibleMoney(), QStringList());
        page->showButtonsNeedLog();
        // 出/入金 stays hidden even after showButtonsNeedLog; only the other four show.
        QCOMPARE(visibleMoney(), QStringList({"资金总览", "入金", "出金", "藏品申购"}));
        page->hideButtonsNeedLog();
        QCOMPARE(visibleMoney(), QStringList());
    }

    // Before the addresses arrive a click only asks for them; the next opens the page.
    void moneyPagesOpenInTheBrowser_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::newRow("入金") << "入金" << "pay_url";
        QTest::newRow("出金") << "出金" << "cash_url";
    }
    void moneyPagesOpenInTheBrowser()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QVERIFY(login());
        // Clearing both addresses makes the first click find none.
        cache()->payUrl.clear();
        cache()->cashUrl.clear();
        // Drops the login's requests.
        receivedPaths();
        auto marketPage = shownPage();
        marketPage->showButtonsNeedLog();
        BrowserCatcher browser;

        QTest::mouseClick(titleButton(*marketPage, button), Qt::LeftButton);
        // browser.opened collects the URLs the click tried to open. The first click opens nothing
        // and sends exactly one request, for the in/out addresses.
        QCOMPARE(browser.opened, QList<QUrl>());
        QCOMPARE(receivedPaths(), QStringList{URL_Request_Action_getURL_INOUT});

        QTest::mouseClick(titleButton(*marketPage, button), Qt::LeftButton);
        // The second click sends nothing new and opens the cached address, which must lie under
        // the standIn server's base URL.
        QCOMPARE(receivedPaths(), QStringList());
        QCOMPARE(browser.opened.size(), 1);
        const QString expected = page == QLatin1String("pay_url") ? cache()->payUrl : cache()->cashUrl;
        QVERIFY(expected.startsWith(standIn.server->baseUrl()));
        QCOMPARE(browser.opened.first(), QUrl(expected));
    }

    // Server-given addresses that are not web pages never reach the desktop.
    void moneyPagesOnlyOnTheWeb_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://pay.example/in?a=1" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://pay.example/in" << false;
        QTest::newRow("no host") << "http:///in" << false;
    }
    void moneyPagesOnlyOnTheWeb()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // The reply is fed straight into the cache, with no login or request, so both pay_url and
        // cash_url hold the row's address.
        cache()->receivedJson(URL_Request_Action_getURL_INOUT,
                              StandInServer::compact({{"status", 1}, {"pay_url", address}, {"cash_url", address}}));
        auto page = shownPage();
        page->showButtonsNeedLog();
        BrowserCatcher browser;
        QTest::mouseClick(titleButton(*page, "入金"), Qt::LeftButton);
        QTest::mouseClick(titleButton(*page, "出金"), Qt::LeftButton);
        // Both buttons get the same address, so either both open (2) or neither does (0). A
        // refused address also sends no new request.
        QCOMPARE(browser.opened.size(), opened ? 2 : 0);
        QCOMPARE(receivedPaths(), QStringList());
    }

    // Where no browser can be opened (the offscreen platform has none), a box over the
    // window gives the page's address; nothing more is asked of the server.
    void moneyPageWithoutABrowserGivesItsAddress_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::newRow("入金") << "入金" << "https://pay.example/in?a=1&b=2";
        QTest::newRow("出金") << "出金" << "https://pay.example/out?a=1&b=2";
    }
    void moneyPageWithoutABrowserGivesItsAddress()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        cache()->receivedJson(URL_Request_Action_getURL_INOUT,
                              StandInServer::compact({{"status", 1},
                                                      {"pay_url", "https://pay.example/in?a=1&b=2"},
                                                      {"cash_url", "https://pay.example/out?a=1&b=2"}}));
        auto page = shownPage();
        page->showButtonsNeedLog();
        // `over` records the box's parent, so the check below can show that the box opens over the
        // page.
        QPointer<QWidget> over;
        bool selectable = false;
        SeenMessageBox seen;
        ModalAnswerer reader([&](QWidget *box) {
            over = box->parentWidget();
            auto *content = box->findChild<QLabel *>(QStringLiteral("label_content"));
            // The content label must be selectable by mouse so the address can be copied out of
            // the box.
            selectable = content->textInteractionFlags() & Qt::TextSelectableByMouse;
            seen.content = content->text();
            seen.title = box->windowTitle();
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("pushButton_accept")), Qt::LeftButton);
        });
        QTest::mouseClick(titleButton(*page, button), Qt::LeftButton);
        QTRY_VERIFY(reader.answered());
        // The '&' in the query must come through unchanged after the fixed lead text and a
        // newline.
        QCOMPARE(seen.text(), QStringLiteral("无法打开浏览器，请在浏览器中打开以下网址：\n") + address);
        QCOMPARE(seen.title, QStringLiteral("温馨提示"));
        QCOMPARE(over.data(), page.get());
        QVERIFY(selectable);
        // The addresses were already cached, so showing the box sends no request.
        QCOMPARE(receivedPaths(), QStringList());
    }

    void subscriptionIsLeftToTheMobileClient()
    {
        QVERIFY(login());
        auto page = shownPage();
        page->showButtonsNeedLog();
        // Drops the requests of the login and setup, so received() below covers the click alone.
        receivedPaths();
        QString text;
        const auto answerer = readMessageBox(&text);
        QTest::mouseClick(titleButton(*page, "藏品申购"), Qt::LeftButton);
        QTRY_VERIFY(answerer->answered());
        QCOMPARE(text, QStringLiteral("PC客户端的申购功能尚未开放\n请您前往手机客户端完成申购"));
        // The click still sends one request, hold/list.html for page 1, while the box tells the
        // user to subscribe on the mobile client.
        QCOMPARE(standIn.received(), QStringList{R"(hold/list.html {"page":1})"});
    }

    void noSubscriptionOpen()
    {
        auto page = shownPage();
        QString text;
        const auto answerer = readMessageBox(&text);
        // The reply is fed to the cache directly, with no click involved.
        cache()->receivedJson(URL_Request_Action_ApplyList,
                              StandInServer::compact({{"status", 1}, {"list", QJsonArray()}}));
        // Checked without QTRY, so the box must already have been answered by the time
        // receivedJson returns.
        QVERIFY(answerer->answered());
        QCOMPARE(text, QStringLiteral("暂无可申购藏品！"));
    }
    void fundsOverviewOpensOverThePage()
    {
        QVERIFY(login());
        auto page = shownPage();
        page->showButtonsNeedLog();
        QPointer<QWidget> overview;
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            overview = modal;
            seen << classOf(modal) << QString::number(modal->parentWidget() == page.get());
            modal->close();
        });
        QTest::mouseClick(titleButton(*page, "资金总览"), Qt::LeftButton);
        // The answerer closes the overview itself.
        QVERIFY(answerer.answered());
        QCOMPARE(seen, QStringList({"Small_Money_Overview", "1"}));
        // The QPointer becoming null shows the dialog is deleted after it closes; QTRY waits for
        // the deferred deletion.
        QTRY_VERIFY(overview.isNull());
    }

    void boundCardOpensTheMoneyDialog()
    {
        QVERIFY(login());
        auto page = shownPage();
        QPointer<QWidget> dialog;
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            dialog = modal;
            seen << classOf(modal) << QString::number(modal->parentWidget() == page.get());
            modal->close();
        });
        // The demo account has a bound card, so the in/out slot opens the money dialog directly
        // over the page.
        page->slot_inputoutput_clicked();
        QVERIFY(answerer.answered());
        QCOMPARE(seen, QStringList({"Small_Money_InOut", "1"}));
        QTRY_VERIFY(dialog.isNull());
        // With a card, no re-poll is left running after the dialog closes.
        QVERIFY(!rePollTimer(*page)->isActive());
        QVERIFY(standIn.received().contains(QStringLiteral("pay/qrcode.html {}")));
    }

    // No card bound: the account-opening dialog shows the picture of the server's code from
    // the QR-code service; the re-poll while it is open only renews the picture; closing
    // the dialog ends the re-poll, however it is closed.
    void noCardShowsTheAccountOpeningCode_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }

    void noCardShowsTheAccountOpeningCode()
    {
        // Selects whether the dialog is left through the Escape key or through close().
        QFETCH(bool, escape);
        QVERIFY(login(noCardTel));
        std::unique_ptr<Market_Widget> page;
        {
            // The setting exists only while the page is built and shown. The QR-code service
            // address used later by the dialog must have been read by then, because the file is
            // removed when this block ends.
            const QrServiceSetting service(standIn.server->baseUrl());
            page = shownPage();
        }
        QTimer *rePoll = rePollTimer(*page);
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            seen << classOf(modal) << modal->windowTitle();
            auto *picture = modal->findChild<LumoLabelURL *>(QStringLiteral("label_qrcode"));
            seen << QString::number(!picture->pixmap(Qt::ReturnByValue).isNull());
            seen << QString::number(rePoll->isActive());
            // As the re-poll does while the dialog is open.
            page->slot_flushQrcodeWhenShow();
            // Checks that renewing the picture keeps the same dialog as the active modal instead
            // of opening another one.
            seen << QString::number(QApplication::activeModalWidget() == modal);
            if (escape)
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                modal->close();
        });
        page->slot_inputoutput_clicked();
        QVERIFY(answerer.answered());
        // In order: the dialog's class and its title, the picture loaded, the re-poll running
        // while the dialog is open, and the dialog still active after the flush.
        QCOMPARE(seen, QStringList({"EstablishAccountDialog", "申请开户", "1", "1", "1"}));
        QVERIFY(!rePoll->isActive());

        // Two code requests: one from the click and one from the flush inside the answerer.
        QCOMPARE(standIn.server->requestsOf("pay/qrcode.html").size(), 2);
        const QList<SimRequest> pictures = standIn.server->requestsOf("cgi-bin/qrcode.html");
        QCOMPARE(pictures.size(), 2);
        for (const SimRequest &request : pictures) {
            // Each picture request carries only the query key s, whose value is built from the
            // account A0002 written in initTestCase.
            QCOMPARE(request.queryKeys(), QStringList{"s"});
            QCOMPARE(request.queryValue("s"), QStringLiteral("open-A0002"));
        }
    }

    // The account-opening code is the account's that asked for it: another account's login
    // closes the dialog, and no re-poll brings it back.
    void anotherAccountsLoginClosesTheAccountOpening()
    {
        QVERIFY(login(noCardTel));
        auto page = shownPage();
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            seen << classOf(modal);
            // The demo account logs in, as through F12 over the dialog.
            seen << QString::number(login());
            // The second login has already hidden the dialog by the time login() returns, so the
            // answerer finds nothing left to close.
            seen << QString::number(modal->isVisible());
            if (modal->isVisible())
                modal->close();
        });
        page->slot_inputoutput_clicked();
        QVERIFY(answerer.answered());
        // After the demo account's login the re-poll is stopped too.
        QCOMPARE(seen, QStringList({"EstablishAccountDialog", "1", "0"}));
        QVERIFY(!rePollTimer(*page)->isActive());
    }

    // The dialogs of the account's money are open when its login ends (the server says the
    // account logged in elsewhere, and the windows end the login as they do then): each
    // closes, and the account-opening code is not asked for again under the ended login.
    void accountsDialogsCloseWhenTheLoginEnds_data()
    {
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("opened");
        QTest::newRow("资金总览") << SimDemoAccount::tel() << "Small_Money_Overview";
        QTest::newRow("出/入金") << SimDemoAccount::tel() << "Small_Money_InOut";
        QTest::newRow("开户") << noCardTel << "EstablishAccountDialog";
    }
    void accountsDialogsCloseWhenTheLoginEnds()
    {
        QFETCH(QString, tel);
        QFETCH(QString, opened);
        QVERIFY(login(tel));
        auto page = shownPage();
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            seen << classOf(modal);
            // processEvents lets the reaction to the ended login run before visibility is read.
            engine()->endLogin();
            QCoreApplication::processEvents();
            seen << QString::number(modal->isVisible());
            // Clearing here limits the bank-card count below to what the flush sends under the
            // ended login.
            standIn.server->clearRequests();
            // As the re-poll would, were it still running.
            page->slot_flushQrcodeWhenShow();
            seen << QString::number(rePollTimer(*page)->isActive());
            if (modal->isVisible())
                modal->close();
        });
        if (opened == QLatin1String("Small_Money_Overview"))
            QTest::mouseClick(titleButton(*page, "资金总览"), Qt::LeftButton);
        else
            page->slot_inputoutput_clicked();
        QVERIFY(answerer.answered());
        // The dialog is hidden after the login ends, and the re-poll is not running after the
        // flush.
        QCOMPARE(seen, QStringList({opened, "0", "0"}));
        QVERIFY(StandInServer::waitIdle());
        // The flush under the ended login asked for no bank-card check.
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_bankCard).size(), 0);
        engine()->stopEngine();
    }

    // A card bound while the code is shown: the next re-poll closes the account-opening
    // dialog and opens the money in/out dialog over the page.
    void cardBoundWhileTheCodeIsShown()
    {
        QVERIFY(login(noCardTel));
        auto page = shownPage();
        QStringList seen;
        QPointer<QWidget> opening;
        // Declared outside the lambda, so the second answerer outlives it and can be checked after
        // the click returns.
        std::unique_ptr<ModalAnswerer> moneyAnswerer;
        ModalAnswerer answerer([&](QWidget *modal) {
            opening = modal;
            seen << classOf(modal);
            // The demo account has a card.
            seen << QString::number(login());
            // The bank-card check below waits in a nested loop with this dialog still up.
            moneyAnswerer = std::make_unique<ModalAnswerer>(
                [&](QWidget *money) {
                    seen << classOf(money) << QString::number(money->parentWidget() == page.get())
                         << QString::number(opening->isVisible());
                    money->close();
                },
                20000, "Small_Money_InOut");
            page->slot_flushQrcodeWhenShow();
        });
        // The check's answer takes a while, as a real server's does.
        standIn.server->setFault(URL_Request_Action_bankCard, SimFault::delay(300));
        page->slot_inputoutput_clicked();
        standIn.server->clearFaults();
        QVERIFY(answerer.answered());
        QVERIFY(moneyAnswerer && moneyAnswerer->answered());
        // The money dialog opens over the page, and by then the account-opening dialog is no
        // longer visible.
        QCOMPARE(seen, QStringList({"EstablishAccountDialog", "1", "Small_Money_InOut", "1", "0"}));
        // Once the money dialog is reached, the re-poll is stopped.
        QVERIFY(!rePollTimer(*page)->isActive());
    }
};

// QTEST_MAIN creates the application object before the cases run, which the singletons and widgets
// need.
QTEST_MAIN(TestMarketWidget)
#include "tst_marketwidget.moc"
