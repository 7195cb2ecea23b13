/*
 * A plain one-pixel QFrame line; setColor sets the sheet's text colour, which the line is drawn
 * in.
 */
#include "lumolayoutline.h"

LumoLayoutLine::LumoLayoutLine(QFrame::Shape shape, QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(shape);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

LumoLayoutLine::~LumoLayoutLine() = default;

void LumoLayoutLine::setColor(QString colour)
{
    setStyleSheet(QStringLiteral("color:%1").arg(colour));
}
