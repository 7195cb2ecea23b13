#pragma once

#include "lumowidgettoolkit_global.h"

#include <QDoubleSpinBox>

// Reports Return and Enter instead of taking them, so that the order form can place
// the order from the keyboard without the value being re-read.
class LUMOWIDGETTOOLKIT_EXPORT LumoDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit LumoDoubleSpinBox(QWidget *parent = nullptr);
    ~LumoDoubleSpinBox() override;

signals:
    void signal_returnClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
