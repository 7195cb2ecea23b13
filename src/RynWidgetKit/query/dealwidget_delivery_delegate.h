#pragma once

#include "rynbuttoncolumndelegate.h"

class DealWidget_Delivery_TableView;

// Draws the button "提货" in the operation column; releasing the mouse on it opens the
// delivery request for that row.
class RYNWIDGETKIT_EXPORT DealWidget_Delivery_Delegate : public RynButtonColumnDelegate<DealWidget_Delivery_TableView>
{
public:
    explicit DealWidget_Delivery_Delegate(QObject *parent = nullptr);

protected:
    QString cellButtonText(const QModelIndex &index) const override;
    void cellButtonReleased(const QModelIndex &index) override;
};
