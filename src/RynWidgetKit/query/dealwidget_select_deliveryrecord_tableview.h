#pragma once

#include "dealwidget_select_deliveryrecord_delegate.h"
#include "dealwidget_select_deliveryrecord_model.h"
#include "lumoactionwait.h"
#include "rynpagedrecordview.h"

// The account's delivery requests between two dates; a request awaiting review can be
// cancelled from its row. Every show loads page 1 without dates.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DeliveryRecord_TableView
    : public RynPagedRecordView<DealWidget_Select_DeliveryRecord_Model, RynQzDeliveryRecordItem,
                                DealWidget_Select_DeliveryRecord_Delegate>
{
public:
    explicit DealWidget_Select_DeliveryRecord_TableView(QWidget *parent = nullptr);

    void selectRecords(int page, QString start, QString stop);
    void updateFromCache() override;
    void confirmCancelDelivery(int row);
    void slot_cancelDelivery_succeed();
    void slot_cancelDelivery_failed(QString msg);
    // While any action waits for its answer, no cancellation is offered: the rows' buttons
    // are drawn off.
    bool isCancelOffered() const { return !LumoActionWait::anyWaiting(); }

    void applyStyle();
    void createConnections();

protected:
    void sendPage(int page) override;
    void showEvent(QShowEvent *event) override;

private:
    void reloadFirstPage();

    QString startDate;
    QString stopDate;
    LumoActionWait cancelling;
};
