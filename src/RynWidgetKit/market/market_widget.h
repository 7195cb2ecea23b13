#pragma once

#include "rynwidgetkit_global.h"

#include <QString>
#include <QWidget>

class EstablishAccountDialog;
class Market_DetailWidget;
class Market_KTimeWidget;
class Market_TableWidget;
class QPushButton;
class QStackedWidget;
class QTimer;

// The market half of the main window: a strip of page and money buttons over the stack of
// the market list, the chart page and the detail page. Tells the engine which page is
// visible, so only its data is polled; Esc goes back from the detail page to its chart and
// from a chart to the list.
class RYNWIDGETKIT_EXPORT Market_Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Market_Widget(QWidget *parent = nullptr);

public slots:
    void showButtonsNeedLog();
    void hideButtonsNeedLog();
    void slot_showIntroduction_clicked();
    void slot_moneyOverview_clicked();
    void slot_inputoutput_clicked();
    void slot_showInputOutput();
    void slot_showNotBankCardFind(QString qrcode);
    void slot_gotoUrl_input();
    void slot_gotoUrl_output();
    void slot_purchaseApply_clicked();
    void slot_showOpenApplyList();
    void slot_changeToPage_marketTable();
    void slot_changeToPage_TimeChart();
    void slot_changeToPage_KLine_day();
    void slot_changeToPage_KLine_week();
    void slot_changeToPage_KLine_month();
    void slot_changeToPage_marketDetail();
    void slot_turnoverOption();
    void slot_turnoverKTime();
    void slot_changePageWhenKeybordFairy(QString code);
    bool slot_escapeToTimeKline();
    bool slot_escapeToTableView();
    void slot_flushQrcodeWhenShow();

private:
    void applyStyle();
    void createConnections();
    void changeButtonCheckedStatus(QPushButton *button);
    void showChartPage(void (Market_KTimeWidget::*chart)(), QPushButton *button);

    QWidget *titleWidget;
    QPushButton *pushButton_marketList;
    QPushButton *pushButton_timeChart;
    QPushButton *pushButton_dayK;
    QPushButton *pushButton_weekK;
    QPushButton *pushButton_monthK;
    QPushButton *pushButton_5min;
    QPushButton *pushButton_15min;
    QPushButton *pushButton_30min;
    QPushButton *pushButton_60min;
    QPushButton *pushButton_introduction;
    QPushButton *pushButton_moneyOverview;
    QPushButton *pushButton_inputOutput;
    QPushButton *pushButton_purchaseApply;
    QPushButton *pushButton_input;
    QPushButton *pushButton_output;
    Market_TableWidget *marketTableWidget;
    Market_KTimeWidget *kTimeWidget;
    Market_DetailWidget *marketDetailWidget;
    QStackedWidget *stackedWidget;
    QPushButton *lastChartButton = nullptr;
    QString marketButtonStyle;
    QString chartButtonStyle;
    EstablishAccountDialog *establishAccountDialog;
    // The QR-code picture service; the code goes into its address as an encoded query item.
    QString qrcodeUrlPrefix;
    QTimer *qrcodeTimer;
};
