#pragma once

#include "lumotitledrag.h"
#include "lumowidgettoolkit_global.h"

#include <QWidget>

// A window without the system frame, moved by dragging its top band with the left button.
class LUMOWIDGETTOOLKIT_EXPORT LumoFramlessMoveableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LumoFramlessMoveableWidget(QWidget *parent = nullptr);
    ~LumoFramlessMoveableWidget() override;

    void setTitleHeight(int height);
    void setMoveable(bool moveable);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    LumoTitleDrag drag{35};
    bool moveable = true;
};
