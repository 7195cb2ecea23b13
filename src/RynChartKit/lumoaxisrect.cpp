/*
 * Builds an axis rect that owns one LumoCrosshair and, by default, the four standard axes as
 * LumoAxis. Every cross setter and getter forwards to that crosshair, which holds the point,
 * texts, picture and switches and draws them on the plot's crosshair layer; the rect keeps none of
 * that state itself.
 */
#include "lumoaxisrect.h"

#include "lumoaxis.h"
#include "lumocrosshair.h"

LumoAxisRect::LumoAxisRect(QCustomPlot *parentPlot, bool setupDefaultAxes)
    : QCPAxisRect(parentPlot, false), cross(new LumoCrosshair(this))
{
    // Without default axes the rect starts with none, and lumoAxis returns null for every type
    // until axes are added.
    if (!setupDefaultAxes)
        return;
    // The same four axes the library's default rect has, as LumoAxis.
    QCPAxis *bottom = addAxis(QCPAxis::atBottom, new LumoAxis(this, QCPAxis::atBottom));
    QCPAxis *left = addAxis(QCPAxis::atLeft, new LumoAxis(this, QCPAxis::atLeft));
    QCPAxis *top = addAxis(QCPAxis::atTop, new LumoAxis(this, QCPAxis::atTop));
    QCPAxis *right = addAxis(QCPAxis::atRight, new LumoAxis(this, QCPAxis::atRight));
    // Drag and wheel zoom move only the bottom and left axes; top and right stay hidden with no
    // grid or zero line.
    setRangeDragAxes(bottom, left);
    setRangeZoomAxes(bottom, left);
    for (QCPAxis *second : {top, right}) {
        second->setVisible(false);
        second->grid()->setVisible(false);
        second->grid()->setZeroLinePen(Qt::NoPen);
    }
    bottom->grid()->setVisible(true);
    left->grid()->setVisible(true);
}

LumoAxisRect::~LumoAxisRect()
{
    delete cross;
}

LumoAxis *LumoAxisRect::lumoAxis(QCPAxis::AxisType type, int index) const
{
    // Null both for a missing axis and for a plain QCPAxis added later.
    return qobject_cast<LumoAxis *>(axis(type, index));
}

void LumoAxisRect::setCrossLinePoint(const QPointF &point)
{
    // Only stores the point; the screen changes once the crosshair layer is replotted.
    cross->setPoint(point);
}

void LumoAxisRect::setCrossYValueStr(const QString &text)
{
    cross->setValueText(text);
}

void LumoAxisRect::setCrossXTimeStr(const QString &text)
{
    cross->setTimeText(text);
}

void LumoAxisRect::setCrossInfoImage(const QPixmap &image)
{
    cross->setInfoImage(image);
}

void LumoAxisRect::setCrossLineVisible(bool on)
{
    cross->setLineVisible(on);
}

void LumoAxisRect::setCrossYValueStrVisible(bool on)
{
    cross->setValueTextVisible(on);
}

void LumoAxisRect::setCrossXTimeStrVisible(bool on)
{
    cross->setTimeTextVisible(on);
}

void LumoAxisRect::setCrossInfoImageVisible(bool on)
{
    cross->setInfoImageVisible(on);
}

QPointF LumoAxisRect::crossLinePoint() const
{
    return cross->point();
}

QString LumoAxisRect::crossYValueStr() const
{
    return cross->valueText();
}

QString LumoAxisRect::crossXTimeStr() const
{
    return cross->timeText();
}

QPixmap LumoAxisRect::crossInfoImage() const
{
    return cross->infoImage();
}

bool LumoAxisRect::crossLineVisible() const
{
    return cross->lineVisible();
}

bool LumoAxisRect::crossYValueStrVisible() const
{
    return cross->valueTextVisible();
}

bool LumoAxisRect::crossXTimeStrVisible() const
{
    return cross->timeTextVisible();
}

bool LumoAxisRect::crossInfoImageVisible() const
{
    return cross->infoImageVisible();
}

LumoCrosshair *LumoAxisRect::crosshair() const
{
    return cross;
}
