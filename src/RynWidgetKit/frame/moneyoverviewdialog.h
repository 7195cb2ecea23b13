#pragma once

#include "lumoframlessmoveabledialog.h"
#include "rynwidgetkit_global.h"

namespace Ui {
class MoneyOverviewDialog;
}

// The older funds overview with fixed sample values; the library keeps offering it, nothing
// in the client opens it.
class RYNWIDGETKIT_EXPORT MoneyOverviewDialog : public LumoFramlessMoveableDialog
{
    Q_OBJECT

public:
    explicit MoneyOverviewDialog(QWidget *parent = nullptr);
    ~MoneyOverviewDialog() override;

public slots:
    void closeClicked();

private:
    Ui::MoneyOverviewDialog *ui;
};
