#pragma once

#include "rynchartkit_global.h"

#include <qcustomplot.h>

// A candlestick series that tells which of its candles lie in the key axis's range and
// how far their prices reach, for axis adjusters that fit the value axis to what is seen.
class RYNCHARTKIT_EXPORT LumoFinancial : public QCPFinancial
{
    Q_OBJECT

public:
    LumoFinancial(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~LumoFinancial() override;

    // First and last data keys (candle indexes) inside the key axis range. With no candle
    // inside, both are -1 and the answer is false.
    bool getVisibleXRange(int &first, int &last) const;
    // Lowest low and highest high of those candles. With none, both are 0 and the answer
    // is false.
    bool getYBoundValuesInVisibleXRange(double &low, double &high) const;
};
