/*
 * Called from a spin box's validate, fixup and focus-out handlers so that a typed group separator
 * is never silently removed.
 */
#include "lumotypednumber.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

namespace LumoTypedNumber {

QValidator::State validate(QString &text, int &pos, QChar groupSeparator,
                           const std::function<QValidator::State(QString &, int &)> &boxValidate)
{
    if (!text.contains(groupSeparator))
        return boxValidate(text, pos);
    // Works on copies, so the box's check cannot rewrite the shown text or cursor: "1,8" is
    // checked as "18" and, if that passes, gives Intermediate.
    QString digits = text;
    digits.remove(groupSeparator);
    int digitsPos = pos;
    if (boxValidate(digits, digitsPos) == QValidator::Invalid)
        return QValidator::Invalid;
    return QValidator::Intermediate;
}

bool mayFixUp(const QString &text, QChar groupSeparator)
{
    return !text.contains(groupSeparator);
}

void keepTypedText(QAbstractSpinBox *box, QLineEdit *edit)
{
    if (box->hasAcceptableInput())
        return;
    const QString typed = edit->text();
    box->clear();
    edit->setText(typed);
}

} // namespace LumoTypedNumber
