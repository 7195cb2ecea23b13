// The order panel's summary lines at the real main window, after a day of large deals made
// through the panel as a user makes them: every figure of 持仓汇总 and 成交汇总 shows whole at
// the least window size and at the larger ones.
#include "journeywindow.h"
#include "oskelstartup.h"
#include "oskeltestmain.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QSplitter>

namespace {

// Whether the whole of the label's text shows: it fits the label's contents at the label's
// font, and no widget around the label cuts the label off.
bool showsWhole(QLabel *label, QString *why)
{
    const QFontMetrics metrics(label->font());
    const QRect inside = label->contentsRect();
    if (metrics.horizontalAdvance(label->text()) > inside.width() || metrics.height() > inside.height()) {
        *why = QStringLiteral("%1 x %2 px for %3 x %4")
                   .arg(inside.width())
                   .arg(inside.height())
                   .arg(metrics.horizontalAdvance(label->text()))
                   .arg(metrics.height());
        return false;
    }
    QRect shown = label->rect();
    for (QWidget *widget = label; !widget->isWindow(); widget = widget->parentWidget()) {
        shown.translate(widget->pos());
        if (!widget->parentWidget()->rect().contains(shown)) {
            *why = QStringLiteral("cut off by %1").arg(widget->parentWidget()->objectName());
            return false;
        }
    }
    return true;
}

// The labels of a summary line that do not show whole, each as "text (why)": a figure
// always, a caption only when its tooltip does not tell it whole. Labels over each other are
// both cut.
QStringList cutIn(QWidget *line)
{
    QStringList cut;
    const QList<QLabel *> labels = line->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->isVisible()) {
            cut << label->text() + QStringLiteral(" (hidden)");
            continue;
        }
        const bool figure = label->objectName().endsWith(QLatin1String("_value"));
        QString why;
        if (!showsWhole(label, &why) && (figure || label->toolTip() != label->text()))
            cut << QStringLiteral("%1 (%2)").arg(label->text(), why);
        for (QLabel *other : labels)
            if (other != label && other->isVisible() && other->geometry().intersects(label->geometry()))
                cut << QStringLiteral("%1 (under %2)").arg(label->text(), other->text());
    }
    return cut;
}

} // namespace

class TestJourneysSummaries : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    int bought = 0;
    int sold = 0;

    // The handle above the trading panel dragged all the way down, as far as the panel lets it.
    void dragPanelDown()
    {
        auto *splitter = qobject_cast<QSplitter *>(panel->parentWidget());
        QSplitterHandle *handle = splitter->handle(splitter->indexOf(panel));
        const QPoint grip = handle->rect().center();
        const QPoint bottom = grip + QPoint(0, splitter->height());
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, bottom);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, bottom);
    }

    // An order of `count` at the price of the quote label `level`, confirmed with Return; the
    // boxes the user saw. The order before may still hold the one-second lock, which shows
    // only as a Return that asks nothing.
    QStringList orderAt(const QString &level, int count)
    {
        Boxes boxes;
        QTest::mouseClick(orderWidget<QLabel>(level), Qt::LeftButton);
        auto *quantity = orderWidget<QSpinBox>("spinBox_buysellNumber");
        quantity->setValue(count);
        if (!QTest::qWaitFor([&] {
                QTest::keyClick(quantity, Qt::Key_Return);
                return !boxes.seen.isEmpty();
            }))
            return {QStringLiteral("(no order asked)")};
        return boxes.seen;
    }

private slots:
    void initTestCase()
    {
        OskelStartup::setApplicationFont();
        start();
        logInThroughDialog();

        // The cheapest collection of the board, so its money buys the most items.
        QString id;
        for (const SimInstrument *instrument : f.market().collections(0)) {
            const QString each = QString::number(instrument->id);
            if (id.isEmpty() || f.quote(each).latest < f.quote(id).latest)
                id = each;
        }
        const SimQuote quote = f.quote(id);
        clickListRow(quote.code);
        waitForQuote(id);

        // All the money the account has, at the upper limit, so it deals at once.
        QTest::mouseClick(orderWidget<QLabel>("label_upperLimitPrice_value"), Qt::LeftButton);
        QTRY_VERIFY(orderText("label_canBuySellValue").toInt() > 10000);
        bought = orderText("label_canBuySellValue").toInt();
        QCOMPARE(orderAt("label_upperLimitPrice_value", bought),
                 QStringList({QStringLiteral("买前信息确认|<p align='center'>商品ID:&nbsp;&nbsp;&nbsp;&nbsp;%1</p>"
                                             "<p align='center'>%2</p><p align='center'>价格:%3"
                                             "&nbsp;&nbsp;&nbsp;&nbsp;数量：%4</p>")
                                  .arg(quote.code, quote.name, QString::number(quote.upperLimit / 100.0, 'g', 6))
                                  .arg(bought),
                              QStringLiteral("温馨提示|<p align='center'>买入委托成功</p>")}));

        // Half of it sold back at the lower limit, so it deals at once.
        clickMenu(menuButton(panel, "卖出"));
        QTRY_VERIFY(orderText("label_canBuySellValue").toInt() >= bought);
        sold = bought / 2;
        QCOMPARE(orderAt("label_priceLimit_value", sold).value(1),
                 QStringLiteral("温馨提示|<p align='center'>卖出委托成功</p>"));

        clickMenu(orderWidget("pushButton_dealData"));
        QTRY_COMPARE(orderText("label_count_buy_value"), QString::number(bought));
        QTRY_COMPARE(orderText("label_count_sell_value"), QString::number(sold));
        // Bought above the market, the holdings show a loss.
        clickMenu(orderWidget("pushButton_capData"));
        QTRY_VERIFY(orderText("label_profit_value").startsWith(QLatin1Char('-')));
    }

    void cleanupTestCase() { stop(); }

    // Every figure of both lines shows whole, at the least size the window allows and at
    // larger ones, also with the trading panel dragged down to its least height; a caption is
    // cut only where its tooltip tells it whole.
    void summaryFiguresShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("panelDown");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("line");
        for (const QSize &size : {QSize(), QSize(1400, 760), QSize(1600, 900), QSize(1920, 1080)}) {
            const QByteArray at = size.isValid()
                                      ? QByteArray::number(size.width()) + "x" + QByteArray::number(size.height())
                                      : QByteArray("least size");
            for (bool down : {false, true}) {
                const QByteArray how = at + (down ? ", panel dragged down" : "");
                QTest::newRow("持仓汇总, " + how) << size << down << "pushButton_capData" << "frame_capData_Statusbar";
                QTest::newRow("成交汇总, " + how) << size << down << "pushButton_dealData" << "frame_dealData_Statusbar";
            }
        }
    }
    void summaryFiguresShowWhole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, panelDown);
        QFETCH(QString, page);
        QFETCH(QString, line);
        if (!size.isValid())
            size = window->minimumSize();
        if (window->size() != size) {
            // The panels take their heights from the size the window reports after a resize.
            QSignalSpy reported(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                                &RynWidgetSignalSLotPool::signal_adjustSize);
            window->resize(size);
            // Room for a loaded machine, as below.
            QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty() && reported.last().value(0).toSize() == size, 15000);
        }
        if (panelDown) {
            dragPanelDown();
            QTRY_COMPARE_WITH_TIMEOUT(panel->height(), panel->minimumHeight(), 15000);
        }
        clickMenu(orderWidget(page));
        QWidget *bar = orderWidget(line);
        // A full suite beside other work once took longer than the default five seconds here.
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 15000);
        QCoreApplication::processEvents();
        QCOMPARE(cutIn(bar), QStringList());
    }
};

OSKEL_TEST_MAIN(TestJourneysSummaries)
#include "tst_journeys_summaries.moc"
