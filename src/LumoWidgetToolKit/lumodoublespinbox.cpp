/*
 * The double spin box swallows Return and Enter and emits signal_returnClicked instead. Validation
 * and fixup go through LumoTypedNumber, using the locale's group separator, with the base class's
 * rules as a fallback.
 */
#include "lumodoublespinbox.h"

#include "lumotypednumber.h"

#include <QDebug>
#include <QKeyEvent>

LumoDoubleSpinBox::LumoDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

LumoDoubleSpinBox::~LumoDoubleSpinBox() = default;

void LumoDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    // The key is not passed on, so the base spin box never acts on Return.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit signal_returnClicked();
        qDebug() << "LumoDoubleSpinBox: enter";
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

QValidator::State LumoDoubleSpinBox::validate(QString &text, int &pos) const
{
    // The lambda hands LumoTypedNumber the base validate for whatever it chooses to delegate.
    return LumoTypedNumber::validate(text, pos, locale().groupSeparator(), [this](QString &typed, int &at) {
        return QDoubleSpinBox::validate(typed, at);
    });
}

void LumoDoubleSpinBox::fixup(QString &text) const
{
    // The base fixup runs only when mayFixUp allows it; otherwise the typed text stays as it is.
    if (LumoTypedNumber::mayFixUp(text, locale().groupSeparator()))
        QDoubleSpinBox::fixup(text);
}

void LumoDoubleSpinBox::focusOutEvent(QFocusEvent *event)
{
    // This runs before the base handler, which may rewrite the text on losing focus.
    LumoTypedNumber::keepTypedText(this, lineEdit());
    QDoubleSpinBox::focusOutEvent(event);
}
