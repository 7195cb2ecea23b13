// The order panel's form and its three record tables: holdings, deal summary, parked orders.

#include "dealfigureline.h"
#include "dealwidget_buysell.h"
#include "dealwidget_buysell_captableview.h"
#include "dealwidget_buysell_dealtableview.h"
#include "dealwidget_prepay_tableview.h"
#include "quietengine.h"
#include "rynrecordtabledelegate.h"
#include "rynserveractionresult.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "standinserver.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolTip>
#include <QtTest>

#include <memory>

// Drives the order panel DealWidget_BuySell and its three record tables through Qt Test. The
// helper functions at the top build holding, summary and parked-order records whose codes derive
// from their ids. run and rowsOf turn the parked-order model into short string steps and string
// rows, so each data row can state a whole scenario. initTestCase starts standIn and logs in once
// so the engine singletons are ready for every case, and cleanup requires settleReplies to pass
// after each. The macro lets QList<int> serve as a QFETCH column type in parkedOrders.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Code and name both derive from id: id "7" gives code "C7". An empty id gives code "C" and an
// empty collectionID, which the double-click case uses as a row without an id.
RynQzCapItem holding(const QString &id, double profit, double rate)
{
    RynQzCapItem item;
    item.collectionID = id;
    item.code = QStringLiteral("C") + id;
    item.name = QStringLiteral("藏品") + id;
    item.profit = profit;
    item.profit_rate = rate;
    return item;
}

// positionChange is an int while profit is a double; signColours truncates its double value with
// int() for the first.
RynQzGatherItem summary(const QString &id, int positionChange, double profit)
{
    RynQzGatherItem item;
    item.collectionID = id;
    item.code = QStringLiteral("C") + id;
    item.positionChange = positionChange;
    item.profit = profit;
    return item;
}

// type defaults to 1; run passes 2 only for an "add:x:sell" step, and parkedOrderCells shows that
// the two types get different labels and colours.
RynQzTradeItem parked(const QString &id, int type = 1)
{
    RynQzTradeItem item;
    item.id = id;
    item.code = QStringLiteral("C") + id;
    item.type = type;
    return item;
}

// Each row as "id" plus "+" when checked, "!" and the remark when it failed.
QStringList rowsOf(const DealWidget_PrePay_TableModel &model)
{
    // Rows are read top to bottom, so the list order is the model's row order, newest first.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const RynQzTradeItem item = model.recordAt(row);
        // The "+" comes from the record's checked flag, not from CheckStateRole data, so the tests
        // see the stored state directly.
        QString text = item.id + (item.checked ? QStringLiteral("+") : QString());
        // Only a row whose status cell in column 6 holds the failure text gets the remark from
        // column 8 appended. A message sent to an id that matches no row therefore leaves every
        // string unchanged.
        if (model.index(row, 6).data().toString() == QStringLiteral("失败"))
            text += QStringLiteral("!") + model.index(row, 8).data().toString();
        rows << text;
    }
    return rows;
}

// What the user does to the parked orders, one step a word: "add:x", "check:row", "all",
// "none", "removeChecked", "remove:x", "message:x:text".
void run(DealWidget_PrePay_TableModel &model, const QStringList &steps)
{
    for (const QString &step : steps) {
        // Splitting on ':' means a message text containing a colon would be cut at part[2].
        // part.value(2) returns an empty string when absent, so a plain "add:x" adds type 1.
        const QStringList part = step.split(QLatin1Char(':'));
        // A step whose first word matches none of these is ignored without failing.
        if (part[0] == QLatin1String("add"))
            model.addTradeItem(parked(part[1], part.value(2) == QLatin1String("sell") ? 2 : 1));
        else if (part[0] == QLatin1String("check"))
            model.setData(model.index(part[1].toInt(), 0), Qt::Checked, Qt::CheckStateRole);
        else if (part[0] == QLatin1String("all"))
            model.checkAll();
        else if (part[0] == QLatin1String("none"))
            model.uncheckAll();
        else if (part[0] == QLatin1String("removeChecked"))
            model.removeChecked();
        else if (part[0] == QLatin1String("remove"))
            model.removeByMd5(part[1]);
        else if (part[0] == QLatin1String("message"))
            model.setMessageOfItem(part[1], part[2]);
    }
}

} // namespace

// Each private slot runs in declaration order against one logged-in session. The _data functions
// feed rows to the slot of the same name.
class TestOrderTables : public QObject
{
    Q_OBJECT

private:
    // Started in initTestCase and stopped in cleanupTestCase, so it serves every case in between.
    StandInServer standIn;
    // Filled in initTestCase with the engine singleton; the double-click and polling cases use it
    // to read and drive global state.
    RynServerEngine *engine = nullptr;

    // A press before the double click, as the window system sends it.
    static void doubleClick(QAbstractItemView *view, const QModelIndex &index)
    {
        // The centre of the cell's visual rect, so the click lands inside the intended row and
        // column.
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // Aborts the whole run with the server's own error text if it cannot start.
        QVERIFY2(standIn.start(&error), qPrintable(error));
        // The platform is set before login so the login request is made for that platform.
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        engine = RynServerEngine::getRynServerEngineInstance();
        // The spy is made before the request, so an emission during the call is still counted.
        QSignalSpy loggedIn(RynServerActionResult::getRynServerActionResultInstance(),
                            &RynServerActionResult::signal_login_succeed);
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_login(SimDemoAccount::tel(),
                                                                                    standIn.password);
        // This compares without waiting, so the login signal must already have been emitted when
        // sendRequest_login returns.
        QCOMPARE(loggedIn.count(), 1);
    }

    // Nothing of a case reaches the next.
    void cleanup() { QVERIFY(settleReplies()); }

    // Stops the server only after every case has run.
    void cleanupTestCase() { standIn.stop(); }

    // For each class name in the map, every listed child must exist and inherit that class.
    void formHasTheWidgetsTheCodeNames()
    {
        DealWidget_BuySell panel;
        const QMap<QString, QStringList> byClass = {
            {"LumoComboBox", {"comboBox_goodsCode", "comboBox_goodsName"}},
            {"LumoDoubleSpinBox", {"doubleSpinBox_buysellPrice"}},
            {"LumoSpinBox", {"spinBox_buysellNumber"}},
            {"QStackedWidget", {"stackedWidget_buysell_prepay", "stackedWidget_buysell_data"}},
            {"QPushButton",
             {"pushButton_enter", "pushButton_out", "pushButton_price_sub", "pushButton_price_add",
              "pushButton_count_sub", "pushButton_count_add", "pushButton_reset", "pushButton_buysell",
              "pushButton_capData", "pushButton_dealData", "pushButton_cashData", "pushButton_selectAllPrePayItem",
              "pushButton_deselectAllPrePayItem", "pushButton_deletePrePayItem", "pushButton_sendPrePayItem"}},
            {"QFrame",
             {"frame_buysellPanel", "frame_buysellTop", "frame_capPro_titleBar", "frame_capData_Statusbar",
              "frame_dealData_Statusbar", "frame_prePayTitle", "line_1", "line_2", "line_3"}},
            {"QWidget",
             {"widget_tradePanel", "page_buysell", "page_capData", "page_dealData", "page_cashData", "page_prepay",
              "widget_tableViewContainer_capData", "widget_tableViewContainer_dealData",
              "widget_tableViewContainer_prepay"}},
        };
        for (auto it = byClass.cbegin(); it != byClass.cend(); ++it) {
            for (const QString &name : it.value()) {
                // findChild searches recursively, so a widget nested anywhere in the panel is
                // found.
                QWidget *widget = panel.findChild<QWidget *>(name);
                QVERIFY2(widget, qPrintable(name));
                // inherits matches by meta-object class name and also accepts subclasses, so each
                // key must be the exact class name string.
                QVERIFY2(widget->inherits(it.key().toLatin1()), qPrintable(name));
            }
        }
        QStringList labels = {"label_buysellGoods", "label_goodsCode", "label_goodsName", "label_buysellPrice",
                              "label_buysellCount", "label_hide", "label_canBuySell", "label_canBuySellValue",
                              "label_availableMoney", "label_availableMoneyValue", "label_latest",
                              "label_latest_value", "label_rate", "label_rate_value", "label_upperLimitPrice",
                              "label_upperLimitPrice_value", "label_priceLimit", "label_priceLimit_value"};
        // Five levels times two sides times three labels gives 30 names; level 1 buy gives
        // label_buy1, label_buy1_price and label_buy1_qty.
        for (int level = 1; level <= 5; ++level)
            for (const char *side : {"buy", "sell"})
                labels << QStringLiteral("label_%1%2").arg(side).arg(level)
                       << QStringLiteral("label_%1%2_price").arg(side).arg(level)
                       << QStringLiteral("label_%1%2_qty").arg(side).arg(level);
        // Adds label_hide1 through label_hide10.
        for (int filler = 1; filler <= 10; ++filler)
            labels << QStringLiteral("label_hide%1").arg(filler);
        // 14 figures, each with a caption label and a _value label, add 28 names.
        for (const char *figure : {"cap", "profit", "remainder", "assets", "ticketTypeCount_cap",
                                      "ticketTypeCount_deal", "count_buy", "count_sell", "count_total",
                                      "poundage_buy", "poundage_sell", "poundage_total", "deal_CountChange",
                                      "deal_profit"})
            labels << QStringLiteral("label_%1").arg(figure) << QStringLiteral("label_%1_value").arg(figure);
        labels << "label_cap_huizong" << "label_deal_huizong";
        // Only presence as a QLabel is checked here; the text and placement of these labels are
        // not.
        for (const QString &name : labels)
            QVERIFY2(panel.findChild<QLabel *>(name), qPrintable(name));

        // Each table sits in its container.
        QVERIFY(panel.findChild<QWidget *>("widget_tableViewContainer_capData")
                    ->findChild<DealWidget_BuySell_CapTableView *>());
        // The earlier loop already proved the container exists, so dereferencing the lookup here
        // cannot hit a missing widget.
        QVERIFY(panel.findChild<QWidget *>("widget_tableViewContainer_dealData")
                    ->findChild<DealWidget_BuySell_DealTableView *>());
        QVERIFY(panel.findChild<QWidget *>("widget_tableViewContainer_prepay")
                    ->findChild<DealWidget_PrePay_TableView *>());
    }

    // Columns 8 and 9 are the holding's profit and rate; 10 and 11 are the summary's position
    // change and profit.
    void signColours_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("colour");
        // The summary table uses these custom shades, while the holdings table expects Qt::red and
        // Qt::green.
        const QColor up(231, 60, 60);
        const QColor down(56, 176, 65);
        // Zero is neither up nor down and stays white in every signed column.
        QTest::newRow("holding profit 0") << "cap" << 8 << 0.0 << QColor(Qt::white);
        QTest::newRow("holding profit -0.01") << "cap" << 8 << -0.01 << QColor(Qt::green);
        QTest::newRow("holding profit 0.01") << "cap" << 8 << 0.01 << QColor(Qt::red);
        QTest::newRow("holding rate 0") << "cap" << 9 << 0.0 << QColor(Qt::white);
        QTest::newRow("holding rate -0.01") << "cap" << 9 << -0.01 << QColor(Qt::green);
        QTest::newRow("holding rate 0.01") << "cap" << 9 << 0.01 << QColor(Qt::red);
        QTest::newRow("position change 0") << "deal" << 10 << 0.0 << QColor(Qt::white);
        QTest::newRow("position change 2") << "deal" << 10 << 2.0 << up;
        QTest::newRow("position change -3") << "deal" << 10 << -3.0 << down;
        // 0.6 and -0.9 stay white while 1.2 and -1.0 are coloured, so this column's colour does
        // not follow the sign alone.
        QTest::newRow("sell profit 0.6") << "deal" << 11 << 0.6 << QColor(Qt::white);
        QTest::newRow("sell profit -0.9") << "deal" << 11 << -0.9 << QColor(Qt::white);
        QTest::newRow("sell profit 1.2") << "deal" << 11 << 1.2 << up;
        QTest::newRow("sell profit -1.0") << "deal" << 11 << -1.0 << down;
    }
    void signColours()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(double, value);
        QFETCH(QColor, colour);
        // The other sign column stays at a value of its own: the two are coloured independently.
        if (table == QLatin1String("cap")) {
            DealWidget_BuySell_CapTableView view;
            // The other sign column gets a negative value, so it must come out green whatever the
            // tested column shows.
            const double other = -5;
            view.setRecordList({column == 8 ? holding("7", value, other) : holding("7", other, value)});
            QAbstractItemModel *model = view.model();
            QCOMPARE(model->index(0, column).data(Qt::ForegroundRole).value<QColor>(), colour);
            // 17 - column maps 8 to 9 and 9 to 8, so this reads the other sign column.
            QCOMPARE(model->index(0, 17 - column).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::green));
            // Columns 0 and 1 are expected yellow regardless of the record's values.
            QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
            QCOMPARE(model->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
        } else {
            DealWidget_BuySell_DealTableView view;
            // Whichever field is not under test is set to zero.
            view.setRecordList({column == 10 ? summary("7", int(value), 0) : summary("7", 0, value)});
            QAbstractItemModel *model = view.model();
            QCOMPARE(model->index(0, column).data(Qt::ForegroundRole).value<QColor>(), colour);
            QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
        }
    }

    // The holdings table has 12 columns with column 10 hidden, and the summary table has 14 with
    // column 12 hidden. The holdings table's last header is empty and both last sections stretch.
    void collectionIdColumnHiddenAndLastStretched()
    {
        DealWidget_BuySell_CapTableView cap;
        DealWidget_BuySell_DealTableView deal;
        QVERIFY(cap.isColumnHidden(10));
        QVERIFY(deal.isColumnHidden(12));
        QCOMPARE(cap.model()->columnCount(), 12);
        QCOMPARE(deal.model()->columnCount(), 14);
        QCOMPARE(cap.model()->headerData(11, Qt::Horizontal).toString(), QString());
        QVERIFY(cap.horizontalHeader()->stretchLastSection());
        QVERIFY(deal.horizontalHeader()->stretchLastSection());
    }

    // A row without an id must leave the current collection at "100" and send no timeline signal.
    void doubleClickMovesTheCurrentCollection_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("current");
        // Row 1 holds id "202", so a double click there must make it current.
        QTest::newRow("holdings") << "cap" << 1 << "202";
        QTest::newRow("deal summary") << "deal" << 0 << "201";
        QTest::newRow("holding without id") << "cap" << 2 << "100";
        QTest::newRow("summary without id") << "deal" << 2 << "100";
    }
    void doubleClickMovesTheCurrentCollection()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(QString, current);
        // Reset on every row so an expected "100" can only mean that nothing changed.
        engine->setGlobalCollectionID(QStringLiteral("100"));
        // The view has no parent; unique_ptr deletes it at the end of the case.
        std::unique_ptr<QTableView> view;
        if (table == QLatin1String("cap")) {
            auto *cap = new DealWidget_BuySell_CapTableView;
            cap->setRecordList({holding("201", 1, 1), holding("202", 1, 1), holding("", 1, 1)});
            view.reset(cap);
        } else {
            auto *deal = new DealWidget_BuySell_DealTableView;
            deal->setRecordList({summary("201", 1, 1), summary("202", 1, 1), summary("", 1, 1)});
            view.reset(deal);
        }
        // Wide enough for column 2 to lie inside the viewport, where the double click lands.
        view->resize(900, 200);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // Created after the records are set, so only the double click can add an emission.
        QSignalSpy timeLine(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                            &RynWidgetSignalSLotPool::signal_collectionTimeLine_action);
        // Column 2 is clicked; the test relies on a double click anywhere in the row acting on
        // that row's id.
        doubleClick(view.get(), view->model()->index(row, 2));
        QCOMPARE(engine->getGlobalCollectionID(), current);
        // Exactly one emission when the id changed, and none when it stayed at "100".
        QCOMPARE(timeLine.count(), current == QLatin1String("100") ? 0 : 1);
        // Selection mode none: the click selected nothing.
        QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    }

    // A summary line squeezed below its least width, narrower than a caption with its figure:
    // the figure keeps the width of its text, the caption is cut and tells its whole text in
    // the tooltip where the pointer rests; with the width back, no tooltip.
    void cutCaptionTellsItselfInItsTooltip()
    {
        QWidget window;
        window.resize(400, 100);
        auto *bar = new QWidget(&window);
        auto *head = new QLabel(QStringLiteral("合计："), bar);
        auto *caption = new QLabel(QStringLiteral("买入手续费"), bar);
        auto *figure = new QLabel(QStringLiteral("1234567.89"), bar);
        auto *line = new DealFigureLine(bar);
        line->addFigure(head);
        line->addFigure(caption, figure);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The caption's full width is taken before any squeeze, as the reference for cut and
        // restored.
        const int whole = caption->sizeHint().width();

        // Below the line's minimum width by half the caption: a minimum of 300 with a caption of
        // 80 gives 260.
        bar->resize(line->minimumSize().width() - whole / 2, 60);
        QCoreApplication::processEvents();
        // A width below the text's horizontal advance means the caption is drawn cut.
        QVERIFY(caption->width() < caption->fontMetrics().horizontalAdvance(caption->text()));
        QCOMPARE(figure->width(), figure->sizeHint().width());
        // The figure stays inside the bar and never overlaps the caption.
        QVERIFY(figure->geometry().right() < bar->width());
        QVERIFY(!figure->geometry().intersects(caption->geometry()));
        // Any earlier tooltip is hidden first, so the visibility check that follows can only come
        // from this event.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at = caption->rect().center();
        // A synthetic help event at the caption's centre, carrying both local and global positions
        // like a pointer resting there.
        QHelpEvent rest(QEvent::ToolTip, at, caption->mapToGlobal(at));
        QApplication::sendEvent(caption, &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("买入手续费"));
        QToolTip::hideText();

        // At exactly the minimum width the caption gets back its whole width and its tooltip is
        // cleared.
        bar->resize(line->minimumSize().width(), 60);
        QCoreApplication::processEvents();
        QCOMPARE(caption->width(), whole);
        QCOMPARE(caption->toolTip(), QString());
    }

    // A figure whose caption is hidden stands on its own: in a row with room for the pair
    // before it and no more, that pair shows whole and the lone figure goes on in the next.
    void figureOfAHiddenCaptionStandsAlone()
    {
        QWidget window;
        window.resize(800, 100);
        auto *bar = new QWidget(&window);
        auto *head = new QLabel(QStringLiteral("合计："), bar);
        auto *caption = new QLabel(QStringLiteral("买入手续费"), bar);
        auto *figure = new QLabel(QStringLiteral("2655.75"), bar);
        auto *hidden = new QLabel(QStringLiteral("卖出手续费"), bar);
        auto *alone = new QLabel(QStringLiteral("1325.19"), bar);
        // Hidden before being added to the line, so the line sees a pair whose caption is not
        // visible.
        hidden->hide();
        auto *line = new DealFigureLine(bar);
        line->addFigure(head);
        line->addFigure(caption, figure);
        line->addFigure(hidden, alone);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At 800 pixels all three fit on one row, so the lone figure shares the pair's y.
        bar->resize(800, 60);
        QCoreApplication::processEvents();
        QCOMPARE(alone->y(), figure->y());

        // Room for the head and the pair, as the wide row placed them.
        bar->resize(figure->geometry().right() + 1 + line->contentsMargins().right(), 60);
        // Processing events lets the line apply the new geometry before it is read.
        QCoreApplication::processEvents();
        QCOMPARE(caption->width(), caption->sizeHint().width());
        QCOMPARE(caption->toolTip(), QString());
        QCOMPARE(figure->y(), caption->y());
        QVERIFY(figure->x() > caption->geometry().right());
        QVERIFY(figure->geometry().right() < bar->width());
        // The lone figure starts below the pair's bottom, so it has wrapped to the next row.
        QVERIFY(alone->y() > figure->geometry().bottom());
        QCOMPARE(alone->width(), alone->sizeHint().width());
        QVERIFY(alone->geometry().right() < bar->width());
    }

    // The summary request goes out on the switch to the deal page and on each flush while it
    // shows, but not after leaving.
    void dealViewPollsTheSummaryOnlyWhileShown()
    {
        DealWidget_BuySell panel;
        panel.resize(1369, 294);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Waits until requests triggered by showing the panel have finished, so clearing the log
        // removes them all.
        QVERIFY(StandInServer::waitIdle());
        standIn.server->clearRequests();
        // Counts requests to this one path only, so other polling traffic does not disturb the
        // numbers.
        auto gatherRequests = [this] { return standIn.server->requestsOf(QStringLiteral("myaccount/gather.html")).size(); };

        // No polling runs here: only the switch to the deal page can send the request.
        panel.findChild<QPushButton *>("pushButton_dealData")->click();
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(gatherRequests(), 1);
        // One flush while the deal page is current sends exactly one more summary request.
        engine->flushEngineNormal();
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(gatherRequests(), 2);

        // After switching back to holdings, a flush must send no summary request, so the count
        // stays at 2.
        panel.findChild<QPushButton *>("pushButton_capData")->click();
        engine->flushEngineNormal();
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(gatherRequests(), 2);
    }

    void parkedOrders_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("checked");
        // Added from f to a so that, with the newest on top, the rows read a to f.
        const QStringList sixRows = {"add:f", "add:e", "add:d", "add:c", "add:b", "add:a"};
        QTest::newRow("newest on top") << QStringList{"add:x", "add:y", "add:z"} << QStringList{"z", "y", "x"}
                                       << QList<int>{};
        // checkedRows lists row indices from highest to lowest, here {5, 2, 0}.
        QTest::newRow("checked rows highest first")
            << sixRows + QStringList{"check:0", "check:2", "check:5"}
            << QStringList{"a+", "b", "c+", "d", "e", "f+"} << QList<int>{5, 2, 0};
        // Removing the checked a, c and f leaves b, d and e in their old relative order.
        QTest::newRow("remove checked keeps the order")
            << sixRows + QStringList{"check:0", "check:2", "check:5", "removeChecked"}
            << QStringList{"b", "d", "e"} << QList<int>{};
        // The first three adds are f, e and d, so the rows read d, e, f.
        QTest::newRow("check all, uncheck all") << sixRows.mid(0, 3) + QStringList{"all"}
                                                << QStringList{"d+", "e+", "f+"} << QList<int>{2, 1, 0};
        QTest::newRow("uncheck all") << sixRows.mid(0, 3) + QStringList{"check:1", "none"}
                                     << QStringList{"d", "e", "f"} << QList<int>{};
        // checkAll on an empty model leaves it empty and checks nothing.
        QTest::newRow("check all on nothing") << QStringList{"all"} << QStringList{} << QList<int>{};
        QTest::newRow("remove by id") << sixRows.mid(0, 3) + QStringList{"remove:e"} << QStringList{"d", "f"}
                                      << QList<int>{};
        // Removing or messaging an id that matches no row changes nothing.
        QTest::newRow("remove an unknown id") << sixRows.mid(0, 2) + QStringList{"remove:q", "message:q:no"}
                                              << QStringList{"e", "f"} << QList<int>{};
        // The rows read d, x, d from the top; check:2 checks the lower d. remove:d removes only
        // the upper one, leaving the checked d at row 1.
        QTest::newRow("duplicate id: only the upper row goes")
            << QStringList{"add:d", "add:x", "add:d", "check:2", "remove:d"} << QStringList{"x", "d+"}
            << QList<int>{1};
        // The message marks only the upper of the two rows with id d.
        QTest::newRow("duplicate id: only the upper row fails")
            << QStringList{"add:d", "add:x", "add:d", "message:d:资金不足"} << QStringList{"d!资金不足", "x", "d"}
            << QList<int>{};
        // The remark is kept as literal text, markup included, and the row keeps both its check
        // and its place.
        QTest::newRow("a message keeps the check and the place")
            << sixRows.mid(0, 3) + QStringList{"check:1", "message:e:<b>refused</b>"}
            << QStringList{"d", "e+!<b>refused</b>", "f"} << QList<int>{1};
    }
    void parkedOrders()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, checked);
        DealWidget_PrePay_TableModel model;
        // The tester checks every change signal the model emits during the steps and reports
        // faults as Qt Test failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        run(model, steps);
        QCOMPARE(rowsOf(model), rows);
        QCOMPARE(model.checkedRows(), checked);
    }

    void parkedOrderCells()
    {
        DealWidget_PrePay_TableModel model;
        // Newest on top, so row 0 is a with type 1 and row 1 is b with type 2.
        run(model, {"add:b:sell", "add:a"});
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("买入"));
        QCOMPARE(model.index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("卖出"));
        QCOMPARE(model.index(1, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::green));
        // Columns 0 to 2 are yellow whatever the order's type.
        for (int column : {0, 1, 2})
            QCOMPARE(model.index(1, column).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
        // A newly added order shows this initial status text, not the failure text.
        QCOMPARE(model.index(1, 6).data().toString(), QStringLiteral("未发送"));
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // A release anywhere on the box toggles it, one just beside it does not, nor any click on
    // another column; Space toggles the current check cell.
    void checkBoxToggles()
    {
        // The panel's own model is used so the view inside it shows these rows.
        DealWidget_BuySell panel;
        panel.resize(1369, 294);
        DealWidget_PrePay_TableModel *model = panel.prePayTableModel();
        run(*model, {"add:c", "add:b", "add:a"});
        // Page 1 of this stacked widget holds the parked-order table; it is made current before
        // showing so the view is laid out and visible.
        panel.findChild<QStackedWidget *>("stackedWidget_buysell_prepay")->setCurrentIndex(1);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto *view = panel.findChild<DealWidget_PrePay_TableView *>();
        // The option is rebuilt the way a delegate paints a cell, so checkHitRect gives the same
        // box the view uses.
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = view->visualRect(model->index(1, 0));
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = QSize(icon, icon);
        const QRect box = RynRecordTableDelegate::checkHitRect(option);
        // On failure the message gives both rectangles as x,y width x height.
        QVERIFY2(option.rect.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).arg(option.rect.x()).arg(option.rect.y()).arg(option.rect.width()).arg(option.rect.height())));

        auto release = [view](QPoint at) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at); };
        // Both corners count as inside: the top-left release checks row 1 and the bottom-right
        // release unchecks it.
        release(box.topLeft());
        QCOMPARE(model->checkedRows(), QList<int>{1});
        release(box.bottomRight());
        QCOMPARE(model->checkedRows(), QList<int>{});
        // Releases one pixel left of, right of and below the box must not toggle.
        release(box.topLeft() - QPoint(1, 0));
        release(box.bottomRight() + QPoint(1, 0));
        release(QPoint(box.center().x(), box.bottom() + 1));
        QCOMPARE(model->checkedRows(), QList<int>{});
        // A click on every other column of the same row must leave the check alone.
        for (int column = 1; column < model->columnCount(); ++column)
            release(view->visualRect(model->index(1, column)).center());
        QCOMPARE(model->checkedRows(), QList<int>{});

        // Focus is set so the key event reaches the view.
        view->setFocus();
        view->setCurrentIndex(model->index(2, 0));
        // Space toggles the current cell, column 0 of row 2, so only c becomes checked.
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(model->checkedRows(), QList<int>{2});
        QCOMPARE(rowsOf(*model), QStringList({"a", "b", "c+"}));
    }

    // The panel is never shown; the buttons act on the model through their click signals alone.
    void selectButtonsCheckEveryRow()
    {
        DealWidget_BuySell panel;
        DealWidget_PrePay_TableModel *model = panel.prePayTableModel();
        run(*model, {"add:b", "add:a"});
        panel.findChild<QPushButton *>("pushButton_selectAllPrePayItem")->click();
        // Every row is checked and, as always, listed from highest to lowest.
        QCOMPARE(model->checkedRows(), QList<int>({1, 0}));
        panel.findChild<QPushButton *>("pushButton_deselectAllPrePayItem")->click();
        QCOMPARE(model->checkedRows(), QList<int>{});
    }
};

// Creates the application object that the widgets need and runs the slots. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestOrderTables)
#include "tst_ordertables.moc"
