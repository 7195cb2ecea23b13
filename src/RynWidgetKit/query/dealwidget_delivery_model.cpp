/*
 * Adapts the generic record list model to holdings. It adds the operation header, blanks that
 * column's text, and colours and aligns cells by column.
 */
#include "dealwidget_delivery_model.h"

namespace {

// Sign colour for the profit figures. For example, -3.2 gives green, 5 gives red and 0 gives
// white.
QColor bySign(double value)
{
    if (value < 0)
        return QColor(Qt::green);
    return QColor(value > 0 ? Qt::red : Qt::white);
}

} // namespace

DealWidget_Delivery_Model::DealWidget_Delivery_Model(QObject *parent)
    : RynRecordListModel<RynQzCapItem>(parent)
{
    // 操作 goes in just before the last header, and columnTotal is set again so the extra column is
    // counted.
    headerTexts.insert(headerTexts.size() - 1, QStringLiteral("操作"));
    columnTotal = headerTexts.size();
}

QString DealWidget_Delivery_Model::cellText(int row, int column) const
{
    // The button is drawn over an empty cell; the last column lies beyond the record's.
    if (column == OperationColumn)
        return QString();
    return RynRecordListModel::cellText(row, column);
}

QColor DealWidget_Delivery_Model::cellColor(int row, int column) const
{
    if (column <= 1)
        return QColor(Qt::yellow);
    // Columns 8 and 9 take their colour from the record's profit and profit rate, not from the
    // cell's text.
    if (column == 8)
        return bySign(records.at(row).getProfit());
    if (column == 9)
        return bySign(records.at(row).getProfit_rate());
    return QColor(Qt::white);
}

Qt::Alignment DealWidget_Delivery_Model::columnAlignment(int column) const
{
    return column <= 1 ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}

Qt::Alignment DealWidget_Delivery_Model::headerAlignment(int section) const
{
    // The operation header is centred over its buttons; every other header follows its column's
    // alignment.
    return section == OperationColumn ? Qt::Alignment(Qt::AlignCenter) : columnAlignment(section);
}
