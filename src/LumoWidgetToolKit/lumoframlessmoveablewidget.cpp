#include "lumoframlessmoveablewidget.h"

#include <QMouseEvent>

LumoFramlessMoveableWidget::LumoFramlessMoveableWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

LumoFramlessMoveableWidget::~LumoFramlessMoveableWidget() = default;

void LumoFramlessMoveableWidget::setTitleHeight(int height)
{
    titleHeight = height;
}

void LumoFramlessMoveableWidget::setMoveable(bool moveable)
{
    this->moveable = moveable;
}

void LumoFramlessMoveableWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    if (event->button() == Qt::LeftButton && point.y() <= titleHeight) {
        dragging = true;
        pressPoint = point;
    }
    QWidget::mousePressEvent(event);
}

void LumoFramlessMoveableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = false;
        pressPoint = QPoint(0, 0);
    }
    QWidget::mouseReleaseEvent(event);
}

void LumoFramlessMoveableWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && moveable)
        move(mapToParent(event->localPos().toPoint() - pressPoint));
    QWidget::mouseMoveEvent(event);
}
