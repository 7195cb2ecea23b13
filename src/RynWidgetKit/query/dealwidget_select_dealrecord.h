#pragma once

#include "rynquerypage.h"

class DealWidget_Select_DealRecord_TableView;

namespace Ui {
class DealWidget_Select_DealRecord;
}

// Deals of the account: deal history with its query bar, today's deals without it.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DealRecord : public RynQueryPage
{
    Q_OBJECT

public:
    explicit DealWidget_Select_DealRecord(QWidget *parent = nullptr);
    ~DealWidget_Select_DealRecord() override;

    // Today's deals hide the bar, the deal history shows it.
    void hideRecordPanel();
    void showRecordPanel();

public slots:
    void slot_selectButton_clicked() override;

private:
    Ui::DealWidget_Select_DealRecord *ui;
    DealWidget_Select_DealRecord_TableView *view;
};
