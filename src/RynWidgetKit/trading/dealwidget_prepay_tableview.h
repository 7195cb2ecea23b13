#pragma once

#include "rynrecordtableview.h"

// Shows the order panel's parked orders; the model stays the panel's, and the panel runs
// applyStyle() once the model is set (the column widths need its columns).
class RYNWIDGETKIT_EXPORT DealWidget_PrePay_TableView : public RynRecordTableView
{
    Q_OBJECT

public:
    explicit DealWidget_PrePay_TableView(QWidget *parent = nullptr);

    void applyStyle();
};
