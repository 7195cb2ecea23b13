/*
 * Feeds the market list one row per RynQzObject, with colours and alignments taken from the
 * record's column lists. setRecordList resets the model when the collections differ by position.
 * For the same collections it marks each numeric cell whose value changed in flashList, stores the
 * new list and clears the marks FlashMilliseconds later. data and extraData read flashList for a
 * blue background, the record's edit value for float sorting, and the triangle pictures. announce
 * turns a set of changed cells into one dataChanged per row.
 */
#include "collectiontablemodel.h"

#include "rynserverconfig.h"

#include <QMap>
#include <QTimer>

namespace {

// A cell showing this has no value: its text is white and its triangle is a null image.
const QString NoValue = QStringLiteral("--");

// The record's column lists, read once: the model asks them for every painted cell.
template <QList<int> (*List)()>
const QList<int> &columns()
{
    // A function-local static, so each instantiation builds its list on first use and keeps it for
    // the process.
    static const QList<int> list = List();
    return list;
}

// Each name points to its own instantiation, so a call returns that instantiation's cached list.
const auto whiteColumns = columns<&RynQzObject::columnIdsForWhiteColor>;
const auto yellowColumns = columns<&RynQzObject::columnIdsForYellowColor>;
const auto signColumns = columns<&RynQzObject::columnIdsForZhengFuColor>;
const auto priceColumns = columns<&RynQzObject::columnIdsForAdjustColor>;
const auto numericColumns = columns<&RynQzObject::ColumnIdsForFloatSort>;
const auto triangleColumns = columns<&RynQzObject::columnIdsForTriangleDecorate>;

// Maps the record's comparison results: 1 to red, 2 to green, any other to white.
QColor bySign(int comparison)
{
    switch (comparison) {
    case 1: return QColor(Qt::red);
    case 2: return QColor(Qt::green);
    default: return QColor(Qt::white);
    }
}

} // namespace

CollectionTableModel::CollectionTableModel(QObject *parent)
    : RynRecordListModel<RynQzObject>(parent),
      risingPicture(QStringLiteral(":/icons/TriangleUpRed.png")),
      fallingPicture(QStringLiteral(":/icons/TriangleDownGreen.png"))
{
}

bool CollectionTableModel::isNumericColumn(int column)
{
    return numericColumns().contains(column);
}

// The checks run in this order, so a column in several lists takes the first match, and a column
// in none is yellow.
QColor CollectionTableModel::textColor(const RynQzObject &record, int column)
{
    if (record.displayDataForModelUse(column) == NoValue)
        return QColor(Qt::white);
    if (whiteColumns().contains(column))
        return QColor(Qt::white);
    if (yellowColumns().contains(column))
        return QColor(record.resultCompareIntWithZero(column) ? Qt::white : Qt::yellow);
    if (signColumns().contains(column))
        return bySign(record.resultCompareFloatWithZero(column));
    if (priceColumns().contains(column))
        return bySign(record.resultCompareFloatWithLast(column));
    return QColor(Qt::yellow);
}

QVariant CollectionTableModel::data(const QModelIndex &index, int role) const
{
    // The first (hidden) column numbers the rows.
    if (role == Qt::DisplayRole && index.column() == 0 && isCell(index))
        return index.row() + 1;
    return RynRecordListModel<RynQzObject>::data(index, role);
}

QColor CollectionTableModel::cellColor(int row, int column) const
{
    return textColor(records.at(row), column);
}

Qt::Alignment CollectionTableModel::columnAlignment(int column) const
{
    // Columns 0 and 1 are centred, column 2 is left-aligned and the rest are right-aligned.
    if (column <= 1)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (column == 2)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

Qt::Alignment CollectionTableModel::headerAlignment(int section) const
{
    return (section > 2 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
}

QColor CollectionTableModel::headerColor() const
{
    QColor colour;
    colour.setNamedColor(RynServerConfig::getRynServerConfigInstance()->getStyleOf_MarketTableHeader());
    return colour;
}

QVariant CollectionTableModel::extraData(int row, int column, int role) const
{
    const RynQzObject &record = records.at(row);
    switch (role) {
    case Qt::EditRole:
        // Only numeric columns carry an EditRole value, which the proxy compares as floats.
        return isNumericColumn(column) ? QVariant(record.editDataForModelUse(column)) : QVariant();
    case Qt::BackgroundRole:
        // A cell stays blue while its index is in flashList, until clearFlashes empties the set.
        return flashList.contains(index(row, column)) ? QVariant(QColor(Qt::blue)) : QVariant();
    case TriangleRole: {
        if (!triangleColumns().contains(column))
            return QVariant();
        // A cell with no value gives a null image, which the delegate treats as no triangle.
        if (record.displayDataForModelUse(column) == NoValue)
            return QImage();
        switch (record.resultCompareFloatWithZero(column)) {
        case 1: return risingPicture;
        case 2: return fallingPicture;
        default: return QImage();
        }
    }
    default:
        return QVariant();
    }
}

bool CollectionTableModel::sameCollections(const QList<RynQzObject> &a, const QList<RynQzObject> &b)
{
    // Reads b by a's indexes; setRecordList calls this only after checking that the sizes are
    // equal.
    for (int i = 0; i < a.size(); ++i) {
        const RynQzObject &x = a.at(i);
        const RynQzObject &y = b.at(i);
        // Rows match by position, so the same collections in another order count as a new table
        // and reset the model.
        if (x.collectionID != y.collectionID || x.code != y.code || x.name != y.name)
            return false;
    }
    return true;
}

void CollectionTableModel::setRecordList(const QList<RynQzObject> &list)
{
    // Other rows (another length, or other collections in the same number of rows) are a new
    // table: nothing of the old one may flash in it.
    if (list.size() != records.size() || !sameCollections(records, list)) {
        // A reset invalidates persistent indexes, so flashList is emptied inside it; its old
        // indexes would point at other rows.
        beginResetModel();
        records = list;
        flashList.clear();
        endResetModel();
        return;
    }
    // Two empty lists are the same table: there is nothing to compare or flash.
    if (list.isEmpty())
        return;
    for (int row = 0; row < list.size(); ++row) {
        const RynQzObject &now = records.at(row);
        const RynQzObject &next = list.at(row);
        for (int column : numericColumns()) {
            // Values are compared after narrowing to float, so differences lost in that narrowing
            // do not flash.
            const float a = float(now.editDataForModelUse(column));
            const float b = float(next.editDataForModelUse(column));
            // Cells still flashing from an earlier update stay in the set alongside the new ones.
            if (!(a == b))
                flashList.insert(index(row, column));
        }
    }
    // When no number changed, the stored records stay as they are and nothing is announced.
    if (flashList.isEmpty())
        return;
    records = list;
    // Display, edit and background roles are announced for every cell in the set, including any
    // carried over.
    announce(flashList, {Qt::EditRole, Qt::DisplayRole, Qt::BackgroundRole});
    // Each update with changes starts its own timer. The first timer to fire clears every flash,
    // so a cell flashed by a later update may stop early. With this as the context, the timer is
    // dropped if the model is destroyed.
    QTimer::singleShot(FlashMilliseconds, this, [this]() { clearFlashes(); });
}

void CollectionTableModel::clearFlashes()
{
    // The copy keeps the cells to announce, and clearing before announcing means data() already
    // answers no background for them.
    const QSet<QModelIndex> taken = flashList;
    flashList.clear();
    announce(taken, {Qt::BackgroundRole});
}

void CollectionTableModel::announce(const QSet<QModelIndex> &cells, const QVector<int> &roles)
{
    // One signal per row, from its first to its last changed cell: a list of two thousand
    // rows changes a few thousand cells at each poll.
    QMap<int, QPair<int, int>> spans;
    // Changes at (3,5), (3,9) and (7,4) give row 3 columns 5 to 9 and row 7 column 4: two signals,
    // and cells 6 to 8 of row 3 are refreshed too.
    for (const QModelIndex &cell : cells) {
        auto span = spans.find(cell.row());
        if (span == spans.end()) {
            spans.insert(cell.row(), qMakePair(cell.column(), cell.column()));
        } else {
            span->first = qMin(span->first, cell.column());
            span->second = qMax(span->second, cell.column());
        }
    }
    // QMap keeps its keys ordered, so the signals go out by ascending row.
    for (auto span = spans.constBegin(); span != spans.constEnd(); ++span)
        emit dataChanged(index(span.key(), span->first), index(span.key(), span->second), roles);
}
