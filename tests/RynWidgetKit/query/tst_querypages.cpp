// The five query pages and their paged tables against the stand-in server.

#include "tradedaccount.h"
#include "widgetparts.h"

#include "dealwidget_select_applyrecord.h"
#include "dealwidget_select_applyrecord_tablemodel.h"
#include "dealwidget_select_dealrecord.h"
#include "dealwidget_select_dealrecord_tablemodel.h"
#include "dealwidget_select_dealrecord_tableview.h"
#include "dealwidget_select_delegate_history_tableview.h"
#include "dealwidget_select_delegate_tablemodel.h"
#include "dealwidget_select_delegate_today_tableview.h"
#include "dealwidget_select_delegaterecord.h"
#include "dealwidget_select_delegatetoday.h"
#include "dealwidget_select_deliveryrecord.h"
#include "dealwidget_select_moneyflow.h"
#include "dealwidget_select_moneyflow_tableview.h"
#include "dealwidget_select_moneyflow_tablemodel.h"
#include "boxanswers.h"
#include "rynservercache.h"
#include "simfault.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

namespace {

using PageFactory = std::function<QWidget *()>;
using SharedModel = std::shared_ptr<QAbstractItemModel>;

// Fixed criteria dates for the select test; the expected parameters show them as "2026/12/01" and
// "2026/12/14", so the pages send dates as yyyy/MM/dd.
const QDate Start(2026, 12, 1);
const QDate Stop(2026, 12, 14);

// Returns the first table under the page that has a model, or null when none has one; callers use
// the result without a null check, so each page tested must hold such a table.
QTableView *tableOf(QWidget *page)
{
    // The page's own widgets are in its form; the view is the one table with a model.
    for (QTableView *table : page->findChildren<QTableView *>()) {
        // Tables in the page's form that have no model are skipped, so only the query view can be
        // returned.
        if (table->model())
            return table;
    }
    return nullptr;
}

// Collects the display text of every column of one row, in column order, so a row can be compared
// before and after paging; a model with no columns gives an empty list.
QStringList cellTexts(const QAbstractItemModel *model, int row)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The page shown at `size`, its dates (where it has them) around every record the stand-in
// holds; null when it never showed.
std::unique_ptr<QWidget> shownPage(const PageFactory &make, QSize size)
{
    // The page is owned from here on, so the early return below deletes it.
    std::unique_ptr<QWidget> page(make());
    page->resize(size);
    page->show();
    // Null is returned when the window is not exposed in time, and callers stop the test with
    // QVERIFY(page).
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    // Only pages with a start date edit get the wide range; the stop edit is taken to exist
    // whenever the start edit does.
    if (auto *start = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"))) {
        start->setDate(QDate(2026, 1, 1));
        // Setting start first lowers the stop edit's minimum to 2026-01-01, so the far stop date
        // is always accepted.
        page->findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"))->setDate(QDate(2027, 12, 31));
    }
    return page;
}

} // namespace

// Registering the factory and the shared model type lets them travel through QTest data columns
// and QFETCH.
Q_DECLARE_METATYPE(PageFactory)
Q_DECLARE_METATYPE(SharedModel)

class TestQueryPages : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and shared by every test, so records placed by one test are
    // still there in later ones: the money-ins of turnBeforeTheFirstPageComes add to the single
    // money-out placed at start.
    TradedAccount account;
    // Set after the first delivery request, so rows of failedQueryIsToldAndLeavesNoRows after the
    // first do not ask for another delivery.
    bool deliveryRequested = false;

private slots:
    void initTestCase()
    {
        QString error;
        // A failed start stops the whole run and prints the reason the account gave.
        QVERIFY2(account.start(&error), qPrintable(error));
        // The server's clock reaches the cache, as the client's start and heartbeat bring it.
        RynServerAccessManager::getRynServerAccessManagerInstance()->isConnectedToWeb();
        // Twelve deals, more than a page of ten: eleven buys and one sell.
        for (int i = 0; i < 11; ++i)
            QVERIFY(account.buyDealing(account.ids.at(4)));
        // The single sell is the only 卖出 entrust, which newQueryWhileAPageTurnIsInFlight expects
        // as its one row.
        QVERIFY(account.sellDealing(account.heldIds.at(0)));
        // A resting buy adds an entrust with no deal, so the entrust pages hold more records than
        // the deal page's twelve.
        QVERIFY(account.buyResting(account.ids.at(5)));
        // The spy is read without waiting, so the money-out must have been answered by the time
        // sendRequest_outMoney returns; it gives the money flow its one record.
        QSignalSpy out(TradedAccount::actions(), &RynServerActionResult::signal_outMoney_succeed);
        TradedAccount::actions()->sendRequest_outMoney(QStringLiteral("100.00"));
        QCOMPARE(out.size(), 1);
    }

    void cleanupTestCase()
    {
        // Stops the server once every test has run.
        account.standIn.stop();
    }

    void init()
    {
        // Waiting first keeps late answers of the previous test out of this one's request log.
        QVERIFY(StandInServer::waitIdle());
        // Each test compares exact request counts and lists from account.sent, so the log starts
        // empty here.
        account.standIn.server->clearRequests();
    }

    void cleanup()
    {
        // Faults and the request timeout are reset here rather than only inside the tests, so a
        // test that fails half-way does not leave them for the next.
        account.standIn.server->clearFaults();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(
            RynServerAccessManager::defaultRequestTimeoutMs);
    }

    // What the select button sends for each page: the page as text, the dates as
    // "yyyy/MM/dd", "typeID" only when a type is chosen.
    void selectSendsTheBarsCriteria_data()
    {
        QTest::addColumn<PageFactory>("make");
        // A type of -1 marks a page with no type combo box; any other value is the combo index
        // chosen.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("params");

        // Each factory builds a fresh page, owned by the test that calls it.
        const PageFactory deals = [] { return new DealWidget_Select_DealRecord; };
        const PageFactory today = [] { return new DealWidget_Select_DelegateToday; };
        const PageFactory history = [] { return new DealWidget_Select_DelegateRecord; };
        const PageFactory applies = [] { return new DealWidget_Select_ApplyRecord; };
        const PageFactory money = [] { return new DealWidget_Select_MoneyFlow; };

        // Index 0 adds no typeID key; keys come in alphabetical order, with limit and page sent as
        // strings and typeID as a number.
        QTest::newRow("deals, all") << deals << 0 << "myaccount/trade.html"
            << R"({"end":"2026/12/14","limit":"10","page":"1","start":"2026/12/01"})";
        QTest::newRow("deals, sells") << deals << 2 << "myaccount/trade.html"
            << R"({"end":"2026/12/14","limit":"10","page":"1","start":"2026/12/01","typeID":2})";
        // Today's entrusts have no date edits, so neither start nor end is sent.
        QTest::newRow("today's entrusts, all") << today << 0 << "myaccount/entrust.html"
            << R"({"limit":"10","page":"1"})";
        QTest::newRow("today's entrusts, buys") << today << 1 << "myaccount/entrust.html"
            << R"({"limit":"10","page":"1","typeID":1})";
        QTest::newRow("entrust history, all") << history << 0 << "myaccount/his-entrust.html"
            << R"({"end":"2026/12/14","limit":"10","page":"1","start":"2026/12/01"})";
        QTest::newRow("entrust history, sells") << history << 2 << "myaccount/his-entrust.html"
            << R"({"end":"2026/12/14","limit":"10","page":"1","start":"2026/12/01","typeID":2})";
        // The subscription page has no type combo and sends no limit.
        QTest::newRow("subscriptions") << applies << -1 << "myaccount/hold.html"
            << R"({"end":"2026/12/14","page":"1","start":"2026/12/01"})";
        // The money flow sends no limit either; index 2 below sends typeID 2.
        QTest::newRow("money flow, all") << money << 0 << "pay/list.html"
            << R"({"end":"2026/12/14","page":"1","start":"2026/12/01"})";
        QTest::newRow("money flow, money out") << money << 2 << "pay/list.html"
            << R"({"end":"2026/12/14","page":"1","start":"2026/12/01","typeID":2})";
    }

    void selectSendsTheBarsCriteria()
    {
        QFETCH(PageFactory, make);
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QString, params);

        // The page is never shown: clicking the button still runs its query.
        std::unique_ptr<QWidget> page(make());
        auto *start = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"));
        auto *stop = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"));
        // Only pages with date edits get the fixed dates; the others send none, as their rows
        // show.
        if (start) {
            start->setDate(Start);
            stop->setDate(Stop);
        }
        auto *combo = page->findChild<QComboBox *>(QStringLiteral("comboBox_type"));
        // Checks that the data row's type of -1 matches a page without the combo, and the reverse.
        QCOMPARE(combo != nullptr, type >= 0);
        if (combo)
            combo->setCurrentIndex(type);

        page->findChild<QPushButton *>(QStringLiteral("pushButton_select"))->click();
        // QTRY waits for the request to reach the server; exactly one request proves select sends
        // a single query.
        QTRY_COMPARE(account.sent(path).size(), 1);
        // Each logged request is its path, a space, then the JSON parameters.
        QCOMPARE(account.sent(path).first(), path + QLatin1Char(' ') + params);
        // The page buttons are never shown: the wheel turns pages.
        for (QToolButton *button : page->findChildren<QToolButton *>())
            QVERIFY(button->isHidden());
    }

    // Early in the morning at the exchange it is still the day before in Europe and the
    // Americas; the dates of a page just built are the exchange's today all the same.
    void datesStartAtTheExchangesToday_data()
    {
        QTest::addColumn<PageFactory>("make");
        QTest::addColumn<QTime>("serverTime");
        // Today's entrusts are left out: that page has no date edits to check.
        const QList<QPair<const char *, PageFactory>> pages{
            {"deals", [] { return new DealWidget_Select_DealRecord; }},
            {"entrust history", [] { return new DealWidget_Select_DelegateRecord; }},
            {"subscriptions", [] { return new DealWidget_Select_ApplyRecord; }},
            {"money flow", [] { return new DealWidget_Select_MoneyFlow; }},
            {"delivery records", [] { return new DealWidget_Select_DeliveryRecord; }}};
        // Five pages times three server times make fifteen rows.
        for (const auto &page : pages) {
            // 00:30 and 07:00 are early in the exchange's morning; 23:30 is late in its evening.
            for (const QTime &time : {QTime(0, 30), QTime(7, 0), QTime(23, 30)}) {
                const QByteArray name = QByteArray(page.first) + ", " + time.toString("hh:mm").toLatin1();
                QTest::newRow(name.constData()) << page.second << time;
            }
        }
    }

    void datesStartAtTheExchangesToday()
    {
        QFETCH(PageFactory, make);
        QFETCH(QTime, serverTime);
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        SimClock &clock = account.standIn.server->clock();
        // The server's own time is kept so it can be put back once the page is built.
        const QDateTime before = clock.nowCst();
        clock.setNow(SimClock::cstDateTime(QDate(2026, 12, 14), serverTime));
        // The moved clock is handed to the cache before the page is built, since the page reads
        // its dates when constructed.
        access->isConnectedToWeb();
        std::unique_ptr<QWidget> page(make());
        // The other tests keep the stand-in's own time.
        clock.setNow(before);
        access->isConnectedToWeb();

        auto *start = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"));
        auto *stop = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"));
        QCOMPARE(start->date(), QDate(2026, 12, 14));
        QCOMPARE(stop->date(), QDate(2026, 12, 14));
        // The stop edit's minimum follows the start date, so the range can't be reversed.
        QCOMPARE(stop->minimumDate(), QDate(2026, 12, 14));
    }

    // A page just built shows today in both dates and "全部", and an empty table; the
    // select button fills the table from the server.
    void pagesFillFromTheServer_data()
    {
        QTest::addColumn<PageFactory>("make");
        // Rows expected on the first page: the page limit of ten where there are more records, or
        // the one money-out.
        QTest::addColumn<int>("rows");

        // Twelve deals with a limit of ten fill ten rows.
        QTest::newRow("deals") << PageFactory([] { return new DealWidget_Select_DealRecord; }) << 10;
        QTest::newRow("today's entrusts")
            << PageFactory([] { return new DealWidget_Select_DelegateToday; }) << 10;
        QTest::newRow("entrust history")
            << PageFactory([] { return new DealWidget_Select_DelegateRecord; }) << 10;
        // Tests run in the order they are declared, so this runs before
        // turnBeforeTheFirstPageComes adds money-ins, and the money flow still holds only the
        // money-out.
        QTest::newRow("money flow") << PageFactory([] { return new DealWidget_Select_MoneyFlow; }) << 1;
    }

    void pagesFillFromTheServer()
    {
        QFETCH(PageFactory, make);
        QFETCH(int, rows);

        // Built but never shown; the dates and combo are read as constructed.
        std::unique_ptr<QWidget> page(make());
        // Today is the date of the server's clock at the exchange: the stand-in's day.
        const QDate today(2026, 12, 14);
        auto *start = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"));
        // Pages without date edits skip the date checks.
        if (start) {
            auto *stop = page->findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"));
            QCOMPARE(start->date(), today);
            QCOMPARE(stop->date(), today);
            QCOMPARE(stop->minimumDate(), today);
            // Widened to both whole years so every record made in initTestCase falls inside the
            // range.
            start->setDate(QDate(2026, 1, 1));
            stop->setDate(QDate(2027, 12, 31));
        }
        auto *combo = page->findChild<QComboBox *>(QStringLiteral("comboBox_type"));
        // Used without a null check: every page in this data has a type combo.
        QCOMPARE(combo->currentText(), QStringLiteral("全部"));
        QTableView *table = tableOf(page.get());
        // Construction alone sends no query, so the table starts empty.
        QCOMPARE(table->model()->rowCount(), 0);

        page->findChild<QPushButton *>(QStringLiteral("pushButton_select"))->click();
        // QTRY polls until the answer has filled the model with the expected count.
        QTRY_COMPARE(table->model()->rowCount(), rows);
    }

    // A 查询 whose answer is lost, refused or unreadable leaves no earlier rows that could pass
    // for its answer, and the user is told so; the next 查询 that is answered fills the table.
    void failedQueryIsToldAndLeavesNoRows_data()
    {
        QTest::addColumn<PageFactory>("make");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("hasRows");
        // Any other value is cast to SimFault::Kind in the test.
        QTest::addColumn<int>("fault");   // a kind of SimFault; -1: the server refuses the query
        QTest::addColumn<QString>("notice");

        // Each entry is a row name, a factory, the query path, and whether the page has rows
        // before the fault: the account places no subscription, so that page starts empty.
        const QList<std::tuple<const char *, PageFactory, QString, bool>> pages{
            {"deals", [] { return new DealWidget_Select_DealRecord; }, "myaccount/trade.html", true},
            {"today's entrusts", [] { return new DealWidget_Select_DelegateToday; }, "myaccount/entrust.html", true},
            {"entrust history", [] { return new DealWidget_Select_DelegateRecord; }, "myaccount/his-entrust.html", true},
            {"subscriptions", [] { return new DealWidget_Select_ApplyRecord; }, "myaccount/hold.html", false},
            {"money flow", [] { return new DealWidget_Select_MoneyFlow; }, "pay/list.html", true},
            {"delivery records", [] { return new DealWidget_Select_DeliveryRecord; }, "myaccount/take-list.html", true}};
        // The three faults with no usable answer share one notice; the refusal has its own,
        // carrying the server's message.
        const QString lost = QStringLiteral("查询失败（未收到服务器的有效应答），列表已清空，请稍后重新查询");
        const QList<std::tuple<const char *, int, QString>> faults{
            {"garbled answer", int(SimFault::Garbage), lost},
            {"HTTP error", int(SimFault::HttpError), lost},
            {"no answer", int(SimFault::NoAnswer), lost},
            {"refused", -1, QStringLiteral("查询失败（查询过于频繁），列表已清空，请稍后重新查询")}};
        // Six pages times four faults make twenty-four rows.
        for (const auto &page : pages) {
            for (const auto &fault : faults) {
                const QByteArray name = QByteArray(std::get<0>(page)) + ", " + std::get<0>(fault);
                QTest::newRow(name.constData()) << std::get<1>(page) << std::get<2>(page) << std::get<3>(page)
                                                << std::get<1>(fault) << std::get<2>(fault);
            }
        }
    }

    void failedQueryIsToldAndLeavesNoRows()
    {
        QFETCH(PageFactory, make);
        QFETCH(QString, path);
        QFETCH(bool, hasRows);
        QFETCH(int, fault);
        QFETCH(QString, notice);

        // The account persists between rows, so the delivery is asked for once, giving the
        // delivery page a record to show.
        if (!deliveryRequested) {
            QSignalSpy ok(TradedAccount::actions(), &RynServerActionResult::signal_delivery_succeed);
            TradedAccount::actions()->sendRequest_delivery(account.heldIds.at(2), 1, QStringLiteral("李四"),
                                                           QStringLiteral("13912345678"), QStringLiteral("上海"));
            // Read without waiting, as with the money-out in initTestCase.
            QCOMPARE(ok.size(), 1);
            deliveryRequested = true;
        }
        // Shown, with the wide date range set, so the clicks below reach a visible button.
        std::unique_ptr<QWidget> page = shownPage(make, QSize(1000, 300));
        QVERIFY(page);
        QTableView *table = tableOf(page.get());
        auto *select = page->findChild<QPushButton *>(QStringLiteral("pushButton_select"));
        // boxes.texts is what the checks compare with the expected notice, so it must exist before
        // the failing click.
        BoxAnswers boxes;
        QTest::mouseClick(select, Qt::LeftButton);
        // Pages with records wait for the first answer, so the fault below clears a table that
        // really had rows.
        if (hasRows)
            QTRY_VERIFY(table->model()->rowCount() > 0);
        // Every answer is in and handled before the row count and request count are taken as the
        // baseline.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        const int rows = table->model()->rowCount();
        const int asked = account.sent(path).size();

        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == int(SimFault::NoAnswer))
            RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(1000);
        // A refusal is a raw answer for the path with status 0 and the server's message; the other
        // faults come from their kind.
        SimFault failure = fault < 0 ? SimFault::raw(path.toUtf8() + R"(({"status":0,"msg":"查询过于频繁"}))")
                                     : SimFault::of(SimFault::Kind(fault));
        // Only the next request fails, so the retry below is answered normally.
        failure.times = 1;
        account.standIn.server->setFault(path, failure);
        QTest::mouseClick(select, Qt::LeftButton);
        // Fifteen seconds leave room for the one-second timeout of the lost answer on a slow
        // machine.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList(notice), 15000);
        // Exactly one more request: a failed query is not sent again by itself.
        QCOMPARE(account.sent(path).size(), asked + 1);
        // The earlier rows are gone, so nothing left on screen can pass for the failed query's
        // answer.
        QCOMPARE(table->model()->rowCount(), 0);

        // Asked again and answered: the rows are back, with no word.
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(
            RynServerAccessManager::defaultRequestTimeoutMs);
        // The faulty request must be fully done before the retry, or its end could land on the new
        // query.
        QVERIFY(StandInServer::waitIdle());
        QTest::mouseClick(select, Qt::LeftButton);
        QTRY_COMPARE(account.sent(path).size(), asked + 2);
        // The refill must match the baseline row count taken before the fault.
        QTRY_COMPARE(table->model()->rowCount(), rows);
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        // Still only the one notice: the answered retry shows no box.
        QCOMPARE(boxes.texts, QStringList(notice));
    }

    // Every figure of the query tables shows whole at the program's font, its header too,
    // in a wide page and in a narrow one, where the table scrolls sideways.
    void figuresShowWholeAtEveryWidth_data()
    {
        QTest::addColumn<PageFactory>("make");
        // Columns holding figures that must fit whole; the last column of each model has an empty
        // header and is not checked.
        QTest::addColumn<QList<int>>("figures");
        QTest::addColumn<int>("width");
        const QList<int> entrusts = {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15};
        // 1600 pixels is a wide page; at 700 the table must scroll sideways.
        for (int width : {1600, 700}) {
            const QByteArray at = ", " + QByteArray::number(width);
            QTest::newRow("deals" + at) << PageFactory([] { return new DealWidget_Select_DealRecord; })
                                        << QList<int>{0, 2, 3, 4, 5, 6, 7} << width;
            QTest::newRow("today's entrusts" + at)
                << PageFactory([] { return new DealWidget_Select_DelegateToday; }) << entrusts << width;
            QTest::newRow("entrust history" + at)
                << PageFactory([] { return new DealWidget_Select_DelegateRecord; }) << entrusts << width;
            QTest::newRow("money flow" + at) << PageFactory([] { return new DealWidget_Select_MoneyFlow; })
                                             << QList<int>{0, 1, 2, 3, 4} << width;
        }
    }
    void figuresShowWholeAtEveryWidth()
    {
        QFETCH(PageFactory, make);
        QFETCH(QList<int>, figures);
        QFETCH(int, width);
        // Shown so the header has laid out real column widths.
        std::unique_ptr<QWidget> page = shownPage(make, QSize(width, 400));
        QVERIFY(page);
        QTableView *table = tableOf(page.get());
        page->findChild<QPushButton *>(QStringLiteral("pushButton_select"))->click();
        // Rows must be present so the widths are checked against real cell texts.
        QTRY_VERIFY(table->model()->rowCount() > 0);

        const QFontMetrics cells(table->font());
        const QFontMetrics headers(table->horizontalHeader()->font());
        // Room the cell needs beside its text: with a focus frame margin of 2, 2 × (2 + 1) = 6
        // pixels.
        const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        QStringList cut;
        for (int column : figures) {
            const QString header = table->model()->headerData(column, Qt::Horizontal).toString();
            // A header whose text plus margins is wider than its column counts as cut.
            if (headers.horizontalAdvance(header) + margins > table->columnWidth(column))
                cut << header;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QString text = table->model()->index(row, column).data().toString();
                // Each cut cell is listed with its header, so a failure names every text that
                // doesn't fit.
                if (cells.horizontalAdvance(text) + margins > table->columnWidth(column))
                    cut << header + QLatin1String(": ") + text;
            }
        }
        // Comparing with an empty list prints every cut text at once.
        QCOMPARE(cut, QStringList());

        // The last column fills what is left, at its least width where nothing is.
        int columns = table->horizontalHeader()->minimumSectionSize();
        // Sums every column but the last, counting hidden ones as zero; the last column is taken
        // at its least width.
        for (int column = 0; column < table->model()->columnCount() - 1; ++column)
            columns += table->isColumnHidden(column) ? 0 : table->columnWidth(column);
        // The scroll bar has a range exactly when the columns need more than the viewport: for
        // example 900 pixels of columns in a 680-pixel viewport must scroll.
        QTRY_COMPARE(table->horizontalScrollBar()->maximum() > 0, columns > table->viewport()->width());
        // At 700 pixels the bar must also be on screen, not only have a range.
        if (width < 1000)
            QVERIFY(table->horizontalScrollBar()->isVisible());
    }

    // Paging through the deals with the wheel: ten, then two, then past the end the two
    // stay; the wheel never scrolls the rows.
    void wheelPagesThroughTheDeals()
    {
        // A 200-pixel-high page is too short for ten rows, so the view has a scroll range the
        // wheel must leave alone.
        DealWidget_Select_DealRecord page;
        page.resize(900, 200);
        page.show();
        auto *view = page.findChild<DealWidget_Select_DealRecord_TableView *>();
        QAbstractItemModel *model = view->model();
        // The range spans both years, so all twelve deals match.
        view->selectRecords(QStringLiteral("2026/01/01"), QStringLiteral("2027/12/31"), 1, 0);
        // Ten of the twelve deals fill the first page.
        QTRY_COMPARE(model->rowCount(), 10);
        const QStringList firstOfPage1 = cellTexts(model, 0);
        QVERIFY(view->verticalScrollBar()->maximum() > 0);

        // Four notches down send nothing, as nothingPending shows; the fifth is what turns the
        // page.
        for (int notch = 0; notch < 4; ++notch)
            turnWheel(view->viewport(), -120);
        QVERIFY(TradedAccount::nothingPending());
        turnWheel(view->viewport(), -120);
        QTRY_COMPARE(model->rowCount(), 2);
        QCOMPARE(view->paging().currentPage, 2);
        // The rows did not scroll while the wheel turned.
        QCOMPARE(view->verticalScrollBar()->value(), 0);

        // Past the last page: the empty reply leaves page 2 on screen.
        for (int notch = 0; notch < 5; ++notch)
            turnWheel(view->viewport(), -120);
        QTRY_COMPARE(account.sent(QStringLiteral("myaccount/trade.html")).size(), 3);
        QVERIFY(StandInServer::waitIdle());
        // The empty third page does not replace the two rows on screen.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(view->paging().currentPage, 2);
        // The last request asked for page 3, so the empty answer was really the next page.
        QVERIFY(account.sent(QStringLiteral("myaccount/trade.html")).last().contains(R"("page":"3")"));

        // Five notches up turn back from page 2 to page 1.
        for (int notch = 0; notch < 5; ++notch)
            turnWheel(view->viewport(), 120);
        QTRY_COMPARE(model->rowCount(), 10);
        QCOMPARE(view->paging().currentPage, 1);
        // The first row matches the one seen before paging, so page 1 came back as it was.
        QCOMPARE(cellTexts(model, 0), firstOfPage1);
    }

    // On a slow line the user turns 当日委托 to page 2 and, before it comes, picks 卖出 and
    // presses 查询. The page turn was asked for every entrust: the table shows the one sell
    // under page 1, and nothing older comes after.
    void newQueryWhileAPageTurnIsInFlight()
    {
        const QString path = QStringLiteral("myaccount/entrust.html");
        std::unique_ptr<QWidget> page =
            shownPage([] { return new DealWidget_Select_DelegateToday; }, QSize(1000, 300));
        QVERIFY(page);
        auto *view = page->findChild<DealWidget_Select_Delegate_today_TableView *>();
        const QAbstractItemModel *model = view->model();
        auto *select = page->findChild<QPushButton *>(QStringLiteral("pushButton_select"));
        QTest::mouseClick(select, Qt::LeftButton);
        // Ten of the account's thirteen entrusts fill the first page.
        QTRY_COMPARE(model->rowCount(), 10);
        // The first answer is fully handled before the slow fault is set, so it cannot take the
        // delay.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();

        BoxAnswers boxes;
        // Only the next entrust request, the page turn, is held for five seconds.
        SimFault slow = SimFault::delay(5000);
        slow.times = 1;
        account.standIn.server->setFault(path, slow);
        turnWheel(view->viewport(), -120, 5);
        // The page-2 request has reached the server and waits on its delay.
        QTRY_COMPARE(account.sent(path).size(), 2);
        auto *combo = page->findChild<QComboBox *>(QStringLiteral("comboBox_type"));
        combo->setFocus();
        // Two steps down from 全部 reach 卖出, index 2, which sends typeID 2.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("卖出"));
        // The new query is sent while the page-2 answer is still held.
        QTest::mouseClick(select, Qt::LeftButton);

        // Column 4 of the entrust model holds the direction text, as the entrust buy and sell rows
        // of the model data show.
        const auto directions = [model] {
            QStringList texts;
            for (int row = 0; row < model->rowCount(); ++row)
                texts << model->index(row, 4).data().toString();
            return texts;
        };
        // The one sell of initTestCase is the only row.
        QTRY_COMPARE(directions(), QStringList(QStringLiteral("卖出")));
        QCOMPARE(view->paging().currentPage, 1);
        // Once the delayed page-2 answer has come and been handled, the table must still show the
        // query's answer on page 1.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(directions(), QStringList(QStringLiteral("卖出")));
        QCOMPARE(view->paging().currentPage, 1);
        // The log after the first select: the page turn without typeID, then the new query for
        // page 1 with typeID 2.
        QCOMPARE(account.sent(path).mid(1), QStringList({path + R"( {"limit":"10","page":"2"})",
                                                        path + R"( {"limit":"10","page":"1","typeID":2})"}));
        // The page turn was given up, not failed: no word of it.
        QCOMPARE(boxes.texts, QStringList());
    }

    // A new query without results empties the table.
    void emptyNewQueryEmptiesTheTable()
    {
        // The view alone, without a page around it, queries through selectRecords.
        DealWidget_Select_DealRecord_TableView view;
        view.selectRecords(QStringLiteral("2026/01/01"), QStringLiteral("2027/12/31"), 1, 0);
        QTRY_COMPARE(view.model()->rowCount(), 10);
        // Moves to page 2, which holds the remaining two deals.
        view.requestPageDown();
        QTRY_COMPARE(view.paging().currentPage, 2);
        // A year with no records answers with an empty page.
        view.selectRecords(QStringLiteral("2020/01/01"), QStringLiteral("2020/12/31"), 1, 0);
        QTRY_COMPARE(view.model()->rowCount(), 0);
        // The empty answer of a new query also sets the view back to page 1.
        QCOMPARE(view.paging().currentPage, 1);
    }

    // The deal and entrust-history queries are not sent while a date is empty; the view
    // has moved its page numbers all the same.
    void nothingSentWhileADateIsEmpty()
    {
        DealWidget_Select_DealRecord_TableView deals;
        // An empty start date: nothing may reach the server.
        deals.selectRecords(QString(), QStringLiteral("2026/12/14"), 1, 0);
        QVERIFY(TradedAccount::nothingPending());
        DealWidget_Select_Delegate_history_TableView history;
        // An empty stop date on the history view, which takes one more argument than the deal
        // view.
        history.selectRecords(QStringLiteral("2026/12/01"), QString(), 0, 1, 10);
        QVERIFY(TradedAccount::nothingPending());
        history.requestPageDown();
        QVERIFY(TradedAccount::nothingPending());
        // The requested page moved to 2 though no request went out.
        QCOMPARE(history.paging().requestedPage, 2);
        // isNewSelect stays set, as no answer has come since the new selection.
        QVERIFY(history.paging().isNewSelect);
    }

    // The stop date never lies before the start date; a date before 2016 cannot be set.
    void stopDateFollowsStartDate()
    {
        DealWidget_Select_MoneyFlow page;
        auto *start = page.findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"));
        auto *stop = page.findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"));
        // Uses the machine's date, not the server's; only relative dates matter here.
        const QDate today = QDate::currentDate();

        // A start after the stop pulls the stop date forward, and its minimum with it.
        start->setDate(today.addDays(3));
        QCOMPARE(stop->date(), today.addDays(3));
        QCOMPARE(stop->minimumDate(), today.addDays(3));
        // An earlier start leaves the stop date where it was and only lowers its minimum.
        start->setDate(today.addDays(-5));
        QCOMPARE(stop->date(), today.addDays(3));
        QCOMPARE(stop->minimumDate(), today.addDays(-5));
        start->setDate(QDate(2015, 6, 1));
        // The 2015 date is held at 2016-01-01, the start edit's least date.
        QCOMPARE(start->date(), QDate(2016, 1, 1));
    }

    // Today's deals hide the query bar; the rows stay, and so do the criteria.
    void dealPageHidesItsBarKeepingTheRows()
    {
        DealWidget_Select_DealRecord page;
        page.show();
        auto *combo = page.findChild<QComboBox *>(QStringLiteral("comboBox_type"));
        // Index 1 chooses buys; the criteria are checked again once the bar is shown back.
        combo->setCurrentIndex(1);
        page.findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"))->setDate(QDate(2026, 1, 1));
        page.findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"))->setDate(QDate(2027, 12, 31));
        // Calls the select slot directly instead of clicking.
        page.slot_selectButton_clicked();
        QTableView *table = tableOf(&page);
        QTRY_COMPARE(table->model()->rowCount(), 10);
        page.hideRecordPanel();
        QVERIFY(!page.findChild<QFrame *>(QStringLiteral("frame_recordPanel"))->isVisible());
        // Hiding the bar does not clear the model.
        QCOMPARE(table->model()->rowCount(), 10);
        page.showRecordPanel();
        QVERIFY(page.findChild<QFrame *>(QStringLiteral("frame_recordPanel"))->isVisible());
        // The chosen type survives hiding and showing.
        QCOMPARE(combo->currentIndex(), 1);
    }

    // Cell texts, colours and alignment per model.
    void columnsOfTheModels_data()
    {
        QTest::addColumn<SharedModel>("model");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("centred");

        // Builds a one-deal model; each row gets its own model through a shared pointer.
        const auto dealModel = [](int typeID) {
            RynQzDealRecordItem deal;
            deal.code = QStringLiteral("C001");
            // The markup is kept as plain text in the cell, as the name row expects.
            deal.name = QStringLiteral("<b>藏品</b>");
            deal.typeID = typeID;
            deal.price = 12.5;
            deal.tradeDate = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5));
            auto model = std::make_shared<DealWidget_Select_DealRecord_TableModel>();
            model->setRecordList({deal});
            return SharedModel(model);
        };
        QTest::newRow("deal code") << dealModel(1) << 0 << "C001" << QColor(Qt::yellow) << true;
        QTest::newRow("deal name as text") << dealModel(1) << 1 << "<b>藏品</b>" << QColor(Qt::yellow) << true;
        QTest::newRow("deal buy") << dealModel(1) << 2 << "买入" << QColor(Qt::red) << false;
        QTest::newRow("deal sell") << dealModel(2) << 2 << "卖出" << QColor(Qt::green) << false;
        // Any type other than 1 and 2 shows the text 买入 in the colour of a sell.
        QTest::newRow("deal of another type") << dealModel(3) << 2 << "买入" << QColor(Qt::green) << false;
        // The price 12.5 is shown with two decimals.
        QTest::newRow("deal price") << dealModel(1) << 3 << "12.50" << QColor(Qt::white) << false;
        // The trade time is shown as yyyy-MM-dd hh:mm:ss.
        QTest::newRow("deal time") << dealModel(1) << 7 << "2026-12-14 10:30:05" << QColor(Qt::white) << false;
        // Column 8 is the deal model's last column, with no text.
        QTest::newRow("deal last column") << dealModel(1) << 8 << "" << QColor(Qt::white) << false;

        // Builds a one-subscription model with the given status.
        const auto applyModel = [](int status) {
            RynQzApplyItem apply;
            apply.code = QStringLiteral("C002");
            apply.status = status;
            auto model = std::make_shared<DealWidget_Select_ApplyRecord_TableModel>();
            model->setRecordList({apply});
            return SharedModel(model);
        };
        QTest::newRow("subscription code") << applyModel(1) << 0 << "C002" << QColor(Qt::yellow) << true;
        // Status 1 shows 成功, 2 shows 审核中, and 0 shows 失败.
        QTest::newRow("subscription done") << applyModel(1) << 4 << "成功" << QColor(Qt::white) << false;
        QTest::newRow("subscription in review") << applyModel(2) << 4 << "审核中" << QColor(Qt::white) << false;
        QTest::newRow("subscription failed") << applyModel(0) << 4 << "失败" << QColor(Qt::white) << false;

        // Builds a one-record money-flow model of the given type and status, with an amount of
        // 100.
        const auto flowModel = [](int type, int status) {
            RynQzMoneyFlowItem flow;
            flow.type = type;
            flow.status = status;
            flow.money = 100;
            auto model = std::make_shared<DealWidget_Select_MoneyFlow_TableModel>();
            model->setRecordList({flow});
            return SharedModel(model);
        };
        // Type 1 shows 入金 in column 0; column 3 shows the status, red when done and green when
        // failed.
        QTest::newRow("money in") << flowModel(1, 1) << 0 << "入金" << QColor(Qt::white) << true;
        QTest::newRow("money amount right") << flowModel(1, 1) << 1 << "100.00" << QColor(Qt::white) << false;
        QTest::newRow("money in done") << flowModel(1, 1) << 3 << "已入金" << QColor(Qt::red) << true;
        QTest::newRow("money out done") << flowModel(2, 1) << 3 << "已出金" << QColor(Qt::red) << true;
        QTest::newRow("money failed") << flowModel(2, 0) << 3 << "失败" << QColor(Qt::green) << true;

        // Builds a one-entrust model; column 0 shows the collection id and column 1 the item
        // number.
        const auto entrustModel = [](int typeID, int status) {
            RynQzEntrustItem entrust;
            entrust.collectionID = 7;
            entrust.itemNo = QStringLiteral("E1");
            entrust.typeID = typeID;
            entrust.status = status;
            auto model = std::make_shared<DealWidget_Select_Delegate_TableModel>();
            model->setRecordList({entrust});
            return SharedModel(model);
        };
        QTest::newRow("entrust id") << entrustModel(1, 3) << 0 << "7" << QColor(Qt::yellow) << true;
        QTest::newRow("entrust number") << entrustModel(1, 3) << 1 << "E1" << QColor(Qt::yellow) << true;
        QTest::newRow("entrust buy") << entrustModel(1, 3) << 4 << "买入" << QColor(Qt::red) << false;
        QTest::newRow("entrust sell") << entrustModel(2, 3) << 4 << "卖出" << QColor(Qt::green) << false;
        QTest::newRow("entrust untraded") << entrustModel(1, 3) << 5 << "未交易" << QColor(Qt::white) << false;
        // A status the model does not know shows "--".
        QTest::newRow("entrust unknown state") << entrustModel(1, 9) << 5 << "--" << QColor(Qt::white) << false;
    }

    void columnsOfTheModels()
    {
        QFETCH(SharedModel, model);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, centred);

        const QModelIndex index = model->index(0, column);
        QCOMPARE(index.data().toString(), text);
        QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), colour);
        // Each cell is either centred or right-aligned and centred vertically.
        const int alignment = centred ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(index.data(Qt::TextAlignmentRole).toInt(), alignment);
        // Each header is aligned the same way as its column.
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), alignment);
        // The last header of every model is empty.
        QCOMPARE(model->headerData(model->columnCount() - 1, Qt::Horizontal).toString(), QString());
    }

    // The entrust tables show 14 of their 17 columns.
    void entrustTablesHideThreeColumns()
    {
        DealWidget_Select_Delegate_today_TableView today;
        DealWidget_Select_Delegate_history_TableView history;
        // Both views are checked the same way through their QTableView base.
        for (QTableView *view : {static_cast<QTableView *>(&today), static_cast<QTableView *>(&history)}) {
            QCOMPARE(view->model()->columnCount(), 17);
            QStringList hidden;
            for (int column = 0; column < 17; ++column) {
                if (view->isColumnHidden(column))
                    hidden << view->model()->headerData(column, Qt::Horizontal).toString();
            }
            // The three hidden columns are named by header text, in column order.
            QCOMPARE(hidden, QStringList({"内部id", "已成交资金", "已成交手续费"}));
        }
    }

    // Four money-ins, one page (last: the money flow has one record before). The user picks
    // 入金 and presses 查询 on a slow line, and turns the wheel before the first page comes.
    // The turn's empty page does not pass for the query's answer: the table ends on page 1 of
    // the query, its four rows under number 1, with no word.
    void turnBeforeTheFirstPageComes()
    {
        const QString path = QStringLiteral("pay/list.html");
        // Added to the persisting account: with the money-out placed at start, the money flow now
        // holds five records, four of them money-ins.
        for (int i = 0; i < 4; ++i)
            QVERIFY(account.moneyIn(QStringLiteral("%1.00").arg(100 + i)));
        std::unique_ptr<QWidget> page =
            shownPage([] { return new DealWidget_Select_MoneyFlow; }, QSize(1000, 300));
        QVERIFY(page);
        // The cast also checks that the table found is the money-flow view.
        auto *view = dynamic_cast<DealWidget_Select_MoneyFlow_TableView *>(tableOf(page.get()));
        QVERIFY(view);
        const QAbstractItemModel *model = view->model();
        auto *combo = page->findChild<QComboBox *>(QStringLiteral("comboBox_type"));
        combo->setFocus();
        // One step down from 全部 reaches 入金, which sends typeID 1.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("入金"));
        // Everything sent so far is done and cleared, so the exact request list checked below
        // starts at the select.
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        BoxAnswers boxes;
        // Only the select's answer is held for three seconds.
        SimFault slow = SimFault::delay(3000);
        slow.times = 1;
        account.standIn.server->setFault(path, slow);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_select")), Qt::LeftButton);
        // The query must be on its way before the wheel turns.
        QTRY_COMPARE(account.sent(path).size(), 1);
        // The turn sends its page-2 request while the page-1 answer is held.
        turnWheel(view->viewport(), -120, 5);

        // Fifteen seconds leave room for the three-second delay on a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 4, 15000);
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        // Checked again once every answer is handled, so no late answer changed the rows.
        QCOMPARE(model->rowCount(), 4);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("入金"));
        QCOMPARE(view->paging().currentPage, 1);
        const QString asked = path + R"( {"end":"2027/12/31","page":"%1","start":"2026/01/01","typeID":1})";
        // The log is the held page-1 query, the turn's page 2, then page 1 asked again.
        QCOMPARE(account.sent(path), QStringList({asked.arg(1), asked.arg(2), asked.arg(1)}));
        QCOMPARE(boxes.texts, QStringList());
    }
};

// Builds the application and runs every private slot in declaration order; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestQueryPages)
#include "tst_querypages.moc"
