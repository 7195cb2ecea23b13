#include "dealwidget_buysell.h"

#include "ui_dealwidget_buysell.h"

#include "dealwidget_buysell_captableview.h"
#include "dealwidget_buysell_dealtableview.h"
#include "dealwidget_prepay_tableview.h"
#include "rynserverconfig.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const QString WhiteLabel = QStringLiteral("QLabel{color:#ffffff;border-style:soli;}");
const QString YellowLabel = QStringLiteral("QLabel{color:#f4f401;border-style:soli;}");

void setStyleSheets(const QList<QWidget *> &widgets, const QString &sheet)
{
    for (QWidget *widget : widgets)
        widget->setStyleSheet(sheet);
}

void setMarginAndSpacing(QLayout *layout, int margin, int spacing = -1)
{
    layout->setContentsMargins(margin, margin, margin, margin);
    if (spacing >= 0)
        layout->setSpacing(spacing);
}

// A table fills its container edge to edge.
void placeInto(QWidget *container, QWidget *view)
{
    auto *layout = new QHBoxLayout(container);
    setMarginAndSpacing(layout, 0, 0);
    layout->addWidget(view);
}

} // namespace

DealWidget_BuySell::DealWidget_BuySell(QWidget *parent)
    : QWidget(parent), ui(new Ui::DealWidget_BuySell)
{
    ui->setupUi(this);
    createConnections();
    applyStyle();

    capTableView = new DealWidget_BuySell_CapTableView;
    dealTableView = new DealWidget_BuySell_DealTableView;
    prePayTableView = new DealWidget_PrePay_TableView;
    prePayTableView->setModel(&prePayModel);
    prePayTableView->applyStyle();
    placeInto(ui->widget_tableViewContainer_capData, capTableView);
    placeInto(ui->widget_tableViewContainer_dealData, dealTableView);
    placeInto(ui->widget_tableViewContainer_prepay, prePayTableView);
}

DealWidget_BuySell::~DealWidget_BuySell()
{
    delete ui;
}

DealWidget_PrePay_TableModel *DealWidget_BuySell::prePayTableModel()
{
    return &prePayModel;
}

void DealWidget_BuySell::createConnections()
{
    connect(ui->pushButton_selectAllPrePayItem, &QPushButton::clicked, this, [this] { prePayModel.checkAll(); });
    connect(ui->pushButton_deselectAllPrePayItem, &QPushButton::clicked, this, [this] { prePayModel.uncheckAll(); });
    for (QPushButton *button : {ui->pushButton_capData, ui->pushButton_dealData, ui->pushButton_cashData})
        button->setCheckable(true);
    connect(ui->pushButton_capData, &QPushButton::clicked, this, &DealWidget_BuySell::showCapDataPage);
    connect(ui->pushButton_dealData, &QPushButton::clicked, this, &DealWidget_BuySell::showDealDataPage);
    connect(ui->pushButton_cashData, &QPushButton::clicked, this, &DealWidget_BuySell::showCashDataPage);
    showCapDataPage();
}

void DealWidget_BuySell::applyStyle()
{
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    ui->pushButton_cashData->hide();
    for (QPushButton *button :
         {ui->pushButton_buysell, ui->pushButton_count_add, ui->pushButton_count_sub,
          ui->pushButton_deletePrePayItem, ui->pushButton_deselectAllPrePayItem, ui->pushButton_enter,
          ui->pushButton_out, ui->pushButton_price_add, ui->pushButton_price_sub, ui->pushButton_reset,
          ui->pushButton_selectAllPrePayItem, ui->pushButton_sendPrePayItem, ui->pushButton_capData,
          ui->pushButton_dealData, ui->pushButton_cashData})
        button->setFocusPolicy(Qt::NoFocus);
    for (QPushButton *button : {ui->pushButton_capData, ui->pushButton_dealData, ui->pushButton_cashData}) {
        button->setStyleSheet(config->getStyleOf_DealOtherButton());
        button->setFixedSize(70, 24);
    }
    setStyleSheets({ui->line_1, ui->line_2, ui->line_3}, QStringLiteral("color:#828790"));

    setMarginAndSpacing(layout(), 0, 0);
    setMarginAndSpacing(ui->frame_buysellPanel->layout(), 0);
    setMarginAndSpacing(ui->stackedWidget_buysell_prepay->layout(), 0, 0);
    for (QWidget *page : {ui->page_buysell, ui->page_capData, ui->page_dealData, ui->page_prepay})
        setMarginAndSpacing(page->layout(), 0, 0);
    setMarginAndSpacing(ui->frame_capPro_titleBar->layout(), 5);
    setMarginAndSpacing(ui->frame_prePayTitle->layout(), 5);

    ui->frame_buysellPanel->setStyleSheet(config->getStyleOf_DealPaletteShallowPanel());
    ui->frame_buysellTop->setStyleSheet(config->getStyleOf_DealPaletteShallowTop());
    setStyleSheets({ui->frame_capPro_titleBar, ui->frame_prePayTitle, ui->frame_capData_Statusbar,
                    ui->frame_dealData_Statusbar},
                   config->getStyleOf_DealPaletteDeep());

    setStyleSheets({ui->label_buysellGoods, ui->label_goodsCode, ui->label_goodsName, ui->label_buysellCount,
                    ui->label_buysellPrice, ui->label_canBuySell, ui->label_availableMoney, ui->label_hide,
                    ui->label_sell1, ui->label_sell2, ui->label_sell3, ui->label_sell4, ui->label_sell5,
                    ui->label_latest, ui->label_upperLimitPrice, ui->label_priceLimit, ui->label_rate,
                    ui->label_buy1, ui->label_buy2, ui->label_buy3, ui->label_buy4, ui->label_buy5},
                   WhiteLabel);
    setStyleSheets({ui->label_cap_huizong, ui->label_cap, ui->label_profit, ui->label_remainder, ui->label_assets,
                    ui->label_ticketTypeCount_cap, ui->label_deal_profit},
                   WhiteLabel);
    setStyleSheets({ui->label_availableMoneyValue, ui->label_cap_value, ui->label_profit_value,
                    ui->label_remainder_value, ui->label_assets_value, ui->label_ticketTypeCount_cap_value,
                    ui->label_deal_profit_value},
                   YellowLabel);
    setStyleSheets({ui->label_deal_huizong, ui->label_ticketTypeCount_deal, ui->label_count_buy,
                    ui->label_count_sell, ui->label_count_total, ui->label_poundage_buy, ui->label_poundage_sell,
                    ui->label_poundage_total, ui->label_deal_CountChange},
                   WhiteLabel);
    setStyleSheets({ui->label_ticketTypeCount_deal_value, ui->label_count_buy_value, ui->label_count_sell_value,
                    ui->label_count_total_value, ui->label_poundage_buy_value, ui->label_poundage_sell_value,
                    ui->label_poundage_total_value, ui->label_deal_CountChange_value},
                   YellowLabel);

    ui->label_priceLimit_value->setStyleSheet(QStringLiteral(
        "QLabel{color:#4bff57;border-color:#16181c;border-width:1px;border-style:soli;}"
        "QLabel:hover{border-color:#e73f1e;border-width:1px;border-style:solid;}"));
    ui->label_upperLimitPrice_value->setStyleSheet(QStringLiteral(
        "QLabel{color:#ea3835;border-color:#16181c; border-width:1px; border-style:soli;}"
        "QLabel:hover{border-color:#e73f1e; border-width:1px; border-style:solid;}"));
    ui->label_canBuySellValue->setStyleSheet(QStringLiteral(
        "QLabel{color:#f4f401;border-color:#16181c; border-width:1px; border-style:soli;}"
        "QLabel:hover{border-color:#e73f1e; border-width:1px; border-style:solid;}"));

    if (QLineEdit *edit = ui->comboBox_goodsName->lineEdit())
        edit->setAlignment(Qt::AlignLeft);
    setStyleSheets({ui->pushButton_enter, ui->pushButton_out},
                   QStringLiteral("QPushButton{color:rgb(255,255,255);background-color:#121417;border:none}"
                                  "QPushButton:checked{background-color:#252a30;}"));
    for (QPushButton *button : {ui->pushButton_count_add, ui->pushButton_count_sub, ui->pushButton_price_add,
                                ui->pushButton_price_sub}) {
        button->setStyleSheet(QStringLiteral("QPushButton{background-color:#35383e;color:#ffffff;border-style:soli;}"));
        button->setFixedSize(20, 20);
    }
    ui->pushButton_buysell->setMinimumSize(70, 20);
    ui->pushButton_reset->setMinimumSize(70, 20);
    ui->doubleSpinBox_buysellPrice->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->spinBox_buysellNumber->setButtonSymbols(QAbstractSpinBox::NoButtons);
    for (QPushButton *button : {ui->pushButton_selectAllPrePayItem, ui->pushButton_deselectAllPrePayItem,
                                ui->pushButton_deletePrePayItem, ui->pushButton_sendPrePayItem}) {
        button->setStyleSheet(config->getStyleOf_DealGrayRoundButton());
        button->setFixedSize(70, 24);
    }
    for (QLabel *filler : {ui->label_hide, ui->label_hide1, ui->label_hide2, ui->label_hide3, ui->label_hide4,
                           ui->label_hide5, ui->label_hide6, ui->label_hide7, ui->label_hide8, ui->label_hide9,
                           ui->label_hide10})
        filler->hide();
}

void DealWidget_BuySell::showCapDataPage()
{
    showDataPage(ui->page_capData);
}

void DealWidget_BuySell::showDealDataPage()
{
    showDataPage(ui->page_dealData);
}

void DealWidget_BuySell::showCashDataPage()
{
    showDataPage(ui->page_cashData);
}

// Each page's button is checked exactly while its page shows.
void DealWidget_BuySell::showDataPage(QWidget *page)
{
    ui->pushButton_capData->setChecked(page == ui->page_capData);
    ui->pushButton_dealData->setChecked(page == ui->page_dealData);
    ui->pushButton_cashData->setChecked(page == ui->page_cashData);
    ui->stackedWidget_buysell_data->setCurrentWidget(page);
}
