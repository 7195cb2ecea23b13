#pragma once

#include "rynchartkit_global.h"

#include <QWidget>

class CandleChartWidget;
class QStackedWidget;
class TimeChartWidget;

// The charts of the current collection: the time-share chart on page 0, the K-line chart
// with its day, week and month pages on page 1. Each chart fills itself from the cache.
class RYNCHARTKIT_EXPORT Ryn_CollectionCharts : public QWidget
{
    Q_OBJECT

public:
    explicit Ryn_CollectionCharts(QWidget *parent = nullptr);
    ~Ryn_CollectionCharts() override;

    void changeToPage_timeChart();
    void changeToPage_kline_day();
    void changeToPage_kline_week();
    void changeToPage_kline_month();
    void applyStyle();
    void createConnections();

    QStackedWidget *stack() const { return stackedWidget; }
    TimeChartWidget *timeChart() const { return timeChartWidget; }
    CandleChartWidget *candleChart() const { return candleChartWidget; }

private:
    QStackedWidget *stackedWidget;
    TimeChartWidget *timeChartWidget;
    CandleChartWidget *candleChartWidget;
};
