/*
 * A frameless QWidget whose mouse handlers feed a LumoTitleDrag and then QWidget; a left drag from
 * the top 35 pixels, or the height set by setTitleHeight, moves it while moveable is true.
 */
#include "lumoframlessmoveablewidget.h"

LumoFramlessMoveableWidget::LumoFramlessMoveableWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

LumoFramlessMoveableWidget::~LumoFramlessMoveableWidget() = default;

void LumoFramlessMoveableWidget::setTitleHeight(int height)
{
    drag.setTitleHeight(height);
}

void LumoFramlessMoveableWidget::setMoveable(bool moveable)
{
    this->moveable = moveable;
}

void LumoFramlessMoveableWidget::mousePressEvent(QMouseEvent *event)
{
    drag.press(event);
    QWidget::mousePressEvent(event);
}

void LumoFramlessMoveableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    drag.release(event);
    QWidget::mouseReleaseEvent(event);
}

void LumoFramlessMoveableWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Press and release are still tracked while moving is off.
    if (moveable)
        drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
