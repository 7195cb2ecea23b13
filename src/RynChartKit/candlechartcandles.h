#pragma once

#include "lumofinancial.h"
#include "rynchartkit_global.h"

// The K-line candles. Where several candles share a pixel column (a wide zoom), the column
// is drawn as one candle of the first open, the last close and the extremes between, which
// is all the column can show.
class RYNCHARTKIT_EXPORT CandleChartCandles : public LumoFinancial
{
    Q_OBJECT

public:
    CandleChartCandles(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~CandleChartCandles() override;

    // The candles drawn for the current key range: one per pixel column when they crowd.
    QVector<QCPFinancialData> drawnCandles() const;

protected:
    void draw(QCPPainter *painter) override;
};
