#pragma once

#include "rynwidgetkit_global.h"

#include <QString>
#include <QWidget>

class Collection_DetailWidget;
class QLabel;
class QTimer;
class Ryn_CollectionCharts;

// The chart page: the charts of the current collection beside its quote panel. PageUp,
// PageDown and the wheel over a chart step to the neighbouring collection of the current
// board's directory; wheel turns are committed once a second, so a fast wheel moves at most
// one collection a second.
class RYNWIDGETKIT_EXPORT Market_KTimeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Market_KTimeWidget(QWidget *parent = nullptr);

    void changeToPage_timeChart();
    void changeToPage_kline_day();
    void changeToPage_kline_week();
    void changeToPage_kline_month();

    void slot_beforeCollection();
    void slot_afterCollection();
    void slot_wheelOnChart(int degrees);

    Collection_DetailWidget *quotePanel() const;
    Ryn_CollectionCharts *collectionCharts() const;
    QString pendingCollection() const;

public slots:
    void timer_wheelCard_timeout();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void createConnections();
    void applyStyle();
    void stepBy(int step);

    QWidget *header;
    QLabel *labelTitle;
    Collection_DetailWidget *detailWidget;
    Ryn_CollectionCharts *charts;
    QTimer *wheelCardTimer;
    QString pendingCollectionID;
};
