/*
 * Describes the deal summary rows. The first two columns are yellow, columns 10 and 11 are
 * coloured by sign using this file's own up and down shades, and the rest are white. It also looks
 * up the collection id behind a row.
 */
#include "dealwidget_buysell_dealtablemodel.h"

#include "dealtablerules.h"

#include <cmath>

namespace {

// These fixed RGB shades replace Qt's plain red and green for the two signed columns.
const QColor Up(231, 60, 60);
const QColor Down(56, 176, 65);

} // namespace

DealWidget_BuySell_DealTableModel::DealWidget_BuySell_DealTableModel(QObject *parent)
    : RynRecordListModel<RynQzGatherItem>(parent)
{
}

QString DealWidget_BuySell_DealTableModel::collectionIdAt(int row) const
{
    return records.value(row).collectionID;
}

QColor DealWidget_BuySell_DealTableModel::cellColor(int row, int column) const
{
    const RynQzGatherItem &item = records.at(row);
    switch (column) {
    case 0:
    case 1:
        return QColor(Qt::yellow);
    case 10:
        return DealTableRules::signColour(item.positionChange, Up, Down);
    case 11:
        // Decided on whole units: a profit of less than one either way shows white.
        return DealTableRules::signColour(std::trunc(item.profit), Up, Down);
    default:
        return QColor(Qt::white);
    }
}

Qt::Alignment DealWidget_BuySell_DealTableModel::columnAlignment(int column) const
{
    return DealTableRules::alignment(column, 1);
}
