// The chart page: stepping through the board's directory with PageUp, PageDown and the
// wheel, and what it holds.

#include "collection_detailwidget.h"
#include "collectionstepping.h"
#include "market_ktimewidget.h"
#include "marketstandin.h"
#include "quietengine.h"
#include "ryn_collectioncharts.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "standinserver.h"

#include <QtTest>

// Starts the StandInServer once, reads the first board's directory into `ids`, and then tests two
// things: the pure stepping rules of CollectionStepping, and how Market_KTimeWidget turns PageUp,
// PageDown and wheel notches into a change of the engine's global collection id. Each page case
// sets the global id itself before acting, spies on the hub's id-changed signal, and waits for the
// server to go idle. `cleanup` settles pending replies between cases. QtTest runs `initTestCase`
// before any data function, which matters because `pageKeysStepThroughTheDirectory_data` reads
// `ids.size()`.
class TestChartPage : public QObject
{
    Q_OBJECT

private:
    // Serves every request for the whole run; started in initTestCase and stopped in
    // cleanupTestCase, so each case shares one server.
    StandInServer standIn;
    // Directory ids in server order; positions in the data tables index into this list through
    // idAt.
    QStringList ids;

    static RynServerEngine *engine()
    {
        return RynServerEngine::getRynServerEngineInstance();
    }

    static RynWidgetSignalSLotPool *hub()
    {
        return RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    }

    // The id of a position in the directory; -1 an id the directory does not hold.
    QString idAt(int position) const
    {
        if (position < 0)
            return QStringLiteral("987654");
        // Positions past the end clamp to the last id, so 1000 always means the last one; with 5
        // ids, idAt(1000) is ids.at(4).
        return position >= ids.size() ? ids.last() : ids.at(position);
    }

private slots:
    void initTestCase()
    {
        QString error;
        ids = MarketStandIn::startWithDirectory(standIn, &error);
        // At least three ids are needed so position 1 has a neighbour on each side; the error text
        // explains an empty list.
        QVERIFY2(ids.size() >= 3, qPrintable(error));
    }

    // Nothing of a case reaches the next.
    void cleanup() { QVERIFY(settleReplies()); }

    void cleanupTestCase()
    {
        // Waiting for idle before stopping keeps a late reply from reaching a stopped server.
        QVERIFY(standIn.waitIdle());
        standIn.stop();
    }

    void neighbours_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        // neighbour has no wrap-around: stepping off either end, from an id not in the list, or
        // from an empty id all give an empty string.
        QTest::newRow("before the first") << "a" << -1 << "";
        QTest::newRow("after the first") << "a" << 1 << "b";
        QTest::newRow("before the middle") << "b" << -1 << "a";
        QTest::newRow("after the middle") << "b" << 1 << "c";
        QTest::newRow("before the last") << "c" << -1 << "b";
        QTest::newRow("after the last") << "c" << 1 << "";
        QTest::newRow("before one not listed") << "x" << -1 << "";
        QTest::newRow("after one not listed") << "x" << 1 << "";
        QTest::newRow("no current") << "" << 1 << "";
    }
    void neighbours()
    {
        QFETCH(QString, current);
        QFETCH(int, step);
        QFETCH(QString, expected);
        QCOMPARE(CollectionStepping::neighbour({"a", "b", "c"}, current, step), expected);
        // With an empty list, every row's inputs give an empty result.
        QCOMPARE(CollectionStepping::neighbour({}, current, step), QString());
    }

    void wheelTargets_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<QString>("expected");
        // A positive angle (wheel away) steps back and a negative one steps forward; anything
        // below 120 in size gives no target, and 360 still moves only one place.
        QTest::newRow("a notch away") << "b" << 120 << "a";
        QTest::newRow("a notch toward") << "b" << -120 << "c";
        QTest::newRow("less than a notch away") << "b" << 119 << "";
        QTest::newRow("less than a notch toward") << "b" << -119 << "";
        QTest::newRow("three notches at once") << "b" << 360 << "a";
        QTest::newRow("away from the first") << "a" << 120 << "";
        QTest::newRow("toward from the last") << "c" << -120 << "";
        QTest::newRow("not listed") << "x" << -120 << "";
    }
    void wheelTargets()
    {
        QFETCH(QString, current);
        QFETCH(int, degrees);
        QFETCH(QString, expected);
        QCOMPARE(CollectionStepping::wheelTarget({"a", "b", "c"}, current, degrees), expected);
    }

    void pageKeysStepThroughTheDirectory_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("pageUp");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("to");
        QTest::newRow("PageUp in the middle") << 1 << true << false << 0;
        QTest::newRow("PageDown in the middle") << 1 << false << false << 2;
        QTest::newRow("PageUp on the first") << 0 << true << false << 0;
        QTest::newRow("PageDown on the last") << 1000 << false << false << 1000;
        // Starts on the last id and expects the one before it; with 5 ids, from ids.at(4) to
        // ids.at(3).
        QTest::newRow("PageUp on the last") << 1000 << true << false << int(ids.size()) - 2;
        QTest::newRow("PageUp not listed") << -1 << true << false << -1;
        QTest::newRow("PageDown not listed") << -1 << false << false << -1;
        // While the chart page is hidden, PageDown leaves the id where it was, so `to` equals
        // `from` and no signal is expected.
        QTest::newRow("PageDown while another page is shown") << 1 << false << true << 1;
    }
    void pageKeysStepThroughTheDirectory()
    {
        QFETCH(int, from);
        QFETCH(bool, pageUp);
        QFETCH(bool, hidden);
        QFETCH(int, to);
        QWidget marketPage;
        // The page is a child of marketPage, so the hidden case hides only the page under a shown
        // parent; marketPage deletes it on return.
        auto *page = new Market_KTimeWidget(&marketPage);
        marketPage.resize(1600, 900);
        page->setGeometry(0, 0, 1600, 900);
        marketPage.show();
        if (hidden)
            page->hide();
        // The id is set before the spy exists, so setting it here is not counted as a choice.
        engine()->setGlobalCollectionID(idAt(from));
        QSignalSpy chosen(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        if (pageUp)
            hub()->slot_pageup_clicked();
        else
            hub()->slot_pagedown_clicked();
        QCOMPARE(engine()->getGlobalCollectionID(), idAt(to));
        // Exactly one id-changed signal when the id moves, none when it stays.
        QCOMPARE(chosen.size(), from == to ? 0 : 1);
        QVERIFY(standIn.waitIdle());
    }

    // Notches within one second measure from the collection shown: one step, at the tick.
    void wheelStepsOnceAtTheNextTick_data()
    {
        QTest::addColumn<bool>("throughHub");
        QTest::newRow("wheel over the page") << false;
        QTest::newRow("wheel over a chart") << true;
    }
    void wheelStepsOnceAtTheNextTick()
    {
        QFETCH(bool, throughHub);
        Market_KTimeWidget page;
        page.resize(1600, 900);
        page.show();
        // Three forward notches are sent from ids.at(1) before the event loop runs.
        engine()->setGlobalCollectionID(ids.at(1));
        QSignalSpy chosen(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        for (int notch = 0; notch < 3; ++notch) {
            if (throughHub)
                hub()->slot_wheelOnChart_clicked(-120);
            else
                MarketStandIn::turnWheel(&page, -120);
        }
        // The id does not change during the notches; only the pending target is set, and it is
        // ids.at(2), one step, not three.
        QCOMPARE(engine()->getGlobalCollectionID(), ids.at(1));
        QCOMPARE(page.pendingCollection(), ids.at(2));
        // QTRY_COMPARE spins the event loop until the tick applies the pending target and emits
        // once.
        QTRY_COMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), ids.at(2));
        QCOMPARE(engine()->getGlobalCollectionID(), ids.at(2));
        // Applying the target clears the pending value.
        QCOMPARE(page.pendingCollection(), QString());
        QVERIFY(standIn.waitIdle());
    }

    void smallTurnsAndTheEndsLeaveNothingPending_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("delta");
        QTest::newRow("less than a notch") << 1 << -60;
        QTest::newRow("away from the first") << 0 << 120;
        QTest::newRow("not listed") << -1 << -120;
    }
    void smallTurnsAndTheEndsLeaveNothingPending()
    {
        QFETCH(int, from);
        QFETCH(int, delta);
        Market_KTimeWidget page;
        engine()->setGlobalCollectionID(idAt(from));
        // The page is never shown; sendEvent still delivers the wheel event straight to it.
        MarketStandIn::turnWheel(&page, delta);
        // A turn under a notch, a step off the first id, or an unknown id leaves no pending
        // target.
        QCOMPARE(page.pendingCollection(), QString());
        QVERIFY(standIn.waitIdle());
    }

    // The charts on the left, the quote panel of the collection shown on the right.
    void chartsBesideTheQuotePanel()
    {
        Market_KTimeWidget page;
        page.resize(1600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QRect charts = page.collectionCharts()->geometry();
        const QRect panel = page.quotePanel()->geometry();
        // The charts end left of where the panel begins, and the panel is at most 325 pixels wide
        // and narrower than the charts.
        QVERIFY(charts.right() < panel.left());
        QVERIFY(panel.width() <= 325);
        QVERIFY(charts.width() > panel.width());
        QCOMPARE(page.palette().color(QPalette::Window), QColor("#16181c"));
    }
};

QTEST_MAIN(TestChartPage)
#include "tst_chartpage.moc"
