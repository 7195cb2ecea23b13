// What the market list and the detail page show of a collection's prices, in the real main
// window against the stand-in server: a row of a collection the trading panel left reads the
// server's list, and the detail page opened from the day K-line colours its deals against
// the collection's own previous close, also on the trading day after a time-share visit;
// the quote panel and the detail page show the new day's deals, against its previous
// close, on the chart page the user stayed on from one trading day into the next.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "candlechartview.h"
#include "collection_dealhistory_view.h"
#include "collection_detailwidget.h"
#include "market_detailwidget.h"
#include "simsession.h"

class TestJourneysQuotes : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    // The id of the n-th collection of the first board.
    QString collection(int n)
    {
        const SimInstrument *instrument = f.market().collections(0).value(n);
        return instrument ? QString::number(instrument->id) : QString();
    }

    static QString price(double value) { return LumoGlobalFunction::float2Decimal(value); }

    static QString cents(qint64 value)
    {
        return value ? LumoGlobalFunction::float2Decimal(value / 100.0) : QStringLiteral("--");
    }

    // The market list's row of a code as the user reads it: the texts of `columns`.
    QStringList listRow(const QString &code, const QList<int> &columns)
    {
        const QTableView *table = window->findChild<Market_TableWidget *>()->tableView();
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 1).data().toString() != code)
                continue;
            QStringList cells;
            for (int column : columns)
                cells << table->model()->index(row, column).data().toString();
            return cells;
        }
        return {};
    }

    // A deal on the server `away` from the collection's latest price, inside its limits.
    double dealAway(const QString &id, double away)
    {
        const SimSession &day = f.market().session(id.toInt());
        double at = qRound((day.price() + away) * 100) / 100.0;
        if (at > day.limitUp() || at < day.limitDown())
            at = qRound((day.price() - away) * 100) / 100.0;
        return f.market().addDeal(id.toInt(), at, 1, 1) ? at : 0;
    }

    // The panel trades the collection of the row clicked in the list shown, and shows its
    // quote.
    void tradeByRow(const QString &id)
    {
        const QString code = f.quote(id).code;
        Collection_TableView *table = window->findChild<Market_TableWidget *>()->tableView();
        QTRY_VERIFY(!listRow(code, {1}).isEmpty());
        int row = 0;
        while (table->model()->index(row, 1).data().toString() != code)
            ++row;
        const QModelIndex at = table->model()->index(row, 1);
        table->scrollTo(at);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(at).center());
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), code);
        waitForQuote(id);
    }

    // The client's clock takes the stand-in's with the heartbeat, as the program's timer sends
    // it; the status bar shows the day.
    void followServerClock(const QDate &day)
    {
        f.engine()->sendRequest_heartBeat();
        QTRY_VERIFY(shownLabel(window.get(), QStringLiteral("结算日: ") + day.toString(QStringLiteral("yyyy-MM-dd"))));
    }

    // The requests of `path` for `id` the stand-in received since its requests were cleared.
    QStringList askedFor(const QString &path, const QString &id) const
    {
        return receivedOn(path).filter(QStringLiteral("\"collectionID\":\"%1\"").arg(id));
    }

    // A request of `path` for `id` reached the stand-in, and every request was answered.
    void askedAndAnswered(const QString &path, const QString &id)
    {
        QTRY_VERIFY(!askedFor(path, id).isEmpty());
        QVERIFY(StandInServer::waitIdle());
    }

    // The latest deals of the quote panel beside the charts.
    const QTableView *latestDeals() const
    {
        return window->findChild<Market_KTimeWidget *>()->quotePanel()->findChild<Collection_DealHistory_View *>();
    }

    // The stand-in's `count` newest deals of its current day of `id`, as "time price".
    QStringList serverDeals(const QString &id, int count)
    {
        const QVector<SimDeal> &deals = f.market().session(id.toInt()).deals();
        QStringList rows;
        for (int i = deals.size() - 1; i >= 0 && rows.size() < count; --i)
            rows << QTime(0, 0).addSecs(deals.at(i).second).toString(QStringLiteral("hh:mm:ss")) + ' '
                    + price(deals.at(i).price);
        return rows;
    }

    // A deal table lists the stand-in's newest deals of its current day, newest first, and
    // nothing else.
    bool listsTheDaysDeals(const QTableView *deals, const QString &id)
    {
        const QStringList rows = rowTexts(deals, {0, 1});
        return !rows.isEmpty() && rows == serverDeals(id, rows.size());
    }

    // On the stand-in's new trading day, which opens from `close` after `dayBefore`: one deal
    // on each side of `close`, the newer one between the two closes, both at the clock's
    // 14:00:00; the two as "time price colour", newest first.
    QStringList dealsAroundTheNewClose(const QString &id, double dayBefore)
    {
        const QString time = QStringLiteral("14:00:00");
        const double close = f.market().session(id.toInt()).previousClose();
        const int gap = qRound(qAbs(dayBefore - close) * 100);
        if (gap < 2) {
            qWarning() << "closes too near:" << price(dayBefore) << price(close);
            return {};
        }
        const double step = qMin(gap / 2, 5) / 100.0;
        const double between = dayBefore > close ? close + step : close - step;
        const double beyond = dayBefore > close ? close - step : close + step;
        if (!f.market().addDeal(id.toInt(), beyond, 2, 1) || !f.market().addDeal(id.toInt(), between, 3, 2))
            return {};
        const QString colourOfBetween = QColor(dayBefore > close ? Qt::red : Qt::green).name();
        const QString colourOfBeyond = QColor(dayBefore > close ? Qt::green : Qt::red).name();
        return { time + ' ' + price(between) + ' ' + colourOfBetween, time + ' ' + price(beyond) + ' ' + colourOfBeyond };
    }

    // The first `count` rows of a deal table, newest first, as "time price colour".
    static QStringList newest(const QTableView *deals, int count)
    {
        QStringList rows = rowTexts(deals, {0, 1}).mid(0, count);
        for (int row = 0; row < rows.size(); ++row)
            rows[row] += QLatin1Char(' ') + deals->model()->index(row, 1).data(Qt::ForegroundRole).value<QColor>().name();
        return rows;
    }

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }

    // 日K first, then F1: no time-share series of the collection was ever asked for, and
    // a deal below the 昨收 the list shows is green, one above it red.
    void detailFromTheDayKLineColoursAgainstThePreviousClose()
    {
        const QString id = collection(8);
        QVERIFY(!id.isEmpty());
        const double close = f.market().session(id.toInt()).previousClose();
        const double above = qRound((close + 0.37) * 100) / 100.0;
        const double below = qRound((close - 0.41) * 100) / 100.0;
        QVERIFY(f.market().addDeal(id.toInt(), above, 3, 1));
        QVERIFY(f.market().addDeal(id.toInt(), below, 2, 2));

        clickListRow(f.quote(id).code);
        QTRY_COMPARE(f.engine()->getGlobalCollectionID(), id);
        QTRY_COMPARE(listRow(f.quote(id).code, {9}), QStringList(price(close)));
        QTest::mouseClick(shownButton(QStringLiteral("日K")), Qt::LeftButton);
        QTRY_VERIFY(window->findChild<CandleChartView *>()->isVisible());
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        auto *detail = window->findChild<Market_DetailWidget *>();
        QTRY_VERIFY(detail->isVisible());

        // Newest first.
        const QTableView *deals = detail->findChild<Collection_DealHistory_View *>("tableView_0");
        QTRY_VERIFY(deals->model()->rowCount() >= 2);
        QCOMPARE(deals->model()->index(0, 1).data().toString(), price(below));
        QCOMPARE(deals->model()->index(1, 1).data().toString(), price(above));
        QCOMPARE(deals->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::green));
        QCOMPARE(deals->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        const QString asked = QStringLiteral("\"collectionID\":\"%1\"").arg(id);
        QVERIFY(receivedOn(URL_Request_Market_Jit).filter(asked).isEmpty());
    }

    // The panel traded one collection, then moved to another and stays shown; the first
    // one's market moves on: its row reads the server's list, and keeps reading it while
    // the panel's quotes come.
    void rowOfACollectionThePanelLeftReadsTheList()
    {
        logInThroughDialog();
        const QString left = collection(12);
        QVERIFY(!left.isEmpty());
        // Another collection of its type.
        const int typeId = f.market().instrument(left.toInt())->typeId;
        QString next;
        for (const SimInstrument *instrument : f.market().collections(0))
            if (instrument->typeId == typeId && QString::number(instrument->id) != left)
                next = QString::number(instrument->id);
        QVERIFY(!next.isEmpty());
        // The list of their type, as the list starts on the board's first type.
        auto *list = window->findChild<Market_TableWidget *>();
        if (!list->isVisible())
            QTest::mouseClick(shownButton(QStringLiteral("行情列表")), Qt::LeftButton);
        QTRY_VERIFY(list->isVisible());
        QPushButton *type = shownButton(f.market().typeName(0, typeId), list);
        QVERIFY(type);
        QTest::mouseClick(type, Qt::LeftButton);
        tradeByRow(left);
        tradeByRow(next);

        // The first one's quotes asked for until then all answered.
        QVERIFY(StandInServer::waitIdle());
        const double moved = dealAway(left, 0.5);
        QVERIFY(moved > 0);
        const SimQuote server = f.quote(left);
        QCOMPARE(cents(server.latest), price(moved));
        // 最新价, 委买价, 委卖价.
        const QStringList expected({price(moved), cents(server.bid1), cents(server.ask1)});
        const QString code = server.code;
        QTRY_COMPARE(listRow(code, {4, 11, 13}), expected);

        f.standIn.server->clearRequests();
        QTRY_VERIFY(f.standIn.server->requestsOf(URL_Request_Collection_Trade).size() >= 2);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(listRow(code, {4, 11, 13}), expected);
        QCOMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), f.quote(next).code);
    }

    // 分时 of a collection on one trading day; on the next, the list, 日K and F1 without
    // 分时: the detail reads its deals against the new day's 昨收 the list shows, and the
    // quote panel's latest deals against the new day's five-level quote.
    // Before those that follow, as it leaves the stand-in on the next day.
    void nextDayDealsReadAgainstThatDaysPreviousClose()
    {
        const QString id = collection(10);
        QVERIFY(!id.isEmpty());
        const QString code = f.quote(id).code;
        followServerClock(QDate(2026, 12, 14));
        clickListRow(code);
        QTRY_COMPARE(f.engine()->getGlobalCollectionID(), id);
        f.standIn.server->clearRequests();
        QTest::mouseClick(shownButton(QStringLiteral("分时")), Qt::LeftButton);
        askedAndAnswered(URL_Request_Market_Jit, id);
        QTRY_VERIFY(latestDeals()->model()->rowCount() > 0);
        const double dayBefore = f.market().session(id.toInt()).previousClose();
        // Back to the list, which asks for no series.
        clickListRow(code);
        QVERIFY(StandInServer::waitIdle());

        // The next trading day opens from a previous close of its own. One deal on each side
        // of it, the newer one between the two closes, both at 14:00:00.
        f.standIn.server->clock().setNow(SimClock::cstDateTime(QDate(2026, 12, 15), QTime(14, 0)));
        followServerClock(QDate(2026, 12, 15));
        const double close = f.market().session(id.toInt()).previousClose();
        const QStringList newDeals = dealsAroundTheNewClose(id, dayBefore);
        QVERIFY(!newDeals.isEmpty());

        f.standIn.server->clearRequests();
        QTRY_COMPARE(listRow(code, {9}), QStringList(price(close)));
        clickListRow(code);
        QTest::mouseClick(shownButton(QStringLiteral("日K")), Qt::LeftButton);
        askedAndAnswered(URL_Request_Collection_LatestList, id);
        // The panel lists the new day's deals, none of the day before's; the newest, as many
        // as fit.
        QTRY_VERIFY(listsTheDaysDeals(latestDeals(), id));
        QCOMPARE(newest(latestDeals(), 1), newDeals.mid(0, 1));

        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        auto *detail = window->findChild<Market_DetailWidget *>();
        QTRY_VERIFY(detail->isVisible());
        const QTableView *deals = detail->findChild<Collection_DealHistory_View *>("tableView_0");
        QTRY_COMPARE(newest(deals, 2), newDeals);
        QVERIFY(askedFor(URL_Request_Market_Jit, id).isEmpty());

        // The newest deal: the panel shows as many as fit.
        QTest::mouseClick(shownButton(QStringLiteral("分时")), Qt::LeftButton);
        QTRY_COMPARE(newest(latestDeals(), 1), newDeals.mid(0, 1));
    }

    // A user stays on a chart page from one trading day into the next, where no page asks
    // for the market list. The quote panel lists the new day's deals, none of the day
    // before's, against the new day's 昨收, and so does the detail page on F1, though the
    // list's row still holds the day before's 昨收. Last, as they move the stand-in's days on.
    void dealsOfTheNewDayOnTheChartPageStayedOn_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("collectionIndex");
        QTest::addColumn<QDate>("day");
        QTest::newRow("分时") << QStringLiteral("分时") << 11 << QDate(2026, 12, 16);
        QTest::newRow("日K") << QStringLiteral("日K") << 13 << QDate(2026, 12, 17);
        QTest::newRow("周K") << QStringLiteral("周K") << 14 << QDate(2026, 12, 21);
    }

    void dealsOfTheNewDayOnTheChartPageStayedOn()
    {
        QFETCH(QString, page);
        QFETCH(int, collectionIndex);
        QFETCH(QDate, day);
        const QString id = collection(collectionIndex);
        QVERIFY(!id.isEmpty());
        const QString code = f.quote(id).code;
        f.standIn.server->clock().setNow(SimClock::cstDateTime(day, QTime(14, 0)));
        followServerClock(day);
        const double dayBefore = f.market().session(id.toInt()).previousClose();
        clickListRow(code);
        QTRY_COMPARE(f.engine()->getGlobalCollectionID(), id);
        QTRY_COMPARE(listRow(code, {9}), QStringList(price(dayBefore)));
        QTest::mouseClick(shownButton(QStringLiteral("分时")), Qt::LeftButton);
        QTRY_VERIFY(listsTheDaysDeals(latestDeals(), id));
        QTest::mouseClick(shownButton(page), Qt::LeftButton);
        QVERIFY(StandInServer::waitIdle());

        const QDate next = day.addDays(1);
        f.standIn.server->clock().setNow(SimClock::cstDateTime(next, QTime(14, 0)));
        followServerClock(next);
        const QStringList newDeals = dealsAroundTheNewClose(id, dayBefore);
        QVERIFY(!newDeals.isEmpty());
        QTRY_VERIFY2(listsTheDaysDeals(latestDeals(), id), qPrintable(rowTexts(latestDeals(), {0, 1}).join(',')));
        QCOMPARE(newest(latestDeals(), 1), newDeals.mid(0, 1));
        QCOMPARE(listRow(code, {9}), QStringList(price(dayBefore)));

        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        auto *detail = window->findChild<Market_DetailWidget *>();
        QTRY_VERIFY(detail->isVisible());
        const QTableView *deals = detail->findChild<Collection_DealHistory_View *>("tableView_0");
        QTRY_COMPARE(newest(deals, 2), newDeals);
        QVERIFY(listsTheDaysDeals(deals, id));
    }
};

OSKEL_TEST_MAIN(TestJourneysQuotes)
#include "tst_journeys_quotes.moc"
