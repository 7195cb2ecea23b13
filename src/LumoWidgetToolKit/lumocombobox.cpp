/*
 * The editable line edit's cursor goes to the end on focus in and to 0 on focus out, which scrolls
 * a long text back to its start.
 */
#include "lumocombobox.h"

#include <QLineEdit>

LumoComboBox::LumoComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

LumoComboBox::~LumoComboBox() = default;

void LumoComboBox::focusInEvent(QFocusEvent *event)
{
    if (QLineEdit *edit = lineEdit())
        edit->setCursorPosition(edit->text().length());
    QComboBox::focusInEvent(event);
}

void LumoComboBox::focusOutEvent(QFocusEvent *event)
{
    if (QLineEdit *edit = lineEdit())
        edit->setCursorPosition(0);
    QComboBox::focusOutEvent(event);
}
