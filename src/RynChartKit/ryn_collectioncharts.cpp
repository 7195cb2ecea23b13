/*
 * Holds the time-share and K-line chart widgets in a stacked widget that fills this widget without
 * margins, with the time-share chart on page 0 and the K-line chart on page 1. Each K-line switch
 * shows page 1 and then tells the candle chart which period to show, and every switch logs the
 * page's name.
 */
#include "ryn_collectioncharts.h"

#include "candlechartwidget.h"
#include "timechartwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QStackedWidget>

Ryn_CollectionCharts::Ryn_CollectionCharts(QWidget *parent)
    : QWidget(parent), stackedWidget(new QStackedWidget), timeChartWidget(new TimeChartWidget),
      candleChartWidget(new CandleChartWidget)
{
    stackedWidget->addWidget(timeChartWidget);
    stackedWidget->addWidget(candleChartWidget);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stackedWidget);
    stackedWidget->setCurrentIndex(0);
}

Ryn_CollectionCharts::~Ryn_CollectionCharts() = default;

// The time-share chart redraws on its next reply; nothing is asked here.
void Ryn_CollectionCharts::changeToPage_timeChart()
{
    stackedWidget->setCurrentIndex(0);
    qDebug().noquote() << QStringLiteral("分时图");
}

void Ryn_CollectionCharts::changeToPage_kline_day()
{
    stackedWidget->setCurrentIndex(1);
    candleChartWidget->changeToPage_kline_day();
    qDebug().noquote() << QStringLiteral("日K图");
}

void Ryn_CollectionCharts::changeToPage_kline_week()
{
    stackedWidget->setCurrentIndex(1);
    candleChartWidget->changeToPage_kline_week();
    qDebug().noquote() << QStringLiteral("周K图");
}

void Ryn_CollectionCharts::changeToPage_kline_month()
{
    stackedWidget->setCurrentIndex(1);
    candleChartWidget->changeToPage_kline_month();
    qDebug().noquote() << QStringLiteral("月K图");
}

void Ryn_CollectionCharts::applyStyle() {}

void Ryn_CollectionCharts::createConnections() {}
