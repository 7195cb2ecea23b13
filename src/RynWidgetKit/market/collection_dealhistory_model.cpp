/*
 * Colours each deal cell by the colour id the deal item reports for that column, aligns the first
 * column left and aligns every other column right.
 */
#include "collection_dealhistory_model.h"

Collection_DealHistory_model::Collection_DealHistory_model(QObject *parent)
    : RynRecordListModel<RynQzDealItem>(parent)
{
}

QColor Collection_DealHistory_model::cellColor(int row, int column) const
{
    return QColor(Qt::GlobalColor(records.at(row).displayColorIdForModelUse(column)));
}

Qt::Alignment Collection_DealHistory_model::columnAlignment(int column) const
{
    return (column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}
