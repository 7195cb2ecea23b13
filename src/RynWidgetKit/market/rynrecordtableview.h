#pragma once

#include "rynrecordtablelook.h"
#include "rynwidgetkit_global.h"

#include <QTableView>

class QAbstractItemDelegate;

// The view all record tables share (see rynrecordtablemodel.h for how a table uses it).
class RYNWIDGETKIT_EXPORT RynRecordTableView : public QTableView
{
public:
    explicit RynRecordTableView(QWidget *parent = nullptr);

    // The text of ":/qsss/scrollbar.qss" up to its first NUL byte; empty when it is missing.
    static QString scrollBarStyleSheet();

    // The width a whole column needs for its widest text and its header (0 for others).
    int neededColumnWidth(int column) const;

protected:
    // The delegate becomes a child of the view and serves every cell; the model stays the
    // caller's (usually a member of the view).
    void installRecordTable(QAbstractItemModel *model, QAbstractItemDelegate *delegate);
    void applyLook(const RynRecordTableLook &look);
    void setHeaderFontPixelSize(int size);
    void setRowHeight(int height);

    // Sets the widths from the preferred ones and the needs: each whole column at least as
    // wide as it needs, the yielding ones narrower while the view lacks room. Runs again
    // whenever a need or the view's width changes.
    virtual void fitColumns();
    // The width the look gave, or the user dragged the column to.
    int preferredWidth(int column) const;
    void setFittedWidth(int column, int width);
    const QList<int> &wholeColumnList() const { return wholeColumns; }

    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followModel(QAbstractItemModel *model);
    void measureAll();
    void measureRows(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void measureShownRows(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void measureShownRows();
    int headerNeed(int column) const;

    QList<int> wholeColumns;
    QList<int> yieldingColumns;
    QMap<int, int> preferredWidths;
    // The widest cell of each whole column, as measured.
    QMap<int, int> cellNeeds;
    // The cells' option and margins as measureAll last took them.
    QStyleOptionViewItem measuring;
    int measuringMargins = 0;
    bool settingWidths = false;
};
