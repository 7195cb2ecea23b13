#include "lumospinbox.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>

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
    // A group separator is taken for a slip, never read away: "39,5" is not 395. Such a text
    // may be typed, so the user sees it, but it is no number until corrected.
    const QChar separator = locale().groupSeparator();
    if (text.contains(separator)) {
        QString digits = text;
        digits.remove(separator);
        int digitsPos = pos;
        if (QSpinBox::validate(digits, digitsPos) == QValidator::Invalid)
            return QValidator::Invalid;
        return QValidator::Intermediate;
    }
    return QSpinBox::validate(text, pos);
}

void LumoSpinBox::fixup(QString &text) const
{
    // The base removes group separators, which would turn "1,8" into 18 on leaving the box.
    if (text.contains(locale().groupSeparator()))
        return;
    QSpinBox::fixup(text);
}

void LumoSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (!hasAcceptableInput()) {
        // Leaving the box would bring back the last number: the one the user deleted or is
        // correcting. A cleared box keeps its text, so the typed text is put back into one.
        const QString typed = lineEdit()->text();
        clear();
        lineEdit()->setText(typed);
    }
    QSpinBox::focusOutEvent(event);
}
