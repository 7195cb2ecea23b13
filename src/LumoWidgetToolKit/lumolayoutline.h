/*
 * The line's shape is set once by the constructor, and its colour can change later through
 * setColor.
 */
#pragma once

#include "lumowidgettoolkit_global.h"

#include <QFrame>

// A thin coloured separator line.
class LUMOWIDGETTOOLKIT_EXPORT LumoLayoutLine : public QFrame
{
    Q_OBJECT

public:
    LumoLayoutLine(QFrame::Shape shape, QWidget *parent = nullptr);
    ~LumoLayoutLine() override;

    void setColor(QString colour);
};
