#pragma once

#include "rynwidgetkit_global.h"

#include <QMap>
#include <QMargins>
#include <QPair>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

// The delegate all record tables share (see rynrecordtablemodel.h for how a table uses it):
// no focus frame, a selected cell keeps its own text colour, the check box of a check column
// centred and toggled by a click on it or by Space, and an optional push button per cell of
// one column.
class RYNWIDGETKIT_EXPORT RynRecordTableDelegate : public QStyledItemDelegate
{
public:
    explicit RynRecordTableDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // A text cut by its column shows whole in the cell's tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The width the cell needs to show its text, or its button, whole at the option's font.
    virtual int neededWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The cells of `column` show a push button in the cell moved in by `paintInset`; a
    // release inside the cell moved in by `hitInset` is a click.
    void setCellButton(int column, const QMargins &paintInset, const QMargins &hitInset);

    // The check box of a check cell: the rectangle it is painted in, and the box drawn
    // there, where a release toggles it.
    static QRect checkPaintRect(const QStyleOptionViewItem &option);
    static QRect checkHitRect(const QStyleOptionViewItem &option);

protected:
    // The table's own drawing under the cell, on the option the cell is painted with.
    virtual void paintBeneath(QPainter *painter, QStyleOptionViewItem &option,
                              const QModelIndex &index) const;
    // The button's text in that cell; empty: the cell has no button now.
    virtual QString cellButtonText(const QModelIndex &index) const;
    // Whether the button of that cell is offered now; one that is not is drawn greyed and
    // takes no click.
    virtual bool cellButtonOffered(const QModelIndex &index) const;
    virtual void cellButtonReleased(const QModelIndex &index);

private:
    static void outlineCheckBox(QPainter *painter, const QStyleOptionViewItem &option);
    static void paintOffButton(QPainter *painter, const QStyleOptionButton &button);
    bool toggleCheck(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index);
    bool followButton(QEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);

    int buttonColumn = -1;
    QMargins buttonPaintInset;
    QMargins buttonHitInset;
    // The painted button of each cell, by row and column, held by value.
    mutable QMap<QPair<int, int>, QStyleOptionButton> buttonOptions;
};
