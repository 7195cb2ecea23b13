/*
 * Answers the item-model queries of every record table from a few virtual hooks. Each cell query
 * is first checked by isCell, so an index from another model or past the subclass's rows gets an
 * empty answer. Display text, colour, alignment and check state come from hooks a table overrides,
 * and every other role goes to extraData. Column 0 is checkable only when hasCheckColumn says so,
 * and a check write lands in setRowChecked.
 */
#include "rynrecordtablemodel.h"

// The column count is given apart from the headers; headerData returns an empty text for a column
// past the header list.
RynRecordTableModel::RynRecordTableModel(const QStringList &headers, int columns, QObject *parent)
    : QAbstractTableModel(parent), headerTexts(headers), columnTotal(columns)
{
}

int RynRecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

bool RynRecordTableModel::isCell(const QModelIndex &index) const
{
    // rowCount() is the subclass's count of records, and the index's own model is compared, so a
    // foreign or outdated index never reaches cellText or the other hooks.
    return index.isValid() && index.model() == this && index.row() >= 0 && index.column() >= 0
           && index.row() < rowCount() && index.column() < columnTotal;
}

QVariant RynRecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index))
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::TextAlignmentRole:
        // Returned as an int, as views read the alignment role.
        return int(columnAlignment(column));
    case Qt::ForegroundRole:
        return cellColor(row, column);
    case Qt::CheckStateRole:
        if (hasCheckColumn() && column == CheckColumn)
            return isRowChecked(row) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return extraData(row, column, role);
    }
}

QVariant RynRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical sections and sections out of range get no data at all.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnTotal)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return headerTexts.value(section);
    case Qt::TextAlignmentRole:
        return int(headerAlignment(section));
    case Qt::ForegroundRole:
        return headerColor();
    case Qt::BackgroundRole:
        return QColor(Qt::black);
    default:
        return QVariant();
    }
}

Qt::ItemFlags RynRecordTableModel::flags(const QModelIndex &index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    // Every cell is selectable and enabled; none is editable.
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (hasCheckColumn() && index.column() == CheckColumn)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool RynRecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isCell(index))
        return false;
    // A check-state write on column 0 sets the record's flag; e.g. setData(index(2, 0),
    // Qt::Checked, Qt::CheckStateRole) sets row 2's flag true.
    if (role == Qt::CheckStateRole && hasCheckColumn() && index.column() == CheckColumn)
        setRowChecked(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QColor RynRecordTableModel::cellColor(int, int) const
{
    return QColor(Qt::white);
}

Qt::Alignment RynRecordTableModel::columnAlignment(int) const
{
    return Qt::AlignRight | Qt::AlignVCenter;
}

Qt::Alignment RynRecordTableModel::headerAlignment(int section) const
{
    // Headers align as their column's cells unless a table overrides this.
    return columnAlignment(section);
}

QColor RynRecordTableModel::headerColor() const
{
    return QColor(Qt::white);
}

QVariant RynRecordTableModel::extraData(int, int, int) const
{
    return QVariant();
}

// With these defaults no column is checkable and setRowChecked drops the write;
// RynRecordListModel's useCheckFlag turns all three on.
bool RynRecordTableModel::hasCheckColumn() const
{
    return false;
}

bool RynRecordTableModel::isRowChecked(int) const
{
    return false;
}

void RynRecordTableModel::setRowChecked(int, bool)
{
}
