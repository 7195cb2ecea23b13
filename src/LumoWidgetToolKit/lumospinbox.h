#pragma once

#include "lumowidgettoolkit_global.h"

#include <QSpinBox>

// Reports Return and Enter instead of taking them, so that the order form can place
// the order from the keyboard without the value being re-read.
class LUMOWIDGETTOOLKIT_EXPORT LumoSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit LumoSpinBox(QWidget *parent = nullptr);
    ~LumoSpinBox() override;

signals:
    void signal_returnClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
