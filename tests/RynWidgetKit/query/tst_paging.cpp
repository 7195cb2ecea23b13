// The arithmetic of the paged tables: page numbers and the wheel.

#include "dealwidget_revoke_tableview.h"
#include "rynpagingstate.h"
#include "rynwheelpager.h"

#include <QtTest>

namespace {

// Checks three pieces of paging arithmetic with data-driven Qt tests: RynPagingState fed scripted
// query, turn, reload, reply and refusal events; RynWheelPager fed wheel deltas; and the static
// DealWidget_Revoke_TableView::rowsForHeight fed view heights. Each _data slot builds named rows
// and its matching slot fetches one row, runs it and compares the results. In the paging test the
// state object decides what to ask and what to show, while the test itself records the asked pages
// and the row count shown, so requests and display are checked together.
QList<int> repeated(int times, int delta)
{
    // Builds a vector of `times` copies of delta and converts it to a list; for example,
    // repeated(13, 40) gives thirteen 40s that sum to 520.
    return QVector<int>(times, delta).toList();
}

} // namespace

// Holds no state of its own: every slot creates a fresh pager or paging state, so no row depends
// on another.
class TestPaging : public QObject
{
    Q_OBJECT

private slots:
    // Events: "s<page>" a new query, "l<page>" a reload of that page, "u" page up, "d" page
    // down, "r<rows>" a reply with that many rows, "x" a refusal. The table starts with no rows.
    void pagesAskedAndShown_data()
    {
        // The events run left to right and are separated by single spaces; `asked` is the expected
        // space-joined list of every page number the state requests, in order.
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<int>("rowsShown");
        QTest::addColumn<bool>("newSelect");

        QTest::newRow("new query with rows") << "s1 r10" << "1" << 1 << 10 << false;
        QTest::newRow("empty reply to a new query empties the table")
            << "s1 r10 d r10 s1 r0" << "1 2 1" << 1 << 0 << false;
        // Pages 1, 2 and 3 are asked; the empty reply to page 3 is expected to keep page 2 and its
        // 3 rows rather than clear them.
        QTest::newRow("turn past the end keeps the last page")
            << "s1 r10 d r3 d r0" << "1 2 3" << 2 << 3 << false;
        QTest::newRow("a further turn asks for the same page again")
            << "s1 r10 d r3 d r0 d" << "1 2 3 3" << 2 << 3 << false;
        QTest::newRow("page up on page 1 asks for page 1 again")
            << "s1 r10 u r7" << "1 1" << 1 << 7 << false;
        QTest::newRow("page up from page 3") << "s1 r10 d r10 d r10 u r10" << "1 2 3 2" << 2 << 10 << false;
        QTest::newRow("two turns before a reply ask for the same page")
            << "s1 r10 d d r4" << "1 2 2" << 2 << 4 << false;
        QTest::newRow("down then up before a reply") << "s1 r10 d u r5" << "1 2 1" << 1 << 5 << false;
        // Whether the new query has rows is known only from its first page.
        QTest::newRow("a turn while the new query waits, empty reply asks its first page")
            << "s1 r10 d r10 s1 d r0" << "1 2 1 2 1" << 1 << 10 << true;
        QTest::newRow("a turn while the new query waits, its first page empty too")
            << "s1 r10 d r10 s1 d r0 r0" << "1 2 1 2 1" << 1 << 0 << false;
        QTest::newRow("a turn while the new query waits, its first page has rows")
            << "s1 r10 d r10 s1 d r0 r4" << "1 2 1 2 1" << 1 << 4 << false;
        QTest::newRow("a turn while the new query waits, rows") << "s1 d r6" << "1 2" << 2 << 6 << false;
        QTest::newRow("new query after paging starts at its page")
            << "s1 r10 d r10 d r10 s1" << "1 2 3 1" << 1 << 10 << true;
        QTest::newRow("turn before any query") << "d r2" << "2" << 2 << 2 << false;
        // With no query yet, an empty reply to page 2 is expected to clear the table and reset the
        // page number to 1.
        QTest::newRow("empty reply to a turn before any query") << "d r0" << "2" << 1 << 0 << false;
        QTest::newRow("turns go on from a reloaded page")
            << "s1 r10 d r10 d r10 l2 r10 d" << "1 2 3 2 3" << 2 << 10 << false;
        // Each empty reply steps back one page (3, then 2, then 1) until page 1 returns 7 rows.
        QTest::newRow("empty reloads go back a page at a time")
            << "s1 r10 d r10 d r10 l3 r0 r0 r7" << "1 2 3 3 2 1" << 1 << 7 << false;
        // After the refusal, page 3 with its 10 rows stays current, so the next page down asks for
        // page 4.
        QTest::newRow("a refused step back keeps the page shown and its number")
            << "s1 r10 d r10 d r10 l3 r0 x d" << "1 2 3 3 2 4" << 3 << 10 << false;
        QTest::newRow("an empty reload of page 1 empties the table") << "s1 r10 l1 r0" << "1 1" << 1 << 0 << false;
        // The turn after the reload asks page 3; its empty reply makes the state ask page 2 again,
        // the page the reload still owes.
        QTest::newRow("a turn takes over from a reload, the reload's page still owed")
            << "s1 r10 d r10 l2 d r0" << "1 2 2 3 2" << 2 << 10 << true;
        QTest::newRow("a turn takes over from a reload, rows") << "s1 r10 d r10 l2 d r6" << "1 2 2 3" << 3 << 6 << false;
        // The page number goes with the rows shown.
        QTest::newRow("an empty reload keeps the number until the page before comes")
            << "s1 r10 d r10 d r10 l3 r0" << "1 2 3 3 2" << 3 << 10 << true;
        QTest::newRow("a reload keeps the number shown until its rows come")
            << "s1 r10 d r10 d r10 l2" << "1 2 3 2" << 3 << 10 << true;
        QTest::newRow("a turn past the end, then down again from the page shown")
            << "s1 r10 d r3 d r0 l2 r3 d" << "1 2 3 2 3" << 2 << 3 << false;
    }

    void pagesAskedAndShown()
    {
        QFETCH(QString, events);
        QFETCH(QString, asked);
        QFETCH(int, currentPage);
        QFETCH(int, rowsShown);
        QFETCH(bool, newSelect);

        RynPagingState state;
        QStringList pages;
        int rows = 0;
        for (const QString &event : events.split(QLatin1Char(' '))) {
            // Takes the number after the letter; for "u", "d" and "x" the rest is empty and toInt
            // gives 0, which those cases ignore.
            const int n = event.mid(1).toInt();
            switch (event.at(0).toLatin1()) {
            case 's': pages << QString::number(state.select(n)); break;
            case 'l': pages << QString::number(state.reload(n)); break;
            case 'u': pages << QString::number(state.pageUp()); break;
            case 'd': pages << QString::number(state.pageDown()); break;
            case 'x': state.refused(); break;
            case 'r':
                // The state learns only whether the reply had rows. The count itself is kept here
                // in `rows`, which stands for what the table shows.
                switch (state.replied(n > 0)) {
                case RynPagingState::ShowRows: rows = n; break;
                case RynPagingState::Clear: rows = 0; break;
                case RynPagingState::Keep: break;
                // AskBefore means the state wants an earlier page, so its requestedPage is
                // recorded as one more request, just as a select or a turn would be.
                case RynPagingState::AskBefore: pages << QString::number(state.requestedPage); break;
                }
                break;
            // Any unknown event letter fails the row at once instead of being skipped without
            // notice.
            default: QFAIL(qPrintable(event));
            }
        }
        QCOMPARE(pages.join(QLatin1Char(' ')), asked);
        QCOMPARE(state.currentPage, currentPage);
        QCOMPARE(rows, rowsShown);
        QCOMPARE(state.isNewSelect, newSelect);
    }

    // Deltas as the wheel reports them; "U" a turn to the previous page, "D" to the next.
    void wheelTurns_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QString>("turns");
        QTest::addColumn<int>("sum");

        QTest::newRow("four notches away turn nothing") << QList<int>{120, 120, 120, 120} << "" << 480;
        QTest::newRow("the fifth notch away turns up") << QList<int>{120, 120, 120, 120, 120} << "U" << 0;
        QTest::newRow("four notches towards turn nothing") << QList<int>{-120, -120, -120, -120} << "" << -480;
        QTest::newRow("the fifth notch towards turns down")
            << QList<int>{-120, -120, -120, -120, -120} << "D" << 0;
        QTest::newRow("ten notches turn twice") << repeated(10, -120) << "DD" << 0;
        // A turn needs a sum strictly above 480 in magnitude, so a single delta of exactly 480
        // stays pending.
        QTest::newRow("exactly 480 at once is not enough") << QList<int>{480} << "" << 480;
        QTest::newRow("481 at once is") << QList<int>{481} << "U" << 0;
        // The thirteen deltas of 40 add up to 520, which passes 480. Twelve would reach only 480
        // and would not turn.
        QTest::newRow("small deltas add up") << repeated(13, 40) << "U" << 0;
        // Three notches give 360; the opposite notch resets the sum to 0 rather than to -120, so
        // the reverse direction starts from nothing.
        QTest::newRow("a change of direction only clears the sum")
            << QList<int>{120, 120, 120, -120} << "" << 0;
        QTest::newRow("after the change five more notches are needed")
            << QList<int>{120, 120, 120, -120, -120, -120, -120, -120} << "" << -480;
        QTest::newRow("and the fifth of them turns")
            << QList<int>{120, 120, 120, -120, -120, -120, -120, -120, -120} << "D" << 0;
        QTest::newRow("down then up clears") << QList<int>{-120, -120, 120} << "" << 0;
        // The expectations treat a zero delta unevenly: it drops a negative sum but leaves a
        // positive one untouched.
        QTest::newRow("a horizontal turn clears a sum towards the user") << QList<int>{-120, 0} << "" << 0;
        QTest::newRow("a horizontal turn keeps a sum away from the user") << QList<int>{120, 0} << "" << 120;
    }

    void wheelTurns()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QString, turns);
        QFETCH(int, sum);

        RynWheelPager wheel;
        QString seen;
        for (int delta : deltas) {
            // Each delta is fed on its own, and its PageUp, PageDown or None result is logged as
            // U, D or nothing.
            switch (wheel.add(delta)) {
            case RynWheelPager::PageUp: seen += QLatin1Char('U'); break;
            case RynWheelPager::PageDown: seen += QLatin1Char('D'); break;
            case RynWheelPager::None: break;
            }
        }
        QCOMPARE(seen, turns);
        // After a turn the sum is expected back at 0. Otherwise it holds whatever is left over
        // after the last delta.
        QCOMPARE(wheel.sum(), sum);
    }

    // The revoke page asks for the rows that fit its view (22 pixels a row, one less for
    // the header), never fewer than asked.
    void revokeRowsPerHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("asked");

        // 400 / 22 is 18 whole rows, and one less for the header gives 17, which is above the 10
        // asked.
        QTest::newRow("400 pixels") << 400 << 10 << 17;
        // 200 / 22 is 9, minus one gives 8, which is below 10, so the 10 asked are returned.
        QTest::newRow("200 pixels") << 200 << 10 << 10;
        QTest::newRow("eleven rows fit") << 264 << 10 << 11;
        QTest::newRow("ten rows fit") << 242 << 10 << 10;
        // 263 / 22 truncates to 11, minus one gives 10; it takes 264 pixels to fit 11.
        QTest::newRow("just under eleven") << 263 << 10 << 10;
        // A zero height would give -1 rows, so the asked count of 10 is the floor.
        QTest::newRow("no height yet") << 0 << 10 << 10;
    }

    void revokeRowsPerHeight()
    {
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(int, asked);
        // Called as a static function, so no view widget is built; that matters under the app-less
        // main below.
        QCOMPARE(DealWidget_Revoke_TableView::rowsForHeight(height, rows), asked);
    }
};

// QTEST_APPLESS_MAIN runs the slots without a QApplication, so no test here may create widgets.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestPaging)
#include "tst_paging.moc"
