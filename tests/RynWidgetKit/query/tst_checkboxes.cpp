// The check boxes of the two tables that have them, the revoke page and the parked orders,
// as a user meets them on the dark background: seen when unticked, ticked by a click on
// the box where it is drawn. The box's place in its cell is the design's (a box of the
// decoration size plus 5 by the decoration size, centred in the cell narrowed by the focus
// margin plus 1 on each side); the drawn box is found by its pixels in that place.

#include "tradedaccount.h"

#include "dealwidget_buysell.h"
#include "dealwidget_prepay_tablemodel.h"
#include "dealwidget_prepay_tableview.h"
#include "dealwidget_revoke.h"
#include "dealwidget_revoke_tableview.h"

#include <QApplication>
#include <QStackedWidget>
#include <QStyle>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
           + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Where the design puts the box in the check cell of `index`.
QRect designedBox(QTableView *view, const QModelIndex &index)
{
    const int m = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    QSize decoration = view->iconSize();
    if (!decoration.isValid()) {
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        decoration = QSize(icon, icon);
    }
    const QSize box(decoration.width() + 5, decoration.height());
    return QStyle::alignedRect(view->layoutDirection(), Qt::AlignCenter, box,
                               view->visualRect(index).adjusted(m, 0, -m, 0));
}

struct DrawnBox
{
    QRect rect;             // in the viewport; empty when nothing is drawn
    double contrast = 1.0;  // of its most distinct pixel against the cell's background
};

// The pixels of the designed place that differ from the cell's background (its corner).
DrawnBox drawnBox(QTableView *view, const QModelIndex &index)
{
    const QRect cell = view->visualRect(index);
    const QImage image = view->viewport()->grab(cell).toImage();
    const QColor background = image.pixelColor(0, 0);
    const QRect place = designedBox(view, index).translated(-cell.topLeft());
    DrawnBox drawn;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == background)
                continue;
            drawn.rect |= QRect(x, y, 1, 1);
            drawn.contrast = qMax(drawn.contrast, contrast(pixel, background));
        }
    }
    drawn.rect.translate(cell.topLeft());
    return drawn;
}

bool ticked(QTableView *view, int row)
{
    return view->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void click(QTableView *view, const QPoint &at)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

RynQzTradeItem parkedOrder(const QString &id)
{
    RynQzTradeItem item;
    item.id = id;
    item.code = id;
    item.type = 1;
    return item;
}

} // namespace

class TestCheckBoxes : public QObject
{
    Q_OBJECT

private:
    TradedAccount account;
    std::unique_ptr<QWidget> shown;

    // The table of `kind` shown with its rows, none ticked.
    QTableView *showTable(const QString &kind)
    {
        if (kind == QLatin1String("revoke")) {
            auto *page = new DealWidget_Revoke;
            shown.reset(page);
            page->resize(1000, 320);
            page->show();
            auto *view = page->findChild<DealWidget_Revoke_TableView *>();
            [&] { QTRY_COMPARE(view->model()->rowCount(), 3); }();
            return view;
        }
        auto *panel = new DealWidget_BuySell;
        shown.reset(panel);
        panel->resize(1369, 294);
        for (const char *id : {"a", "b", "c"})
            panel->prePayTableModel()->addTradeItem(parkedOrder(QLatin1String(id)));
        panel->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_buysell_prepay"))->setCurrentIndex(1);
        panel->show();
        return panel->findChild<DealWidget_PrePay_TableView *>();
    }

    static void tableKinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("revoke page") << "revoke";
        QTest::newRow("parked orders") << "parked";
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(account.start(&error), qPrintable(error));
        QVERIFY(account.buyResting(account.ids.at(3)));
        QVERIFY(account.buyResting(account.ids.at(4)));
        QVERIFY(account.sellResting(account.heldIds.at(0)));
        QVERIFY(StandInServer::waitIdle());
    }

    void cleanupTestCase()
    {
        account.standIn.stop();
    }

    void cleanup()
    {
        shown.reset();
    }

    // Unticked, the box stands out from the dark background as clearly as a control must
    // (a contrast of at least 3 to 1).
    void untickedBoxIsSeen_data() { tableKinds(); }
    void untickedBoxIsSeen()
    {
        QFETCH(QString, kind);
        QTableView *view = showTable(kind);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QModelIndex cell = view->model()->index(1, 0);
        QVERIFY(!ticked(view, 1));
        const DrawnBox box = drawnBox(view, cell);
        QVERIFY(!box.rect.isEmpty());
        QVERIFY2(box.contrast >= 3.0, qPrintable(QString::number(box.contrast)));
    }

    // A click just inside each edge of the drawn box ticks or unticks it; one beside the
    // designed place does nothing.
    void clickOnTheDrawnBoxTicks_data() { tableKinds(); }
    void clickOnTheDrawnBoxTicks()
    {
        QFETCH(QString, kind);
        QTableView *view = showTable(kind);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QModelIndex cell = view->model()->index(1, 0);
        const QRect box = drawnBox(view, cell).rect;
        QVERIFY(box.width() >= 5 && box.height() >= 5);

        const int middleY = box.center().y();
        const int middleX = box.center().x();
        const QList<QPoint> insideEdges = {{box.left() + 1, middleY}, {box.right() - 1, middleY},
                                           {middleX, box.top() + 1}, {middleX, box.bottom() - 1}};
        bool expected = false;
        for (const QPoint &at : insideEdges) {
            click(view, at);
            expected = !expected;
            QVERIFY2(ticked(view, 1) == expected,
                     qPrintable(QStringLiteral("click at %1,%2 in box %3,%4 %5x%6")
                                    .arg(at.x()).arg(at.y()).arg(box.x()).arg(box.y())
                                    .arg(box.width()).arg(box.height())));
        }
        const QRect place = designedBox(view, cell);
        click(view, QPoint(place.left() - 1, middleY));
        click(view, QPoint(place.right() + 1, middleY));
        QVERIFY(!ticked(view, 1));
        QVERIFY(!ticked(view, 0) && !ticked(view, 2));
    }
};

QTEST_MAIN(TestCheckBoxes)
#include "tst_checkboxes.moc"
