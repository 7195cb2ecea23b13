/*
 * Builds the revoke page. A revoke table view sits in the form's container, and the page's buttons
 * drive it: check all or none, the four revoke actions, and a query of page 1. The page-turn
 * buttons are connected through the base page and then hidden. The four revoke buttons are handed
 * to the view's wait, so they are off while a revoke waits for its answer.
 */
#include "dealwidget_revoke.h"

#include "dealwidget_revoke_tableview.h"
#include "rynserverconfig.h"
#include "ui_dealwidget_revoke.h"

DealWidget_Revoke::DealWidget_Revoke(QWidget *parent)
    : RynQueryPage(parent), ui(new Ui::DealWidget_Revoke)
{
    ui->setupUi(this);
    view = new DealWidget_Revoke_TableView;
    placeView(ui->widget_tableViewContainer, view);
    createConnections();
    applyStyle();
}

DealWidget_Revoke::~DealWidget_Revoke()
{
    delete ui;
}

void DealWidget_Revoke::slot_selectButton_clicked()
{
    // 刷新 starts the ticks over; the page frame's refresh of all pages (after a login or a
    // switch of the market board) keeps them on their orders.
    const bool byRefreshButton = sender() == ui->pushButton_select;
    // Ten rows is only the minimum: the view asks for as many as its height fits less one. For
    // example, 330 pixels at 22 a row gives 15 − 1 = 14 rows.
    view->selectRecords(1, 10, byRefreshButton ? DealWidget_Revoke_TableView::Ticks::Clear
                                               : DealWidget_Revoke_TableView::Ticks::FollowOrders);
}

void DealWidget_Revoke::applyStyle()
{
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(3, 3, 3, 3);
    ui->horizontalLayout->setSpacing(3);
    ui->frame->setStyleSheet(QStringLiteral("QFrame{background-color:rgb(10,17,20)}"));
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    // Every action button gets the same gray round style and a fixed size of 70 by 24.
    for (QPushButton *button : {ui->pushButton_allSelect, ui->pushButton_allDiselect, ui->pushButton_withdrawalBuy,
                                ui->pushButton_withdrawal, ui->pushButton_withdrawalLast,
                                ui->pushButton_withdrawalSell}) {
        button->setStyleSheet(config->getStyleOf_DealGrayRoundButton());
        button->setFixedSize(70, 24);
    }
    ui->pushButton_select->setStyleSheet(config->getStyleOf_DealCheckButton());
    hidePageButtons(ui->toolButton_pageUp, ui->toolButton_pageDown);
}

void DealWidget_Revoke::createConnections()
{
    connectPageButtons(ui->pushButton_select, ui->toolButton_pageUp, ui->toolButton_pageDown);
    connect(ui->pushButton_allSelect, &QPushButton::clicked, this, [this] { view->checkAll(); });
    connect(ui->pushButton_allDiselect, &QPushButton::clicked, this, [this] { view->uncheckAll(); });
    connect(ui->pushButton_withdrawal, &QPushButton::clicked, this, [this] { view->revokeSelected(); });
    connect(ui->pushButton_withdrawalBuy, &QPushButton::clicked, this, [this] { view->revokeBuy(); });
    connect(ui->pushButton_withdrawalSell, &QPushButton::clicked, this, [this] { view->revokeSell(); });
    connect(ui->pushButton_withdrawalLast, &QPushButton::clicked, this, [this] { view->revokeLast(); });
    // Only the four revoke buttons join the wait; select, check all and uncheck all stay usable
    // while a revoke is pending.
    view->revokeWait()->addControls({ui->pushButton_withdrawal, ui->pushButton_withdrawalBuy,
                                     ui->pushButton_withdrawalSell, ui->pushButton_withdrawalLast});
}
