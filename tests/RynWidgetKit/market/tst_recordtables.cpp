// What every record table model and delegate does alike, run over each table.

#include "collection_dealhistory_delegate.h"
#include "collection_dealhistory_model.h"
#include "collectiontabledelegate.h"
#include "collectiontablemodel.h"
#include "recordcells.h"
#include "rynqztradeitem.h"
#include "rynserverconfig.h"
#include "rynrecordlistmodel.h"
#include "rynrecordtabledelegate.h"
#include "rynrecordtableview.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A table with a check column, as the parked orders have one.
class CheckedTradeModel : public RynRecordListModel<RynQzTradeItem>
{
public:
    // Only this model marks column 0 as user-checkable with a CheckStateRole value; the other
    // tables must offer neither.
    CheckedTradeModel() { useCheckFlag(&RynQzTradeItem::checked); }
};

// For i = 3: time "10:03:00", price 13, qty 0, type 2, trend 2; even rows have trend -1.
RynQzDealItem dealRow(int i)
{
    RynQzDealItem deal;
    deal.time = QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0'));
    deal.price = 10 + i;
    deal.qty = i % 3;
    deal.type = 1 + i % 2;
    deal.trend = i % 2 ? 2 : -1;
    return deal;
}

// The price cycles 9, 10, 11 against a last of 10, so chg is -1, 0, 1 and rate -10, 0, 10, giving
// falling, flat and rising rows.
RynQzObject marketRow(int i)
{
    RynQzObject row;
    row.collectionID = QString::number(100 + i);
    row.code = QStringLiteral("C%1").arg(i);
    row.name = QStringLiteral("藏品%1").arg(i);
    row.last = 10;
    row.price = 9 + i % 3;
    row.frist = 10;
    row.chg = row.price - row.last;
    row.rate = row.chg * 10;
    row.qty = i * 7;
    row.buyQty = i % 2;
    row.url = QStringLiteral("https://example.com/%1").arg(i);
    return row;
}

RynQzTradeItem tradeRow(int i)
{
    RynQzTradeItem trade;
    trade.code = QStringLiteral("C%1").arg(i);
    trade.name = QStringLiteral("藏品%1").arg(i);
    // Price 5 + i and count i + 1 give each row distinct values, so a cell shown in the wrong row
    // fails the text check.
    trade.price = 5 + i;
    trade.count = i + 1;
    return trade;
}

template <class Record>
QList<Record> rows(int count, Record (*make)(int))
{
    // Builds make(0) through make(count - 1); a count of 0 gives an empty list, which the tests
    // use to empty a model.
    QList<Record> list;
    for (int i = 0; i < count; ++i)
        list << make(i);
    return list;
}

// One table of the suite: its model and delegate, a way to fill it with n rows and the
// texts its cells must show.
struct TableCase
{
    // Each call gives a new model owned by the caller.
    std::function<std::unique_ptr<QAbstractItemModel>()> makeModel;
    // Returns a bare delegate; viewOf gives it to the view as parent.
    std::function<QAbstractItemDelegate *()> makeDelegate;
    // Replaces the model's whole record list with n generated rows.
    std::function<void(QAbstractItemModel *, int)> fill;
    // Expected display text of every column of generated row i.
    std::function<QStringList(int)> rowTexts;
    QStringList headers;
    // True when column 0 carries a check box.
    bool checkColumn = false;
    // The fill of a selected row where the table paints one.
    bool fillsSelection = false;
};

template <class Model, class Record>
void fillWith(QAbstractItemModel *model, int n, Record (*make)(int))
{
    // The cast assumes the model came from the same case's makeModel.
    static_cast<Model *>(model)->setRecordList(rows(n, make));
}

QMap<QString, TableCase> tableCases()
{
    // Built anew on each call. The braces fill fields in declaration order, so omitted trailing
    // flags stay false; only the market list sets fillsSelection.
    QMap<QString, TableCase> cases;
    cases["deal history"] = {
        [] { return std::make_unique<Collection_DealHistory_model>(); },
        [] { return new Collection_DealHistory_Delegate; },
        [](QAbstractItemModel *m, int n) { fillWith<Collection_DealHistory_model>(m, n, dealRow); },
        [](int row) { return modelCells(dealRow(row), 4); },
        RynQzDealItem::headerListForModelUse(), false};
    cases["market list"] = {
        [] { return std::make_unique<CollectionTableModel>(); },
        [] { return new CollectionTableDelegate; },
        [](QAbstractItemModel *m, int n) { fillWith<CollectionTableModel>(m, n, marketRow); },
        [](int row) {
            QStringList texts = modelCells(marketRow(row), RynQzObject::dataCountForModelUse());
            // The market list's first column shows the 1-based row number in place of the record's
            // value, so row 0 shows "1".
            texts[0] = QString::number(row + 1);
            return texts;
        },
        RynQzObject::headerListForModelUse(), false, true};
    cases["check column"] = {
        [] { return std::make_unique<CheckedTradeModel>(); },
        [] { return new RynRecordTableDelegate; },
        [](QAbstractItemModel *m, int n) { fillWith<CheckedTradeModel>(m, n, tradeRow); },
        [](int row) { return modelCells(tradeRow(row), RynQzTradeItem::dataCountForModelUse()); },
        RynQzTradeItem::headerListForModelUse(), true};
    return cases;
}

// A delivery-like operation column: a button in the cells of column 1 of even rows.
class ButtonDelegate : public RynRecordTableDelegate
{
public:
    // Rows whose button was released, in order.
    QList<int> released;

    ButtonDelegate() { setCellButton(1, QMargins(20, 1, 20, 1), QMargins(20, 3, 20, 3)); }

protected:
    QString cellButtonText(const QModelIndex &index) const override
    {
        // Odd rows get no text and so no button; releases there must not be recorded.
        return index.row() % 2 ? QString() : QStringLiteral("提货");
    }
    void cellButtonReleased(const QModelIndex &index) override { released << index.row(); }
};

// Every cell's foreground must be one of these; the selection case also counts their pixels.
const QList<QColor> tableColours = {Qt::white, Qt::red, Qt::green, Qt::yellow};

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

class TestRecordTables : public QObject
{
    Q_OBJECT

private:
    void addTables()
    {
        QTest::addColumn<QString>("table");
        // One data row per table name, so each data-driven case runs over every table.
        for (const QString &name : tableCases().keys())
            QTest::newRow(name.toUtf8().constData()) << name;
    }

    TableCase current()
    {
        // QFETCH reads the "table" column, so this works only inside a data-driven test function.
        QFETCH(QString, table);
        return tableCases().value(table);
    }

    // A view of the table with its delegate, sized so every cell is on screen.
    std::unique_ptr<QTableView> viewOf(QAbstractItemModel *model, QAbstractItemDelegate *delegate)
    {
        auto view = std::make_unique<QTableView>();
        // Parented to the view, the delegate is destroyed with it; the model stays owned by the
        // caller.
        delegate->setParent(view.get());
        view->setItemDelegate(delegate);
        view->setModel(model);
        // Large enough that every cell is on screen for clicks and grabs.
        view->resize(1200, 400);
        view->show();
        return view;
    }

private slots:
    void scrollBarSheetNamesPicturesOfTheResourceTree()
    {
        const QString sheet = RynRecordTableView::scrollBarStyleSheet();
        QVERIFY(sheet.contains(QLatin1String("QScrollBar:vertical")));
        QVERIFY(sheet.contains(QLatin1String("QScrollBar:horizontal")));
        QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
        int pictures = 0;
        for (auto match = url.globalMatch(sheet); match.hasNext(); ++pictures) {
            const QString path = match.next().captured(1);
            // Each url(:/...) must load from the resource tree, and exactly eight are expected.
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
        QCOMPARE(pictures, 8);
    }

    void modelPassesTheItemModelTester_data() { addTables(); }
    void modelPassesTheItemModelTester()
    {
        const TableCase table = current();
        auto model = table.makeModel();
        // Attached before filling, so the tester checks each reset: five rows, empty, then three.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        table.fill(model.get(), 5);
        table.fill(model.get(), 0);
        table.fill(model.get(), 3);
        QCOMPARE(model->rowCount(), 3);
        // The table is flat: a valid parent has no children.
        QCOMPARE(model->rowCount(model->index(0, 0)), 0);
    }

    void emptyListKeepsTheHeaders_data() { addTables(); }
    void emptyListKeepsTheHeaders()
    {
        const TableCase table = current();
        auto model = table.makeModel();
        table.fill(model.get(), 4);
        table.fill(model.get(), 0);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), table.headers.size());
        for (int section = 0; section < table.headers.size(); ++section)
            QCOMPARE(model->headerData(section, Qt::Horizontal).toString(), table.headers.at(section));
    }

    void headerAnswersOnlyHorizontally_data() { addTables(); }
    // Vertical headers answer no role at all; horizontal ones give vertically centred alignment, a
    // colour, a black background and no tooltip, and one past the last column is invalid.
    void headerAnswersOnlyHorizontally()
    {
        const TableCase table = current();
        auto model = table.makeModel();
        table.fill(model.get(), 2);
        for (int section = 0; section < model->columnCount(); ++section) {
            for (int role : {Qt::DisplayRole, Qt::TextAlignmentRole, Qt::ForegroundRole,
                             Qt::BackgroundRole, Qt::ToolTipRole, Qt::FontRole}) {
                QVERIFY(!model->headerData(section, Qt::Vertical, role).isValid());
            }
            const int alignment = model->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            QVERIFY(alignment & Qt::AlignVCenter);
            QVERIFY(alignment & (Qt::AlignHCenter | Qt::AlignLeft | Qt::AlignRight));
            QVERIFY(model->headerData(section, Qt::Horizontal, Qt::ForegroundRole).canConvert<QColor>());
            QCOMPARE(model->headerData(section, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                     QColor(Qt::black));
            QVERIFY(!model->headerData(section, Qt::Horizontal, Qt::ToolTipRole).isValid());
        }
        QVERIFY(!model->headerData(model->columnCount(), Qt::Horizontal).isValid());
    }

    void cellsShowTheRecordsInTheirColours_data() { addTables(); }
    void cellsShowTheRecordsInTheirColours()
    {
        const TableCase table = current();
        auto model = table.makeModel();
        // Six rows cover each cycle of the generators, which vary with i modulo 2 and 3.
        table.fill(model.get(), 6);
        for (int row = 0; row < 6; ++row) {
            const QStringList expected = table.rowTexts(row);
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                QCOMPARE(index.data().toString(), expected.at(column));
                QVERIFY(tableColours.contains(index.data(Qt::ForegroundRole).value<QColor>()));
                QVERIFY(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignVCenter);
                QVERIFY(!index.data(Qt::ToolTipRole).isValid());
                QVERIFY(!index.data(Qt::FontRole).isValid());
                // A check state exists only in column 0 of the check-column table.
                QCOMPARE(index.data(Qt::CheckStateRole).isValid(), table.checkColumn && column == 0);
            }
        }
        // The invalid index has no data and no flags.
        QVERIFY(!model->data(QModelIndex()).isValid());
        QVERIFY(!model->flags(QModelIndex()));
    }

    void checkToggledByClickOnTheBoxAndBySpace_data() { addTables(); }
    void checkToggledByClickOnTheBoxAndBySpace()
    {
        const TableCase table = current();
        auto model = table.makeModel();
        table.fill(model.get(), 4);
        auto view = viewOf(model.get(), table.makeDelegate());
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        auto checkedRows = [&model]() {
            QList<int> rows;
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    rows << row;
            return rows;
        };
        const QModelIndex box = model->index(2, 0);
        const QPoint boxCentre = view->visualRect(box).center();
        // Clicks the centre of row 2's column-0 cell, then selects in row 1, which must never
        // toggle.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, boxCentre);
        // Elsewhere in the row: selects, never toggles.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(1, 1)).center());
        if (!table.checkColumn) {
            QVERIFY(!(model->flags(box) & Qt::ItemIsUserCheckable));
            QVERIFY(checkedRows().isEmpty());
            return;
        }
        // Tables without the check column must refuse the flag and stay unchecked; the check table
        // toggles row 2 on and a second click turns it off.
        QCOMPARE(model->flags(box), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        QCOMPARE(checkedRows(), QList<int>({2}));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, boxCentre);
        QVERIFY(checkedRows().isEmpty());

        view->setCurrentIndex(model->index(3, 0));
        // Space toggles the current row only while the current index is in column 0.
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(checkedRows(), QList<int>({3}));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QVERIFY(checkedRows().isEmpty());
        // Space on another column of the row leaves the box alone.
        view->setCurrentIndex(model->index(3, 1));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QVERIFY(checkedRows().isEmpty());
    }

    void cellButtonActsOnAReleaseInsideIt()
    {
        CheckedTradeModel model;
        model.setRecordList(rows(4, tradeRow));
        auto *delegate = new ButtonDelegate;
        auto view = viewOf(&model, delegate);
        view->setColumnWidth(1, 120);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QRect button = view->visualRect(model.index(2, 1));
        const QRect noButton = view->visualRect(model.index(1, 1));
        // The button covers the cell's text.
        const QImage withButton = view->viewport()->grab(button).toImage();
        // The grabs differ only if a button is drawn over row 2's cell text.
        QVERIFY(withButton != view->viewport()->grab(noButton).toImage());

        // Five clicks probe the centre, the right button, an offset of 10 px from the top left, 1
        // px below the top edge, and a row without a button; exactly two releases are recorded,
        // both for row 2.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, button.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.topLeft() + QPoint(10, 10));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(button.center().x(), button.top() + 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, noButton.center());
        QCOMPARE(delegate->released, QList<int>({2, 2}));
    }

    void setDataSignalsTheCheckState_data() { addTables(); }
    void setDataSignalsTheCheckState()
    {
        const TableCase table = current();
        auto model = table.makeModel();
        table.fill(model.get(), 2);
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        // An invalid index is refused, while a valid one is accepted for every table and emits
        // exactly one dataChanged for that index with only CheckStateRole.
        QVERIFY(!model->setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model->index(1, 0));
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>({Qt::CheckStateRole}));
        // The state is kept only in the check-column table, and row 0 stays unchecked.
        QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked, table.checkColumn);
        QVERIFY(model->index(0, 0).data(Qt::CheckStateRole).toInt() != Qt::Checked);
    }

    void selectedCellKeepsItsLookWithoutFocusFrame_data() { addTables(); }
    void selectedCellKeepsItsLookWithoutFocusFrame()
    {
        const TableCase table = current();
        auto model = table.makeModel();
        table.fill(model.get(), 3);
        auto view = viewOf(model.get(), table.makeDelegate());
        // A transparent selection background and no grid mean any change in the selected row comes
        // from the delegate.
        view->setStyleSheet(QStringLiteral(
            "QTableView {background-color: #16181c; border: none;selection-background-color: transparent;}"));
        view->setShowGrid(false);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // Grabs row 1 from column 1 to the last, leaving out the check column.
        const QRect row = view->visualRect(model->index(1, 1)).united(
            view->visualRect(model->index(1, model->columnCount() - 1)));
        view->clearSelection();
        view->setCurrentIndex(QModelIndex());
        const QImage plain = view->viewport()->grab(row).toImage();
        view->selectionModel()->setCurrentIndex(model->index(1, 1), QItemSelectionModel::Select
                                                                      | QItemSelectionModel::Rows);
        QVERIFY(view->selectionModel()->isRowSelected(1, QModelIndex()));
        const QImage selected = view->viewport()->grab(row).toImage();
        if (!table.fillsSelection) {
            // Tables without their own fill must paint a selected row exactly as an unselected
            // one.
            QCOMPARE(selected, plain);
            return;
        }
        // The table's own fill behind texts in their own colours.
        QColor fill;
        // The config's selection colour must be absent before and cover more than half of the
        // selected row, while each text colour keeps its pixel count, so texts keep their colours.
        fill.setNamedColor(RynServerConfig::getRynServerConfigInstance()->getStyleOf_MarketTableSelectRow());
        QCOMPARE(pixelsOf(plain, fill), 0);
        QVERIFY(pixelsOf(selected, fill) > selected.width() * selected.height() / 2);
        for (const QColor &colour : tableColours)
            QCOMPARE(pixelsOf(selected, colour), pixelsOf(plain, colour));
    }
};

QTEST_MAIN(TestRecordTables)
#include "tst_recordtables.moc"
