#pragma once

#include "rynchartkit_global.h"

#include <QWidget>

class TimeChartView;

// Page 0 of the chart container: the time-share view, redrawn from the reply cache
// whenever it announces a time-share record.
class RYNCHARTKIT_EXPORT TimeChartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TimeChartWidget(QWidget *parent = nullptr);
    ~TimeChartWidget() override;

    TimeChartView *chartView() const { return view; }

    // Connected by member pointer: the widget has no slots of its own.
    void slot_cache_Market_Jit_changed(QString collectionID);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void createConnections();

    TimeChartView *view;
};
