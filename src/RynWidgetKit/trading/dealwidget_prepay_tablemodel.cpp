/*
 * Keeps the panel's parked orders in the base class's records and wraps each change in the
 * matching begin and end row calls, so that attached views stay in step. New orders enter at row
 * 0. Ticked rows are listed from the bottom up, and orders are found and removed by id. An
 * answered order is rewritten at its own row with a new remark, status and tick. Colours,
 * alignment and the remark tooltip are the display rules.
 */
#include "dealwidget_prepay_tablemodel.h"

#include "dealtablerules.h"

#include <QDebug>

DealWidget_PrePay_TableModel::DealWidget_PrePay_TableModel(QObject *parent)
    : RynRecordListModel<RynQzTradeItem>(parent)
{
    // Ties the check box in column 0 to each record's checked field, which checkedRows and
    // replaceOutcome read and write.
    useCheckFlag(&RynQzTradeItem::checked);
}

void DealWidget_PrePay_TableModel::addTradeItem(const RynQzTradeItem &item)
{
    // Inserting at row 0 keeps the newest order on top, and the view is told so that its rows
    // shift down by one.
    beginInsertRows(QModelIndex(), 0, 0);
    records.prepend(item);
    endInsertRows();
}

QList<int> DealWidget_PrePay_TableModel::checkedRows() const
{
    QList<int> rows;
    // The loop walks down from the last row, so with rows 0, 2 and 5 ticked it returns 5, 2, 0.
    for (int row = records.size() - 1; row >= 0; --row) {
        if (records.at(row).checked)
            rows << row;
    }
    return rows;
}

QStringList DealWidget_PrePay_TableModel::checkedIds() const
{
    QStringList ids;
    // Because the newest order sits at row 0, taking rows bottom-up puts these ids oldest first.
    for (int row : checkedRows())
        ids << records.at(row).id;
    return ids;
}

void DealWidget_PrePay_TableModel::removeChecked()
{
    const QList<int> rows = checkedRows();
    for (int row : rows)
        removeRow(row);
}

void DealWidget_PrePay_TableModel::checkAll()
{
    qDebug().noquote() << QStringLiteral("全选");
    setAllChecked(true);
}

void DealWidget_PrePay_TableModel::uncheckAll()
{
    setAllChecked(false);
}

int DealWidget_PrePay_TableModel::rowOfMd5(const QString &md5) const
{
    // This is a linear scan, so if ids repeat only the topmost matching row is found.
    for (int row = 0; row < records.size(); ++row) {
        if (records.at(row).id == md5)
            return row;
    }
    return -1;
}

void DealWidget_PrePay_TableModel::removeByMd5(const QString &md5)
{
    const int row = rowOfMd5(md5);
    // An id that is not in the list leaves the list unchanged.
    if (row >= 0)
        removeRow(row);
}

void DealWidget_PrePay_TableModel::setMessageOfItem(const QString &md5, const QString &text)
{
    // A refused order keeps its tick, so it stays among the ticked rows for the next batch.
    replaceOutcome(md5, text, Failed, true);
}

// Unticked: a batch that ticks all does not send it again unasked.
void DealWidget_PrePay_TableModel::setOutcomeUnknown(const QString &md5, const QString &text)
{
    replaceOutcome(md5, text, Unknown, false);
}

bool DealWidget_PrePay_TableModel::isOutcomeUnknown(const QString &md5) const
{
    const int row = rowOfMd5(md5);
    return row >= 0 && records.at(row).status == Unknown;
}

void DealWidget_PrePay_TableModel::replaceOutcome(const QString &md5, const QString &text, int status,
                                                  bool keepTick)
{
    const int row = rowOfMd5(md5);
    if (row < 0)
        return;
    // A copy of the row is edited, then the old row is removed and the copy inserted at the same
    // index, so the order keeps its place.
    RynQzTradeItem answered = records.at(row);
    answered.remark = text;
    answered.status = status;
    if (!keepTick)
        answered.checked = false;
    removeRow(row);
    beginInsertRows(QModelIndex(), row, row);
    records.insert(row, answered);
    endInsertRows();
}

void DealWidget_PrePay_TableModel::removeRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    records.removeAt(row);
    endRemoveRows();
}

QColor DealWidget_PrePay_TableModel::cellColor(int row, int column) const
{
    if (column <= 2)
        return QColor(Qt::yellow);
    // Column 3 is red for an order of type 1 and green for any other type.
    if (column == 3)
        return QColor(records.at(row).type == 1 ? Qt::red : Qt::green);
    return QColor(Qt::white);
}

// The remark is longer than its column: its whole text shows as the cell's tooltip.
QVariant DealWidget_PrePay_TableModel::extraData(int row, int column, int role) const
{
    // Rows with an empty remark fall through to the base's data for the tooltip role.
    if (role == Qt::ToolTipRole && column == RemarkColumn && !records.at(row).remark.isEmpty())
        return records.at(row).remark;
    return RynRecordListModel<RynQzTradeItem>::extraData(row, column, role);
}

Qt::Alignment DealWidget_PrePay_TableModel::columnAlignment(int column) const
{
    // The second argument here is 2, whereas the holdings and deal tables pass 1.
    return DealTableRules::alignment(column, 2);
}
