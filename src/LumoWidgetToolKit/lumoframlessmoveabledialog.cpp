#include "lumoframlessmoveabledialog.h"

#include <QMouseEvent>

LumoFramlessMoveableDialog::LumoFramlessMoveableDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

LumoFramlessMoveableDialog::~LumoFramlessMoveableDialog() = default;

void LumoFramlessMoveableDialog::setTitleHeight(int height)
{
    titleHeight = height;
}

void LumoFramlessMoveableDialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    if (event->button() == Qt::LeftButton && point.y() <= titleHeight) {
        dragging = true;
        pressPoint = point;
    }
    QDialog::mousePressEvent(event);
}

void LumoFramlessMoveableDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = false;
        pressPoint = QPoint(0, 0);
    }
    QDialog::mouseReleaseEvent(event);
}

void LumoFramlessMoveableDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging)
        move(mapToParent(event->localPos().toPoint() - pressPoint));
    QDialog::mouseMoveEvent(event);
}
