// The market detail page: how its size sets the tables and the page size it asks for, and
// how it takes the stand-in server's pages as the user turns them.

#include "collection_dealhistory_view.h"
#include "market_detailwidget.h"
#include "marketdetailpaging.h"
#include "marketstandin.h"
#include "quietengine.h"
#include "requestpathtable.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "simfault.h"
#include "simmarket.h"
#include "simsession.h"
#include "standinserver.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

using Turn = MarketDetailPaging::WheelTurn;
// Registered so that the wheel test's data rows can hold a QList<Turn> column and QFETCH can read
// it back.
Q_DECLARE_METATYPE(QList<Turn>)

namespace {

// The page as the market page's stack holds it: a child set to the size of its place, not a
// window that its layout's minimum size would widen.
class PageOnScreen
{
public:
    // `page` is built as a child of `host`, and it is sized before `host` is shown. So the first
    // layout pass, and the first detail request, already see the final size.
    explicit PageOnScreen(const QSize &size)
        : page(new Market_DetailWidget(&host))
    {
        resize(size);
        host.show();
    }

    // The page sits in no layout of `host`, so it never follows `host`'s size on its own; its
    // geometry is set by hand to the same size. This keeps its minimum size from widening the
    // window.
    void resize(const QSize &size)
    {
        host.resize(size);
        page->setGeometry(QRect(QPoint(), size));
    }

    // Declared before `page`, so `host` exists when `page`'s initializer takes its address. `host`
    // owns the page as its child and deletes it with itself.
    QWidget host;
    Market_DetailWidget *page;
};

} // namespace

class TestMarketDetail : public QObject
{
    Q_OBJECT

private:
    // Started once in `initTestCase` and stopped in `cleanupTestCase`. Requests and faults set on
    // it persist across cases unless a case clears them.
    StandInServer standIn;
    // The first collection id returned by the directory start; every page here shows that
    // collection's deals.
    QString id;
    // The height above the first row.
    int head = 0;

    // The date is fixed and only the time moves. Deals after `time` are not yet on the server, so
    // moving the clock changes which deals a new query finds.
    void setClock(const QTime &time)
    {
        standIn.server->clock().setNow(SimClock::cstDateTime(QDate(2026, 12, 14), time));
    }

    // The times of the collection's deals on the server, newest first, as it pages them.
    QStringList serverDealTimes()
    {
        // Walks the deals from the last to the first, so the newest comes first, as the server
        // pages them.
        QStringList times;
        const QVector<SimDeal> &deals = standIn.server->market().session(id.toInt()).deals();
        // `second` counts seconds since midnight, so 34200 gives "09:30:00".
        for (int i = deals.size() - 1; i >= 0; --i)
            times << QTime(0, 0).addSecs(deals.at(i).second).toString("hh:mm:ss");
        return times;
    }

    static QStringList timesIn(const Collection_DealHistory_View *table)
    {
        QStringList times;
        // Only column 0 is read; that is the time column compared with `serverDealTimes`.
        for (int row = 0; row < table->model()->rowCount(); ++row)
            times << table->model()->index(row, 0).data().toString();
        return times;
    }

    // The times shown, table after table, and the number of tables shown.
    static QStringList timesShown(const Market_DetailWidget &page)
    {
        QStringList times;
        // Hidden tables are skipped, so the list holds only what the paging shows, in table order.
        for (const Collection_DealHistory_View *table : page.tables())
            if (!table->isHidden())
                times << timesIn(table);
        return times;
    }

    QJsonObject lastDetailRequest() const
    {
        // Gives an empty object when no detail request was made, so `value("page").toInt()` then
        // reads 0.
        const QList<SimRequest> asked = standIn.server->requestsOf(URL_Request_Market_Detail);
        return asked.isEmpty() ? QJsonObject() : asked.last().params;
    }

private slots:
    void initTestCase()
    {
        // A start time of 9:32 puts the session's deals up to then on the server before the
        // directory is read.
        standIn.options.startTime = SimClock::cstDateTime(QDate(2026, 12, 14), QTime(9, 32));
        QString error;
        const QStringList ids = MarketStandIn::startWithDirectory(standIn, &error);
        QVERIFY2(!ids.isEmpty(), qPrintable(error));
        id = ids.first();
        // Measured on a throwaway page, so the data rows can build sizes as `head` plus whole
        // rows.
        head = Market_DetailWidget().headHeight();
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(id);
        // Waits out the request made when the global collection id is set, so the first case
        // starts with no reply on its way.
        QVERIFY(standIn.waitIdle());
    }

    void init()
    {
        // Reset each case because `emptyReplyToANewQueryEmptiesTheTables` moves the clock back to
        // 9:00.
        setClock(QTime(9, 32));
        // At least nine deals make a third page of four in the paging cases. For example, nine
        // deals give pages 0–3, 4–7 and 8.
        QVERIFY(serverDealTimes().size() >= 9);
    }

    // Nothing of a case reaches the next.
    void cleanup() { QVERIFY(settleReplies()); }

    void cleanupTestCase()
    {
        // No reply may still be on its way when the server stops.
        QVERIFY(standIn.waitIdle());
        standIn.stop();
    }

    // The rows agree with one table per full 300 px of width, capped at ten, and one row per full
    // 25 px below `head`. The page size is tables times rows. So 899 px gives 2 tables and 900 px
    // gives 3; 507 px gives 20 rows, so 3 × 20 = 60.
    void sizeSetsTablesRowsAndPageSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("899 wide") << QSize(899, head + 507) << 2 << 20 << 40;
        QTest::newRow("900 wide") << QSize(900, head + 507) << 3 << 20 << 60;
        // With 24 px, not one row fits. The page still asks for page 1, with a limit of 0.
        QTest::newRow("one row short") << QSize(900, head + 24) << 3 << 0 << 0;
        QTest::newRow("lower than the head") << QSize(900, 30) << 3 << 0 << 0;
        QTest::newRow("one row") << QSize(900, head + 25) << 3 << 1 << 3;
        QTest::newRow("full screen") << QSize(1920, head + 41 * 25) << 6 << 41 << 246;
        QTest::newRow("ten tables") << QSize(3299, head + 507) << 10 << 20 << 200;
        // 3600 px would make twelve tables at 300 px each; the count stops at ten.
        QTest::newRow("wider than ten") << QSize(3600, head + 507) << 10 << 20 << 200;
    }
    void sizeSetsTablesRowsAndPageSize()
    {
        QFETCH(QSize, size);
        QFETCH(int, tables);
        QFETCH(int, rows);
        QFETCH(int, pageSize);
        PageOnScreen screen(size);
        Market_DetailWidget &page = *screen.page;
        QCOMPARE(page.paging().visibleTables(), tables);
        QCOMPARE(page.paging().rowsPerTable(), rows);
        QCOMPARE(page.paging().pageSize(), pageSize);
        // Each of the ten tables, and each separator `line_0` to `line_9`, is shown exactly when
        // its index is below the table count. `line_10` stays shown in every case.
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(!page.tables().at(i)->isHidden(), i < tables);
            QCOMPARE(!page.findChild<QFrame *>(QString("line_%1").arg(i))->isHidden(), i < tables);
        }
        QVERIFY(!page.findChild<QFrame *>("line_10")->isHidden());
        // The request goes out from the resize; waiting for it makes `lastDetailRequest` read this
        // case's request.
        QVERIFY(standIn.waitIdle());
        const QJsonObject asked = lastDetailRequest();
        QCOMPARE(asked.value("collectionID").toString(), id);
        QCOMPARE(asked.value("page").toInt(), 1);
        QCOMPARE(asked.value("limit").toInt(), pageSize);
        // With no rows the page size is 0 and nothing is shown, so there are no times to compare.
        if (rows > 0)
            QCOMPARE(timesShown(page), serverDealTimes().mid(0, pageSize));
    }

    // Every row a page asks for is whole on screen, and no further whole row would fit.
    void rowsFitUnderTheHeader_data()
    {
        QTest::addColumn<int>("height");
        for (int height : {80, 84, 85, 89, 90, 555, 559, 560, 562, 1080})
            QTest::newRow(qPrintable(QString::number(height))) << height;
    }
    // The first table's viewport must hold every row the paging counts, and be too short for one
    // more whole row.
    void rowsFitUnderTheHeader()
    {
        QFETCH(int, height);
        PageOnScreen screen(QSize(600, height));
        QVERIFY(standIn.waitIdle());
        const int rows = screen.page->paging().rowsPerTable();
        const QWidget *rowArea = screen.page->tables().first()->viewport();
        // Waits for the event loop to show the viewport before its height is read.
        QTRY_VERIFY(rowArea->isVisible());
        QVERIFY2(rowArea->height() >= rows * MarketDetailPaging::RowHeight,
                 qPrintable(QString("%1 rows in %2 px").arg(rows).arg(rowArea->height())));
        QVERIFY2(rowArea->height() < (rows + 1) * MarketDetailPaging::RowHeight,
                 qPrintable(QString("%1 rows in %2 px").arg(rows).arg(rowArea->height())));
    }

    // In the market page's stack: neither the ten tables before the first resize nor a wide
    // screen's ten tables keep the window from growing narrower.
    void pageLetsTheWindowNarrow()
    {
        QStackedWidget stack;
        // A first widget is added so the page does not become current when it is added. Its
        // minimum size is measured before any resize has cut its ten tables down.
        stack.addWidget(new QWidget);
        auto *page = new Market_DetailWidget;
        stack.addWidget(page);
        QVERIFY(stack.minimumSizeHint().width() < MarketDetailPaging::TableWidth);

        stack.setCurrentWidget(page);
        // 3300 px gives ten tables; narrowing to 899 px must bring the count back to 2, as in the
        // first size row.
        stack.resize(3300, 562);
        stack.show();
        QTRY_COMPARE(page->paging().visibleTables(), 10);
        stack.resize(899, 562);
        QTRY_COMPARE(page->width(), 899);
        QCOMPARE(page->paging().visibleTables(), 2);
        QVERIFY(standIn.waitIdle());
    }

    void titleNamesTheCollection()
    {
        PageOnScreen screen(QSize(900, 562));
        Market_DetailWidget &page = *screen.page;
        const RynQzBriefInfo brief = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo();
        QCOMPARE(page.title(), brief.getNameFromCollectionID(id) + "(" + brief.getCodeFromCollectionID(id)
                                   + ")成交明细");
        // Plain text, so a name from the server is shown as written, not read as markup.
        QCOMPARE(page.findChild<QLabel *>("label_title")->textFormat(), Qt::PlainText);
        QVERIFY(standIn.waitIdle());
    }

    // Pages of four deals, two tables of two rows: the deals run down the first table, then
    // down the second, and the keys and the wheel turn the pages.
    void pagesTurnWithKeysAndWheel()
    {
        RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
        const QStringList all = serverDealTimes();
        // At 600 px wide there are two tables; at `head` + 50 there are two rows each. That makes
        // pages of four.
        PageOnScreen screen(QSize(600, head + 50));
        Market_DetailWidget &page = *screen.page;
        QVERIFY(standIn.waitIdle());
        QCOMPARE(timesIn(page.tables().at(0)), all.mid(0, 2));
        QCOMPARE(timesIn(page.tables().at(1)), all.mid(2, 2));

        // The hub's page-down reaches the page as a key press would.
        hub->slot_pagedown_clicked();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(page.paging().currentPage(), 2);
        QCOMPARE(lastDetailRequest().value("page").toInt(), 2);
        QCOMPARE(timesShown(page), all.mid(4, 4));

        // Five notches toward the user turn to the next page.
        MarketStandIn::turnWheel(&page, -120, 5);
        QVERIFY(standIn.waitIdle());
        QCOMPARE(page.paging().currentPage(), 3);
        QCOMPARE(timesShown(page), all.mid(8, 4));

        hub->slot_pageup_clicked();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(page.paging().currentPage(), 2);
        QCOMPARE(timesShown(page), all.mid(4, 4));

        // Five notches away from the user turn to the previous page.
        MarketStandIn::turnWheel(&page, 120, 5);
        QVERIFY(standIn.waitIdle());
        QCOMPARE(page.paging().currentPage(), 1);
        // On the first page the previous page is the first again.
        hub->slot_pageup_clicked();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(lastDetailRequest().value("page").toInt(), 1);
        QCOMPARE(page.paging().currentPage(), 1);
        QCOMPARE(timesShown(page), all.mid(0, 4));
    }

    void turningPastTheEndKeepsTheLastPage()
    {
        RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
        const QStringList all = serverDealTimes();
        PageOnScreen screen(QSize(600, head + 50));
        Market_DetailWidget &page = *screen.page;
        QVERIFY(standIn.waitIdle());
        // The last page rounds up: ten deals give (10 + 3) / 4 = 3 pages, and page 3 holds deals 8
        // and 9.
        const int lastPage = (all.size() + 3) / 4;
        // Starting on page 1, lastPage − 1 turns reach the last page.
        for (int turn = 1; turn < lastPage; ++turn) {
            hub->slot_pagedown_clicked();
            QVERIFY(standIn.waitIdle());
        }
        QCOMPARE(page.paging().currentPage(), lastPage);
        const QStringList last = all.mid((lastPage - 1) * 4);
        QCOMPARE(timesShown(page), last);

        // The page past the end is still asked for. Its empty reply leaves the cache empty, but
        // the page keeps both the last page's rows and its number.
        hub->slot_pagedown_clicked();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(lastDetailRequest().value("page").toInt(), lastPage + 1);
        QVERIFY(RynServerCache::getRynServerCacheInstance()->getMarketDetail().isEmpty());
        QCOMPARE(page.paging().currentPage(), lastPage);
        QCOMPARE(timesShown(page), last);
    }

    // A request made while another detail request is still on its way: the page shows what
    // was asked for last, counted as the page it is.
    void requestWhileAnotherWaits_data()
    {
        QTest::addColumn<bool>("turnWhileNewQueryWaits");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        // A new query, then page-down while the query waits: page 2 is the one asked for last, so
        // deals 4 to 7 show.
        QTest::newRow("turn while a new query waits") << true << 2 << 4 << 4;
        // Page-down, then a widening to 900 px while the turn waits. The wider page is three
        // tables of two rows, and its new query starts again at page 1, so deals 0 to 5 show.
        QTest::newRow("new query while a turn waits") << false << 1 << 0 << 6;
    }
    void requestWhileAnotherWaits()
    {
        QFETCH(bool, turnWhileNewQueryWaits);
        QFETCH(int, page);
        QFETCH(int, first);
        QFETCH(int, count);
        RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
        const QStringList all = serverDealTimes();
        PageOnScreen screen(QSize(600, head + 50));
        Market_DetailWidget &detail = *screen.page;
        QVERIFY(standIn.waitIdle());

        // Only the first detail request is held back 300 ms. It is still on its way when the
        // second request is made, so the two replies can arrive out of order.
        SimFault slow = SimFault::delay(300);
        slow.times = 1;
        standIn.server->setFault(URL_Request_Market_Detail, slow);
        if (turnWhileNewQueryWaits) {
            // `selectTiggered` is called with the current id; it starts a new query of the same
            // collection.
            detail.selectTiggered(id);
            hub->slot_pagedown_clicked();
        } else {
            hub->slot_pagedown_clicked();
            screen.resize(QSize(900, head + 50));
        }
        QVERIFY(standIn.waitIdle());
        standIn.server->clearFault(URL_Request_Market_Detail);
        QCOMPARE(lastDetailRequest().value("page").toInt(), page);
        QCOMPARE(detail.paging().currentPage(), page);
        QCOMPARE(timesShown(detail), all.mid(first, count));
    }

    // The day replayed from before the opening: a new query finds no deals at all.
    void emptyReplyToANewQueryEmptiesTheTables()
    {
        PageOnScreen screen(QSize(600, head + 50));
        Market_DetailWidget &page = *screen.page;
        QVERIFY(standIn.waitIdle());
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_pagedown_clicked();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(page.paging().currentPage(), 2);
        QVERIFY(!timesShown(page).isEmpty());

        // Before the opening there are no deals. The resize then asks for page 1, and its empty
        // reply must clear the page 2 rows, not leave them.
        setClock(QTime(9, 0));
        screen.resize(QSize(900, head + 50));
        QVERIFY(standIn.waitIdle());
        QCOMPARE(lastDetailRequest().value("page").toInt(), 1);
        QCOMPARE(page.paging().currentPage(), 1);
        QCOMPARE(timesShown(page), QStringList());
    }

    void hiddenPageTakesNoReplyAndTurnsNoPage()
    {
        PageOnScreen screen(QSize(600, head + 50));
        Market_DetailWidget &page = *screen.page;
        QVERIFY(standIn.waitIdle());
        const QStringList shown = timesShown(page);
        // Once the page is hidden, page-down sends no request.
        page.hide();
        standIn.server->clearRequests();
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_pagedown_clicked();
        QVERIFY(standIn.waitIdle());
        QVERIFY(standIn.server->requestsOf(URL_Request_Market_Detail).isEmpty());

        // Another page of the same collection, asked for while this one is hidden.
        QSignalSpy replies(RynServerCache::getRynServerCacheInstance(),
                           &RynServerCache::signal_cache_Market_Detail_changed);
        // The reply reaches the cache, which the spy sees, but the hidden page keeps its rows and
        // stays on page 1.
        RynServerEngine::getRynServerEngineInstance()->sendRequest_Market_Detail(id, 2, 4);
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(timesShown(page), shown);
        QCOMPARE(page.paging().currentPage(), 1);
    }

    // Per these rows, a notch is 120. A total past 480 in one direction turns a page: positive is
    // away from the user, giving the previous page, and negative is toward, giving the next. A
    // delta in the other direction starts the count over, and so does each turn. For example, 200
    // + 200 + 81 = 481 turns, while four notches (480) do not.
    void wheelTurnsAPageAfterFiveNotches_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<Turn>>("turns");
        const Turn none = MarketDetailPaging::NoTurn;
        const Turn previous = MarketDetailPaging::PreviousPage;
        const Turn next = MarketDetailPaging::NextPage;
        QTest::newRow("four away") << QList<int>{120, 120, 120, 120} << QList<Turn>{none, none, none, none};
        QTest::newRow("five away") << QList<int>{120, 120, 120, 120, 120}
                                   << QList<Turn>{none, none, none, none, previous};
        QTest::newRow("five toward") << QList<int>{-120, -120, -120, -120, -120}
                                     << QList<Turn>{none, none, none, none, next};
        QTest::newRow("three away, one toward, four away")
            << QList<int>{120, 120, 120, -120, 120, 120, 120, 120}
            << QList<Turn>{none, none, none, none, none, none, none, none};
        QTest::newRow("fine wheel") << QList<int>{200, 200, 81} << QList<Turn>{none, none, previous};
        QTest::newRow("starts over after a turn") << QList<int>{481, 120, 120, 120, 120, 120}
                                                  << QList<Turn>{previous, none, none, none, none, previous};
    }
    void wheelTurnsAPageAfterFiveNotches()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QList<Turn>, turns);
        // A new paging object for each row, so no total is left over from an earlier row.
        MarketDetailPaging paging;
        QList<Turn> got;
        for (int delta : deltas)
            got << paging.addWheelDelta(delta);
        QCOMPARE(got, turns);
    }
};

// Starts a QApplication, since the cases show widgets, then runs every private slot in order.
QTEST_MAIN(TestMarketDetail)
#include "tst_marketdetail.moc"
