#pragma once

#include "rynchartkit_global.h"

#include <QString>
#include <QWidget>

class CandleChartView;
class RynQzKLineInfo;
class RynServerCache;

// Page 1 of the chart container: the K-line view kept in step with the reply cache for the
// day, week and month pages. The date window is anchored at the newest candles when a
// page shows another collection than it last anchored, or when the page changes.
class RYNCHARTKIT_EXPORT CandleChartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CandleChartWidget(QWidget *parent = nullptr);
    ~CandleChartWidget() override;

    CandleChartView *chartView() const { return view; }
    // 0 day, 1 week, 2 month; shared by the whole run.
    static int currentPage();

public slots:
    void slot_cache_Market_KLine_day_changed(QString collectionID);
    void slot_cache_Market_KLine_week_changed(QString collectionID);
    void slot_cache_Market_KLine_month_changed(QString collectionID);
    void changeToPage_kline_day();
    void changeToPage_kline_week();
    void changeToPage_kline_month();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    using SeriesGetter = RynQzKLineInfo (RynServerCache::*)(QString);
    void createConnections();
    void showSeries(int page, const QString &collectionID, SeriesGetter series,
                    QString &lastCollectionID, const QString &line);
    void changeToPage(int page, void (CandleChartWidget::*slot)(QString), const QString &line);
    void takeKeys();

    CandleChartView *view;
    QString lastDayCollectionID;
    QString lastWeekCollectionID;
    QString lastMonthCollectionID;
    int lastAdjustedPage = 2;
};
