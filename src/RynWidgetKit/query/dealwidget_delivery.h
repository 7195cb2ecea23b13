#pragma once

#include "rynwidgetkit_global.h"

#include <QWidget>

class DealWidget_Delivery_TableView;

namespace Ui {
class DealWidget_Delivery;
}

// The delivery page: every holding with something to sell, each with its button "提货".
class RYNWIDGETKIT_EXPORT DealWidget_Delivery : public QWidget
{
    Q_OBJECT

public:
    explicit DealWidget_Delivery(QWidget *parent = nullptr);
    ~DealWidget_Delivery() override;

public slots:
    void slot_updateCapInfo();

private:
    Ui::DealWidget_Delivery *ui;
    DealWidget_Delivery_TableView *view;
};
