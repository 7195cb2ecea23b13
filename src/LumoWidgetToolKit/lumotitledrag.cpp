/*
 * Left-button drag state: press arms it within the top band, release disarms it, and move follows
 * the pointer while it is armed.
 */
#include "lumotitledrag.h"

#include <QMouseEvent>
#include <QWidget>

LumoTitleDrag::LumoTitleDrag(int titleHeight)
    : titleHeight(titleHeight)
{
}

void LumoTitleDrag::setTitleHeight(int height)
{
    titleHeight = height;
}

void LumoTitleDrag::press(const QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    if (event->button() == Qt::LeftButton && point.y() <= titleHeight) {
        dragging = true;
        pressPoint = point;
    }
}

void LumoTitleDrag::release(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = false;
        pressPoint = QPoint(0, 0);
    }
}

void LumoTitleDrag::move(QWidget *window, const QMouseEvent *event) const
{
    // The press point stays fixed in window coordinates: pressed at (10,5) with the pointer now at
    // (30,5), the window moves 20 pixels right.
    if (dragging)
        window->move(window->mapToParent(event->localPos().toPoint() - pressPoint));
}
