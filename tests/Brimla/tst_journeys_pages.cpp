// A user at the real main window's query pages against the stand-in server, logged in: the
// pages' buttons in their colours, and dates picked in the calendar pop-up with the keys.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "collection_tableview.h"
#include "rynserveractionresult.h"
#include "statusbar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace {

// The colour most of the widget's pixels have: a button's background under its text.
QColor mostPixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int highest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > highest) {
            highest = it.value();
            most = it.key();
        }
    }
    return QColor(most);
}

// The room a cell's text has beside it: the style keeps it this far in from either side.
int textMargins(const QWidget *table)
{
    return 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
}

// The cells (and headers) of `columns` whose text is wider than its column at the table's
// font, each as "header: text".
QStringList cutTexts(const QTableView *table, const QList<int> &columns)
{
    const QFontMetrics cells(table->font());
    const QFontMetrics headers(table->horizontalHeader()->font());
    const QAbstractItemModel *model = table->model();
    QStringList cut;
    for (int column : columns) {
        const int width = table->columnWidth(column);
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        if (headers.horizontalAdvance(header) + textMargins(table) > width)
            cut << header;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            if (cells.horizontalAdvance(text) + textMargins(table) > width)
                cut << QStringLiteral("%1: %2 in %3 px").arg(header, text).arg(width);
        }
    }
    return cut;
}

// What the tooltip of a cell says when the pointer rests on it: the help event the system
// sends, then the tip's plain text (empty when none shows).
QString tipOf(QTableView *table, const QModelIndex &index)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        return QStringLiteral("(a tip stayed)");
    const QPoint at = table->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &event);
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
}

} // namespace

class TestJourneysPages : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    const QString LongReceiver = QStringLiteral("Maximilian Huber");

    // One delivery request waiting for the exchange's check, made once: its row offers 取消.
    void pendingDelivery()
    {
        if (deliveryRequested)
            return;
        QSignalSpy ok(RynServerActionResult::getRynServerActionResultInstance(),
                      &RynServerActionResult::signal_delivery_succeed);
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_delivery(
            f.heldIds.first(), 1, LongReceiver, QStringLiteral("13912345678"), QStringLiteral("SH"));
        QCOMPARE(ok.size(), 1);
        deliveryRequested = true;
    }
    bool deliveryRequested = false;

    // Whatever of the code completer shows.
    bool completerShown() const
    {
        for (LumoCompleterDialog *completer : window->findChildren<LumoCompleterDialog *>())
            if (completer->isVisible())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // The calendar reads a typed date in the order of the C locale: the day first.
        QLocale::setDefault(QLocale::c());
        start();
        logInThroughDialog();
        // Room for the whole menu and the pages.
        window->resize(1920, 1080);
        QTRY_VERIFY(panel->height() > 300);
    }

    // Nothing left open for the next test.
    void cleanup()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (LumoCompleterDialog *completer : window->findChildren<LumoCompleterDialog *>())
            completer->hide();
    }

    void cleanupTestCase() { stop(); }

    // 查询 and 刷新 show the red of platform 1's sheet behind their white text.
    void selectButtonsShowTheirColour_data()
    {
        QTest::addColumn<QString>("menu");
        for (const char *menu : {"撤单", "成交记录", "当日委托", "历史委托", "申购记录", "提货记录", "出入金记录"})
            QTest::newRow(menu) << QString::fromUtf8(menu);
    }
    void selectButtonsShowTheirColour()
    {
        QFETCH(QString, menu);
        QWidget *page = openMenuPage(menu);
        auto *button = page->findChild<QPushButton *>(QStringLiteral("pushButton_select"));
        QVERIFY(button && button->isVisible());
        QCOMPARE(mostPixels(button), QColor(QStringLiteral("#e73c3c")));
    }

    // Every figure, and the rows' buttons, show whole at the program's font, in the market
    // list and the delivery tables, on a 1600 x 900 window and on the least one; a table too
    // narrow for its columns scrolls sideways, and the 取消 of 提货记录 is reached without.
    void figuresShowWholeInTheTables_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("menu"); // empty: the market list
        QTest::addColumn<QList<int>>("figures");
        QTest::addColumn<int>("buttons"); // the column of the rows' buttons, or -1
        for (const QSize &size : {QSize(1600, 900), QSize(1360, 720)}) {
            const QByteArray at = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow("market list, " + at) << size << QString()
                << QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18} << -1;
            QTest::newRow("提货记录, " + at) << size << QStringLiteral("提货记录")
                << QList<int>{1, 2, 4, 5, 6, 8, 12} << 13;
            QTest::newRow("提货, " + at) << size << QStringLiteral("提货")
                << QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9} << 11;
        }
    }
    void figuresShowWholeInTheTables()
    {
        QFETCH(QSize, size);
        QFETCH(QString, menu);
        QFETCH(QList<int>, figures);
        QFETCH(int, buttons);
        const QSize before = window->size();
        const auto restore = qScopeGuard([&] { window->resize(before); });
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        pendingDelivery();

        QTableView *table = nullptr;
        for (Collection_TableView *list : window->findChildren<Collection_TableView *>())
            if (list->isVisible())
                table = list;
        if (!menu.isEmpty()) {
            QWidget *page = openMenuPage(menu);
            table = nullptr;
            for (QTableView *each : page->findChildren<QTableView *>())
                if (each->model() && each->isVisible())
                    table = each;
        }
        QVERIFY(table);
        QTRY_VERIFY(table->isVisible());
        QTRY_VERIFY(table->model()->rowCount() > 0);
        QCoreApplication::processEvents();
        QCOMPARE(cutTexts(table, figures), QStringList());

        // A table wider than its view scrolls sideways; one that fits has no bar to use.
        // A stretched last column fills what is left, at its least width where nothing is.
        const QHeaderView *header = table->horizontalHeader();
        const int last = table->model()->columnCount() - 1;
        int columns = header->stretchLastSection() ? header->minimumSectionSize() : 0;
        for (int column = 0; column < last + 1; ++column)
            if (!table->isColumnHidden(column) && !(header->stretchLastSection() && column == last))
                columns += table->columnWidth(column);
        QTRY_COMPARE(table->horizontalScrollBar()->maximum() > 0, columns > table->viewport()->width());
        if (columns > table->viewport()->width())
            QVERIFY(table->horizontalScrollBar()->isVisible());

        if (buttons < 0)
            return;
        // The button's words with the button's own margins, in the cell with its room beside.
        const QFontMetrics metrics(table->font());
        const int margin = table->style()->pixelMetric(QStyle::PM_ButtonMargin);
        const QString words = menu == QLatin1String("提货") ? QStringLiteral("提货") : QStringLiteral("取消");
        QVERIFY2(metrics.horizontalAdvance(words) + 2 * margin + 40 <= table->columnWidth(buttons),
                 qPrintable(QString::number(table->columnWidth(buttons))));
        // At 1600 the whole button column is in view without scrolling.
        if (size.width() >= 1600) {
            QCOMPARE(table->horizontalScrollBar()->value(), 0);
            QVERIFY2(table->columnViewportPosition(buttons) + table->columnWidth(buttons)
                         <= table->viewport()->width(),
                     qPrintable(QStringLiteral("%1 + %2 > %3")
                                    .arg(table->columnViewportPosition(buttons))
                                    .arg(table->columnWidth(buttons))
                                    .arg(table->viewport()->width())));
        }
    }

    // A receiver's name its column cuts shows whole in the cell's tooltip; a whole text
    // brings no tip.
    void cutTextShowsWholeInItsTooltip()
    {
        const QSize before = window->size();
        const auto restore = qScopeGuard([&] { window->resize(before); });
        window->resize(1360, 720);
        QTRY_COMPARE(window->size(), QSize(1360, 720));
        pendingDelivery();
        QWidget *page = openMenuPage(QStringLiteral("提货记录"));
        QTableView *table = nullptr;
        for (QTableView *each : page->findChildren<QTableView *>())
            if (each->model() && each->isVisible())
                table = each;
        QVERIFY(table);
        QTRY_VERIFY(table->model()->rowCount() > 0);
        QCoreApplication::processEvents();
        const QModelIndex receiver = table->model()->index(0, 7);
        QCOMPARE(receiver.data().toString(), LongReceiver);
        QVERIFY(QFontMetrics(table->font()).horizontalAdvance(LongReceiver) + textMargins(table)
                > table->columnWidth(7));
        QCOMPARE(tipOf(table, receiver), LongReceiver);
        QCOMPARE(tipOf(table, table->model()->index(0, 5)), QString());
    }

    // The buttons of the title bar and the status bar show their sheet's colour too.
    void frameButtonsShowTheirColour()
    {
        QList<QPushButton *> buttons;
        for (QWidget *bar : {static_cast<QWidget *>(window->findChild<TitleBar *>()),
                             static_cast<QWidget *>(window->findChild<StatusBar *>())}) {
            for (QPushButton *button : bar->findChildren<QPushButton *>()) {
                if (button->isVisible() && button->styleSheet().contains(QStringLiteral("rgb(22,25,34)")))
                    buttons << button;
            }
        }
        // The login, minimise, maximise and close; hide and lock the trading.
        QCOMPARE(buttons.size(), 6);
        for (QPushButton *button : buttons)
            QCOMPARE(mostPixels(button), QColor(22, 25, 34));
    }

    // Digits typed into the open calendar of a date stay in the calendar: it stays open and
    // the code completer does not come; Return takes the day typed.
    void digitsStayInTheOpenCalendar_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("start") << "dateEdit_startDate";
        QTest::newRow("stop") << "dateEdit_stopDate";
    }
    void digitsStayInTheOpenCalendar()
    {
        QFETCH(QString, edit);
        QWidget *page = openMenuPage(QStringLiteral("成交记录"));
        auto *date = page->findChild<QDateEdit *>(edit);
        QVERIFY(date && date->calendarPopup());
        const QDate before = date->date();
        const int day = before.day() % 28 + 1;
        // The arrow at the right end of the field opens the calendar.
        const QPoint arrow = date->mapTo(window.get(), QPoint(date->width() - 6, date->height() / 2));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, arrow);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup->findChild<QCalendarWidget *>());

        for (const QChar digit : QString::number(day))
            QTest::keyClick(popup->windowHandle(), Qt::Key(Qt::Key_0 + digit.digitValue()));
        QCoreApplication::processEvents();
        QVERIFY(popup->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), popup);
        QVERIFY(!completerShown());

        QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(date->date(), QDate(before.year(), before.month(), day));
    }
};

OSKEL_TEST_MAIN(TestJourneysPages)

#include "tst_journeys_pages.moc"
