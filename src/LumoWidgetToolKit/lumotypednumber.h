#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>
#include <QValidator>

#include <functional>

class QAbstractSpinBox;
class QLineEdit;

// What the user typed into a number box stays what the box shows. A group separator is taken
// for a slip, never read away ("39,5" is not 395): such a text may be typed, so the user sees
// it, but it is no number until corrected. Shared by the project's spin boxes.
namespace LumoTypedNumber {

// The box's own check, run on the text without its group separators: a text that would pass
// there is only Intermediate here.
LUMOWIDGETTOOLKIT_EXPORT QValidator::State
validate(QString &text, int &pos, QChar groupSeparator,
         const std::function<QValidator::State(QString &, int &)> &boxValidate);

// True when the box's own fixup may run: it removes group separators, which would turn
// "1,8" into 18 on leaving the box.
LUMOWIDGETTOOLKIT_EXPORT bool mayFixUp(const QString &text, QChar groupSeparator);

// Called as the box loses the focus: leaving it would bring back the last number, the one the
// user deleted or is correcting. A cleared box keeps its text, so the typed text is put back
// into one.
LUMOWIDGETTOOLKIT_EXPORT void keepTypedText(QAbstractSpinBox *box, QLineEdit *edit);

} // namespace LumoTypedNumber
