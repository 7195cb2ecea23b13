#include "lumodoublespinbox.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>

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

QValidator::State LumoDoubleSpinBox::validate(QString &text, int &pos) const
{
    // A group separator is taken for a slip, never read away: "39,5" is not 395. Such a text
    // may be typed, so the user sees it, but it is no number until corrected.
    const QChar separator = locale().groupSeparator();
    if (text.contains(separator)) {
        QString digits = text;
        digits.remove(separator);
        int digitsPos = pos;
        if (QDoubleSpinBox::validate(digits, digitsPos) == QValidator::Invalid)
            return QValidator::Invalid;
        return QValidator::Intermediate;
    }
    return QDoubleSpinBox::validate(text, pos);
}

void LumoDoubleSpinBox::fixup(QString &text) const
{
    // The base removes group separators, which would turn "1,8" into 18 on leaving the box.
    if (text.contains(locale().groupSeparator()))
        return;
    QDoubleSpinBox::fixup(text);
}

void LumoDoubleSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (!hasAcceptableInput()) {
        // Leaving the box would bring back the last number: the one the user deleted or is
        // correcting. A cleared box keeps its text, so the typed text is put back into one.
        const QString typed = lineEdit()->text();
        clear();
        lineEdit()->setText(typed);
    }
    QDoubleSpinBox::focusOutEvent(event);
}
