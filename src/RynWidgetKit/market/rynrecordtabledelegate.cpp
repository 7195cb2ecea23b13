/*
 * Paints and handles the cells of the record tables. paint drops the focus frame, keeps a selected
 * cell's own foreground colour, draws the push button of the button column, and centres and
 * outlines the check box of a check cell; other cells get the subclass's paintBeneath and then the
 * base paint. editorEvent sends button-column events to followButton and check-cell events to
 * toggleCheck, which writes the flipped state back through the model's setData. neededWidth tells
 * how wide a cell must be to show whole; the view sizes columns from it and helpEvent uses it to
 * decide whether a cut text gets a tooltip.
 */
#include "rynrecordtabledelegate.h"

#include "lumoactionwait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

namespace {

// The style's horizontal focus-frame margin plus one, kept free at each side of a cell; the check
// box is centred and text widths are measured with it.
int focusMargin()
{
    return QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
}

// The style outlines the box in a shade near the tables' dark background; this outline
// shows an unticked box plainly.
const QColor CheckBoxOutline(170, 170, 170);

// A check cell is enabled, user-checkable and answers CheckStateRole; with RynRecordTableModel
// that is column 0 of a table with a check column.
bool isCheckCell(const QModelIndex &index)
{
    const Qt::ItemFlags flags = index.flags();
    return flags.testFlag(Qt::ItemIsUserCheckable) && flags.testFlag(Qt::ItemIsEnabled)
           && index.data(Qt::CheckStateRole).isValid();
}

} // namespace

RynRecordTableDelegate::RynRecordTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void RynRecordTableDelegate::setCellButton(int column, const QMargins &paintInset, const QMargins &hitInset)
{
    buttonColumn = column;
    buttonPaintInset = paintInset;
    buttonHitInset = hitInset;
}

QRect RynRecordTableDelegate::checkPaintRect(const QStyleOptionViewItem &option)
{
    // The box is the decoration width plus 5 by the decoration height, centred between the
    // margins; e.g. a 16 by 16 decoration in a cell from x 0 to 100 with margin 3 gives a 21 by 16
    // rectangle starting at x 39.
    const int m = focusMargin();
    const QSize box(option.decorationSize.width() + 5, option.decorationSize.height());
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, box,
                               option.rect.adjusted(m, 0, -m, 0));
}

// The box as the style draws it in the painted rectangle: a click there is a click on it.
QRect RynRecordTableDelegate::checkHitRect(const QStyleOptionViewItem &option)
{
    // A copy with the check-indicator feature, so the style places the indicator inside the
    // painted rectangle exactly as it does when painting.
    QStyleOptionViewItem box(option);
    box.rect = checkPaintRect(option);
    box.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, option.widget);
}

void RynRecordTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    // Cleared on the copy so the base paint draws no focus frame.
    copy.state &= ~QStyle::State_HasFocus;
    // On a selected cell the highlighted-text brush becomes the cell's foreground colour, so a
    // coloured figure keeps its colour when its row is selected.
    if (copy.state.testFlag(QStyle::State_Selected)) {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        if (foreground.canConvert<QColor>())
            copy.palette.setBrush(QPalette::All, QPalette::HighlightedText,
                                  QBrush(foreground.value<QColor>()));
    }
    // The button column paints its button and returns; a cell whose text is empty forgets any
    // stored button and is painted as a normal cell below.
    if (index.column() == buttonColumn) {
        const QString text = cellButtonText(index);
        const QPair<int, int> cell(index.row(), index.column());
        if (text.isEmpty()) {
            buttonOptions.remove(cell);
        } else {
            // Kept per cell so followButton can tell which cells were painted with a button; the
            // rectangle is taken from each paint, so it follows column resizes.
            QStyleOptionButton &button = buttonOptions[cell];
            button.text = text;
            button.rect = option.rect.marginsRemoved(buttonPaintInset);
            if (cellButtonOffered(index))
                QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
            else
                paintOffButton(painter, button);
            return;
        }
    }
    const bool checkCell = isCheckCell(index);
    // Only the rectangle the box is painted in moves; the base paint centres the box inside it.
    if (checkCell)
        copy.rect = checkPaintRect(copy);
    paintBeneath(painter, copy, index);
    QStyledItemDelegate::paint(painter, copy, index);
    // Drawn over the box from the untouched option, the same one a click test gets, so the outline
    // and the toggling area are the same rectangle.
    if (checkCell)
        outlineCheckBox(painter, option);
}

// The button as it is drawn when offered, greyed as every control that is off.
void RynRecordTableDelegate::paintOffButton(QPainter *painter, const QStyleOptionButton &button)
{
    // Drawn offscreen at the device's pixel ratio so the greying works on the button's own pixels;
    // e.g. an 80 by 24 button on a ratio-2 screen uses a 160 by 48 image.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage image(button.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter picture(&image);
        QStyleOptionButton moved(button);
        // Moved to the origin because the image covers only the button.
        moved.rect.moveTopLeft(QPoint(0, 0));
        QApplication::style()->drawControl(QStyle::CE_PushButton, &moved, &picture);
    }
    LumoActionWait::greyOut(&image);
    // Set again after greyOut so the image is drawn at the button's logical size.
    image.setDevicePixelRatio(ratio);
    painter->drawImage(button.rect.topLeft(), image);
}

void RynRecordTableDelegate::outlineCheckBox(QPainter *painter, const QStyleOptionViewItem &option)
{
    painter->save();
    // Without antialiasing a one-pixel rectangle covers one pixel more to the right and bottom,
    // hence the rectangle shrunk by one there, so the outline lies on the box's own edge.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(CheckBoxOutline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(checkHitRect(option).adjusted(0, 0, -1, -1));
    painter->restore();
}

QSize RynRecordTableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}

bool RynRecordTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                         const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The button column is never treated as a check cell; followButton declines events in its
    // cells that have no button.
    if (index.column() == buttonColumn)
        return followButton(event, option, index);
    if (isCheckCell(index))
        return toggleCheck(event, model, option, index);
    return false;
}

int RynRecordTableDelegate::neededWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A button needs its label's advance and line height grown to a push button by the style, plus
    // the paint inset's left and right; an empty text means no button and no width.
    if (index.column() == buttonColumn) {
        const QString text = cellButtonText(index);
        if (text.isEmpty())
            return 0;
        QStyleOptionButton button;
        button.text = text;
        button.fontMetrics = option.fontMetrics;
        const QSize label(option.fontMetrics.horizontalAdvance(text), option.fontMetrics.height());
        const int width = QApplication::style()->sizeFromContents(QStyle::CT_PushButton, &button, label).width();
        return width + buttonPaintInset.left() + buttonPaintInset.right();
    }
    // A check cell asks for no width, so the box never widens its column.
    if (isCheckCell(index))
        return 0;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return 0;
    // The style keeps the text this far in from either side; one more for rounding.
    return option.fontMetrics.horizontalAdvance(text) + 2 * focusMargin() + 1;
}

bool RynRecordTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Tooltips the model supplies, events other than a tooltip request, and the button column keep
    // the base handling.
    if (!event || !view || event->type() != QEvent::ToolTip || index.data(Qt::ToolTipRole).isValid()
        || index.column() == buttonColumn)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // A text that fits needs no tooltip, and one still shown from another cell is hidden; e.g. a
    // text needing 120 pixels shows its tooltip in a 100-pixel cell, not in a 130-pixel one.
    if (text.isEmpty() || neededWidth(option, index) <= option.rect.width()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // No wrapping, so the text shows on one line as in the cell; the tooltip hides once the
    // pointer leaves the cell's rectangle.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), view,
                       option.rect);
    return true;
}

bool RynRecordTableDelegate::toggleCheck(QEvent *event, QAbstractItemModel *model,
                                         const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // A mouse release counts only inside the drawn box; a press, or a release elsewhere in the
    // cell, leaves the state alone.
    if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        if (!checkHitRect(option).contains(at))
            return false;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Space and Select toggle from the keyboard; other keys pass on to the view.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
    } else {
        return false;
    }
    // The new state is the opposite of what the model reports now, and setData's result becomes
    // the event's result.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool RynRecordTableDelegate::followButton(QEvent *event, const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    // The button is still checked for text because the row behind a painted cell may have changed
    // since it was painted.
    const QPair<int, int> cell(index.row(), index.column());
    if (!buttonOptions.contains(cell) || cellButtonText(index).isEmpty())
        return false;
    // Only mouse presses and releases reach the button.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const QPoint at = static_cast<QMouseEvent *>(event)->localPos().toPoint();
    const bool inside = option.rect.marginsRemoved(buttonHitInset).contains(at);
    // No pressed look: a press outlives its row (a reset, a release on another cell), and
    // the cell would keep it for whatever row comes there.
    if (event->type() == QEvent::MouseButtonRelease && inside && cellButtonOffered(index))
        cellButtonReleased(index);
    // Both a press and a release inside the hit area count as handled; only a release on an
    // offered button acts.
    return inside;
}

// Draws nothing; a table overrides it to paint under the cell, and may change the option the cell
// is then painted with.
void RynRecordTableDelegate::paintBeneath(QPainter *, QStyleOptionViewItem &, const QModelIndex &) const
{
}

// No button text here, so setCellButton alone shows no button until a subclass supplies text.
QString RynRecordTableDelegate::cellButtonText(const QModelIndex &) const
{
    return QString();
}

// Every button is offered unless a subclass says otherwise.
bool RynRecordTableDelegate::cellButtonOffered(const QModelIndex &) const
{
    return true;
}

// No action here; the subclass supplies what a click does.
void RynRecordTableDelegate::cellButtonReleased(const QModelIndex &)
{
}
