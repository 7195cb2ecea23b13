/*
 * Builds the delivery page around one table view, placed with no margins in the form's container.
 * Each time the server cache signals new holding information, it refills that view from the cache,
 * leaving out holdings whose sale is below 1.
 */
#include "dealwidget_delivery.h"

#include "dealwidget_delivery_tableview.h"
#include "rynservercache.h"
#include "ui_dealwidget_delivery.h"

#include <QHBoxLayout>

DealWidget_Delivery::DealWidget_Delivery(QWidget *parent)
    : QWidget(parent), ui(new Ui::DealWidget_Delivery)
{
    ui->setupUi(this);
    view = new DealWidget_Delivery_TableView(this);
    auto *container = new QHBoxLayout(ui->widget_tableview_container);
    container->setContentsMargins(0, 0, 0, 0);
    container->setSpacing(0);
    container->addWidget(view);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    connect(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_CapInfo_changed, this,
            &DealWidget_Delivery::slot_updateCapInfo);
}

DealWidget_Delivery::~DealWidget_Delivery()
{
    delete ui;
}

void DealWidget_Delivery::slot_updateCapInfo()
{
    QList<RynQzCapItem> holdings = RynServerCache::getRynServerCacheInstance()->capInfo.list;
    // Walks from the end so that removeAt never shifts a row still to be checked. For example, a
    // sale of 0 drops the row and a sale of 1 keeps it.
    for (int i = holdings.size() - 1; i >= 0; --i) {
        if (holdings.at(i).sale < 1)
            holdings.removeAt(i);
    }
    view->setRecordList(holdings);
}
