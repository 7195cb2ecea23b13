#pragma once

#include "lumoframlessmoveabledialog.h"
#include "lumowidgettoolkit_global.h"

namespace Ui {
class LumoFramlessMessageBox;
}

// The modal question and notice box: a frameless box with a themed title strip, moved by
// dragging the strip. An empty cancel text leaves only the OK button.
class LUMOWIDGETTOOLKIT_EXPORT LumoFramlessMessageBox : public LumoFramlessMoveableDialog
{
    Q_OBJECT

public:
    LumoFramlessMessageBox(QString content, QString okText, QString cancelText, QString title,
                           int titleHeight, QWidget *parent = nullptr);
    ~LumoFramlessMessageBox() override;

    void applyStyle();

public slots:
    void setOkButtonEnabled();
    void setOkButtonDisabled();

private:
    Ui::LumoFramlessMessageBox *ui;
};
