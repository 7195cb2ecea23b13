/*
 * Declares today's entrust page: it owns the form pointer, keeps its today table view and
 * overrides the base page's select slot.
 */
#pragma once

#include "rynquerypage.h"

class DealWidget_Select_Delegate_today_TableView;

namespace Ui {
class DealWidget_Select_DelegateToday;
}

// Today's entrusts of the account, of one direction.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DelegateToday : public RynQueryPage
{
    Q_OBJECT

public:
    explicit DealWidget_Select_DelegateToday(QWidget *parent = nullptr);
    ~DealWidget_Select_DelegateToday() override;

public slots:
    void slot_selectButton_clicked() override;

private:
    Ui::DealWidget_Select_DelegateToday *ui;
    // Forward-declared above, so this header does not need the view's own header.
    DealWidget_Select_Delegate_today_TableView *view;
};
