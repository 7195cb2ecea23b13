#pragma once

#include "rynchartkit_global.h"
#include "rynqzjititem.h"

#include <QFrame>

class QLabel;

// The info box of the time-share crosshair: time, price, change, percent
// change, volume and average price of one minute. Never shown itself: the view grabs it
// into the crosshair picture.
class RYNCHARTKIT_EXPORT TimeChartInfo : public QFrame
{
    Q_OBJECT

public:
    explicit TimeChartInfo(QWidget *parent = nullptr);
    ~TimeChartInfo() override;

    void setAverageHidden(bool hidden);
    bool isAverageHidden() const { return averageHidden; }
    void setReferencePrice(double price);
    double getReferencePrice() const { return referencePrice; }
    // Fills the value labels; does nothing while the reference price is not positive.
    void setJitItem(const RynQzJitItem &item);

    QLabel *labelTimeTitle;
    QLabel *labelTime;
    QLabel *labelPriceTitle;
    QLabel *labelPrice;
    QLabel *labelChangeTitle;
    QLabel *labelChange;
    QLabel *labelPercentTitle;
    QLabel *labelPercent;
    QLabel *labelVolumeTitle;
    QLabel *labelVolume;
    QLabel *labelAverageTitle;
    QLabel *labelAverage;

private:
    void setupUi();

    bool averageHidden;
    double referencePrice;
};
