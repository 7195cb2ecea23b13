#include "collection_tableview.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// One poll of a market list of 2,000 collections with a fifth of the prices moved, shown
// through the market list table, against the plain way (a QStandardItemModel of the same
// rows rebuilt behind a QSortFilterProxyModel) and against parsing the reply it came from.
// All three side by side in one run, so the ratios hold on a busy machine.
class BenchTables : public QObject
{
    Q_OBJECT

private:
    static const int listRows = 2000;

    StandInServer standIn;
    // The raw text of the one market list reply, caught from receivedJson; only the parse
    // comparison uses it.
    QByteArray replyJson;
    QList<RynQzObject> rows;
    // The same rows with every fifth one moved, so alternating with rows changes 400 of 2,000 rows
    // on each call.
    QList<RynQzObject> movedRows;

    // Median milliseconds of `runs` calls.
    static double median(int runs, const std::function<void()> &step)
    {
        QVector<double> times;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            step();
            times << timer.nsecsElapsed() / 1e6;
        }
        // Sorted, the middle element is the median: with 31 runs that is index 15. runs must be at
        // least one.
        std::sort(times.begin(), times.end());
        return times.at(times.size() / 2);
    }

    // Every fifth collection one cent up, with its change, rate and volume.
    static QList<RynQzObject> moved(QList<RynQzObject> list)
    {
        // Rows 0, 5, 10, … change, which is 400 rows for 2,000. The list is a by-value parameter,
        // so the caller's list stays as it was.
        for (int i = 0; i < list.size(); i += 5) {
            RynQzObject &row = list[i];
            row.price += 0.01;
            row.chg += 0.01;
            row.rate += 0.1;
            row.qty += 1;
            // amount grows by the price after its one-cent rise.
            row.amount += row.price;
        }
        return list;
    }

    // The plain way: every cell an item with its text, colour and alignment.
    static QStandardItemModel *plainModel(const QList<RynQzObject> &list)
    {
        // One new item per cell on every rebuild, so the cost grows with rows times columns. The
        // caller owns the returned model.
        auto *model = new QStandardItemModel(list.size(), RynQzObject::dataCountForModelUse());
        model->setHorizontalHeaderLabels(RynQzObject::headerListForModelUse());
        for (int row = 0; row < list.size(); ++row) {
            const RynQzObject &record = list.at(row);
            for (int column = 0; column < RynQzObject::dataCountForModelUse(); ++column) {
                auto *item = new QStandardItem(record.displayDataForModelUse(column));
                item->setForeground(CollectionTableModel::textColor(record, column));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                model->setItem(row, column, item);
            }
        }
        return model;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The first board takes three fifths of all collections.
        standIn.options.collections = (listRows * 5) / 3;
        QString error;
        QVERIFY2(standIn.startServer(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        access->setRequestTimeout(120000);
        access->setUrlPrefix(standIn.board());
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();

        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        engine->sendRequest_Market_Collection();
        // The directory must have arrived before the market list is requested; the wait is up to
        // one minute.
        QTRY_COMPARE_WITH_TIMEOUT(directory.size(), 1, 60000);
        // The raw text comes from the access manager's receivedJson, filtered to the market list
        // key. The connection is dropped after one reply, so later polls cannot overwrite the kept
        // text.
        const auto connection = connect(access, &RynServerAccessManager::receivedJson, this,
                                        [this](const QString &key, const QString &json) {
            if (key == URL_Request_Market_List)
                replyJson = json.toUtf8();
        });
        engine->sendRequest_Market_List();
        QVERIFY(QTest::qWaitFor([this]() { return !replyJson.isEmpty(); }, 120000));
        disconnect(connection);
        // No request is in flight once the server is idle, so the cache's rows are read in a
        // settled state.
        QVERIFY(standIn.waitIdle());
        rows = cache->getMarketListByTypeId(-1, QString());
        QCOMPARE(rows.size(), listRows);
        movedRows = moved(rows);
    }

    void cleanupTestCase()
    {
        standIn.stop();
    }

    void marketListUpdate()
    {
        const int runs = 31;

        // The table is shown and filled once before timing, so every timed call is an update
        // rather than a first fill.
        Collection_TableView ours;
        ours.resize(1600, 900);
        ours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ours));
        ours.setRecordList(rows);
        bool flip = false;
        // flip alternates the two lists: odd runs set movedRows, even runs set rows.
        const double oursMs = median(runs, [&]() {
            ours.setRecordList((flip = !flip) ? movedRows : rows);
        });
        QCOMPARE(ours.model()->rowCount(), listRows);

        std::unique_ptr<QStandardItemModel> plain(plainModel(rows));
        QSortFilterProxyModel plainProxy;
        plainProxy.setSourceModel(plain.get());
        QTableView plainView;
        plainView.setModel(&plainProxy);
        plainView.setSortingEnabled(true);
        // With sorting on column 1, the proxy sorts each new source model, as a sortable plain
        // table would.
        plainView.sortByColumn(1, Qt::AscendingOrder);
        plainView.resize(1600, 900);
        plainView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plainView));
        flip = false;
        const double plainMs = median(runs, [&]() {
            // The new model goes under the proxy before the old one is freed by the move, so the
            // proxy never holds a deleted model. The deletion is part of the timed step.
            std::unique_ptr<QStandardItemModel> next(plainModel((flip = !flip) ? movedRows : rows));
            plainProxy.setSourceModel(next.get());
            plain = std::move(next);
        });
        QCOMPARE(plainView.model()->rowCount(), listRows);

        int parsed = 0;
        const double parseMs = median(runs, [&]() {
            // Only the parse is timed; the object's size keeps the result in use and is checked to
            // be non-zero below.
            parsed = QJsonDocument::fromJson(replyJson).object().size();
        });
        QVERIFY(parsed > 0);

        qInfo("market list of %d rows, a fifth of the prices moved (median of %d, ms):", listRows, runs);
        qInfo("  market list table update   %8.3f", oursMs);
        qInfo("  plain item model rebuilt   %8.3f  (%.1f times ours)", plainMs, plainMs / oursMs);
        qInfo("  parse of the reply (%d KB) %8.3f  (%.1f times ours)", int(replyJson.size() / 1024),
              parseMs, parseMs / oursMs);
    }
};

QTEST_MAIN(BenchTables)
#include "bench_tables.moc"
