#include "lumodoublespinbox.h"

#include <QDebug>
#include <QKeyEvent>

LumoDoubleSpinBox::LumoDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

LumoDoubleSpinBox::~LumoDoubleSpinBox() = default;

void LumoDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit signal_returnClicked();
        qDebug() << "LumoDoubleSpinBox: enter";
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}
