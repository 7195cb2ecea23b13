/*
 * QLineEdit handles each key press first; Up and Down are then also emitted as signal_keyClicked.
 */
#include "lumolineedit.h"

#include <QKeyEvent>

LumoLineEdit::LumoLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

LumoLineEdit::~LumoLineEdit() = default;

void LumoLineEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        emit signal_keyClicked(key);
}
