#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Moves a frameless window while its top band (the title) is dragged with the left button;
// the window hands it its mouse events.
class LumoTitleDrag
{
public:
    explicit LumoTitleDrag(int titleHeight);

    void setTitleHeight(int height);
    void press(const QMouseEvent *event);
    void release(const QMouseEvent *event);
    void move(QWidget *window, const QMouseEvent *event) const;

private:
    bool dragging = false;
    QPoint pressPoint;
    int titleHeight;
};
