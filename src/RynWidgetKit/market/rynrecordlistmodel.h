#pragma once

#include "rynrecordcells.h"
#include "rynrecordtablemodel.h"

#include <QList>

// A record table's model over a list of records held by value (see rynrecordtablemodel.h
// for how a table uses it).
template <class Record>
class RynRecordListModel : public RynRecordTableModel
{
public:
    explicit RynRecordListModel(QObject *parent = nullptr)
        : RynRecordTableModel(RynRecordCells::headers<Record>(), RynRecordCells::columns<Record>(),
                              parent)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : records.size();
    }

    virtual void setRecordList(const QList<Record> &list)
    {
        beginResetModel();
        records = list;
        endResetModel();
    }

    Record recordAt(int row) const
    {
        return records.value(row);
    }

    const QList<Record> &recordList() const
    {
        return records;
    }

protected:
    QString cellText(int row, int column) const override
    {
        return RynRecordCells::text(records.at(row), column);
    }

    // Every row's check box set, each change told as a click on the box tells it.
    void setAllChecked(bool checked)
    {
        for (int row = 0; row < records.size(); ++row) {
            setRowChecked(row, checked);
            const QModelIndex cell = this->index(row, RynRecordTableModel::CheckColumn);
            emit this->dataChanged(cell, cell, {Qt::CheckStateRole});
        }
    }

    void useCheckFlag(bool Record::*flag)
    {
        checkFlag = flag;
    }

    bool hasCheckColumn() const override
    {
        return checkFlag != nullptr;
    }

    bool isRowChecked(int row) const override
    {
        return checkFlag && records.at(row).*checkFlag;
    }

    void setRowChecked(int row, bool checked) override
    {
        if (checkFlag)
            records[row].*checkFlag = checked;
    }

    QList<Record> records;

private:
    bool Record::*checkFlag = nullptr;
};
