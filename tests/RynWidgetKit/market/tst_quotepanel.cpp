// The quote panel: what it shows of the cache's quote of the current collection, in which
// colours, for which collection, and how many latest deals it asks for.

#include "collection_dealhistory_view.h"
#include "collection_detailwidget.h"
#include "marketstandin.h"
#include "quietengine.h"
#include "quotepanelmath.h"
#include "requestpathtable.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "standinserver.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

// The expected style sheets are compared with QLabel::styleSheet() as exact strings, so each must
// match the panel's text character for character; yellow has no closing semicolon, and rows
// needing another spelling write it inline.
const QString white = QStringLiteral("QLabel{color:#ffffff;}");
const QString red = QStringLiteral("QLabel{color:#ea3835;}");
const QString green = QStringLiteral("QLabel{color:#4bff57;}");
const QString yellow = QStringLiteral("QLabel{color:#ffff00}");

// Levels come with their numbers as texts.
QJsonObject level(const QString &price, int count)
{
    // Both numbers go in as strings, so level("10.50", 4) gives {"price":"10.50","count":"4"}, the
    // form the panel must parse.
    return {{"price", price}, {"count", QString::number(count)}};
}

} // namespace

class TestQuotePanel : public QObject
{
    Q_OBJECT

private:
    // Started in initTestCase and stopped in cleanupTestCase; it answers every request the engine
    // sends.
    StandInServer standIn;
    // The collection set as the global collection ID, so it is the one whose quotes the panel
    // shows.
    QString shown;
    QString other;

    static QString label(const Collection_DetailWidget &panel, const QString &name)
    {
        const QLabel *found = panel.findChild<QLabel *>(name);
        // A missing label yields a text naming the object, so a failed QCOMPARE shows which name
        // was not found instead of an empty string.
        return found ? found->text() : QStringLiteral("no label %1").arg(name);
    }

    static QString styleOf(const Collection_DetailWidget &panel, const QString &name)
    {
        const QLabel *found = panel.findChild<QLabel *>(name);
        return found ? found->styleSheet() : QString();
    }

    static QStringList allTexts(const Collection_DetailWidget &panel)
    {
        QStringList texts;
        // Each entry joins object name, text and style sheet, so one list comparison catches a
        // change in any label's text or colour.
        for (const QLabel *found : panel.findChildren<QLabel *>())
            texts << found->objectName() + '=' + found->text() + ' ' + found->styleSheet();
        return texts;
    }

    // A reply as the access manager hands it to the cache.
    void deliver(const QString &path, QJsonObject reply)
    {
        // Fills in the fields every reply carries and hands the compact JSON straight to
        // receivedJson, skipping the network; the cases read labels right after this returns.
        reply.insert("status", 1);
        reply.insert("serverPrefix", standIn.board());
        reply.insert("FromSellBuy", false);
        RynServerCache::getRynServerCacheInstance()->receivedJson(path, StandInServer::compact(reply));
    }

    void deliverQuote(const QString &id, const QString &name, double latest)
    {
        // The rate is derived against a previous close of 10: latest 10.2 gives (10.2 - 10) * 10 =
        // 2.0, shown "+2.00%", and 9.8 gives -2.0. Latest 0 forces rate 0. Two ask levels and one
        // bid level leave the third ask and second bid empty.
        deliver(URL_Request_Collection_Trade,
                {{"collectionID", id}, {"name", name}, {"code", "Q101"}, {"latest", latest},
                 {"rate", latest == 0 ? 0.0 : (latest - 10.0) * 10.0}, {"beforePrice", 10.0},
                 {"upperLimitPrice", 11.0}, {"priceLimit", 9.0},
                 {"sell_top", QJsonArray{level("10.00", 3), level("10.50", 4)}},
                 {"buy_top", QJsonArray{level("9.90", 7)}}});
    }

private slots:
    void initTestCase()
    {
        QString error;
        // At least two collection IDs are needed; the shown one is made global before any panel
        // exists, and waitIdle lets the requests this triggers finish first.
        const QStringList ids = MarketStandIn::startWithDirectory(standIn, &error);
        QVERIFY2(ids.size() >= 2, qPrintable(error));
        shown = ids.at(0);
        other = ids.at(1);
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(shown);
        QVERIFY(standIn.waitIdle());
    }

    // Nothing of a case reaches the next.
    void cleanup() { QVERIFY(settleReplies()); }

    void cleanupTestCase()
    {
        // Wait for outstanding requests before stopping, so no reply arrives after the server is
        // gone.
        QVERIFY(standIn.waitIdle());
        standIn.stop();
    }

    // Before any reply, price labels show "--" in white, while quantity and outer-volume labels
    // already carry their fixed colours.
    void startsWithDashesInWhite()
    {
        Collection_DetailWidget panel;
        for (const char *name : {"label_sell1_price", "label_buy5_Price", "label_latest_value",
                                    "label_chgValue", "label_rate_value", "label_min_value"}) {
            QCOMPARE(label(panel, name), QString("--"));
            QCOMPARE(styleOf(panel, name), white);
        }
        QCOMPARE(styleOf(panel, "label_sell1_qty"), yellow);
        QCOMPARE(styleOf(panel, "label_outvol_value"), QString("QLabel{color:#ff3c38;}"));
    }

    // Prices are coloured against the previous close of 10.00: above is red, below green, equal
    // white. Quantities and volumes keep their fixed colours whatever their value.
    void labelColours_data()
    {
        QTest::addColumn<double>("latest");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::newRow("best ask at the previous close") << 10.2 << "label_sell1_price" << "10.00" << white;
        QTest::newRow("second ask above it") << 10.2 << "label_sell2_price" << "10.50" << red;
        QTest::newRow("third ask missing") << 10.2 << "label_sell3_price" << "--" << white;
        QTest::newRow("best bid below it") << 10.2 << "label_buy1_Price" << "9.90" << green;
        QTest::newRow("second bid missing") << 10.2 << "label_buy2_Price" << "--" << white;
        QTest::newRow("ask quantity") << 10.2 << "label_sell2_qty" << "4" << yellow;
        QTest::newRow("bid quantity") << 10.2 << "label_buy1_qty" << "7" << yellow;
        QTest::newRow("upper limit") << 10.2 << "label_uppeLimitPrice_value" << "11.00" << red;
        QTest::newRow("lower limit") << 10.2 << "label_priceLimit_value" << "9.00" << green;
        QTest::newRow("previous close") << 10.2 << "label_beforePrice_value" << "10.00"
                                        << "QLabel{color:#ffffff}";
        // The opening of 10.3 comes from the item reply below and is above the close, so red.
        QTest::newRow("opening above") << 10.2 << "label_frist_value" << "10.30" << red;
        QTest::newRow("average at it") << 10.2 << "label_avg_value" << "10.00" << white;
        QTest::newRow("high above") << 10.2 << "label_max_value" << "10.60" << red;
        QTest::newRow("low below") << 10.2 << "label_min_value" << "9.70" << green;
        QTest::newRow("volume") << 10.2 << "label_qty_value" << "1234" << yellow;
        QTest::newRow("turnover") << 10.2 << "label_turnover_value" << "0.12%" << yellow;
        // A negative order ratio of -25.0 still shows yellow, with its own style-sheet spelling.
        QTest::newRow("order ratio") << 10.2 << "label_entrustRate_value" << "-25.00%" << "QLabel{color:#ffff00;}";
        QTest::newRow("outer volume") << 10.2 << "label_outvol_value" << "500" << "QLabel{color:#ff3c38;}";
        QTest::newRow("inner volume") << 10.2 << "label_invol_value" << "734" << green;
        QTest::newRow("latest above") << 10.2 << "label_latest_value" << "10.20" << red;
        QTest::newRow("rising change") << 10.2 << "label_chgValue" << "0.20" << red;
        QTest::newRow("rising rate") << 10.2 << "label_rate_value" << "+2.00%" << red;
        QTest::newRow("latest below") << 9.8 << "label_latest_value" << "9.80" << green;
        QTest::newRow("falling change") << 9.8 << "label_chgValue" << "-0.20" << green;
        QTest::newRow("falling rate") << 9.8 << "label_rate_value" << "-2.00%" << green;
        QTest::newRow("latest unchanged") << 10.0 << "label_latest_value" << "10.00" << white;
        QTest::newRow("no change") << 10.0 << "label_chgValue" << "0.00" << white;
        QTest::newRow("no rate") << 10.0 << "label_rate_value" << "0.00%" << white;
        // Latest 0 counts as no price: latest, change and rate all fall back to "--" in white.
        QTest::newRow("no latest price") << 0.0 << "label_latest_value" << "--" << white;
        QTest::newRow("no change without a price") << 0.0 << "label_chgValue" << "--" << white;
        QTest::newRow("no rate without a price") << 0.0 << "label_rate_value" << "--" << white;
    }
    void labelColours()
    {
        QFETCH(double, latest);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, style);
        Collection_DetailWidget panel;
        // The item reply carries the day's values (opening, average, high, low, volume, turnover,
        // order ratio, outer and inner volume) and the quote that follows carries latest, limits
        // and levels; a fresh panel per row keeps rows apart.
        deliver(URL_Request_Collection_Item,
                {{"collectionID", shown}, {"frist", 10.3}, {"avg", 10.0}, {"max", 10.6}, {"min", 9.7},
                 {"qty", 1234}, {"amount", 12345.6}, {"turnover", 0.12}, {"entrustRate", -25.0},
                 {"outvol", 500}, {"invol", 734}});
        deliverQuote(shown, "藏品", latest);
        QCOMPARE(label(panel, name), text);
        QCOMPARE(styleOf(panel, name), style);
    }

    void quoteOfAnotherCollectionChangesNothing()
    {
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        Collection_DetailWidget panel;
        panel.resize(325, 900);
        panel.show();
        QSignalSpy shownQuote(cache, &RynServerCache::signal_cache_CollectionTrade_changed);
        engine->sendRequest_Collection_Trade(shown);
        QTRY_COMPARE(shownQuote.size(), 1);
        const RynQzTopFive quote = cache->getTopFive(shown);
        QCOMPARE(label(panel, "label_collectionCode"), quote.code);
        // The labels must hold the cache's own strings for the shown quote's properties, which
        // fixes the baseline before the other collection's quotes arrive.
        QCOMPARE(label(panel, "label_sell1_price"), quote.getPropertyString(11));
        QCOMPARE(label(panel, "label_buy1_Price"), quote.getPropertyString(13));
        const QStringList before = allTexts(panel);

        // The order panel trades the other collection: its quotes reach the cache too.
        QSignalSpy tradedQuote(cache, &RynServerCache::signal_cache_SellbuyTrade_changed);
        engine->setGlobalTradeCollectionID(other);
        engine->sendRequest_Collection_Trade_InBuySell(other);
        // Waits for two emissions of the trade signal; the last must name the other collection.
        QTRY_COMPARE(tradedQuote.size(), 2);
        QCOMPARE(tradedQuote.last().first().toString(), other);
        // The codes differ, so any update of the panel from the other quote would show up in
        // allTexts.
        QVERIFY(cache->getTopFive(other).code != quote.code);
        QCOMPARE(allTexts(panel), before);
        // Restores the trade collection so later cases start with the shown collection in both
        // roles.
        engine->setGlobalTradeCollectionID(shown);
        QVERIFY(standIn.waitIdle());
    }

    void longNameEndsInAnEllipsisAndShowsAsText()
    {
        Collection_DetailWidget panel;
        panel.resize(325, 900);
        panel.show();
        // The label must have its real width before the name is elided against it.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Markup and an ampersand in the name check that nothing is interpreted as rich text.
        const QString name = QStringLiteral("<b>珍藏</b> 一九八零年庚申猴票整版四枚连 & 原胶全品");
        deliverQuote(shown, name, 10.2);
        const QLabel *nameLabel = panel.findChild<QLabel *>("label_collectionName");
        QVERIFY(nameLabel->text().endsWith(QChar(0x2026)));
        QVERIFY(nameLabel->text().startsWith("<b>"));
        QVERIFY(nameLabel->fontMetrics().horizontalAdvance(nameLabel->text()) <= nameLabel->width());
        QCOMPARE(nameLabel->textFormat(), Qt::PlainText);
        // The tooltip holds the full name as HTML that converts back to exactly the delivered
        // text.
        QCOMPARE(QTextDocumentFragment::fromHtml(nameLabel->toolTip()).toPlainText(), name);

        // A short name must replace the elided text whole, so elision is redone for each quote.
        deliverQuote(shown, "短名", 10.2);
        QCOMPARE(nameLabel->text(), QString("短名"));
    }

    // Main window heights of 780 and below hide the fourth and fifth levels; 781 and above show
    // them. The panel's own height of 900 stays the same.
    void deepLevelsNeedATallMainWindow_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("deep");
        QTest::newRow("780") << 780 << false;
        QTest::newRow("781") << 781 << true;
    }
    void deepLevelsNeedATallMainWindow()
    {
        QFETCH(int, height);
        QFETCH(bool, deep);
        Collection_DetailWidget panel;
        panel.resize(325, 900);
        panel.show();
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_adjustSize(QSize(1920, height));
        for (const char *name : {"label_sell5", "label_sell5_price", "label_sell4_qty", "label_buy4",
                                    "label_buy5_Price", "label_buy5_qty"})
            QCOMPARE(panel.findChild<QLabel *>(name)->isVisible(), deep);
        // The first three levels stay visible at either height, and the hide labels stay hidden.
        for (const char *name : {"label_sell3", "label_sell1_price", "label_buy3_qty", "label_buy1"})
            QVERIFY(panel.findChild<QLabel *>(name)->isVisible());
        for (const char *name : {"label_hide1", "label_hide2", "label_hide9", "label_hide10"})
            QVERIFY(!panel.findChild<QLabel *>(name)->isVisible());
    }

    // Header 30 and row 16: the limit is one less than the rows that fit, never below 1. For
    // 30+48+15 = 93, (93-30)/16 = 3 rows, limit 2; 30+176 fits 11, limit 10; 62 fits 2, limit 1;
    // 46 fits 1 and 40, 30 and 10 fit none, all clamped to 1.
    void dealLimitIsOneRowLessThanFit_data()
    {
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<int>("limit");
        QTest::newRow("no row fits") << 40 << 1;
        QTest::newRow("one row fits") << 30 + 16 << 1;
        QTest::newRow("two rows fit") << 30 + 32 << 1;
        QTest::newRow("three rows and a bit") << 30 + 48 + 15 << 2;
        QTest::newRow("eleven rows") << 30 + 176 << 10;
        QTest::newRow("header only") << 30 << 1;
        QTest::newRow("smaller than the header") << 10 << 1;
    }
    void dealLimitIsOneRowLessThanFit()
    {
        QFETCH(int, viewHeight);
        QFETCH(int, limit);
        QCOMPARE(QuotePanelMath::dealLatestLimit(viewHeight, 30, 16), limit);
    }

    // The table's room sets what the engine asks for, and the table keeps as many.
    void dealTableAsksForWhatFits()
    {
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        // The market request must be answered before the panel is built.
        engine->sendRequest_Market_Jit(shown);
        QVERIFY(standIn.waitIdle());
        // 500 acts as a marker: showing the panel must replace it with a limit from the table's
        // real height.
        engine->setDealLatestLimit(500);
        Collection_DetailWidget panel;
        panel.resize(325, 700);
        panel.show();
        Collection_DealHistory_View *deals = panel.dealHistory();
        QTRY_VERIFY(engine->getDealLatestLimit() != 500);
        const int limit = engine->getDealLatestLimit();
        // Same arithmetic as dealLatestLimit, using the shown table's height and header.
        const int rows = (deals->height() - deals->horizontalHeader()->height()) / 16;
        QCOMPARE(limit, rows - 1);
        QCOMPARE(deals->limit(), limit);

        // Clearing the log makes the next latest-list request the only one counted.
        standIn.server->clearRequests();
        QSignalSpy latest(cache, &RynServerCache::signal_cache_CollectionLatestDeal_changed);
        engine->sendRequest_Collection_LatestList(shown);
        QTRY_COMPARE(latest.size(), 1);
        const QList<SimRequest> asked = standIn.server->requestsOf(URL_Request_Collection_LatestList);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().params.value("limit").toInt(), limit);
        // The table holds at most the limit even when the cache has more; the positive row count
        // keeps the check from passing on an empty table.
        QCOMPARE(deals->model()->rowCount(), qMin(limit, cache->getLatestDealList(shown).size()));
        QVERIFY(deals->model()->rowCount() > 0);
    }
};

QTEST_MAIN(TestQuotePanel)
#include "tst_quotepanel.moc"
