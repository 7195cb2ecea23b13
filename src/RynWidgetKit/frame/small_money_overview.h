#pragma once

#include "lumoframlessmoveabledialog.h"
#include "rynwidgetkit_global.h"

namespace Ui {
class Small_Money_Overview;
}

// The account and its money at one glance, as the reply cache holds them when the dialog
// is built; it does not follow later changes. Deletes itself when closed.
class RYNWIDGETKIT_EXPORT Small_Money_Overview : public LumoFramlessMoveableDialog
{
    Q_OBJECT

public:
    explicit Small_Money_Overview(QWidget *parent = nullptr);
    ~Small_Money_Overview() override;

private:
    Ui::Small_Money_Overview *ui;
};
