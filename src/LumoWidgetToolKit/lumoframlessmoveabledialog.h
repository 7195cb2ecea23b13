#pragma once

#include "lumotitledrag.h"
#include "lumowidgettoolkit_global.h"

#include <QDialog>

// A dialog without the system frame, moved by dragging its top band with the left button.
class LUMOWIDGETTOOLKIT_EXPORT LumoFramlessMoveableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LumoFramlessMoveableDialog(QWidget *parent = nullptr);
    ~LumoFramlessMoveableDialog() override;

    void setTitleHeight(int height);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    LumoTitleDrag drag{30};
};
