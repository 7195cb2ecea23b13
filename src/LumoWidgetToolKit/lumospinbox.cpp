/*
 * A QSpinBox that emits signal_returnClicked for Return and Enter instead of handling them, and
 * defers validation, fixup and focus loss to LumoTypedNumber so that a text with a group separator
 * stays as typed.
 */
#include "lumospinbox.h"

#include "lumotypednumber.h"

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

QValidator::State LumoSpinBox::validate(QString &text, int &pos) const
{
    // The lambda names QSpinBox's check explicitly, so this override is not called again.
    return LumoTypedNumber::validate(text, pos, locale().groupSeparator(), [this](QString &typed, int &at) {
        return QSpinBox::validate(typed, at);
    });
}

void LumoSpinBox::fixup(QString &text) const
{
    if (LumoTypedNumber::mayFixUp(text, locale().groupSeparator()))
        QSpinBox::fixup(text);
}

void LumoSpinBox::focusOutEvent(QFocusEvent *event)
{
    LumoTypedNumber::keepTypedText(this, lineEdit());
    QSpinBox::focusOutEvent(event);
}
