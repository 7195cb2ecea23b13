#pragma once

#include "rynwidgetkit_global.h"

#include "lumoframlessmoveabledialog.h"

namespace Ui {
class RynPlatformSelectDialog;
}

// The first window of the trading client: one picture button per platform. The choice is
// stored in the configuration before the dialog closes, so the caller reads it after exec().
class RYNWIDGETKIT_EXPORT RynPlatformSelectDialog : public LumoFramlessMoveableDialog
{
    Q_OBJECT

public:
    explicit RynPlatformSelectDialog(QWidget *parent = nullptr);
    ~RynPlatformSelectDialog() override;

private slots:
    void on_pushButton_TQ_clicked();
    void on_pushButton_RZ_clicked();

private:
    Ui::RynPlatformSelectDialog *ui;
};
