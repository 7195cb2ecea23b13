// The charts of the real main window as a user meets them: the K-line takes the arrow keys
// as soon as its page shows, however it was opened, keeps them over a minimise and lets them
// go when the page hides (digits still call the code completer); its info box keeps off the
// legends; the time-share crosshair follows a change of collection. Keys are pressed on the
// window, as the keyboard delivers them.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "candlechartinfo.h"
#include "candlechartview.h"
#include "lumoaxisrect.h"
#include "lumofontsubstitutes.h"
#include "lumocrosshair.h"
#include "lumoitemtext.h"
#include "timechartview.h"

#include <QLabel>
#include <QScopeGuard>
#include <QtMath>

class TestJourneysCharts : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    CandleChartView *kline() const { return window->findChild<CandleChartView *>(); }

    // A key as the keyboard gives it: to the window, which hands it to its focus widget.
    void press(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

    QString codeOf(const QString &id) { return f.quote(id).code; }

    // The directory of the board shown.
    QStringList directory() { return f.cache()->getCurrentBriefInfo().getIDList(); }

    // A digit typed on the window opens the completer; the rest of the code goes into it.
    void chooseCode(const QString &code)
    {
        press(Qt::Key(Qt::Key_0 + code.left(1).toInt()));
        auto *completer = window->findChild<LumoCompleterDialog *>();
        QTRY_VERIFY(completer->isVisible());
        QLineEdit *input = completer->findChild<QLineEdit *>();
        QCOMPARE(input->text(), code.left(1));
        QTest::keyClicks(input, code.mid(1));
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY(!completer->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // One step of a user: a button of the market page by its text, a function key, Esc,
    // or "code N", the code of the N-th held collection typed into the completer.
    void act(const QString &step)
    {
        if (step.startsWith(QLatin1String("code "))) {
            chooseCode(codeOf(f.heldIds.value(step.mid(5).toInt())));
            return;
        }
        if (step == QLatin1String("wheel")) {
            turnWheel(window->findChild<TimeChartView *>(), -120, 1);
            return;
        }
        static const QMap<QString, Qt::Key> keys = {{"F1", Qt::Key_F1},         {"F5", Qt::Key_F5},
                                                    {"Esc", Qt::Key_Escape},    {"PageUp", Qt::Key_PageUp},
                                                    {"PageDown", Qt::Key_PageDown}};
        if (keys.contains(step)) {
            press(keys.value(step));
            return;
        }
        QPushButton *button = shownButton(step);
        QVERIFY2(button, qPrintable(step));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The K-line page shown with the candles of the collection on show, anchored.
    void waitForCandles()
    {
        CandleChartView *view = kline();
        QTRY_VERIFY(view->isVisible());
        QTRY_VERIFY(view->candleMap().size() > 1);
        QTRY_VERIFY(view->dateAxis()->range().upper > view->candleMap().lastKey());
    }

    // Left moves the shown K-line's crosshair one candle back and shows it; Up halves the
    // window, Down doubles it again.
    void arrowKeysAct()
    {
        CandleChartView *view = kline();
        const int from = view->currentCrosshairIndex();
        QVERIFY(from > 0);
        press(Qt::Key_Left);
        QCOMPARE(view->currentCrosshairIndex(), from - 1);
        QVERIFY(view->isCrossLineVisible());
        LumoAxisRect *dates = view->indicatorAxisRect();
        QCOMPARE(dates->crossXTimeStr(), view->candleMap().value(from - 1).readableDate);
        QCOMPARE(dates->crossLinePoint().x(), view->dateAxis()->coordToPixel(from - 1));

        const int width = CandleChartView::visibleCandles();
        QVERIFY(width > 33);
        press(Qt::Key_Up);
        QCOMPARE(CandleChartView::visibleCandles(), width / 2);
        QCOMPARE(view->dateAxis()->range().size(), double(width / 2));
        press(Qt::Key_Down);
        QCOMPARE(CandleChartView::visibleCandles(), width);
        QCOMPARE(view->dateAxis()->range().size(), double(width));
    }

    // The window made the active one, as the system does when the user comes back to it.
    void activate()
    {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
    }

    void showList()
    {
        act(QStringLiteral("行情列表"));
        QTRY_VERIFY(!kline()->isVisible());
    }

private slots:
    void initTestCase()
    {
        // The font the program starts with.
        lumoSetApplicationFont(QStringLiteral("微软雅黑"));
        start();
        // Starting on a collection of its own: the first held one, on the time-share page.
        chooseCode(codeOf(f.heldIds.first()));
    }
    void cleanupTestCase() { stop(); }

    void init() { showList(); }

    // However the K-line page was opened, the arrow keys act on it.
    void arrowKeysReachTheShownKLine_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("日K button") << QStringList{"日K"};
        QTest::newRow("周K button") << QStringList{"周K"};
        QTest::newRow("月K button") << QStringList{"月K"};
        QTest::newRow("F5 from the time-share chart") << QStringList{"分时", "F5"};
        QTest::newRow("code chosen on the K-line") << QStringList{"日K", "code 1"};
        QTest::newRow("周K after 日K") << QStringList{"日K", "周K"};
        QTest::newRow("Esc back from the detail page") << QStringList{"月K", "F1", "Esc"};
    }
    void arrowKeysReachTheShownKLine()
    {
        QFETCH(QStringList, steps);
        for (const QString &step : steps)
            act(step);
        waitForCandles();
        arrowKeysAct();
    }

    // Minimised with the title bar's button and restored by the system, the window hands the
    // arrow keys to the K-line again, without a click.
    void arrowKeysReachTheKLineAfterAMinimise_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("times");
        QTest::newRow("日K") << "日K" << 1;
        QTest::newRow("月K, minimised twice") << "月K" << 2;
    }
    void arrowKeysReachTheKLineAfterAMinimise()
    {
        QFETCH(QString, page);
        QFETCH(int, times);
        activate();
        act(page);
        waitForCandles();
        QVERIFY(kline()->hasFocus());
        const Qt::WindowStates before = window->windowState();
        for (int i = 0; i < times; ++i) {
            // The title bar's buttons: login, minimise, maximise or restore, close.
            QTest::mouseClick(window->findChild<TitleBar *>()->findChildren<QPushButton *>().value(1),
                              Qt::LeftButton);
            QTRY_VERIFY(window->isMinimized());
            // The system restores the window and makes it the active one.
            window->setWindowState(before);
            QVERIFY(!window->isMinimized());
            activate();
        }
        arrowKeysAct();
    }

    // Once the K-line page hides, the arrow keys no longer zoom it and a digit calls the
    // code completer.
    void keysLeaveWhenTheKLineHides_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("行情列表 button") << "行情列表";
        QTest::newRow("分时 button") << "分时";
        QTest::newRow("F5 to the time-share chart") << "F5";
        QTest::newRow("Esc to the list") << "Esc";
        QTest::newRow("F1 to the detail page") << "F1";
    }
    void keysLeaveWhenTheKLineHides()
    {
        QFETCH(QString, step);
        act(QStringLiteral("日K"));
        waitForCandles();
        act(step);
        QTRY_VERIFY(!kline()->isVisible());
        QVERIFY(!kline()->hasFocus());

        const int width = CandleChartView::visibleCandles();
        press(Qt::Key_Up);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(CandleChartView::visibleCandles(), width);
        chooseCode(codeOf(f.heldIds.value(2)));
    }

    // The pointer rests on the time-share chart while the collection changes: once the new
    // day is drawn, the price box on the axis reads the new axis at the pointer.
    void timeShareCrosshairFollowsTheCollection_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("PageDown") << "PageDown";
        QTest::newRow("PageUp") << "PageUp";
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("code chosen") << "code 2";
    }
    void timeShareCrosshairFollowsTheCollection()
    {
        QFETCH(QString, step);
        const QStringList ids = directory();
        QVERIFY(ids.size() > 4);
        const QString from = ids.at(ids.size() / 2);
        chooseCode(codeOf(from));
        auto *view = window->findChild<TimeChartView *>();
        QTRY_VERIFY(view->isVisible());
        QTRY_VERIFY(!f.cache()->getJitInfo(from).list.isEmpty());
        QTRY_VERIFY(view->priceLine()->dataCount() > 1);

        const QRect prices = view->priceAxisRect()->rect();
        const QPoint at(view->pixelOfMinuteIndex(20), prices.top() + prices.height() / 3);
        QTest::mouseMove(view, at);
        QCPAxis *axis = view->priceAxisRect()->axis(QCPAxis::atLeft);
        auto axisAtPointer = [&] { return QString::number(axis->pixelToCoord(at.y()), 'f', 2); };
        QCOMPARE(view->priceAxisRect()->crossYValueStr(), axisAtPointer());
        const QCPRange before = axis->range();

        act(step);
        QTRY_VERIFY(f.engine()->getGlobalCollectionID() != from);
        const QString to = f.engine()->getGlobalCollectionID();
        QTRY_VERIFY(!f.cache()->getJitInfo(to).list.isEmpty());
        QTRY_VERIFY(axis->range() != before);
        QCOMPARE(view->priceAxisRect()->crossYValueStr(), axisAtPointer());
    }
    // The info box the crosshair carries is drawn at its own size, its texts at the
    // program's font, whole inside the chart beside the cross and clear of the cross's
    // candle; where the chart has room (the full-HD window) it leaves the legends' texts as
    // they were. Without and with the trading panel, the cross on either half.
    void infoBoxReadableBesideTheCross_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("trading"); // logged in: the trading panel shown
        QTest::addColumn<double>("at"); // where the crosshair stands in the date window, 0 to 1
        QTest::addColumn<bool>("legendsKept");
        for (bool trading : {false, true}) {
            const QByteArray panel = trading ? ", trading panel" : "";
            QTest::newRow("1920x1080, right half" + panel) << QSize(1920, 1080) << trading << 0.9 << true;
            QTest::newRow("1920x1080, left half" + panel) << QSize(1920, 1080) << trading << 0.1 << true;
            QTest::newRow("1360x720, right half" + panel) << QSize(1360, 720) << trading << 0.9 << false;
            QTest::newRow("1360x720, left half" + panel) << QSize(1360, 720) << trading << 0.1 << false;
        }
    }
    void infoBoxReadableBesideTheCross()
    {
        QFETCH(QSize, size);
        QFETCH(bool, trading);
        QFETCH(double, at);
        QFETCH(bool, legendsKept);
        if (trading && !panel->isVisible())
            logInThroughDialog();
        QCOMPARE(panel->isVisible(), trading);
        const QRect before = window->geometry();
        const auto restore = qScopeGuard([&] { window->setGeometry(before); });
        window->setGeometry(QRect(QPoint(0, 0), size));
        QTRY_COMPARE(window->size(), size);
        act(QStringLiteral("日K"));
        waitForCandles();
        CandleChartView *view = kline();
        const QCPRange dates = view->dateAxis()->range();
        const int index = qRound(dates.lower + at * dates.size());
        QVERIFY(view->candleMap().contains(index));
        const QRect prices = view->priceAxisRect()->rect();
        const QPoint point(qRound(view->dateAxis()->coordToPixel(index)), prices.center().y());

        // A click shows the crosshair with its box, the next hides both on the same candle.
        if (view->isCrossInfoImageVisible())
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
        QVERIFY(view->isCrossInfoImageVisible());
        const QImage with = view->grab().toImage();
        const QRect box = view->priceTitleAxisRect()->crosshair()->infoImageRect();
        const QPixmap picture = view->priceTitleAxisRect()->crossInfoImage();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
        QVERIFY(!view->isCrossInfoImageVisible());
        const QImage without = view->grab().toImage();

        // Its texts at the program's font, and drawn as they were written: never shrunk.
        const int programFont = QFontInfo(QApplication::font()).pixelSize();
        for (QLabel *label : view->info()->findChildren<QLabel *>())
            QVERIFY2(QFontInfo(label->font()).pixelSize() >= programFont, qPrintable(label->text()));
        QCOMPARE(box.size(), picture.size() / picture.devicePixelRatio());
        QVERIFY2(box.width() >= 83 && box.height() >= 311, qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        QCOMPARE(with.copy(box).convertToFormat(QImage::Format_RGB32),
                 picture.toImage().convertToFormat(QImage::Format_RGB32));

        // Whole inside the chart (inside its panes where they have room), beside the cross
        // and clear of its candle.
        QRect chart;
        for (LumoAxisRect *rect : {view->priceTitleAxisRect(), view->priceAxisRect(), view->volumeTitleAxisRect(),
                                   view->volumeAxisRect(), view->indicatorTitleAxisRect(), view->indicatorAxisRect()})
            chart = chart.united(rect->rect());
        QVERIFY(view->rect().contains(box));
        QVERIFY2(!legendsKept || chart.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4 in chart %5,%6 %7x%8")
                                                     .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                                     .arg(chart.x()).arg(chart.y()).arg(chart.width()).arg(chart.height())));
        QCOMPARE(box.center().x() < point.x(), at > 0.5);
        const double left = view->dateAxis()->coordToPixel(index - 0.5);
        const double right = view->dateAxis()->coordToPixel(index + 0.5);
        QVERIFY(box.right() < left || box.left() > right);

        // Where the chart has room the legends' texts stay as they were.
        if (!legendsKept)
            return;
        const QList<LumoItemText *> items = {view->maLegendItem(), view->volumeLegendItem(),
                                             view->indicatorLegendItem()};
        for (int i = 0; i < items.size(); ++i) {
            const QRect row = items.at(i)->clipAxisRect()->rect();
            const QRect text(row.topLeft(), QSize(qCeil(items.at(i)->richTextSize().width()) + 1, row.height()));
            QVERIFY2(!text.intersects(box), qPrintable(QStringLiteral("legend at %1").arg(row.top())));
            QCOMPARE(with.copy(text), without.copy(text));
        }
    }
};

OSKEL_TEST_MAIN(TestJourneysCharts)
#include "tst_journeys_charts.moc"
