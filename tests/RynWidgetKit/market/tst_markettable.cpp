// The market list table as a user meets it: colours, updates, sorting, the current
// collection, the wheel, the context menu, favourites and the introduction link.

#include "collection_tableview.h"
#include "logcapture.h"
#include "quietengine.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "standinserver.h"
#include "browsercatcher.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Row i gets id 100+i, code "C" plus 100+i, previous close (last) and open (frist) both 10, latest
// 10.5, change 0.5 and volume 10*(i+1). For example, i=2 gives id "102", code "C102" and volume
// 30, so each row has a known base colour and differs from its neighbours.
RynQzObject quoteRow(int i)
{
    RynQzObject row;
    row.collectionID = QString::number(100 + i);
    row.code = QStringLiteral("C%1").arg(100 + i);
    row.name = QStringLiteral("藏品%1").arg(i);
    row.last = 10;
    row.frist = 10;
    row.price = 10.5;
    row.chg = 0.5;
    row.rate = 5;
    row.qty = 10 * (i + 1);
    row.url = QStringLiteral("https://example.com/intro/%1").arg(i);
    return row;
}

// Rows come back in index order, so their codes ascend (C100, C101, …) and the code-sorted view
// shows them in the order given; a count of 0 yields an empty list.
QList<RynQzObject> quoteRows(int count)
{
    QList<RynQzObject> rows;
    for (int i = 0; i < count; ++i)
        rows << quoteRow(i);
    return rows;
}

// Sets the field a numeric column shows.
void setColumn(RynQzObject &row, int column, double value)
{
    // The case labels are the model's column indices, matching the rows of textColours_data.
    // Columns 12, 14 and 15 hold integer fields, so int() truncates the value. Any other column,
    // such as 1 (code) or 2 (name), leaves the row untouched; the code and name rows of
    // textColours rely on that.
    switch (column) {
    case 3: row.frist = value; break;
    case 4: row.price = value; break;
    case 5: row.chg = value; break;
    case 6: row.rate = value; break;
    case 7: row.max = value; break;
    case 8: row.min = value; break;
    case 9: row.last = value; break;
    case 10: row.avg = value; break;
    case 11: row.buyPrice = value; break;
    case 12: row.buyQty = int(value); break;
    case 13: row.sellPrice = value; break;
    case 14: row.sellQty = int(value); break;
    case 15: row.qty = int(value); break;
    case 16: row.cap = value; break;
    case 17: row.amount = value; break;
    case 18: row.turnover = value; break;
    default: break;
    }
}

// The shared signal/slot pool; the tests spy on its signals to see which collection the view
// announces and which chart it asks for.
RynWidgetSignalSLotPool *hub()
{
    return RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
}

// Turns a QSignalSpy argument list into strings, so a signal carrying a collection id can be
// compared with a QStringList.
QStringList texts(const QList<QVariant> &arguments)
{
    QStringList list;
    for (const QVariant &argument : arguments)
        list << argument.toString();
    return list;
}

} // namespace

// Registers Qt::MouseButton so it can be a QTest data column in pressedRowBecomesCurrent_data.
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestMarketTable : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and stopped in cleanupTestCase, so every test function shares
    // it; the favourite tests inspect what it received.
    StandInServer standIn;
    // Its opened list collects the URLs the view asked to open; init clears it, so each test sees
    // only its own.
    BrowserCatcher catcher;
    // Recreated in init and destroyed in cleanup, so each test starts with an empty, freshly shown
    // table.
    std::unique_ptr<Collection_TableView> view;

    // Records and the custom roles (BackgroundRole flashes, TriangleRole) are read here; helpers
    // that depend on the displayed order read view->model() instead.
    CollectionTableModel *model() { return view->collectionModel(); }

    // The collection id of the row as displayed, read from IdColumn through view->model().
    QString idAtRow(int row) { return view->model()->index(row, Collection_TableView::IdColumn).data().toString(); }

    // Viewport coordinates, which the QTest mouse helpers and the context-menu event expect. The
    // default column 4 is the latest-price column.
    QPoint cellCentre(int row, int column = 4)
    {
        return view->visualRect(view->model()->index(row, column)).center();
    }

    // Any cell that returns a BackgroundRole value counts as flashing. Cells are gathered row by
    // row and, within a row, by column, so an expected list must follow that order, e.g. (1,4)
    // before (3,15).
    QList<QModelIndex> flashingCells()
    {
        QList<QModelIndex> cells;
        for (int row = 0; row < model()->rowCount(); ++row)
            for (int column = 0; column < model()->columnCount(); ++column)
                if (model()->index(row, column).data(Qt::BackgroundRole).isValid())
                    cells << model()->index(row, column);
        return cells;
    }

    // The menu the view pops up over a row, closed again by the caller's scope.
    QMenu *openMenu(int row)
    {
        // The event carries both the viewport position and the global position mapped from it.
        // sendEvent delivers it synchronously, so any menu the view creates can be found among its
        // children right after.
        QContextMenuEvent event(QContextMenuEvent::Mouse, cellCentre(row),
                                view->viewport()->mapToGlobal(cellCentre(row)));
        QCoreApplication::sendEvent(view->viewport(), &event);
        // The last QMenu child is taken as the one just opened; null means the view opened no
        // menu, which rowWithoutIdIsInert expects.
        const QList<QMenu *> menus = view->findChildren<QMenu *>();
        return menus.isEmpty() ? nullptr : menus.last();
    }

    // Exact text match on the first such action, or null. Callers that chain ->trigger() therefore
    // require the entry to exist.
    QAction *action(QMenu *menu, const QString &text)
    {
        for (QAction *each : menu->actions())
            if (each->text() == text)
                return each;
        return nullptr;
    }

    // The event has an empty pixel delta and an angle delta of (dx, dy). 120 is one standard
    // notch, and a negative dy turns the wheel towards the user, which moves the selection down.
    void wheel(int dy, int dx = 0)
    {
        const QPoint at = cellCentre(0);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(dx, dy),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

private slots:
    // The server must be up, and the platform chosen, before any test makes the engine send a
    // request. A failed start reports the server's error text.
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
    }

    // The engine stops first so that no further requests go out, and the server is stopped only
    // once it has nothing left in flight.
    void cleanupTestCase()
    {
        RynServerEngine::getRynServerEngineInstance()->stopEngine();
        QVERIFY(standIn.waitIdle());
        standIn.stop();
    }

    // The singletons outlive each test. The logged flag is reset so favourites stay on this
    // client, and the local favourites are emptied.
    void init()
    {
        catcher.opened.clear();
        RynServerEngine::getRynServerEngineInstance()->isLogged = false;
        RynServerCache::getRynServerCacheInstance()->setMarketListOption({}, QString());
        // A fresh view is shown and the test waits until it is exposed: a hidden view ignores
        // lists (hiddenViewIgnoresLists), and visualRect needs real geometry.
        view = std::make_unique<Collection_TableView>();
        view->resize(1400, 500);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // The view, with any menus it owns, goes before settleReplies is checked, so the next test
    // starts with neither.
    void cleanup()
    {
        view.reset();
        QVERIFY(settleReplies());
    }

    // The expected colours follow this pattern. A price column is red above the close of 10, green
    // below it and white within a cent or at 0; e.g. 10.005 is white. Change and rate are measured
    // against zero with the same cent, so 0.005 and NoData are white. Bid count, ask count and
    // volume are yellow when non-zero. Code and name are always yellow. The previous close and the
    // sums are white.
    void textColours_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("colour");
        // The row's previous close is 10; its other columns as quoteRow() sets them.
        QTest::newRow("latest above close") << 4 << 10.5 << QColor(Qt::red);
        QTest::newRow("latest below close") << 4 << 9.5 << QColor(Qt::green);
        QTest::newRow("latest within a cent") << 4 << 10.005 << QColor(Qt::white);
        QTest::newRow("no latest price") << 4 << 0.0 << QColor(Qt::white);
        QTest::newRow("open above close") << 3 << 11.0 << QColor(Qt::red);
        QTest::newRow("high below close") << 7 << 9.0 << QColor(Qt::green);
        QTest::newRow("average above close") << 10 << 10.02 << QColor(Qt::red);
        QTest::newRow("bid below close") << 11 << 9.99 << QColor(Qt::green);
        QTest::newRow("ask above close") << 13 << 12.0 << QColor(Qt::red);
        QTest::newRow("change up") << 5 << 0.5 << QColor(Qt::red);
        QTest::newRow("change down") << 5 << -0.5 << QColor(Qt::green);
        QTest::newRow("change flat") << 5 << 0.005 << QColor(Qt::white);
        QTest::newRow("change missing") << 5 << RynQzObject::NoData << QColor(Qt::white);
        QTest::newRow("rate up") << 6 << 1.2 << QColor(Qt::red);
        QTest::newRow("rate down") << 6 << -1.2 << QColor(Qt::green);
        QTest::newRow("bid count") << 12 << 5.0 << QColor(Qt::yellow);
        QTest::newRow("no bid count") << 12 << 0.0 << QColor(Qt::white);
        QTest::newRow("ask count") << 14 << 3.0 << QColor(Qt::yellow);
        QTest::newRow("volume") << 15 << 70.0 << QColor(Qt::yellow);
        QTest::newRow("previous close") << 9 << 10.0 << QColor(Qt::white);
        QTest::newRow("market value") << 16 << 20000.0 << QColor(Qt::white);
        QTest::newRow("amount") << 17 << 1000.0 << QColor(Qt::white);
        QTest::newRow("turnover") << 18 << 1.5 << QColor(Qt::white);
        QTest::newRow("code") << 1 << 0.0 << QColor(Qt::yellow);
        QTest::newRow("name") << 2 << 0.0 << QColor(Qt::yellow);
    }
    // A one-row list, so row 0 is the edited row; only the ForegroundRole of the edited column is
    // compared.
    void textColours()
    {
        QFETCH(int, column);
        QFETCH(double, value);
        QFETCH(QColor, colour);
        RynQzObject row = quoteRow(0);
        setColumn(row, column, value);
        view->setRecordList({row});
        QCOMPARE(model()->index(0, column).data(Qt::ForegroundRole).value<QColor>(), colour);
    }

    // An empty picture path means no image is expected.
    void triangleBesideTheChange_data()
    {
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("picture");
        QTest::newRow("rising") << 0.5 << ":/icons/TriangleUpRed.png";
        QTest::newRow("falling") << -0.5 << ":/icons/TriangleDownGreen.png";
        QTest::newRow("flat") << 0.0 << "";
        QTest::newRow("missing") << RynQzObject::NoData << "";
    }
    // The triangle belongs only to the change column (5): a rising change shows the red up image
    // and a falling one the green down image. Flat and missing changes give a null image, and
    // every other column must return no TriangleRole value at all.
    void triangleBesideTheChange()
    {
        QFETCH(double, change);
        QFETCH(QString, picture);
        RynQzObject row = quoteRow(0);
        row.chg = change;
        view->setRecordList({row});
        const QImage shown = model()->index(0, 5).data(CollectionTableModel::TriangleRole).value<QImage>();
        // A null image must match an empty expected path, and a real image must match a non-empty
        // one.
        QCOMPARE(shown.isNull(), picture.isEmpty());
        if (!picture.isEmpty())
            QCOMPARE(shown, QImage(picture));
        for (int column = 0; column < model()->columnCount(); ++column)
            if (column != 5)
                QVERIFY(!model()->index(0, column).data(CollectionTableModel::TriangleRole).isValid());
    }

    // Row 2 is made current first. The second list keeps every id, code and name, with only row
    // 1's price and row 3's volume changed, so it is applied in place: no modelReset, at least one
    // dataChanged, and exactly those two cells flash.
    void changedNumbersFlashInPlaceForASecond()
    {
        view->setRecordList(quoteRows(5));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(2));
        QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);

        QList<RynQzObject> next = quoteRows(5);
        next[1].price = 11;
        next[3].qty = 999;
        view->setRecordList(next);

        QCOMPARE(reset.size(), 0);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(flashingCells(), QList<QModelIndex>({model()->index(1, 4), model()->index(3, 15)}));
        // The flash is blue, and the cell already shows the new figure with two decimals.
        QCOMPARE(model()->index(1, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
        QCOMPARE(model()->index(1, 4).data().toString(), QString("11.00"));
        // The in-place update keeps the user's selection and current collection on row 2.
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view->currentCollectionId(), quoteRow(2).collectionID);
        // QTRY_VERIFY polls up to its default timeout, long enough for the one-second flash to
        // clear.
        QTRY_VERIFY(flashingCells().isEmpty());
    }

    // Two lists that differ only in url count as equal. There is no reset and no dataChanged, and
    // the stored url keeps its old value, so an update carries only the shown fields.
    void equalListChangesNothing()
    {
        view->setRecordList(quoteRows(4));
        QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);
        QList<RynQzObject> same = quoteRows(4);
        same[0].url = QStringLiteral("https://example.com/elsewhere");
        view->setRecordList(same);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model()->recordAt(0).url, quoteRow(0).url);
    }

    void otherRowsReplaceTheOldOnes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("ids") << "id";
        QTest::newRow("codes") << "code";
        QTest::newRow("names") << "name";
        QTest::newRow("another length") << "length";
    }
    // Row 0 is first made to flash through an in-place price change. A list that then differs in
    // row 2's id, code or name, or in length ("length" appends quoteRow(3) for 4 rows), must reset
    // the model once, take the new identities and drop every flash.
    void otherRowsReplaceTheOldOnes()
    {
        QFETCH(QString, field);
        view->setRecordList(quoteRows(3));
        QList<RynQzObject> moved = quoteRows(3);
        moved[0].price = 12;
        view->setRecordList(moved);
        QVERIFY(!flashingCells().isEmpty());

        // The same numbers, but another collection in row 2 (or one more row).
        QList<RynQzObject> other = moved;
        if (field == "id")
            other[2].collectionID = QStringLiteral("900");
        else if (field == "code")
            other[2].code = QStringLiteral("C900");
        else if (field == "name")
            other[2].name = QStringLiteral("别的藏品");
        else
            other << quoteRow(3);
        QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
        view->setRecordList(other);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model()->recordAt(2).collectionID, other[2].collectionID);
        QCOMPARE(model()->recordAt(2).code, other[2].code);
        QCOMPARE(model()->recordAt(2).name, other[2].name);
        // Nothing of the old rows flashes in the new ones.
        QVERIFY(flashingCells().isEmpty());
    }

    // The first list is handed reversed (ids 103 down to 100), but the view sorts by code, so the
    // first row shown is C100 with id "100". That id is what the hub announces.
    void listOfAnotherLengthMakesTheFirstRowCurrent()
    {
        QSignalSpy current(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        QList<RynQzObject> rows = quoteRows(4);
        std::reverse(rows.begin(), rows.end());
        view->setRecordList(rows);
        // Sorted by code: the first row shown is the first code, not the first handed.
        QCOMPARE(texts(current.takeFirst()), QStringList({quoteRow(0).collectionID}));
        // After row 3 is clicked, a six-row list has another length, so it resets the model.
        // Selection and current collection go back to the first row and are announced again, and
        // the engine's global id follows.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(3));
        current.clear();

        QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
        view->setRecordList(quoteRows(6));
        QCOMPARE(reset.size(), 1);
        QCOMPARE(view->selectionModel()->selectedRows().first().row(), 0);
        QCOMPARE(texts(current.takeFirst()), QStringList({quoteRow(0).collectionID}));
        QCOMPARE(RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID(), quoteRow(0).collectionID);
    }

    // While hidden, the view takes no rows from the list.
    void hiddenViewIgnoresLists()
    {
        view->hide();
        view->setRecordList(quoteRows(3));
        QCOMPARE(model()->rowCount(), 0);
    }

    // Volumes sort by value (9 < 10 < 100), while codes sort as text, where "C10" < "C100" < "C9".
    void numbersSortByValueTextsAsTexts_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("volume") << 15 << QStringList({"9", "10", "100"});
        QTest::newRow("code") << 1 << QStringList({"C10", "C100", "C9"});
    }
    void numbersSortByValueTextsAsTexts()
    {
        QFETCH(int, column);
        QFETCH(QStringList, shown);
        // The rows are given volumes 10, 9, 100 and codes C9, C10, C100, so neither column is in
        // order before the sort.
        QList<RynQzObject> rows = quoteRows(3);
        const QList<int> volumes = {10, 9, 100};
        const QStringList codes = {"C9", "C10", "C100"};
        for (int i = 0; i < 3; ++i) {
            rows[i].qty = volumes[i];
            rows[i].code = codes[i];
        }
        view->setRecordList(rows);
        view->sortByColumn(column, Qt::AscendingOrder);
        QStringList order;
        for (int row = 0; row < 3; ++row)
            order << view->model()->index(row, column).data().toString();
        QCOMPARE(order, shown);
    }

    void pressedRowBecomesCurrent_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    // The press alone, before any release, must announce the row and set the engine's global id,
    // for the left and the right button alike.
    void pressedRowBecomesCurrent()
    {
        QFETCH(Qt::MouseButton, button);
        view->setRecordList(quoteRows(5));
        QSignalSpy current(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        QTest::mousePress(view->viewport(), button, {}, cellCentre(3));
        QCOMPARE(texts(current.takeFirst()), QStringList({idAtRow(3)}));
        QCOMPARE(RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID(), idAtRow(3));
        QTest::mouseRelease(view->viewport(), button, {}, cellCentre(3));
        // Below the last row there is no collection.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, view->viewport()->height() - 2));
        QVERIFY(current.isEmpty());
    }

    // A row with an empty id reacts to nothing: double-click, Return and the context menu all
    // leave both signals silent, and no menu opens.
    void rowWithoutIdIsInert()
    {
        RynQzObject row = quoteRow(0);
        row.collectionID.clear();
        view->setRecordList({row});
        QSignalSpy current(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        QSignalSpy chart(hub(), &RynWidgetSignalSLotPool::signal_collectionTimeLine_action);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellCentre(0));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QVERIFY(!openMenu(0));
        QVERIFY(current.isEmpty());
        QVERIFY(chart.isEmpty());
    }

    // A double-click and the main Return key each ask once for the time-share chart, but the
    // keypad Enter key does not.
    void doubleClickAndReturnOpenTheTimeShareChart()
    {
        view->setRecordList(quoteRows(3));
        QSignalSpy chart(hub(), &RynWidgetSignalSLotPool::signal_collectionTimeLine_action);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellCentre(1));
        QCOMPARE(chart.size(), 1);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(chart.size(), 2);
        QTest::keyClick(view.get(), Qt::Key_Enter);
        QCOMPARE(chart.size(), 2);
    }

    // The first row is current after the list arrives. Three Down presses move it to row 3 without
    // announcing anything.
    void keysMoveTheSelectionAndTheReleaseCommits()
    {
        view->setRecordList(quoteRows(5));
        QSignalSpy current(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        // Held down: the presses repeat, the repeated releases commit nothing.
        for (int i = 0; i < 2; ++i) {
            QTest::keyPress(view.get(), Qt::Key_Down);
            // The last argument marks the release as auto-repeated, the kind a held key produces
            // between its repeated presses.
            QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(view.get(), &repeated);
        }
        QTest::keyPress(view.get(), Qt::Key_Down);
        QVERIFY(current.isEmpty());
        LogCapture log;
        // Only a real release commits: it announces row 3 and writes the log line with that id.
        QTest::keyRelease(view.get(), Qt::Key_Down);
        QCOMPARE(texts(current.takeFirst()), QStringList({idAtRow(3)}));
        QVERIFY(log.lines.contains(QStringLiteral("-----KeyReleaseEvent: %1-------").arg(idAtRow(3))));
        // A full Up click moves to row 2 and its release commits that row.
        QTest::keyClick(view.get(), Qt::Key_Up);
        QCOMPARE(texts(current.takeFirst()), QStringList({idAtRow(2)}));
    }

    // The rows follow this rule. Each full 120 of accumulated delta moves one row, so -240 in one
    // event moves two and four steps of -30 make one notch, while three fall short. A turn the
    // other way drops the amount gathered so far: -90, then +60 starts over at +60, then -90
    // starts over again, so nothing moves. With -240, +60, +60, the two ups add up to one notch
    // back to row 1. Moves stop at the first and the last of the five rows.
    void wheelMovesByNotchesAndCommitsAtTheNextTick_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("row");
        QTest::newRow("one notch towards the user") << QList<int>{-120} << 1;
        QTest::newRow("three notches") << QList<int>{-120, -120, -120} << 3;
        QTest::newRow("up at the first row") << QList<int>{120} << 0;
        QTest::newRow("down past the last row") << QList<int>{-120, -120, -120, -120, -120, -120} << 4;
        QTest::newRow("small steps make a notch") << QList<int>{-30, -30, -30, -30} << 1;
        QTest::newRow("small steps short of a notch") << QList<int>{-30, -30, -30} << 0;
        QTest::newRow("a turn back starts over") << QList<int>{-90, 60, -90} << 0;
        QTest::newRow("a small step up stays up") << QList<int>{-240, 60, 60} << 1;
        QTest::newRow("a double notch") << QList<int>{-240} << 2;
    }
    // The current row must already have moved when the last event returns, with nothing announced
    // yet; the commit comes later, after CommitMilliseconds.
    void wheelMovesByNotchesAndCommitsAtTheNextTick()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(int, row);
        view->setRecordList(quoteRows(5));
        QSignalSpy current(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed);
        for (int delta : deltas)
            wheel(delta);
        QCOMPARE(view->currentIndex().row(), row);
        QVERIFY(current.isEmpty());
        // With no move, the test waits 200 ms past the commit time and requires that nothing was
        // announced.
        if (row == 0) {
            QTest::qWait(Collection_TableView::CommitMilliseconds + 200);
            QVERIFY(current.isEmpty());
            return;
        }
        QTRY_COMPARE(current.size(), 1);
        QCOMPARE(texts(current.first()), QStringList({idAtRow(row)}));
    }

    // A sideways wheel moves neither the current row nor the horizontal scroll bar.
    void sidewaysWheelDoesNothing()
    {
        view->setRecordList(quoteRows(5));
        view->horizontalScrollBar()->setValue(0);
        wheel(0, -240);
        QCOMPARE(view->currentIndex().row(), 0);
        QCOMPARE(view->horizontalScrollBar()->value(), 0);
    }

    // The hub slot selects the row holding that id. An id that no row holds (the ids here are 100
    // to 104) leaves the selection where it was.
    void selectionFollowsTheCurrentCollection()
    {
        view->setRecordList(quoteRows(5));
        hub()->slot_collectionTableView_clicked(idAtRow(3));
        QCOMPARE(view->currentCollectionId(), idAtRow(3));
        hub()->slot_collectionTableView_clicked(QStringLiteral("777"));
        QCOMPARE(view->currentCollectionId(), idAtRow(3));
    }

    // Favourites mode decides whether the entry reads 添加自选 or 删除自选. A row with id "-1" keeps every
    // entry, but 藏品介绍 and the favourite entry are disabled.
    void contextMenuOffersByMode_data()
    {
        QTest::addColumn<bool>("optional");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("favourite");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("type list") << false << "105" << "添加自选" << true;
        QTest::newRow("favourites") << true << "105" << "删除自选" << true;
        QTest::newRow("index row") << false << "-1" << "添加自选" << false;
        QTest::newRow("index row in favourites") << true << "-1" << "删除自选" << false;
    }
    void contextMenuOffersByMode()
    {
        QFETCH(bool, optional);
        QFETCH(QString, id);
        QFETCH(QString, favourite);
        QFETCH(bool, enabled);
        RynQzObject row = quoteRow(0);
        row.collectionID = id;
        view->setRecordList({row});
        view->setOptionalMode(optional);
        QMenu *menu = openMenu(0);
        QVERIFY(menu);
        QStringList shown;
        for (QAction *each : menu->actions())
            shown << (each->isSeparator() ? QStringLiteral("|") : each->text());
        QCOMPARE(shown, QStringList({"藏品介绍", favourite, "|", "分时图", "日K图", "周K图", "月K图"}));
        QCOMPARE(action(menu, "藏品介绍")->isEnabled(), enabled);
        QCOMPARE(action(menu, favourite)->isEnabled(), enabled);

        // The chart entries stay usable in every mode, including on an index row.
        QSignalSpy week(hub(), &RynWidgetSignalSLotPool::signal_collectionKWeekLine_action);
        action(menu, "周K图")->trigger();
        QCOMPARE(week.size(), 1);
        menu->close();
    }

    // A context-menu event below the last of two rows creates no menu at all.
    void noMenuBelowTheRows()
    {
        view->setRecordList(quoteRows(2));
        const QPoint below(10, view->viewport()->height() - 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, below, view->viewport()->mapToGlobal(below));
        QCoreApplication::sendEvent(view->viewport(), &event);
        QVERIFY(view->findChildren<QMenu *>().isEmpty());
    }

    // Only http and https links open. A file, script or ftp link opens nothing, and neither does
    // an empty one.
    void introductionOpensOnlyWebPages_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/intro/1" << true;
        QTest::newRow("http") << "http://example.com/intro/1" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://example.com/x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void introductionOpensOnlyWebPages()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        RynQzObject row = quoteRow(0);
        row.url = link;
        view->setRecordList({row});
        // From the menu and from the hub (the key that asks for it).
        QMenu *menu = openMenu(0);
        action(menu, "藏品介绍")->trigger();
        menu->close();
        hub()->slot_showCollectionInfo_clicked();
        const QList<QUrl> expected = opened ? QList<QUrl>({QUrl(link), QUrl(link)}) : QList<QUrl>();
        QCOMPARE(catcher.opened, expected);
    }

    // The local list starts as "7", the row's id, "9". Adding an id already in the list moves it
    // to the end ("7", "9", id), and adding it again leaves the list unchanged.
    void favouritesWithoutLoginStayOnThisClient()
    {
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        view->setRecordList(quoteRows(3));
        const QString id = idAtRow(1);
        cache->setMarketListOption({"7", id, "9"}, QString());
        // The right-button press makes row 1 current before its menu opens, as
        // pressedRowBecomesCurrent shows.
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, cellCentre(1));
        action(openMenu(1), "添加自选")->trigger();
        QCOMPARE(cache->getMarketListOption(QString()), QStringList({"7", "9", id}));
        action(openMenu(1), "添加自选")->trigger();
        QCOMPARE(cache->getMarketListOption(QString()), QStringList({"7", "9", id}));

        view->setOptionalMode(true);
        // In favourites mode, the same row's 删除自选 drops its id and leaves the others in order.
        action(openMenu(1), "删除自选")->trigger();
        QCOMPARE(cache->getMarketListOption(QString()), QStringList({"7", "9"}));
        for (QMenu *menu : view->findChildren<QMenu *>())
            menu->close();
        // Nothing went to the server.
        QVERIFY(standIn.received().filter("myaccount/").isEmpty());
    }

    // A row's menu stays open while lists come and the current collection moves elsewhere:
    // 添加自选 acts on the row it was opened on while the list holds it; once a list without
    // that row has come, the menu is gone and nothing changes.
    void rowMenuActsOnItsOwnRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("added");
        QTest::newRow("another row made current") << "current" << true;
        QTest::newRow("the prices move") << "prices" << true;
        QTest::newRow("other collections as many") << "others" << false;
        QTest::newRow("fewer rows, without it") << "fewer" << false;
    }
    // The local favourites start empty (init), so a successful add leaves exactly [id] and a
    // vanished menu leaves an empty list. "others" shifts every id by 50 (100 becomes 150) with
    // the same row count, and "fewer" removes row 1.
    void rowMenuActsOnItsOwnRow()
    {
        QFETCH(QString, change);
        QFETCH(bool, added);
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        view->setRecordList(quoteRows(3));
        const QString id = idAtRow(1);
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, cellCentre(1));
        // A QPointer, because the view may delete the menu when a list replaces its row; a null
        // pointer then counts as a closed menu.
        QPointer<QMenu> menu = openMenu(1);
        QVERIFY(menu);
        QCOMPARE(view->currentCollectionId(), id);

        QList<RynQzObject> rows = quoteRows(3);
        if (change == QLatin1String("current")) {
            hub()->slot_collectionTableView_clicked(idAtRow(2));
        } else if (change == QLatin1String("prices")) {
            for (RynQzObject &row : rows)
                row.price += 0.1;
            view->setRecordList(rows);
        } else if (change == QLatin1String("others")) {
            for (RynQzObject &row : rows)
                row.collectionID = QString::number(row.collectionID.toInt() + 50);
            view->setRecordList(rows);
        } else {
            rows.removeAt(1);
            view->setRecordList(rows);
        }
        // In every case but "prices" the current collection has moved away from the menu's row: to
        // row 2 by the slot, or to the first row after a reset.
        QVERIFY(view->currentCollectionId() != id || change == QLatin1String("prices"));

        QCOMPARE(menu && menu->isVisible(), added);
        if (menu && menu->isVisible())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action(menu, "添加自选")).center());
        QCOMPARE(cache->getMarketListOption(QString()), added ? QStringList(id) : QStringList());
        for (QMenu *open : view->findChildren<QMenu *>())
            open->close();
    }

    // The rows come from the server's own board: the collection directory is awaited, then the
    // market list, and type -1 must yield more than three rows.
    void favouritesWhenLoggedInLiveOnTheServer()
    {
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();

        // The collections of the stand-in's board.
        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        engine->sendRequest_Market_Collection();
        QTRY_COMPARE(directory.size(), 1);
        engine->sendRequest_Market_List();
        QVERIFY(standIn.waitIdle());
        const QList<RynQzObject> rows = cache->getMarketListByTypeId(-1, QString());
        QVERIFY(rows.size() > 3);
        view->setRecordList(rows);

        QSignalSpy loggedIn(actions, &RynServerActionResult::signal_login_succeed);
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        // The login must have succeeded by the time sendRequest_login returns.
        QCOMPARE(loggedIn.size(), 1);
        // What the main window does on a login.
        engine->isLogged = true;
        // The local favourites are kept so the end of the test can show the server path never
        // touched them.
        const QStringList localBefore = cache->getMarketListOption(QString());

        auto serverFavourites = [actions]() {
            QSignalSpy read(actions, &RynServerActionResult::signal_getOption_succeed);
            actions->sendRequest_getOptions(1, 100);
            // wait() returns false if the reply was emitted inside sendRequest_getOptions itself,
            // hence the isEmpty check. With no reply at all, the result is an empty list.
            return read.wait(5000) || !read.isEmpty() ? read.first().first().toStringList() : QStringList();
        };
        const QString id = idAtRow(2);
        QVERIFY(!serverFavourites().contains(id));

        QSignalSpy added(actions, &RynServerActionResult::signal_addOption_succeed);
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, cellCentre(2));
        action(openMenu(2), "添加自选")->trigger();
        // Adding waits for the server's confirmation, then re-reads the server's list to find the
        // id.
        QTRY_COMPARE(added.size(), 1);
        QVERIFY(serverFavourites().contains(id));

        QSignalSpy removed(actions, &RynServerActionResult::signal_removeOption_succeed);
        view->setOptionalMode(true);
        action(openMenu(2), "删除自选")->trigger();
        QTRY_COMPARE(removed.size(), 1);
        QVERIFY(!serverFavourites().contains(id));
        for (QMenu *menu : view->findChildren<QMenu *>())
            menu->close();

        // The engine's logged flag is restored for the tests that follow; the local list must
        // equal its state before login.
        engine->isLogged = false;
        QCOMPARE(cache->getMarketListOption(QString()), localBefore);
    }

    // A figure as wide as they come shows whole in its column, by the first list or by an
    // update in place, and so do the other figures and the headers; the list, now wider
    // than its view, scrolls sideways.
    void figuresAsWideAsTheyComeShowWhole_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("update");
        const QList<QPair<int, double>> wide = {{4, 99999999.99},        {5, -9999999.99},
                                                {6, -99999.99},          {12, 2000000000},
                                                {15, 2000000000},        {16, 987654321098.76},
                                                {17, 98765432109.87},    {18, 12345.67}};
        for (const auto &each : wide) {
            const QByteArray header = RynQzObject::headerListForModelUse().value(each.first).toUtf8();
            QTest::newRow(header) << each.first << each.second << false;
            QTest::newRow(header + ", in an update") << each.first << each.second << true;
        }
    }
    // The 900-wide view is narrower than its columns. With update set, the unchanged list comes
    // first, so the edited one keeps every identity and is applied in place.
    void figuresAsWideAsTheyComeShowWhole()
    {
        QFETCH(int, column);
        QFETCH(double, value);
        QFETCH(bool, update);
        view->resize(900, 300);
        QList<RynQzObject> rows = quoteRows(5);
        if (update)
            view->setRecordList(rows);
        setColumn(rows[3], column, value);
        view->setRecordList(rows);

        const QFontMetrics cells(view->font());
        const QFontMetrics headers(view->horizontalHeader()->font());
        // A cell fits when its text advance plus the style's focus-frame margin and one pixel, on
        // each side, stays within the column width.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.get()) + 1);
        QStringList cut;
        // Every numeric column is checked, header and all rows alike, and anything cut off is
        // collected so a failure lists it.
        for (int figure : RynQzObject::ColumnIdsForFloatSort()) {
            const int width = view->columnWidth(figure);
            const QString header = view->model()->headerData(figure, Qt::Horizontal).toString();
            if (headers.horizontalAdvance(header) + margins > width)
                cut << header;
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QString text = view->model()->index(row, figure).data().toString();
                // The change has its triangle beside it.
                const int triangle = figure == 5 ? cells.averageCharWidth() + 2 : 0;
                if (cells.horizontalAdvance(text) + margins + triangle > width)
                    cut << QStringLiteral("%1 %2 in %3").arg(header, text).arg(width);
            }
        }
        QCOMPARE(cut, QStringList());
        // Once the columns have widened, the list must scroll sideways, with the horizontal bar
        // showing.
        QVERIFY(view->horizontalScrollBar()->maximum() > 0);
        QVERIFY(view->horizontalScrollBar()->isVisible());
    }

    // A figure that grows in a row below the shown ones widens its column once the user
    // scrolls to it.
    void figureGrownBelowShowsWholeWhenScrolledTo()
    {
        // Sixty rows in a 300-high view leave row 55 off screen when its market value grows
        // through an in-place update.
        view->resize(900, 300);
        QList<RynQzObject> rows = quoteRows(60);
        view->setRecordList(rows);
        const int before = view->columnWidth(16);
        setColumn(rows[55], 16, 987654321098.76);
        view->setRecordList(rows);

        QScrollBar *bar = view->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
        // Paged down with clicks on the bar's groove below its handle.
        for (int page = 0; page < 30 && bar->value() < bar->maximum(); ++page)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
        QCOMPARE(bar->value(), bar->maximum());
        const QFontMetrics cells(view->font());
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.get()) + 1);
        const QString text = view->model()->index(55, 16).data().toString();
        // The column must have widened past its earlier width and must fit the grown figure.
        QVERIFY(view->columnWidth(16) > before);
        QVERIFY2(cells.horizontalAdvance(text) + margins <= view->columnWidth(16),
                 qPrintable(QStringLiteral("%1 in %2").arg(text).arg(view->columnWidth(16))));
    }

    void equalWidthColumnsFollowTheScreen()
    {
        // Two fixed screen widths give fixed column widths: 1920 gives 95 and 1506 gives 70.
        QCOMPARE(Collection_TableView::equalColumnWidth(1920), 95);
        QCOMPARE(Collection_TableView::equalColumnWidth(1506), 70);
        // The offscreen screen is narrow: the columns only narrow a little, the name keeps its width.
        QVERIFY(view->columnWidth(4) > 0);
        // Columns 0 and 19 to 21 stay hidden, while 1 through 18 are shown, the first and last
        // checked here.
        QVERIFY(view->isColumnHidden(0) && view->isColumnHidden(19) && view->isColumnHidden(20)
                && view->isColumnHidden(21));
        QVERIFY(!view->isColumnHidden(1) && !view->isColumnHidden(18));
        QVERIFY(!RynRecordTableView::scrollBarStyleSheet().isEmpty());
        // Both scroll bars carry the shared, non-empty scrollBarStyleSheet().
        QCOMPARE(view->verticalScrollBar()->styleSheet(), RynRecordTableView::scrollBarStyleSheet());
        QCOMPARE(view->horizontalScrollBar()->styleSheet(), RynRecordTableView::scrollBarStyleSheet());
    }
};

QTEST_MAIN(TestMarketTable)
#include "tst_markettable.moc"
