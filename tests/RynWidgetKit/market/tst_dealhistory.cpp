// The deal history tables: the compact one of the quote panel, refreshed from the cache,
// and the full ones of the market detail page.

#include "collection_dealhistory_view.h"
#include "quietengine.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "standinserver.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <functional>

// Starts the StandInServer, reads the board directory, takes its first id, asks for that
// collection's Jit data and then its latest deals, and keeps the cached deal list, which must hold
// at least four deals. The cases check Collection_DealHistory_View: a row limit that keeps the
// newest deals, the static helpers isNewestFirst and newestDeals, emptying on an id the cache does
// not hold, the full and compact styles, cell text and colours, and a double click that signals
// the hub only in compact style. `cleanup` settles replies so no case sees another's traffic.
class TestDealHistory : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    QString id;
    // The deal list read in initTestCase; its size sets the row limits of
    // refreshKeepsTheNewestDeals.
    QList<RynQzDealItem> cached;

    // Reads column 0 of every model row in model order, including rows scrolled out of view.
    QStringList timesShown(const Collection_DealHistory_View &view)
    {
        QStringList times;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            times << view.model()->index(row, 0).data().toString();
        return times;
    }

    static QStringList timesOf(const QList<RynQzDealItem> &deals)
    {
        QStringList times;
        for (const RynQzDealItem &deal : deals)
            times << deal.time;
        return times;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        engine->sendRequest_Market_Collection();
        // Waits for exactly one directory signal before taking the first id.
        QTRY_COMPARE(directory.size(), 1);
        id = cache->getCurrentBriefInfo().getIDList().first();
        // The deals of the morning so far, as the quote panel's page polls them.
        engine->setGlobalCollectionID(id);
        engine->sendRequest_Market_Jit(id);
        QVERIFY(standIn.waitIdle());
        // The spy is made only after the server is idle, so it counts just the signal caused by
        // the next request.
        QSignalSpy deals(cache, &RynServerCache::signal_cache_CollectionLatestDeal_changed);
        engine->sendRequest_Collection_LatestList(id);
        QTRY_COMPARE(deals.size(), 1);
        cached = cache->getLatestDealList(id);
        // On failure the message shows how many deals arrived.
        QVERIFY2(cached.size() >= 4, qPrintable(QString::number(cached.size())));
    }

    // Nothing of a case reaches the next.
    void cleanup() { QVERIFY(settleReplies()); }

    void cleanupTestCase()
    {
        QVERIFY(standIn.waitIdle());
        standIn.stop();
    }

    void refreshKeepsTheNewestDeals_data()
    {
        QTest::addColumn<int>("limitBelowAll");
        QTest::addColumn<int>("shown");
        QTest::newRow("all fit") << -5 << 0;
        QTest::newRow("exactly all") << 0 << 0;
        QTest::newRow("three too many") << 3 << 3;
        QTest::newRow("no row") << 1000 << 0;
    }
    void refreshKeepsTheNewestDeals()
    {
        QFETCH(int, limitBelowAll);
        // The limit sits `limitBelowAll` below the cached count and is clamped at zero; with 10
        // deals, -5 gives 15, 3 gives 7 and 1000 gives 0.
        const int limit = qMax(0, cached.size() - limitBelowAll);
        Collection_DealHistory_View view;
        view.applyCompactStyle();
        view.setRowLimit(limit);
        // Without this connection the view would not refill when the new deal list arrives.
        connect(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_CollectionLatestDeal_changed,
                &view, &Collection_DealHistory_View::updateFromCache);
        view.resize(300, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy deals(RynServerCache::getRynServerCacheInstance(),
                         &RynServerCache::signal_cache_CollectionLatestDeal_changed);
        RynServerEngine::getRynServerEngineInstance()->sendRequest_Collection_LatestList(id);
        QTRY_COMPARE(deals.size(), 1);
        // The list is read again because the request may bring deals that were not in `cached`.
        const QList<RynQzDealItem> now = RynServerCache::getRynServerCacheInstance()->getLatestDealList(id);
        QStringList newest = timesOf(now);
        // Times in "HH:MM:SS" form sort as strings in time order, so descending order puts the
        // newest first; both sides are sorted, so row order in the view does not matter.
        std::sort(newest.begin(), newest.end(), std::greater<QString>());
        newest = newest.mid(0, limit);
        QStringList shown = timesShown(view);
        std::sort(shown.begin(), shown.end(), std::greater<QString>());
        QCOMPARE(shown, newest);
        // With a limit of zero there is no row to look for.
        if (newest.isEmpty())
            return;
        // The newest deal is in view.
        const int newestRow = timesShown(view).indexOf(newest.first());
        const QRect cell = view.visualRect(view.model()->index(newestRow, 0));
        QVERIFY(view.viewport()->rect().contains(cell.center()));
    }

    void newestDealsWhicheverEndTheyAreAt_data()
    {
        QTest::addColumn<bool>("newestFirst");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("kept");
        // newestDeals keeps the `limit` newest deals in the order the input had them; oldest-first
        // 01 to 04 with limit 2 gives 03, 04.
        QTest::newRow("oldest first") << false << 2 << QStringList({"10:00:03", "10:00:04"});
        QTest::newRow("newest first") << true << 2 << QStringList({"10:00:04", "10:00:03"});
        QTest::newRow("all fit") << true << 9 << QStringList({"10:00:04", "10:00:03", "10:00:02", "10:00:01"});
        // A limit of zero or below gives no deal, and a limit above the count gives all of them.
        QTest::newRow("no row") << false << 0 << QStringList();
        QTest::newRow("below zero") << true << -1 << QStringList();
    }
    void newestDealsWhicheverEndTheyAreAt()
    {
        QFETCH(bool, newestFirst);
        QFETCH(int, limit);
        QFETCH(QStringList, kept);
        QList<RynQzDealItem> deals;
        for (int second = 1; second <= 4; ++second) {
            RynQzDealItem deal;
            deal.time = QStringLiteral("10:00:0%1").arg(second);
            // Prepending gives 04, 03, 02, 01, the newest-first order.
            if (newestFirst)
                deals.prepend(deal);
            else
                deals.append(deal);
        }
        QCOMPARE(Collection_DealHistory_View::isNewestFirst(deals), newestFirst);
        QCOMPARE(timesOf(Collection_DealHistory_View::newestDeals(deals, limit)), kept);
    }

    void unknownCollectionEmptiesTheTable()
    {
        Collection_DealHistory_View view;
        view.updateFromCache(id);
        QVERIFY(view.model()->rowCount() > 0);
        // The rows from the known id are dropped, not kept.
        view.updateFromCache(QStringLiteral("987654"));
        QCOMPARE(view.model()->rowCount(), 0);
    }

    void threeColumnsShowInEitherStyle_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("headerPixels");
        QTest::addColumn<int>("rowHeight");
        // Full style uses a 20-pixel header font and 25-pixel rows; compact uses 14 and 16.
        QTest::newRow("full") << false << 20 << 25;
        QTest::newRow("compact") << true << 14 << 16;
    }
    void threeColumnsShowInEitherStyle()
    {
        QFETCH(bool, compact);
        QFETCH(int, headerPixels);
        QFETCH(int, rowHeight);
        Collection_DealHistory_View view;
        if (compact)
            view.applyCompactStyle();
        QStringList headers;
        // Only visible columns are counted, so the model may hold more than three columns.
        for (int column = 0; column < view.model()->columnCount(); ++column)
            if (!view.isColumnHidden(column))
                headers << view.model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"  时间", "成交价格", "成交量 "}));
        QCOMPARE(view.horizontalHeader()->font().pixelSize(), headerPixels);
        QCOMPARE(view.verticalHeader()->defaultSectionSize(), rowHeight);
        QCOMPARE(view.isCompact(), compact);
        QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view.selectionMode(), QAbstractItemView::NoSelection);
    }

    void quantityZeroShowsDashesInWhite()
    {
        Collection_DealHistory_View view;
        RynQzDealItem deal;
        deal.time = QStringLiteral("10:01:02");
        deal.price = 12.5;
        deal.type = 1;
        deal.trend = 2;
        // No quantity is set on the deal, and the third column shows dashes in white; with this
        // type and trend the price cell is red.
        view.setRecordList({deal});
        const QModelIndex quantity = view.model()->index(0, 2);
        QCOMPARE(quantity.data().toString(), QString("--"));
        QCOMPARE(quantity.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(view.model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(view.model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(view.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void onlyTheCompactTableOpensTheMarketDetail_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::newRow("quote panel") << true;
        QTest::newRow("market detail page") << false;
    }
    void onlyTheCompactTableOpensTheMarketDetail()
    {
        QFETCH(bool, compact);
        Collection_DealHistory_View view;
        if (compact)
            view.applyCompactStyle();
        view.updateFromCache(id);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy detail(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                          &RynWidgetSignalSLotPool::signal_marketDeatil_clicked);
        // Viewport coordinates (20, 10) fall in the first row, under the header.
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        // Only the compact table signals the hub, once per double click.
        QCOMPARE(detail.size(), compact ? 1 : 0);
    }
};

QTEST_MAIN(TestDealHistory)
#include "tst_dealhistory.moc"
