#pragma once

#include "rynchartkit_global.h"

#include <qcustomplot.h>

// Volume bars of the K-line chart. Where several bars share a pixel column (a wide zoom),
// the column is drawn as one line up to its highest bar, which is all it can show.
class RYNCHARTKIT_EXPORT CandleChartVolumeBars : public QCPBars
{
    Q_OBJECT

public:
    CandleChartVolumeBars(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~CandleChartVolumeBars() override;

    // Pixel column and highest value of each column drawn as a line (empty when the bars
    // have room and are drawn one by one).
    QVector<QPair<int, double>> crowdedColumns() const;

protected:
    void draw(QCPPainter *painter) override;
};
