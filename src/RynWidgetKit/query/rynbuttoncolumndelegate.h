#pragma once

#include "rynrecordtabledelegate.h"

// A record delegate with a push button in one column that acts on rows of its view. The
// button is drawn 1 pixel in from the cell's top and bottom, but a release counts only 3
// pixels in; 20 pixels in from both sides. It takes every event, so no cell is ever edited.
template <class View>
class RynButtonColumnDelegate : public RynRecordTableDelegate
{
public:
    RynButtonColumnDelegate(int column, QObject *parent)
        : RynRecordTableDelegate(parent)
    {
        setCellButton(column, QMargins(20, 1, 20, 1), QMargins(20, 3, 20, 3));
    }

    // The view whose rows the button acts on; none until it is set.
    void setView(View *owner) { view = owner; }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        RynRecordTableDelegate::editorEvent(event, model, option, index);
        return true;
    }

protected:
    View *view = nullptr;
};
