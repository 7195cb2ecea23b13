#pragma once

#include "lumowidgettoolkit_global.h"

#include <QComboBox>

// An editable combo box that shows the start of a long text when it loses the focus.
// The main program's key routing recognises it by its class name.
class LUMOWIDGETTOOLKIT_EXPORT LumoComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit LumoComboBox(QWidget *parent = nullptr);
    ~LumoComboBox() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
