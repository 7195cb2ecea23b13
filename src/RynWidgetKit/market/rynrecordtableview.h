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

protected:
    // The delegate becomes a child of the view and serves every cell; the model stays the
    // caller's (usually a member of the view).
    void installRecordTable(QAbstractItemModel *model, QAbstractItemDelegate *delegate);
    void applyLook(const RynRecordTableLook &look);
    void setHeaderFontPixelSize(int size);
    void setRowHeight(int height);
};
