#pragma once

#include "rynqztradeitem.h"
#include "rynrecordlistmodel.h"

// The parked orders of the order panel, newest on top, with a check box in column 0.
// Rows are found by the order's id; lists of rows run from the highest row down, so
// removing one never moves a row still to come.
class RYNWIDGETKIT_EXPORT DealWidget_PrePay_TableModel : public RynRecordListModel<RynQzTradeItem>
{
public:
    // Send states beyond "not sent" and "sending": refused by the server, or sent without an
    // answer (the record shows "未知").
    static constexpr int Failed = 3;
    static constexpr int Unknown = 4;
    static constexpr int RemarkColumn = 8;

    explicit DealWidget_PrePay_TableModel(QObject *parent = nullptr);

    void addTradeItem(const RynQzTradeItem &item);
    QList<int> checkedRows() const;
    // The ids of the ticked orders, oldest first.
    QStringList checkedIds() const;
    void removeChecked();
    void checkAll();
    void uncheckAll();
    void removeByMd5(const QString &md5);
    void setMessageOfItem(const QString &md5, const QString &text);
    // The order went out but its answer was lost: the server may have taken it.
    void setOutcomeUnknown(const QString &md5, const QString &text);
    bool isOutcomeUnknown(const QString &md5) const;
    // The row of the order with that id, or -1.
    int rowOfMd5(const QString &md5) const;

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
    QVariant extraData(int row, int column, int role) const override;

private:
    void removeRow(int row);
    void replaceOutcome(const QString &md5, const QString &text, int status, bool keepTick);
};
