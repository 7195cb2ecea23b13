#pragma once

#include "rynrecordtablelook.h"

#include <QColor>
#include <QString>

// What the order panel's three record tables share: their look and how they colour a sign.
namespace DealTableRules {

// Above zero `up`, below zero `down`, zero white.
inline QColor signColour(double value, const QColor &up, const QColor &down)
{
    if (value > 0)
        return up;
    if (value < 0)
        return down;
    return QColor(Qt::white);
}

// Columns up to `lastCentred` are centred, the others right-aligned; all vertically centred.
inline Qt::Alignment alignment(int column, int lastCentred)
{
    return column <= lastCentred ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}

// Rows 24 high, no grid, the header and scroll bars of the trading area, the last column
// taking the remaining width.
inline RynRecordTableLook look(QAbstractItemView::SelectionMode selectionMode)
{
    RynRecordTableLook look;
    look.selectionMode = selectionMode;
    look.stretchLastSection = true;
    look.rowHeight = 24;
    look.viewStyleSheet = QStringLiteral(
        "QTableView {background-color: #16181c; border: none;selection-background-color: transparent;}");
    look.headerStyleSheet = QStringLiteral(
        "QHeaderView::section {height:30px;background-color: #16181c;border-top: none;border-bottom:none;"
        "border-right:1px solid #161618;;border-left:none;}"
        "QHeaderView{height: 24px;background-color: #16181c;border-top: 1px solid #161618;"
        "border-bottom: 1px solid #161618;}");
    return look;
}

} // namespace DealTableRules
