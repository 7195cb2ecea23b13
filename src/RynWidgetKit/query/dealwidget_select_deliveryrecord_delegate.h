#pragma once

#include "rynbuttoncolumndelegate.h"

class DealWidget_Select_DeliveryRecord_TableView;

// Draws the button "取消" in the operation column of a request awaiting review, greyed and
// taking no click while an action waits for its answer; releasing the mouse on it asks
// whether to cancel that request.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DeliveryRecord_Delegate : public RynButtonColumnDelegate<DealWidget_Select_DeliveryRecord_TableView>
{
public:
    explicit DealWidget_Select_DeliveryRecord_Delegate(QObject *parent = nullptr);

protected:
    QString cellButtonText(const QModelIndex &index) const override;
    bool cellButtonOffered(const QModelIndex &index) const override;
    void cellButtonReleased(const QModelIndex &index) override;
};
