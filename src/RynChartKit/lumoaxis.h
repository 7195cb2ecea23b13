#pragma once

#include "rynchartkit_global.h"

#include <QColor>
#include <QVector>
#include <qcustomplot.h>

// An axis whose tick labels can each take their own colour: with the extended colour
// switched on, the k-th visible tick label (counted from the lowest coordinate) is drawn in
// colour k of the vector; labels past the vector's end keep the axis's tick label colour.
class RYNCHARTKIT_EXPORT LumoAxis : public QCPAxis
{
    Q_OBJECT

public:
    LumoAxis(QCPAxisRect *parent, AxisType type);
    ~LumoAxis() override;

    void setTickVectorLabelColors(const QVector<QColor> &colors);
    QVector<QColor> tickVectorLabelColors() const;
    void setUserExtendLabelColor(bool on);
    bool userExtendLabelColor() const;

    // The colour the k-th visible tick label is drawn in.
    QColor tickLabelColorAt(int k) const;
};
