#pragma once

#include "rynquerypage.h"

class DealWidget_Revoke_TableView;

namespace Ui {
class DealWidget_Revoke;
}

// The revoke page: the open entrusts, checks of all or none, the four revoke actions and
// a reload of page 1.
class RYNWIDGETKIT_EXPORT DealWidget_Revoke : public RynQueryPage
{
    Q_OBJECT

public:
    explicit DealWidget_Revoke(QWidget *parent = nullptr);
    ~DealWidget_Revoke() override;

public slots:
    void slot_selectButton_clicked() override;

private:
    void applyStyle();
    void createConnections();

    Ui::DealWidget_Revoke *ui;
    DealWidget_Revoke_TableView *view;
};
