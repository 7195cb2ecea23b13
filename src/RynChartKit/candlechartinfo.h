#pragma once

#include "rynchartkit_global.h"
#include "rynqzklineitem.h"

#include <QFrame>
#include <QPixmap>

class QLabel;

// The figures of one candle beside the K-line crosshair: date, prices coloured against the
// previous close, volume, amount, change and turnover. Never shown itself: the view grabs
// it into the crosshair picture.
class RYNCHARTKIT_EXPORT CandleChartInfo : public QFrame
{
    Q_OBJECT

public:
    explicit CandleChartInfo(QWidget *parent = nullptr);
    ~CandleChartInfo() override;

    void setKLineItem(const RynQzKLineItem &candle);
    // The box as grab() shows it (grown first where a text would be cut), made from a kept picture of the frame and captions with
    // only the value labels drawn anew: the crosshair takes one on every candle it meets.
    QPixmap picture();

    QLabel *labelTimeTitle;
    QLabel *labelTime;
    QLabel *labelOpenTitle;
    QLabel *labelOpen;
    QLabel *labelHighTitle;
    QLabel *labelHigh;
    QLabel *labelLowTitle;
    QLabel *labelLow;
    QLabel *labelCloseTitle;
    QLabel *labelClose;
    QLabel *labelVolumeTitle;
    QLabel *labelVolume;
    QLabel *labelAmountTitle;
    QLabel *labelAmount;
    QLabel *labelPercentTitle;
    QLabel *labelPercent;
    QLabel *labelTurnoverTitle;
    QLabel *labelTurnover;

private:
    void setupUi();
    void growToTexts();

    QPixmap captions;
    QSize captionsSize;
};
