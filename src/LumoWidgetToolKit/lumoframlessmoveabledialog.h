#pragma once

#include "lumowidgettoolkit_global.h"

#include <QDialog>
#include <QPoint>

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
    bool dragging = false;
    QPoint pressPoint;
    int titleHeight = 30;
};
