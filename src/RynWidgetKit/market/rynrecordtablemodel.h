#pragma once

// The record tables: every table of records in the windows (market list, deal history,
// holdings, parked orders, revoke, the paged queries, delivery) is built from these parts,
// so a table only says what differs: its record, columns, colours and extras.
//
// A new table:
//   - Model: derive from RynRecordListModel<Record> (rynrecordlistmodel.h). Headers, column
//     count and cell texts come from the record class. Override what the table sets:
//       cellColor(row, column)        text colour (default white);
//       columnAlignment(column)       cell alignment (default right, vertically centred);
//       headerAlignment(section)      header alignment (default: as the cells);
//       headerColor()                 header text colour (default white);
//       extraData(row, column, role)  roles of its own (anything but display, alignment,
//                                     foreground and check state);
//     `records` holds the rows; setRecordList() replaces them in a model reset (virtual, for
//     tables that update in place); recordAt() gives a copy of one row.
//   - Check column: call useCheckFlag(&Record::flag) in the model's constructor (or override
//     hasCheckColumn/isRowChecked/setRowChecked). Column 0 then answers CheckStateRole, is
//     user-checkable, and the base delegate toggles it by a click on the box or by Space.
//   - View: derive from RynRecordTableView (rynrecordtableview.h); hold the model as a
//     member, call installRecordTable(&model, new YourDelegate(this)) in the constructor,
//     then applyLook() with a RynRecordTableLook (rynrecordtablelook.h) in applyStyle().
//   - Delegate: derive from RynRecordTableDelegate (rynrecordtabledelegate.h); it already
//     paints without a focus frame and keeps the text colour on selected cells. Override
//     paintBeneath() for drawing of its own under the cell text.
//   - In-cell button: in the delegate, setCellButton(column, paint inset, hit inset) and
//     override cellButtonText(index) (empty: no button in that cell) and
//     cellButtonReleased(index) (the action).

#include "rynwidgetkit_global.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

class RYNWIDGETKIT_EXPORT RynRecordTableModel : public QAbstractTableModel
{
public:
    // The check column, where a table has one.
    static constexpr int CheckColumn = 0;

    RynRecordTableModel(const QStringList &headers, int columns, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;

    // Whether the index is a cell of this model with a record behind it.
    bool isCell(const QModelIndex &index) const;

protected:
    virtual QString cellText(int row, int column) const = 0;
    virtual QColor cellColor(int row, int column) const;
    virtual Qt::Alignment columnAlignment(int column) const;
    virtual Qt::Alignment headerAlignment(int section) const;
    virtual QColor headerColor() const;
    virtual QVariant extraData(int row, int column, int role) const;

    virtual bool hasCheckColumn() const;
    virtual bool isRowChecked(int row) const;
    virtual void setRowChecked(int row, bool checked);

    QStringList headerTexts;
    int columnTotal;
};
