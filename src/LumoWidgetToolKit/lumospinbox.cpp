#include "lumospinbox.h"

#include <QDebug>
#include <QKeyEvent>

LumoSpinBox::LumoSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

LumoSpinBox::~LumoSpinBox() = default;

void LumoSpinBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit signal_returnClicked();
        qDebug() << "LumoSpinBox: enter";
        return;
    }
    QSpinBox::keyPressEvent(event);
}
