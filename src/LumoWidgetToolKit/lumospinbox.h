#pragma once

#include "lumowidgettoolkit_global.h"

#include <QSpinBox>

// Reports Return and Enter instead of taking them, so that the order form can place
// the order from the keyboard without the value being re-read.
// What the user typed stays what the box shows: a text that is no number it accepts (emptied,
// or with a group separator, "1,8") is kept as typed, also when the box loses the focus, and
// hasAcceptableInput() is false until it is corrected; value() then still holds the last
// number, which the user no longer sees, so the form checks hasAcceptableInput() first.
class LUMOWIDGETTOOLKIT_EXPORT LumoSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit LumoSpinBox(QWidget *parent = nullptr);
    ~LumoSpinBox() override;

signals:
    void signal_returnClicked();

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
