// The market list page and its board strip as a user meets them: the footer's list buttons
// and the engine's mode, the requests the stand-in receives, the type buttons of each board,
// F6, favourites, the totals, and switching boards.

#include "collection_tableview.h"
#include "lumoglobalfunction.h"
#include "market_tablewidget.h"
#include "messageboxreader.h"
#include "modalanswerer.h"
#include "rynguidetabitem.h"
#include "rynguidetabpage.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynsyncoutcome.h"
#include "rynwidgetsignalslotpool.h"
#include "simfault.h"
#include "simmarket.h"
#include "simmarketquotes.h"
#include "standinserver.h"
#include "widgetparts.h"

#include <QDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

RynServerEngine *engine()
{
    return RynServerEngine::getRynServerEngineInstance();
}

RynServerCache *cache()
{
    return RynServerCache::getRynServerCacheInstance();
}

RynServerActionResult *actionResults()
{
    return RynServerActionResult::getRynServerActionResultInstance();
}

RynWidgetSignalSLotPool *hub()
{
    return RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
}

QString urlPrefix()
{
    return RynServerAccessManager::getRynServerAccessManagerInstance()->urlPrefix;
}

// The engine polls as the program runs it, for as long as this lives.
struct EnginePolls
{
    EnginePolls() { engine()->startEngine(); }
    ~EnginePolls() { engine()->stopEngine(); }
    Q_DISABLE_COPY(EnginePolls)
};

QPushButton *buttonOf(RynGuideTabItem *item)
{
    return item->findChild<QPushButton *>(QStringLiteral("pushButton"));
}

QProgressBar *progressOf(RynGuideTabItem *item)
{
    return item->findChild<QProgressBar *>(QStringLiteral("progressBar"));
}


QJsonObject listRow(int i, int qty, double amount, double cap)
{
    return {{"collectionID", QString::number(900 + i)}, {"code", QStringLiteral("C%1").arg(900 + i)},
            {"name", QStringLiteral("藏品%1").arg(i)}, {"price", 10.0}, {"last", 10.0},
            {"qty", qty}, {"amount", amount}, {"cap", cap}};
}

// Every box that comes is read, as its words, and confirmed; boxes shown one over the other
// are each read.
class BoxTexts
{
public:
    BoxTexts()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            auto *content = box ? box->findChild<QLabel *>("label_content") : nullptr;
            if (!content)
                return;
            seen << plainText(content->text());
            box->accept();
        });
        timer.start(10);
    }

    QStringList seen;

private:
    QTimer timer;
};

// Where text shows in `area` of `image`: the leftmost and rightmost pixel that stands out of
// its line's ground (the pixel at the area's left edge); an empty pair when none does.
QPair<int, int> inkSpan(const QImage &image, const QRect &area)
{
    QPair<int, int> span(-1, -1);
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QColor ground = image.pixelColor(inside.left(), y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor at = image.pixelColor(x, y);
            const int difference = qAbs(at.red() - ground.red()) + qAbs(at.green() - ground.green())
                                   + qAbs(at.blue() - ground.blue());
            if (difference < 60)
                continue;
            span.first = span.first < 0 ? x : qMin(span.first, x);
            span.second = qMax(span.second, x);
        }
    }
    return span;
}

} // namespace

Q_DECLARE_METATYPE(SimFault::Kind)

class TestMarketPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StandInServer> standIn;
    std::unique_ptr<Market_TableWidget> page;

    // A fresh stand-in per test: its boards, favourites and handlers start clean, and the
    // reply cache keys everything by the new port.
    void startStandIn(const std::function<void(SimServerOptions &)> &adjust = {})
    {
        stopStandIn();
        standIn = std::make_unique<StandInServer>();
        if (adjust)
            adjust(standIn->options);
        QString error;
        if (!standIn->start(&error))
            QFAIL(qPrintable(error));
    }

    void stopStandIn()
    {
        if (!standIn)
            return;
        StandInServer::waitIdle();
        standIn->stop();
        standIn.reset();
    }

    QString board(int i) const
    {
        return standIn->board(SimServerOptions().boardPrefixes.at(i));
    }

    void load(void (RynServerEngine::*request)())
    {
        (engine()->*request)();
        QVERIFY(StandInServer::waitIdle());
        // Widgets added to a shown layout show from the event loop.
        QCoreApplication::processEvents();
    }

    // The footer's list buttons as the user sees them, left to right.
    QList<QPushButton *> footerButtons() const
    {
        QList<QPushButton *> buttons;
        for (QPushButton *button : page->findChildren<QPushButton *>())
            if (button->isVisible() && !page->guidePage()->isAncestorOf(button))
                buttons << button;
        std::sort(buttons.begin(), buttons.end(), [this](QPushButton *a, QPushButton *b) {
            return a->mapTo(page.get(), QPoint()).x() < b->mapTo(page.get(), QPoint()).x();
        });
        return buttons;
    }

    QStringList footerTexts() const
    {
        QStringList texts;
        for (QPushButton *button : footerButtons())
            texts << button->text();
        return texts;
    }

    QStringList checkedTexts() const
    {
        QStringList texts;
        for (QPushButton *button : footerButtons())
            if (button->isChecked())
                texts << button->text();
        return texts;
    }

    void clickFooter(const QString &text)
    {
        for (QPushButton *button : footerButtons())
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no footer button " + text));
    }

    QString footerValue(const QString &name) const
    {
        return page->findChild<QLabel *>(name)->text();
    }

    QStringList totals() const
    {
        return {footerValue("label_qty"), footerValue("label_amount"), footerValue("label_cap")};
    }

    // What the stand-in received under one board's prefix, sorted, the heartbeat left out.
    QStringList receivedOn(int boardIndex) const
    {
        const QString prefix = SimServerOptions().boardPrefixes.at(boardIndex);
        QStringList lines;
        for (const SimRequest &request : standIn->server->requests())
            if (request.board == prefix && request.path != "sync.html" && request.path != "myaccount.html")
                lines << StandInServer::describe(request.path, request.params);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The ids the list shows, in the order they were handed to it.
    QStringList shownIds() const
    {
        QStringList ids;
        const CollectionTableModel *model = page->tableView()->collectionModel();
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->recordAt(row).collectionID;
        return ids;
    }

    // The collections of one type of a stand-in board (all of them for -1), sorted.
    QStringList idsOf(int boardIndex, int typeId) const
    {
        QStringList ids;
        for (const SimInstrument *item : standIn->server->market().collections(boardIndex))
            if (typeId < 0 || item->typeId == typeId)
                ids << QString::number(item->id);
        ids.sort();
        return ids;
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    QString modeOfEngine() const
    {
        return engine()->getIsOptionalCollectionIds()
            ? QStringLiteral("favourites")
            : QStringLiteral("type %1").arg(engine()->getCollectionTypeId());
    }

    void logIn()
    {
        QSignalSpy loggedIn(actionResults(), &RynServerActionResult::signal_login_succeed);
        actionResults()->sendRequest_login(SimDemoAccount::tel(), standIn->password);
        QCOMPARE(loggedIn.size(), 1);
        // What the main window does on a login, then the hub's announcement.
        engine()->isLogged = true;
        hub()->slot_login_succeed();
        QVERIFY(StandInServer::waitIdle());
    }

    // A right click on a row of the list: the row becomes current and its menu pops up.
    QMenu *openMenu(int row)
    {
        Collection_TableView *view = page->tableView();
        const QPoint at = view->visualRect(view->model()->index(row, 4)).center();
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &event);
        const QList<QMenu *> menus = view->findChildren<QMenu *>();
        return menus.isEmpty() ? nullptr : menus.last();
    }

    static QAction *menuAction(QMenu *menu, const QString &text)
    {
        for (QAction *each : menu->actions())
            if (each->text() == text)
                return each;
        return nullptr;
    }

    // A click on a menu's entry, as the user chooses it.
    static void choose(QMenu *menu, const QString &text)
    {
        QAction *action = menuAction(menu, text);
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // The row's collection added to the favourites through its menu, as the user adds it;
    // its id once the server's favourites have been read back.
    QString addFavouriteOfRow(int row)
    {
        QMenu *menu = openMenu(row);
        if (!menu)
            return QString();
        const QString id = page->tableView()->currentCollectionId();
        choose(menu, "添加自选");
        if (!QTest::qWaitFor([id] { return cache()->getMarketListOption(QString()).contains(id); }))
            return QStringLiteral("(not added)");
        StandInServer::waitIdle();
        closeMenus();
        return id;
    }

    void closeMenus()
    {
        for (QMenu *menu : page->tableView()->findChildren<QMenu *>())
            menu->close();
    }

    // The row of the list, as it stands on screen, that shows the collection `id`; -1 when none.
    int shownRowOf(const QString &id) const
    {
        const QAbstractItemModel *shown = page->tableView()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (shown->index(row, 21).data().toString() == id)
                return row;
        return -1;
    }

    // The favourite `id` removed through the menu of its row, as the user removes it.
    void removeFavouriteOfRow(const QString &id)
    {
        QMenu *menu = openMenu(shownRowOf(id));
        QVERIFY(menu);
        QCOMPARE(page->tableView()->currentCollectionId(), id);
        choose(menu, "删除自选");
        closeMenus();
    }

private slots:
    void initTestCase()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
    }

    void init()
    {
        engine()->isLogged = false;
        engine()->setIsOptionalCollectionIds(false);
        engine()->setCollectionTypeId(-1);
        startStandIn();
        page = std::make_unique<Market_TableWidget>();
        page->resize(1400, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    void cleanup()
    {
        page.reset();
        stopStandIn();
        engine()->isLogged = false;
    }

    void startsOnTheWholeMarket()
    {
        QCOMPARE(totals(), QStringList({"0", "0", "0"}));
        QCOMPARE(footerTexts(), QStringList({"行情", "自选"}));
        QCOMPARE(checkedTexts(), QStringList({"行情"}));
        QCOMPARE(modeOfEngine(), QString("type -1"));
        // Before any board list the strip shows its toggle alone.
        QVERIFY(page->guidePage()->isVisible());
        QVERIFY(page->guidePage()->boardItems().isEmpty());
        QCOMPARE(page->guidePage()->pos(), QPoint(0, 0));
    }

    void listsReachTheTableBeforeThePageIsShown()
    {
        Market_TableWidget unshown;
        load(&RynServerEngine::sendRequest_Market_List);
        QStringList ids;
        for (const RynQzObject &row : unshown.tableView()->collectionModel()->recordList())
            ids << row.collectionID;
        QVERIFY(ids.size() > idsOf(0, -1).size());
        // The composite index comes first, then the board's collections.
        QVERIFY(ids.first().toInt() < 0);
        QCOMPARE(sorted(ids.mid(1)), idsOf(0, -1));
        // A page not shown leaves its totals alone.
        QCOMPARE(unshown.findChild<QLabel *>("label_qty")->text(), QString("0"));
    }

    void buttonsSetTheEngineModeAndTheRequest_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<int>("typeShown");
        QTest::newRow("whole market") << "行情" << "type -1"
                                      << QStringList({"market/composite.html {}", "market/list.html {}"}) << -1;
        QTest::newRow("first type") << "书画" << "type 1" << QStringList({"market/list.html {\"typeID\":1}"}) << 1;
        QTest::newRow("third type") << "钱币" << "type 3" << QStringList({"market/list.html {\"typeID\":3}"}) << 3;
        QTest::newRow("favourites") << "自选" << "favourites"
                                    << QStringList({"market/list.html {\"collectionIDs\":\"[\\n    \\\"1004\\\",\\n    \\\"1001\\\"\\n]\\n\"}"})
                                    << 0;
    }
    void buttonsSetTheEngineModeAndTheRequest()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(QStringList, received);
        QFETCH(int, typeShown);
        load(&RynServerEngine::sendRequest_Collection_Type);
        cache()->setMarketListOption({"1004", "1001"}, QString());
        // Off the button first, so that each row's click is a change.
        clickFooter(button == "行情" ? "邮票" : "行情");
        QVERIFY(StandInServer::waitIdle());
        standIn->server->clearRequests();

        clickFooter(button);
        QCOMPARE(checkedTexts(), QStringList({button}));
        QCOMPARE(modeOfEngine(), mode);
        QCOMPARE(page->tableView()->isOptionalMode(), mode == "favourites");
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(receivedOn(0), received);

        QStringList ids = shownIds();
        if (typeShown == 0) {
            QCOMPARE(ids, QStringList({"1004", "1001"}));
            return;
        }
        if (typeShown < 0)
            QVERIFY(ids.takeFirst().toInt() < 0);
        QCOMPARE(sorted(ids), idsOf(0, typeShown));
    }

    void quickChoicesShowTheLastOne()
    {
        load(&RynServerEngine::sendRequest_Collection_Type);
        standIn->server->clearRequests();
        // The second click comes before the first list has arrived.
        clickFooter("瓷器");
        clickFooter("钱币");
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(receivedOn(0).contains("market/list.html {\"typeID\":3}"));
        QCOMPARE(sorted(shownIds()), idsOf(0, 3));
        QCOMPARE(cache()->getMarketListByTypeId(3, QString()).size(), idsOf(0, 3).size());
    }

    void typeButtonsFollowTheBoardsTypes()
    {
        clickFooter("自选");
        QVERIFY(StandInServer::waitIdle());
        standIn->server->clearRequests();
        load(&RynServerEngine::sendRequest_Collection_Type);
        QCOMPARE(footerTexts(), QStringList({"行情", "书画", "瓷器", "钱币", "邮票", "自选"}));
        // Each rebuild chooses the first type, even over the favourites.
        QCOMPARE(checkedTexts(), QStringList({"书画"}));
        QCOMPARE(modeOfEngine(), QString("type 1"));
        QVERIFY(!page->tableView()->isOptionalMode());
        QCOMPARE(receivedOn(0), QStringList({"collection/type.html {}", "market/list.html {\"typeID\":1}"}));
        QCOMPARE(sorted(shownIds()), idsOf(0, 1));

        // A second reply replaces the buttons rather than adding to them.
        clickFooter("钱币");
        load(&RynServerEngine::sendRequest_Collection_Type);
        QCOMPARE(footerTexts(), QStringList({"行情", "书画", "瓷器", "钱币", "邮票", "自选"}));
        QCOMPARE(checkedTexts(), QStringList({"书画"}));

        // Names are shown as the server wrote them, never as markup; an empty list
        // leaves the engine's choice alone.
        standIn->server->registry().addJson("collection/type.html", [](const SimRequest &, SimContext &) {
            return QJsonObject{{"status", 1},
                               {"list", QJsonArray{QJsonObject{{"name", "<b>粗体</b>"}, {"typeID", "7"}}}}};
        });
        load(&RynServerEngine::sendRequest_Collection_Type);
        QCOMPARE(footerTexts(), QStringList({"行情", "<b>粗体</b>", "自选"}));
        QCOMPARE(modeOfEngine(), QString("type 7"));
        standIn->server->registry().addJson("collection/type.html", [](const SimRequest &, SimContext &) {
            return QJsonObject{{"status", 1}, {"list", QJsonArray()}};
        });
        load(&RynServerEngine::sendRequest_Collection_Type);
        QCOMPARE(footerTexts(), QStringList({"行情", "自选"}));
        QVERIFY(checkedTexts().isEmpty());
        QCOMPARE(modeOfEngine(), QString("type 7"));
    }

    // A type name with an ampersand shows it, rather than taking it as a keyboard shortcut.
    void typeNamesShowTheirAmpersands()
    {
        standIn->server->registry().addJson("collection/type.html", [](const SimRequest &, SimContext &) {
            return QJsonObject{{"status", 1},
                               {"list", QJsonArray{QJsonObject{{"name", "金&银"}, {"typeID", "7"}}}}};
        });
        load(&RynServerEngine::sendRequest_Collection_Type);
        QCOMPARE(footerButtons().size(), 3);
        const QString text = footerButtons().at(1)->text();
        QVERIFY(QKeySequence::mnemonic(text).isEmpty());
        QCOMPARE(QString(text).replace("&&", "&"), QString("金&银"));
        QCOMPARE(modeOfEngine(), QString("type 7"));
    }

    void f6WalksThroughEveryButton()
    {
        load(&RynServerEngine::sendRequest_Collection_Type);
        clickFooter("行情");
        QStringList walked;
        QStringList modes;
        for (int i = 0; i < 6; ++i) {
            hub()->slot_F6_clicked();
            walked << checkedTexts().join('+');
            modes << modeOfEngine();
        }
        QCOMPARE(walked, QStringList({"书画", "瓷器", "钱币", "邮票", "自选", "行情"}));
        QCOMPARE(modes, QStringList({"type 1", "type 2", "type 3", "type 4", "favourites", "type -1"}));

        // With no button checked (its type went away) F6 starts at "行情".
        clickFooter("瓷器");
        standIn->server->registry().addJson("collection/type.html", [](const SimRequest &, SimContext &) {
            return QJsonObject{{"status", 1}, {"list", QJsonArray()}};
        });
        load(&RynServerEngine::sendRequest_Collection_Type);
        hub()->slot_F6_clicked();
        QCOMPARE(checkedTexts(), QStringList({"行情"}));

        // While another page of the market shows, F6 is not for this one.
        page->hide();
        hub()->slot_F6_clicked();
        QCOMPARE(modeOfEngine(), QString("type -1"));
        page->show();
        QCOMPARE(checkedTexts(), QStringList({"行情"}));
    }

    void nextButtonWrapsAround_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("next");
        QTest::newRow("none checked") << -1 << 5 << 0;
        QTest::newRow("first") << 0 << 5 << 1;
        QTest::newRow("last") << 4 << 5 << 0;
        QTest::newRow("no buttons") << -1 << 0 << -1;
    }
    void nextButtonWrapsAround()
    {
        QFETCH(int, checked);
        QFETCH(int, count);
        QFETCH(int, next);
        QCOMPARE(Market_TableWidget::nextButtonIndex(checked, count), next);
    }

    void favouritesOfALoggedInUserFollowTheServer()
    {
        load(&RynServerEngine::sendRequest_Market_List);
        standIn->server->clearRequests();
        cache()->setMarketListOption({"1002", "1003"}, QString());
        logIn();
        // The login reads the server's favourites over the client's own.
        QCOMPARE(receivedOn(0).filter("myaccount/optional.html").size(), 1);
        QVERIFY(cache()->getMarketListOption(QString()).isEmpty());

        const QStringList all = idsOf(0, -1);
        const QString a = all.at(4);
        const QString b = all.at(1);
        actionResults()->sendRequest_addOption(a);
        QVERIFY(StandInServer::waitIdle());
        actionResults()->sendRequest_addOption(b);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(cache()->getMarketListOption(QString()), QStringList({a, b}));

        standIn->server->clearRequests();
        clickFooter("自选");
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(receivedOn(0).filter("myaccount/optional.html").size(), 1);
        QCOMPARE(shownIds(), QStringList({a, b}));

        actionResults()->sendRequest_removeOption(a);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(cache()->getMarketListOption(QString()), QStringList({b}));
        QCOMPARE(shownIds(), QStringList({b}));

        // Logged out again, the client's own favourites are the ones shown.
        engine()->isLogged = false;
        clickFooter("行情");
        clickFooter("自选");
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(shownIds(), QStringList({"1002", "1003"}));
    }

    // A second add while the read after the first still waits: the list ends up with both.
    void quickAddsEndWithTheServersFavourites()
    {
        logIn();
        const QStringList all = idsOf(0, -1);
        const QString a = all.at(2);
        const QString b = all.at(3);
        standIn->server->clearRequests();
        SimFault slow = SimFault::delay(300);
        slow.times = 1;
        standIn->server->setFault("myaccount/optional.html", slow);
        actionResults()->sendRequest_addOption(a);
        // The server has read the favourites before the second add.
        QTRY_COMPARE(standIn->server->requestsOf("myaccount/optional.html").size(), 1);
        actionResults()->sendRequest_addOption(b);
        QVERIFY(StandInServer::waitIdle());
        standIn->server->clearFault("myaccount/optional.html");
        QCOMPARE(standIn->server->requestsOf("myaccount/optional.html").size(), 2);
        QCOMPARE(cache()->getMarketListOption(QString()), QStringList({a, b}));
    }

    void failedFavouriteActionsAreReported_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("shown");
        QTest::newRow("add, with a reason") << "myaccount/append.html" << "<b>自选已满</b>" << "<b>自选已满</b>";
        QTest::newRow("add, no reason") << "myaccount/append.html" << "" << "添加自选失败";
        QTest::newRow("remove, with a reason") << "myaccount/remove.html" << "不在自选中" << "不在自选中";
        QTest::newRow("remove, no reason") << "myaccount/remove.html" << "" << "删除自选失败";
        QTest::newRow("read, with a reason") << "myaccount/optional.html" << "请稍后" << "请稍后";
        QTest::newRow("read, no reason") << "myaccount/optional.html" << "" << "同步自选失败";
    }
    void failedFavouriteActionsAreReported()
    {
        QFETCH(QString, path);
        QFETCH(QString, msg);
        QFETCH(QString, shown);
        logIn();
        cache()->setMarketListOption({"5", "6"}, QString());
        standIn->server->registry().addJson(path, [msg](const SimRequest &, SimContext &) {
            QJsonObject reply{{"status", 0}};
            if (!msg.isEmpty())
                reply.insert("msg", msg);
            return reply;
        });
        standIn->server->clearRequests();
        QString text;
        auto answerer = readMessageBox(&text);
        if (path.endsWith("append.html"))
            actionResults()->sendRequest_addOption("5");
        else if (path.endsWith("remove.html"))
            actionResults()->sendRequest_removeOption("5");
        else
            hub()->slot_login_succeed();
        QVERIFY(StandInServer::waitIdle());
        QTRY_VERIFY(answerer->answered());
        QCOMPARE(text, shown);
        // Nothing was re-read, and the favourites shown stay.
        QVERIFY(receivedOn(0).filter("market/list.html").isEmpty());
        QCOMPARE(receivedOn(0).filter("myaccount/optional.html").size(), path.endsWith("optional.html") ? 1 : 0);
        QCOMPARE(cache()->getMarketListOption(QString()), QStringList({"5", "6"}));
    }

    // While an added favourite waits for its late answer, the menu of another row offers no
    // favourites change: one add reaches the server, and the favourites hold only it. A menu
    // left open meanwhile offers the change once the answer has come.
    void noSecondFavouriteChangeWhileOneWaits()
    {
        logIn();
        load(&RynServerEngine::sendRequest_Market_List);
        standIn->server->clearRequests();
        standIn->server->setFault("myaccount/append.html", SimFault::delay(700));
        QMenu *first = openMenu(1);
        QVERIFY(first);
        const QString added = page->tableView()->currentCollectionId();
        QVERIFY(!added.startsWith('-'));
        bool offeredWhileWaiting = true;
        bool offeredInLeftOpen = true;
        QPointer<QMenu> leftOpen;
        WhenReceived meanwhile(standIn->server.get(), "myaccount/append.html", [&] {
            QMenu *second = openMenu(2);
            offeredWhileWaiting = menuAction(second, "添加自选")->isEnabled();
            choose(second, "添加自选");
            leftOpen = openMenu(3);
            offeredInLeftOpen = menuAction(leftOpen, "添加自选")->isEnabled();
        });
        choose(first, "添加自选");
        QTRY_VERIFY(meanwhile.ran());
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(!offeredInLeftOpen);
        QVERIFY(leftOpen && leftOpen->isVisible());
        QTRY_VERIFY(cache()->getMarketListOption(QString()).contains(added));
        QVERIFY(menuAction(leftOpen, "添加自选")->isEnabled());
        closeMenus();
        QVERIFY(!offeredWhileWaiting);
        QCOMPARE(standIn->server->requestsOf("myaccount/append.html").size(), 1);
        QCOMPARE(cache()->getMarketListOption(QString()), QStringList({added}));
        QVERIFY(menuAction(openMenu(2), "添加自选")->isEnabled());
        closeMenus();
    }

    // The answer of an add or a remove was lost after the server made the change: the result
    // is told as unknown, and the favourites are read again, so the list shows what the
    // server holds.
    void lostFavouriteChangeReadsTheFavouritesAgain_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<SimFault::Kind>("fault");
        QTest::newRow("add, line closed") << true << SimFault::HangUp;
        QTest::newRow("add, http error") << true << SimFault::HttpError;
        QTest::newRow("remove, line closed") << false << SimFault::HangUp;
        QTest::newRow("remove, http error") << false << SimFault::HttpError;
    }
    // The stand-in is stopped before the add: it never leaves, the box says so, and nothing is
    // read again. Stopped once the add has reached it: the read after the add never leaves,
    // and is asked again, with no box, until the server is back and answers it.
    void favouritesNotSent_data()
    {
        QTest::addColumn<bool>("stopBeforeTheAdd");
        QTest::newRow("the add not sent") << true;
        QTest::newRow("the read after the add not sent") << false;
    }
    void favouritesNotSent()
    {
        QFETCH(bool, stopBeforeTheAdd);
        logIn();
        load(&RynServerEngine::sendRequest_Market_List);
        const QStringList before = cache()->getMarketListOption(QString());
        standIn->server->clearRequests();
        const auto restart = qScopeGuard([this] { standIn->server->start(); });
        if (stopBeforeTheAdd)
            standIn->server->stop();
        const auto connection = QObject::connect(
            standIn->server.get(), &SimServer::requestHandled, [this](const SimRequest &request) {
                if (request.path == QLatin1String("myaccount/append.html"))
                    standIn->server->stop();
            });
        QMenu *menu = openMenu(1);
        QVERIFY(menu);
        const QString id = page->tableView()->currentCollectionId();
        QVERIFY(!before.contains(id));
        BoxTexts boxes;
        choose(menu, "添加自选");
        const QString path = QStringLiteral("myaccount/optional.html");
        if (stopBeforeTheAdd) {
            QTRY_COMPARE(boxes.seen, QStringList(QStringLiteral(
                                         "添加自选失败（无法连接服务器），请求未发出，请检查网络连接后重试")));
            QVERIFY(!actionResults()->lastOutcome(path).isNotSent());
        } else {
            QTRY_VERIFY(actionResults()->lastOutcome(path).isNotSent());
        }
        QObject::disconnect(connection);
        QString error;
        QVERIFY2(standIn->server->start(&error), qPrintable(error));
        const QStringList held = stopBeforeTheAdd ? before : before + QStringList(id);
        if (!stopBeforeTheAdd)
            QTRY_VERIFY_WITH_TIMEOUT(!standIn->server->requestsOf(path).isEmpty(), 15000);
        QTRY_COMPARE(cache()->getMarketListOption(QString()), held);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(standIn->server->requestsOf("myaccount/append.html").size(), stopBeforeTheAdd ? 0 : 1);
        if (!stopBeforeTheAdd)
            QCOMPARE(boxes.seen, QStringList());
        closeMenus();
    }

    void lostFavouriteChangeReadsTheFavouritesAgain()
    {
        QFETCH(bool, add);
        QFETCH(SimFault::Kind, fault);
        logIn();
        load(&RynServerEngine::sendRequest_Market_List);
        QString id;
        if (!add) {
            id = addFavouriteOfRow(1);
            clickFooter("自选");
            QVERIFY(StandInServer::waitIdle());
            QTRY_COMPARE(shownIds(), QStringList({id}));
        }
        const QString path = add ? "myaccount/append.html" : "myaccount/remove.html";
        standIn->server->clearRequests();
        standIn->server->setFault(path, SimFault::of(fault));
        QMenu *menu = openMenu(add ? 1 : 0);
        QVERIFY(menu);
        if (add)
            id = page->tableView()->currentCollectionId();
        QVERIFY(!id.startsWith('-'));
        BoxTexts boxes;
        choose(menu, add ? "添加自选" : "删除自选");
        QTRY_COMPARE(boxes.seen.size(), 1);
        const QRegularExpression unknown(QStringLiteral("^%1结果未知（.+），请在重新载入的自选列表中查看$")
                                             .arg(add ? "添加自选" : "删除自选"));
        QVERIFY2(unknown.match(boxes.seen.first()).hasMatch(), qPrintable(boxes.seen.first()));
        const QStringList held = add ? QStringList({id}) : QStringList();
        QTRY_COMPARE(cache()->getMarketListOption(QString()), held);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(standIn->server->requestsOf(path).size(), 1);
        QCOMPARE(standIn->server->requestsOf("myaccount/optional.html").size(), 1);
        if (!add)
            QTRY_COMPARE(shownIds(), held);
        QCOMPARE(boxes.seen.size(), 1);
        closeMenus();
    }

    // The last favourite removed: the server's list for no favourites has no rows, and the
    // list shows none, not the removed row with its last price.
    void lastFavouriteRemovedLeavesNoRow()
    {
        logIn();
        load(&RynServerEngine::sendRequest_Market_List);
        const QString id = addFavouriteOfRow(1);
        clickFooter("自选");
        QVERIFY(StandInServer::waitIdle());
        QTRY_COMPARE(shownIds(), QStringList({id}));
        standIn->server->clearRequests();
        QMenu *menu = openMenu(0);
        QVERIFY(menu);
        choose(menu, "删除自选");
        QTRY_COMPARE(standIn->server->requestsOf("myaccount/optional.html").size(), 1);
        QVERIFY(StandInServer::waitIdle());
        QTRY_VERIFY(!standIn->server->requestsOf("market/list.html").isEmpty());
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(cache()->getMarketListOption(QString()), QStringList());
        QTRY_COMPARE(page->tableView()->model()->rowCount(), 0);
        closeMenus();
    }

    // Not logged in, the favourites live in the client. A favourite added through its row's
    // menu shows under 自选; removed through the menu, it leaves the list with the engine's
    // next polls, whose lists name no row for it: the last one removed leaves no row at all.
    void favouriteRemovedWhileLoggedOutLeavesTheList_data()
    {
        QTest::addColumn<int>("favourites");
        QTest::newRow("the only favourite") << 1;
        QTest::newRow("two, removed one after the other") << 2;
    }
    void favouriteRemovedWhileLoggedOutLeavesTheList()
    {
        QFETCH(int, favourites);
        load(&RynServerEngine::sendRequest_Market_List);
        QStringList held;
        for (int row = 1; row <= favourites; ++row)
            held << addFavouriteOfRow(row);
        QCOMPARE(cache()->getMarketListOption(QString()), held);
        const EnginePolls polls;
        clickFooter("自选");
        QTRY_COMPARE(shownIds(), held);
        while (!held.isEmpty()) {
            // Removed once a poll's list has come, not while a list asked with it is on its way.
            standIn->server->clearRequests();
            QTRY_VERIFY_WITH_TIMEOUT(!standIn->server->requestsOf("market/list.html").isEmpty(), 15000);
            QVERIFY(StandInServer::waitIdle());
            removeFavouriteOfRow(held.takeFirst());
            QCOMPARE(cache()->getMarketListOption(QString()), held);
            standIn->server->clearRequests();
            QTRY_VERIFY_WITH_TIMEOUT(standIn->server->requestsOf("market/list.html").size() >= 2, 15000);
            QVERIFY(StandInServer::waitIdle());
            QCOMPARE(shownIds(), held);
        }
    }

    // The favourites are chosen while the server answers none of their lists: no row shows
    // the quote kept from an earlier list as if it were live. Once a list comes, it shows.
    void favouritesShowOnlyWhatTheirListBrings_data()
    {
        QTest::addColumn<bool>("logged");
        QTest::newRow("not logged in") << false;
        QTest::newRow("logged in") << true;
    }
    void favouritesShowOnlyWhatTheirListBrings()
    {
        QFETCH(bool, logged);
        if (logged)
            logIn();
        load(&RynServerEngine::sendRequest_Market_List);
        const QString id = addFavouriteOfRow(1);
        QCOMPARE(cache()->getMarketListOption(QString()), QStringList({id}));
        standIn->server->clearRequests();
        standIn->server->setFault("market/list.html", SimFault::of(SimFault::HttpError));
        clickFooter("自选");
        QTRY_VERIFY(!standIn->server->requestsOf("market/list.html").isEmpty());
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(shownIds(), QStringList());

        standIn->server->clearFaults();
        // The engine's next poll.
        load(&RynServerEngine::sendRequest_Market_List);
        QCOMPARE(shownIds(), QStringList({id}));
        // 最新价 as the server quotes it now.
        QCOMPARE(page->tableView()->model()->index(0, 4).data().toString(),
                 LumoGlobalFunction::float2Decimal(SimMarketQuotes::quote(standIn->server->market(), id).latest / 100.0));
    }

    // The remove is made but its answer lost, and the reads after it are lost too: the
    // favourites are read again until an answer comes, with no box for the reads, and the
    // list ends as the server holds it.
    void lostFavouritesReadIsAskedAgainUntilAnswered_data()
    {
        QTest::addColumn<SimFault::Kind>("readFault");
        QTest::newRow("reads answered with an http error") << SimFault::HttpError;
        QTest::newRow("reads cut off") << SimFault::HangUp;
    }
    void lostFavouritesReadIsAskedAgainUntilAnswered()
    {
        QFETCH(SimFault::Kind, readFault);
        logIn();
        load(&RynServerEngine::sendRequest_Market_List);
        const QString id = addFavouriteOfRow(1);
        const QString other = addFavouriteOfRow(2);
        clickFooter("自选");
        QVERIFY(StandInServer::waitIdle());
        QTRY_COMPARE(shownIds(), QStringList({id, other}));
        standIn->server->clearRequests();
        standIn->server->setFault("myaccount/remove.html", SimFault::of(SimFault::HangUp));
        SimFault lostReads = SimFault::of(readFault);
        lostReads.times = 2;
        standIn->server->setFault("myaccount/optional.html", lostReads);
        QMenu *menu = openMenu(0);
        QVERIFY(menu);
        BoxTexts boxes;
        choose(menu, "删除自选");
        QTRY_COMPARE_WITH_TIMEOUT(standIn->server->requestsOf("myaccount/optional.html").size(), 3, 15000);
        QVERIFY(StandInServer::waitIdle());
        QTRY_COMPARE(cache()->getMarketListOption(QString()), QStringList({other}));
        QTRY_COMPARE(shownIds(), QStringList({other}));
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().startsWith(QStringLiteral("删除自选结果未知")), qPrintable(boxes.seen.first()));
        // Answered: not read again.
        QTest::qWait(1500);
        QCOMPARE(standIn->server->requestsOf("myaccount/optional.html").size(), 3);
        closeMenus();
    }

    void totalsOfTheList_data()
    {
        QTest::addColumn<QList<int>>("qtys");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QList<double>>("caps");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("small sums") << QList<int>{3, 4} << QList<double>{1.5, 2.25} << QList<double>{100, 200.5}
                                    << QStringList({"7", "3.75", "300.50"});
        QTest::newRow("ten thousand and more") << QList<int>{5} << QList<double>{12345.678}
                                               << QList<double>{10000} << QStringList({"5", "1.23万", "1.00万"});
        QTest::newRow("just under ten thousand") << QList<int>{0} << QList<double>{9999.99}
                                                 << QList<double>{0} << QStringList({"0", "9999.99", "0.00"});
        QTest::newRow("volume past the int range")
            << QList<int>{2000000000, 2000000000} << QList<double>{0, 0} << QList<double>{0, 0}
            << QStringList({"2147483647", "0.00", "0.00"});
    }
    void totalsOfTheList()
    {
        QFETCH(QList<int>, qtys);
        QFETCH(QList<double>, amounts);
        QFETCH(QList<double>, caps);
        QFETCH(QStringList, shown);
        QJsonArray rows;
        for (int i = 0; i < qtys.size(); ++i)
            rows.append(listRow(i, qtys.at(i), amounts.at(i), caps.at(i)));
        standIn->server->registry().addJson("market/list.html", [rows](const SimRequest &, SimContext &) {
            return QJsonObject{{"status", 1}, {"list", rows}};
        });
        load(&RynServerEngine::sendRequest_Market_List);
        QCOMPARE(totals(), shown);
    }

    void totalsWaitWhileThePageIsHidden()
    {
        auto serve = [this](int qty) {
            const QJsonArray rows{listRow(0, qty, 1, 1)};
            standIn->server->registry().addJson("market/list.html", [rows](const SimRequest &, SimContext &) {
                return QJsonObject{{"status", 1}, {"list", rows}};
            });
            load(&RynServerEngine::sendRequest_Market_List);
        };
        serve(10);
        QCOMPARE(footerValue("label_qty"), QString("10"));
        page->hide();
        serve(20);
        QCOMPARE(footerValue("label_qty"), QString("10"));
        // The table still follows.
        QCOMPARE(page->tableView()->collectionModel()->recordList().last().qty, 20);
        page->show();
        QCOMPARE(footerValue("label_qty"), QString("10"));
        serve(30);
        QCOMPARE(footerValue("label_qty"), QString("30"));
    }

    void boardStripShowsTheServersBoards_data()
    {
        QTest::addColumn<QStringList>("prefixes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("requestsTo");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("chosen");
        const QStringList defaults = SimServerOptions().boardPrefixes;
        const QStringList names = SimServerOptions().boardNames;
        const QStringList vertical({"一\n号\n市\n场", "二\n号\n市\n场"});
        QTest::newRow("on the first board") << defaults << names << "rz" << vertical << 0;
        QTest::newRow("on the second board") << defaults << names << "rz2" << vertical << 1;
        QTest::newRow("one board") << QStringList({"rz"}) << names << "rz" << QStringList() << -1;
        QTest::newRow("address with a query skipped")
            << QStringList({"rz", "x?y=1", "rz2"}) << QStringList({names.at(0), "三号市场", names.at(1)}) << "rz2"
            << vertical << 1;
        QTest::newRow("names shown as text")
            << defaults << QStringList({"<b>一号</b>", "二号<i>"}) << "rz"
            << QStringList({"一\n号\n", "二\n号\n"}) << 0;
    }
    void boardStripShowsTheServersBoards()
    {
        QFETCH(QStringList, prefixes);
        QFETCH(QStringList, names);
        QFETCH(QString, requestsTo);
        QFETCH(QStringList, shown);
        QFETCH(int, chosen);
        startStandIn([&](SimServerOptions &options) {
            options.boardPrefixes = prefixes;
            options.boardNames = names;
        });
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(standIn->board(requestsTo));
        load(&RynServerEngine::sendRequest_Market_Info);

        RynGuideTabPage *strip = page->guidePage();
        QCOMPARE(strip->isVisible(), !shown.isEmpty());
        if (shown.isEmpty())
            return;
        QStringList texts;
        QStringList looks;
        const RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
        for (RynGuideTabItem *item : strip->boardItems()) {
            QVERIFY(item->isVisible());
            texts << buttonOf(item)->text();
            looks << (buttonOf(item)->styleSheet() == config->getStyleOf_RynGuideTabItemButtonEnable()
                          ? "chosen"
                          : buttonOf(item)->styleSheet() == config->getStyleOf_RynGuideTabItemButtonDisable() ? "other"
                                                                                                               : "?");
        }
        QCOMPARE(texts, shown);
        QStringList expectedLooks;
        for (int i = 0; i < shown.size(); ++i)
            expectedLooks << (i == chosen ? "chosen" : "other");
        QCOMPARE(looks, expectedLooks);
        QCOMPARE(strip->currentServerPrefix(), standIn->board(requestsTo));
    }

    void typesShowWithASingleBoard()
    {
        startStandIn([](SimServerOptions &options) {
            options.boardPrefixes = QStringList({"rz"});
        });
        load(&RynServerEngine::sendRequest_Market_Info);
        load(&RynServerEngine::sendRequest_Collection_Type);
        QVERIFY(!page->guidePage()->isVisible());
        QCOMPARE(footerTexts(), QStringList({"行情", "书画", "瓷器", "钱币", "邮票", "自选"}));
    }

    void switchingBoardsReloadsFromTheOtherServer()
    {
        load(&RynServerEngine::sendRequest_Market_Info);
        load(&RynServerEngine::sendRequest_Collection_Type);
        load(&RynServerEngine::sendRequest_Market_Collection);
        RynGuideTabPage *strip = page->guidePage();
        QCOMPARE(strip->boardItems().size(), 2);
        RynGuideTabItem *first = strip->boardItems().at(0);
        RynGuideTabItem *second = strip->boardItems().at(1);
        standIn->server->clearRequests();
        QSignalSpy typesAsked(strip, &RynGuideTabPage::signal_updateCollectionTypes);
        QSignalSpy tradeReload(hub(), &RynWidgetSignalSLotPool::signal_loadTradeData_fromServer);

        // The chosen board is idle.
        QTest::mouseClick(buttonOf(first), Qt::LeftButton);
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(standIn->server->requests().isEmpty());
        QVERIFY(typesAsked.isEmpty());

        QTest::mouseClick(buttonOf(second), Qt::LeftButton);
        QCOMPARE(urlPrefix(), board(1));
        QCOMPARE(typesAsked.size(), 1);
        QCOMPARE(typesAsked.first().first().toString(), board(1));
        QCOMPARE(tradeReload.size(), 1);
        // Both buttons wait while the switch settles; the new board runs its progress.
        QVERIFY(!buttonOf(first)->isEnabled() && !buttonOf(second)->isEnabled());
        QVERIFY(progressOf(second)->isVisible());
        QVERIFY(!progressOf(first)->isVisible());
        const RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
        QCOMPARE(buttonOf(second)->styleSheet(), config->getStyleOf_RynGuideTabItemButtonEnable());
        QCOMPARE(buttonOf(first)->styleSheet(), config->getStyleOf_RynGuideTabItemButtonDisable());
        QTest::mouseClick(buttonOf(first), Qt::LeftButton);
        QCOMPARE(urlPrefix(), board(1));

        QVERIFY(StandInServer::waitIdle());
        // The second board's types were not known yet: asked for, with the whole market
        // meanwhile (given up when the types came), then its first type.
        QVERIFY(receivedOn(0).isEmpty());
        QStringList received = receivedOn(1);
        received.removeAll("market/list.html {}");
        QCOMPARE(received, QStringList({"collection/type.html {}", "market/collection.html {}",
                                        "market/composite.html {}", "market/list.html {\"typeID\":1}",
                                        "message.html {}"}));
        QCOMPARE(footerTexts(), QStringList({"行情", "玉器", "古籍", "紫砂", "自选"}));
        QCOMPARE(checkedTexts(), QStringList({"玉器"}));
        QCOMPARE(sorted(shownIds()), idsOf(1, 1));

        QTRY_VERIFY(buttonOf(first)->isEnabled() && buttonOf(second)->isEnabled());
        QTRY_VERIFY(!progressOf(second)->isVisible());

        // A new board list keeps the board the requests go to as the chosen one.
        load(&RynServerEngine::sendRequest_Market_Info);
        second = strip->boardItems().at(1);
        QCOMPARE(buttonOf(second)->styleSheet(), config->getStyleOf_RynGuideTabItemButtonEnable());
        QTest::mouseClick(buttonOf(second), Qt::LeftButton);
        QCOMPARE(typesAsked.size(), 1);

        // Back on the first board its types are known: no type request, its first type at once.
        standIn->server->clearRequests();
        QTest::mouseClick(buttonOf(strip->boardItems().at(0)), Qt::LeftButton);
        QCOMPARE(urlPrefix(), board(0));
        QCOMPARE(modeOfEngine(), QString("type 1"));
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(checkedTexts(), QStringList({"书画"}));
        QCOMPARE(receivedOn(0), QStringList({"market/collection.html {}", "market/list.html {\"typeID\":1}",
                                             "message.html {}"}));
        QCOMPARE(sorted(shownIds()), idsOf(0, 1));
        QCOMPARE(tradeReload.size(), 2);
    }

    // The user switches board while the first board's collections are missing: their ask waits
    // after a run of lost answers, or their answer is still on its way. The other board's
    // collections are asked for at once, and its directory is there long before the waiting
    // ask would go; the first board's late answer changes nothing of it.
    void boardSwitchAsksTheNewBoardsCollectionsAtOnce_data()
    {
        QTest::addColumn<bool>("outage");
        QTest::newRow("ask waiting after lost answers") << true;
        QTest::newRow("answer on its way") << false;
    }
    void boardSwitchAsksTheNewBoardsCollectionsAtOnce()
    {
        QFETCH(bool, outage);
        const QString path = "market/collection.html";
        load(&RynServerEngine::sendRequest_Market_Info);
        RynGuideTabPage *strip = page->guidePage();
        QCOMPARE(strip->boardItems().size(), 2);
        if (outage) {
            standIn->server->setFault(path, SimFault::of(SimFault::HttpError));
            load(&RynServerEngine::sendRequest_Market_Collection);
            // Lost four more times: the next ask waits 8 s.
            QTRY_COMPARE_WITH_TIMEOUT(standIn->server->requestsOf(path).size(), 5, 20000);
            QVERIFY(StandInServer::waitIdle());
            standIn->server->clearFaults();
        } else {
            SimFault slow = SimFault::delay(6000);
            slow.times = 1;
            standIn->server->setFault(path, slow);
            engine()->sendRequest_Market_Collection();
        }
        QVERIFY(cache()->getCurrentBriefInfo().getCodeList().isEmpty());
        standIn->server->clearRequests();

        QTest::mouseClick(buttonOf(strip->boardItems().at(1)), Qt::LeftButton);
        QCOMPARE(urlPrefix(), board(1));
        QTRY_VERIFY_WITH_TIMEOUT(!cache()->getCurrentBriefInfo().getCodeList().isEmpty(), 4000);
        QStringList codes;
        for (const SimInstrument *item : standIn->server->market().collections(1))
            codes << item->code;
        QStringList shown = cache()->getCurrentBriefInfo().getCodeList();
        shown.sort();
        codes.sort();
        QCOMPARE(shown, codes);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(cache()->getCurrentBriefInfo().getCodeList().size(), codes.size());
        QCOMPARE(receivedOn(1).count("market/collection.html {}"), 1);
    }

    void toggleHidesTheBoardButtons()
    {
        load(&RynServerEngine::sendRequest_Market_Info);
        RynGuideTabPage *strip = page->guidePage();
        auto *toggle = strip->findChild<QPushButton *>("toggleButton");
        QVERIFY(toggle->isChecked());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!strip->boardItems().first()->isVisible());
        QVERIFY(toggle->isVisible());
        QCOMPARE(strip->size(), QSize(28, 500));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(strip->boardItems().first()->isVisible());
        QCOMPARE(strip->size(), QSize(28, 500));
    }

    // With the strip over the list's corner no text of the list lies under it: the codes
    // and their header show whole right of it, and so does a column scrolled to the left
    // edge, its texts whole, figures too in a list narrow enough for each column to be as
    // wide as its widest text. Without the strip the codes stand in the middle of their column.
    void listTextKeepsClearOfTheBoardStrip_data()
    {
        QTest::addColumn<QStringList>("boards");
        QTest::addColumn<int>("scrolledTo"); // the column scrolled to the left edge; -1 none
        QTest::addColumn<int>("pageWidth");
        QTest::newRow("two boards") << QStringList({"rz", "rz2"}) << -1 << 1400;
        QTest::newRow("two boards, names at the left edge") << QStringList({"rz", "rz2"}) << 2 << 1400;
        QTest::newRow("two boards, latest prices at the left edge") << QStringList({"rz", "rz2"}) << 4 << 600;
        QTest::newRow("one board") << QStringList({"rz"}) << -1 << 1400;
    }
    void listTextKeepsClearOfTheBoardStrip()
    {
        QFETCH(QStringList, boards);
        QFETCH(int, scrolledTo);
        QFETCH(int, pageWidth);
        page->resize(pageWidth, 600);
        startStandIn([&](SimServerOptions &options) { options.boardPrefixes = boards; });
        load(&RynServerEngine::sendRequest_Market_Info);
        load(&RynServerEngine::sendRequest_Market_Collection);
        load(&RynServerEngine::sendRequest_Market_List);
        Collection_TableView *view = page->tableView();
        QTRY_VERIFY(view->model()->rowCount() > 5);
        RynGuideTabPage *strip = page->guidePage();
        QCOMPARE(strip->isVisible(), boards.size() > 1);

        if (scrolledTo >= 0) {
            // The user drags the scroll bar until the column stands at the left edge.
            QScrollBar *bar = view->horizontalScrollBar();
            for (int value = bar->minimum(); value <= bar->maximum() && view->columnViewportPosition(scrolledTo) > 0;
                 ++value)
                bar->setValue(value);
            QCOMPARE(view->columnViewportPosition(scrolledTo), 0);
        }
        const QImage shown = view->grab().toImage();
        const QRect header = view->horizontalHeader()->geometry();
        const QRect rows = view->viewport()->geometry();
        const int column = scrolledTo < 0 ? 1 : scrolledTo;
        const int left = view->columnViewportPosition(column);
        const QRect headerCell(header.left() + left, header.top(), view->columnWidth(column), header.height());
        const QRect cells(rows.left() + left, rows.top(), view->columnWidth(column),
                          view->rowViewportPosition(5) + view->rowHeight(5));
        QVERIFY(inkSpan(shown, headerCell).first >= 0);
        QVERIFY(inkSpan(shown, cells).first >= 0);

        if (strip->isVisible()) {
            // The strip's right edge in the view.
            const int edge = view->mapFrom(page.get(), strip->geometry().topRight()).x() + 1;
            QVERIFY(edge > 0);
            QCOMPARE(inkSpan(shown, QRect(0, header.top(), edge, header.height())).first, -1);
            QCOMPARE(inkSpan(shown, QRect(0, rows.top(), edge, rows.height())).first, -1);
            QVERIFY(inkSpan(shown, headerCell).first >= edge);
            QVERIFY(inkSpan(shown, cells).first >= edge);
        }
        // Each text whole; at rest each code in the middle of what the strip leaves of its column.
        const int clear = strip->isVisible() ? view->mapFrom(page.get(), strip->geometry().topRight()).x() + 1 : 0;
        const QFontMetrics metrics(view->font());
        for (int row = 0; row < 6; ++row) {
            const QRect cell = view->visualRect(view->model()->index(row, column)).translated(rows.topLeft());
            const QPair<int, int> ink = inkSpan(shown, cell);
            const QString text = view->model()->index(row, column).data().toString();
            QVERIFY2(ink.second - ink.first + 1 >= metrics.horizontalAdvance(text) - 4, qPrintable(text));
            if (scrolledTo < 0)
                QVERIFY2(qAbs((ink.first - qMax(cell.left(), clear)) - (cell.right() - ink.second)) <= 4, qPrintable(text));
        }
    }

    void resizeBringsTheStripBack()
    {
        page->guidePage()->move(40, 30);
        page->resize(1300, 580);
        QTRY_COMPARE(page->guidePage()->pos(), QPoint(0, 0));
    }

    void boardNamesStandInAColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("two characters") << "主板" << "主\n板" << 12;
        QTest::newRow("three characters") << "创业板" << "创\n业\n板" << 10;
        QTest::newRow("latin letter last") << "主板A" << "主\n板\n" << 10;
        QTest::newRow("latin only") << "AB" << "" << 12;
        QTest::newRow("markup") << "<b>板</b>" << "板\n" << 10;
    }
    void boardNamesStandInAColumn()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        RynGuideTabItem item;
        item.setBoardName(name);
        QCOMPARE(buttonOf(&item)->text(), text);
        QCOMPARE(buttonOf(&item)->font().pixelSize(), pixelSize);
    }

    void progressRunsOncePerSwitch()
    {
        RynGuideTabItem item;
        item.show();
        QProgressBar *bar = progressOf(&item);
        QVERIFY(!bar->isVisible());
        QList<int> ticks;
        for (int run = 0; run < 2; ++run) {
            item.startProgress();
            int count = 0;
            while (bar->isVisible() && count < 20) {
                item.slot_timerProgressTimeout();
                ++count;
            }
            ticks << count;
        }
        // From the form's 24 the first time, from 0 afterwards.
        QCOMPARE(ticks, QList<int>({8, 10}));
        QCOMPARE(bar->value(), 0);
    }
};

QTEST_MAIN(TestMarketPage)
#include "tst_marketpage.moc"
