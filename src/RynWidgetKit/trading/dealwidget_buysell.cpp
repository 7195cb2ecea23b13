/*
 * Runs the order panel: the user picks a collection, a price and a count, and the panel places a
 * buy or sell order, or in mode 2 parks it locally to send later in a ticked batch. Quotes,
 * capital and deal summaries reach it through the cache's signals and show as labels and tables.
 * Order requests go through RynServerActionResult, whose result signals report back into this
 * panel. Two waits, orderWait and batchWait, turn buttons off while a request is out, and
 * loginTurns counts login changes, so a confirmation answered across one sends nothing.
 * parkedOrigins remembers each parked order's board and owner.
 */
#include "dealwidget_buysell.h"
#include "ui_dealwidget_buysell.h"

#include "accountquestion.h"
#include "dealfigureline.h"
#include "dealorderrules.h"
#include "dealwidget_buysell_captableview.h"
#include "dealwidget_buysell_dealtableview.h"
#include "dealwidget_prepay_tableview.h"
#include "lumoframlessmessagebox.h"
#include "lumoglobalfunction.h"
#include "lumostylesheet.h"
#include "requestpathtable.h"
#include "rynexchangetime.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

#include <QCompleter>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTime>

namespace {

// Captions are drawn white and figures yellow, as applyStyle assigns them.
const QString WhiteLabel = QStringLiteral("QLabel{color:#ffffff;border-style:soli;}");
const QString YellowLabel = QStringLiteral("QLabel{color:#f4f401;border-style:soli;}");

// The quote labels: one colour each, with the hover frame.
QString quoteStyle(const char *colour)
{
    return QStringLiteral("QLabel{color:%1;border-color:#16181c; border-width:1px; border-style:soli;}"
                          "QLabel:hover{border-color:#e73f1e; border-width:1px; border-style:solid;}")
        .arg(QLatin1String(colour));
}

// Built once from quoteStyle; priceStyle and updateTopFiveColors choose among them.
const QString QuoteYellow = quoteStyle("#f4f401");
const QString QuoteWhite = quoteStyle("#ffffff");
const QString QuoteGreen = quoteStyle("#4bff57");
const QString QuoteRed = quoteStyle("#ea3835");

// A price text against the base: above red, below green, equal or "--" white.
QString priceStyle(const QString &text, double base)
{
    if (text == QLatin1String("--"))
        return QuoteWhite;
    // Compared in whole cents, so 10.1 read from a label equals a base of 10.10 held as a double.
    // A text that does not parse reads as 0 and shows green against any positive base.
    const qint64 price = DealOrderRules::cents(text.toDouble());
    const qint64 reference = DealOrderRules::cents(base);
    return price > reference ? QuoteRed : price < reference ? QuoteGreen : QuoteWhite;
}

// A figure coloured by its sign.
QString signedFigureStyle(double value, const char *up = "#e73c3c", const char *down = "#38b041",
                          const char *zero = "#ffffff")
{
    // By default gains are red and losses green; slot_updateCapInfo passes its own three colour
    // names.
    const char *colour = value > 0 ? up : value < 0 ? down : zero;
    return QStringLiteral("QLabel{color:%1;border-style:soli;}").arg(QLatin1String(colour));
}

QString amount(double value)
{
    return LumoGlobalFunction::float2Decimal(value);
}

QString orUnknown(bool known, const QString &text)
{
    // Figures whose data has not come show "--", the same mark the quote labels use.
    return known ? text : QStringLiteral("--");
}

// An order that got no answer may have been taken: it is checked before it is sent again.
const QString CheckTodaysEntrusts = QStringLiteral("请先在当日委托中查看该委托是否已提交");

// How the last order of that side (1 buy, 2 sell) ended, plain or parked.
RynSyncOutcome lastOrderOutcome(int type)
{
    // Any type other than 1 reads the sell path.
    return RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(
        type == 1 ? URL_Request_Action_Trade_Buy : URL_Request_Action_Trade_Sell);
}

// Refused only because the login it went under had ended: the end's own box told it.
bool refusalRepeatsTheEnd(const QString &path)
{
    return RynServerActionResult::getRynServerActionResultInstance()->refusalRepeatsTheEnd(path);
}

QString failureNotice(const QString &msg, const QString &side, const RynSyncOutcome &outcome)
{
    // The checks run in order: a request that never left gets the not-sent notice, and one whose
    // answer was lost gets the unknown-outcome notice with its hint. Only an answered refusal
    // shows the server's text, or the side followed by 失败 when that text is empty.
    if (outcome.isNotSent())
        return outcome.notSentNotice(side, QStringLiteral("委托"));
    if (outcome.isLost())
        return outcome.unknownNotice(side, CheckTodaysEntrusts);
    if (msg.isEmpty())
        return side + QStringLiteral("失败");
    return msg;
}

// The holdings and capital as the server has them now, after an order whose answer was lost.
void reloadHoldings()
{
    RynServerEngine::getRynServerEngineInstance()->reloadCapUntilAnswered();
}

qlonglong idNumber(const QString &id)
{
    // QString::toLongLong gives 0 for text that is not a number, so only a numeric negative id
    // counts as negative where this is used.
    return id.toLongLong();
}

bool ask(const QString &question)
{
    // True only when the box is accepted; any other result counts as no.
    LumoFramlessMessageBox box(QStringLiteral("<p align='center'>%1</p>").arg(question), QStringLiteral("确认"),
                               QStringLiteral("取消"), QStringLiteral("信息确认"), 40, nullptr);
    return execForThisAccount(box) == QDialog::Accepted;
}

void showInputError(const QString &message)
{
    LumoFramlessMessageBox box(QStringLiteral("<p align='center'>%1</p>").arg(message), QStringLiteral("确认"),
                               QString(), QStringLiteral("错误提示"), 40, nullptr);
    // Opened with plain exec, unlike the questions, which go through execForThisAccount.
    box.exec();
}

void setStyleSheets(const QList<QWidget *> &widgets, const QString &sheet)
{
    for (QWidget *widget : widgets)
        widget->setStyleSheet(sheet);
}

void setMarginAndSpacing(QLayout *layout, int margin, int spacing = -1)
{
    layout->setContentsMargins(margin, margin, margin, margin);
    // A negative spacing leaves the layout's spacing as it was.
    if (spacing >= 0)
        layout->setSpacing(spacing);
}

// A table fills its container edge to edge.
void placeInto(QWidget *container, QWidget *view)
{
    auto *layout = new QHBoxLayout(container);
    setMarginAndSpacing(layout, 0, 0);
    // Adding the view reparents it to the container, which then owns it.
    layout->addWidget(view);
}

// The figures of a summary line, each after its caption, behind the lone caption that heads it.
void lineUp(QWidget *bar, QLabel *head, const QList<QPair<QLabel *, QLabel *>> &figures)
{
    auto *line = new DealFigureLine(bar);
    // The head is added with no figure, so it is the lone caption after which further rows are
    // indented.
    line->addFigure(head);
    for (const auto &figure : figures)
        line->addFigure(figure.first, figure.second);
}

void showList(QComboBox *box, const QStringList &list)
{
    // The combo box deletes the model it owned before.
    box->setModel(new QStringListModel(list, box));
}

void cursorToStart(QComboBox *box)
{
    // Only an editable combo has a line edit; with the cursor at 0, a long name shows from its
    // start.
    if (QLineEdit *edit = box->lineEdit())
        edit->setCursorPosition(0);
}

RynServerCache *cache()
{
    return RynServerCache::getRynServerCacheInstance();
}

// Orders go to the board of the current request address and resolve their codes in that
// board's directory, never in one that arrived late from a board left behind.
QString orderBoard()
{
    return RynServerAccessManager::getRynServerAccessManagerInstance()->urlPrefix;
}

RynQzBriefInfo orderDirectory()
{
    return cache()->getCurrentBriefInfo();
}

QString loggedInTel()
{
    return RynServerActionResult::getRynServerActionResultInstance()->loggedInTel();
}

} // namespace

DealWidget_BuySell::DealWidget_BuySell(QWidget *parent)
    : QWidget(parent), ui(new Ui::DealWidget_BuySell)
{
    // setupUi comes first, since every later step reaches the widgets through ui.
    ui->setupUi(this);
    // The summary lines go on in another row rather than cut a figure where the width ends.
    lineUp(ui->frame_capData_Statusbar, ui->label_cap_huizong,
           {{ui->label_ticketTypeCount_cap, ui->label_ticketTypeCount_cap_value},
            {ui->label_cap, ui->label_cap_value},
            {ui->label_profit, ui->label_profit_value},
            {ui->label_remainder, ui->label_remainder_value},
            {ui->label_assets, ui->label_assets_value}});
    lineUp(ui->frame_dealData_Statusbar, ui->label_deal_huizong,
           {{ui->label_ticketTypeCount_deal, ui->label_ticketTypeCount_deal_value},
            {ui->label_count_buy, ui->label_count_buy_value},
            {ui->label_poundage_buy, ui->label_poundage_buy_value},
            {ui->label_count_sell, ui->label_count_sell_value},
            {ui->label_poundage_sell, ui->label_poundage_sell_value},
            {ui->label_count_total, ui->label_count_total_value},
            {ui->label_poundage_total, ui->label_poundage_total_value},
            {ui->label_deal_CountChange, ui->label_deal_CountChange_value},
            {ui->label_deal_profit, ui->label_deal_profit_value}});
    // Each sent order locks plain orders for at least this one second; the timeout calls
    // unlockBuysellLimit.
    unlockTimer.setSingleShot(true);
    unlockTimer.setInterval(1000);
    connect(&unlockTimer, &QTimer::timeout, this, &DealWidget_BuySell::unlockBuysellLimit);

    // A press on any of these copies its price into the price box; eventFilter tells them apart
    // from the counts.
    priceLabels = {ui->label_priceLimit_value, ui->label_upperLimitPrice_value, ui->label_latest_value,
                   ui->label_buy1_price, ui->label_buy2_price, ui->label_buy3_price, ui->label_buy4_price,
                   ui->label_buy5_price, ui->label_sell1_price, ui->label_sell2_price, ui->label_sell3_price,
                   ui->label_sell4_price, ui->label_sell5_price};
    // A press on one of these copies its count into the count box; the maximum label is among
    // them, so pressing it fills in the maximum shown.
    countLabels = {ui->label_buy1_qty, ui->label_buy2_qty, ui->label_buy3_qty, ui->label_buy4_qty,
                   ui->label_buy5_qty, ui->label_sell1_qty, ui->label_sell2_qty, ui->label_sell3_qty,
                   ui->label_sell4_qty, ui->label_sell5_qty, ui->label_canBuySellValue};

    // createConnections installs event filters on priceLabels and countLabels, so both lists must
    // be filled before it.
    createConnections();
    setDealMode(0);
    applyStyle();
    // Colours the quote labels from the texts they start with, before any quote has come.
    updateTopFiveColors(60.0);

    // Created without a parent; placeInto below puts each one into its container, which then owns
    // it.
    capTableView = new DealWidget_BuySell_CapTableView;
    dealTableView = new DealWidget_BuySell_DealTableView;
    prePayTableView = new DealWidget_PrePay_TableView;
    // The parked orders live in prePayModel, a member; the view only shows them.
    prePayTableView->setModel(&prePayModel);
    prePayTableView->applyStyle();
    placeInto(ui->widget_tableViewContainer_capData, capTableView);
    placeInto(ui->widget_tableViewContainer_dealData, dealTableView);
    placeInto(ui->widget_tableViewContainer_prepay, prePayTableView);

    for (QComboBox *box : {static_cast<QComboBox *>(ui->comboBox_goodsCode),
                           static_cast<QComboBox *>(ui->comboBox_goodsName)}) {
        // NoInsert keeps a typed code or name out of the list, so the boxes stay index for index
        // with codeList and nameList.
        box->setInsertPolicy(QComboBox::NoInsert);
        // Only an editable box has a completer; its popup lists the matches as the user types.
        if (QCompleter *completer = box->completer())
            completer->setCompletionMode(QCompleter::PopupCompletion);
    }

    // orderOffered in watchWaits is false while this holds, so on that platform the order button
    // is not offered.
    ordersSwitchedOff = RynServerConfig::getRynServerConfigInstance()->getCurrentPlatform()
                        == RynServerConfig::Platform_RZ;
    watchWaits();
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
    // The filters route presses on these labels to eventFilter.
    for (QLabel *label : qAsConst(priceLabels))
        label->installEventFilter(this);
    for (QLabel *label : qAsConst(countLabels))
        label->installEventFilter(this);

    RynServerCache *data = cache();
    // A new directory refills both boxes and may change the traded collection.
    connect(data, &RynServerCache::signal_cache_briefInfo_changed, this, &DealWidget_BuySell::slot_updateBriefInfo);
    connect(data, &RynServerCache::signal_cache_CapInfo_changed, this, &DealWidget_BuySell::slot_updateCapInfo);
    connect(data, &RynServerCache::signal_cache_GatherInfo_changed, this, &DealWidget_BuySell::slot_updateGatherInfo);
    // Either kind of trade change may alter the top five; slot_updateTop5 drops those of other
    // collections.
    connect(data, &RynServerCache::signal_cache_CollectionTrade_changed, this, &DealWidget_BuySell::slot_updateTop5);
    connect(data, &RynServerCache::signal_cache_SellbuyTrade_changed, this, &DealWidget_BuySell::slot_updateTop5);

    // Plain order results stay connected except while a batch of parked orders is being sent.
    connectOrderResults(true);
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    connect(actions, &RynServerActionResult::signal_prepay_send_succeed, this, &DealWidget_BuySell::slot_prepay_succeed);
    connect(actions, &RynServerActionResult::signal_prepay_send_failed, this, &DealWidget_BuySell::slot_prepay_failed);
    // On a switch, the parked list is swapped for the new account's orders.
    connect(actions, &RynServerActionResult::signal_account_switched, this, &DealWidget_BuySell::showParkedOfAccount);
    // What was asked under a login goes with it: another account's login ends it, and so does
    // its end (the server's word that the account logged in elsewhere, at once; a login or
    // unlock whose result is unknown, at once, also when a login made over its box follows;
    // the windows' logout).
    const auto loginEnded = [this] { ++loginTurns; };
    connect(actions, &RynServerActionResult::signal_account_switched, this, loginEnded);
    connect(data, &RynServerCache::signal_cache_LoggedOtherPlace, this, loginEnded);
    connect(RynServerAccessManager::getRynServerAccessManagerInstance(), &RynServerAccessManager::signal_loginEnded,
            this, loginEnded);

    connect(ui->pushButton_enter, &QPushButton::clicked, this, &DealWidget_BuySell::slot_preBuyClicked);
    connect(ui->pushButton_out, &QPushButton::clicked, this, &DealWidget_BuySell::slot_preSellClicked);
    // String-based connections to the activated(QString) overload; the slots ignore the text and
    // read the boxes.
    connect(ui->comboBox_goodsCode, SIGNAL(activated(QString)), this, SLOT(slot_comboxCode_activated()));
    connect(ui->comboBox_goodsName, SIGNAL(activated(QString)), this, SLOT(slot_comboxName_activated()));

    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    // A collection chosen elsewhere becomes the traded one here if the directory knows it.
    connect(hub, &RynWidgetSignalSLotPool::signal_global_colletionId_changed, this,
            &DealWidget_BuySell::selectCollection);
    connect(hub, &RynWidgetSignalSLotPool::signal_loggedOtherPlace, this, loginEnded);
    // Return in either box places the order as the button would; the slot first checks that the
    // button is enabled.
    connect(ui->doubleSpinBox_buysellPrice, SIGNAL(signal_returnClicked()), this, SLOT(slot_buysell_licked()));
    connect(ui->spinBox_buysellNumber, SIGNAL(signal_returnClicked()), this, SLOT(slot_buysell_licked()));

    connect(ui->pushButton_count_add, &QPushButton::clicked, this, &DealWidget_BuySell::slot_addCount_clicked);
    connect(ui->pushButton_count_sub, &QPushButton::clicked, this, &DealWidget_BuySell::slot_subCount_clicked);
    connect(ui->pushButton_price_add, &QPushButton::clicked, this, &DealWidget_BuySell::slot_addPrice_clicked);
    connect(ui->pushButton_price_sub, &QPushButton::clicked, this, &DealWidget_BuySell::slot_subPrice_clicked);
    connect(ui->pushButton_reset, &QPushButton::clicked, this, &DealWidget_BuySell::slot_resetPriceCount_clicked);
    connect(ui->pushButton_buysell, &QPushButton::clicked, this, &DealWidget_BuySell::slot_buysell_licked);

    // Ticking all or none changes only the model's check marks.
    connect(ui->pushButton_selectAllPrePayItem, &QPushButton::clicked, this, [this] { prePayModel.checkAll(); });
    connect(ui->pushButton_deselectAllPrePayItem, &QPushButton::clicked, this, [this] { prePayModel.uncheckAll(); });
    connect(ui->pushButton_deletePrePayItem, &QPushButton::clicked, this,
            &DealWidget_BuySell::slot_prepay_deleteSelected_clicked);
    connect(ui->pushButton_sendPrePayItem, &QPushButton::clicked, this,
            &DealWidget_BuySell::slot_prepay_sendSelected_clicked);

    connect(hub, &RynWidgetSignalSLotPool::signal_adjustSize, this, &DealWidget_BuySell::adaptToMainSize);

    // Checkable, so showDataPage can mark which of the three pages shows; the capital page shows
    // first.
    for (QPushButton *button : {ui->pushButton_capData, ui->pushButton_dealData, ui->pushButton_cashData})
        button->setCheckable(true);
    connect(ui->pushButton_capData, &QPushButton::clicked, this, &DealWidget_BuySell::showCapDataPage);
    connect(ui->pushButton_dealData, &QPushButton::clicked, this, &DealWidget_BuySell::showDealDataPage);
    connect(ui->pushButton_cashData, &QPushButton::clicked, this, &DealWidget_BuySell::showCashDataPage);
    showCapDataPage();
}

// The results of plain buy and sell orders; a batch of parked orders turns them off, so its
// orders report only in the list.
void DealWidget_BuySell::connectOrderResults(bool connected)
{
    // Old connections go first, so calling with true twice never doubles the result slots or
    // reports an answer twice.
    for (const QMetaObject::Connection &connection : qAsConst(orderResultConnections))
        disconnect(connection);
    orderResultConnections.clear();
    if (!connected)
        return;
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    orderResultConnections
        << connect(actions, &RynServerActionResult::signal_trade_buy_succeed, this,
                   &DealWidget_BuySell::slot_trade_buy_succeed)
        << connect(actions, &RynServerActionResult::signal_trade_buy_failed, this,
                   &DealWidget_BuySell::slot_trade_buy_failed)
        << connect(actions, &RynServerActionResult::signal_trade_sell_succeed, this,
                   &DealWidget_BuySell::slot_trade_sell_succeed)
        << connect(actions, &RynServerActionResult::signal_trade_sell_failed, this,
                   &DealWidget_BuySell::slot_trade_sell_failed);
}

// ------------------------------------------------------------------------------ mode and side

void DealWidget_BuySell::setDealMode(int mode)
{
    // The same mode changes nothing: neither the labels nor the maximum are refreshed.
    if (mode == dealMode)
        return;
    dealMode = mode;
    // Park is mode 2: the available-count and money figures are hidden, since a parked order has
    // no maximum, and the direction buttons replace the goods label.
    const bool parked = mode == DealOrderRules::Park;
    ui->label_buysellGoods->setVisible(!parked);
    ui->pushButton_out->setVisible(parked);
    ui->pushButton_enter->setVisible(parked);
    ui->stackedWidget_buysell_prepay->setCurrentWidget(parked ? ui->page_prepay : ui->page_buysell);
    for (QWidget *widget : {ui->label_canBuySell, ui->label_canBuySellValue, ui->label_availableMoney,
                            ui->label_availableMoneyValue})
        widget->setVisible(!parked);
    if (parked) {
        // Parking keeps the direction chosen before, and shows it again on entering the mode.
        setPrePayDirection(prePayDirection);
        return;
    }
    // Any mode other than 0 reaching here shows the sell side.
    showSide(mode == DealOrderRules::Buy);
    updateMaxQuantity();
}

void DealWidget_BuySell::setPrePayDirection(int direction)
{
    prePayDirection = direction;
    // Direction 0 buys and any other sells, matching the type 1 or 2 that parkOrder writes.
    showSide(direction == 0);
    updateMaxQuantity();
}

void DealWidget_BuySell::showSide(bool buy)
{
    ui->pushButton_buysell->setText(buy ? QStringLiteral("买入") : QStringLiteral("卖出"));
    ui->label_buysellGoods->setText(buy ? QStringLiteral("买入商品") : QStringLiteral("卖出商品"));
    ui->label_buysellPrice->setText(buy ? QStringLiteral("买入价格") : QStringLiteral("卖出价格"));
    ui->label_buysellCount->setText(buy ? QStringLiteral("买入数量") : QStringLiteral("卖出数量"));
    ui->label_canBuySell->setText(buy ? QStringLiteral("可买数量：") : QStringLiteral("可卖数量："));
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    // The order button and the reset button share the side's style.
    const QString style = buy ? config->getStyleOf_DealBuyButton() : config->getStyleOf_DealSellButton();
    ui->pushButton_buysell->setStyleSheet(style);
    ui->pushButton_reset->setStyleSheet(style);
}

bool DealWidget_BuySell::buySide() const
{
    // In Park mode the side is the parked direction; in the other modes it is the mode itself.
    return dealMode == DealOrderRules::Buy || (dealMode == DealOrderRules::Park && prePayDirection == 0);
}

void DealWidget_BuySell::slot_preBuyClicked()
{
    // The two direction buttons are kept exclusive by hand.
    ui->pushButton_enter->setChecked(true);
    ui->pushButton_out->setChecked(false);
    setPrePayDirection(0);
}

void DealWidget_BuySell::slot_preSellClicked()
{
    ui->pushButton_enter->setChecked(false);
    ui->pushButton_out->setChecked(true);
    setPrePayDirection(1);
}

// ------------------------------------------------------------------------------- collection

void DealWidget_BuySell::slot_updateBriefInfo(QString server)
{
    // The directory of the server named by the signal; its code and name lists are matched index
    // for index by the combo slots.
    briefInfo = cache()->getBriefInfo(server);
    codeList = briefInfo.getCodeList();
    nameList = briefInfo.getNameList();
    showList(ui->comboBox_goodsCode, codeList);
    showList(ui->comboBox_goodsName, nameList);
    cursorToStart(ui->comboBox_goodsName);
    // A code the new directory lacks gives an empty id: the panel then names no collection and
    // nothing is polled for it.
    tradeCollection(briefInfo.getCollectionIDFromCode(ui->comboBox_goodsCode->currentText()));
}

void DealWidget_BuySell::slot_comboxCode_activated()
{
    // Blocked while it follows the code box, so the name box emits nothing of its own for this
    // change.
    ui->comboBox_goodsName->blockSignals(true);
    const int index = codeList.indexOf(ui->comboBox_goodsCode->currentText());
    // A typed code that is not in the list moves neither box nor the shown collection, yet price
    // and count are still reset.
    if (index >= 0) {
        ui->comboBox_goodsName->setCurrentIndex(index);
        cursorToStart(ui->comboBox_goodsName);
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked_and_changeToTimeLine(
            briefInfo.getCollectionIDFromCode(codeList.at(index)));
    }
    ui->comboBox_goodsName->blockSignals(false);
    // The reset runs on every activation, including an unmatched one, so no price meant for the
    // previous collection stays.
    slot_resetPriceCount_clicked();
}

void DealWidget_BuySell::slot_comboxName_activated()
{
    ui->comboBox_goodsCode->blockSignals(true);
    // Mirrors the code box through nameList; here the code box's cursor is not moved.
    const int index = nameList.indexOf(ui->comboBox_goodsName->currentText());
    if (index >= 0) {
        ui->comboBox_goodsCode->setCurrentIndex(index);
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked_and_changeToTimeLine(
            briefInfo.getCollectionIDFromName(nameList.at(index)));
    }
    ui->comboBox_goodsCode->blockSignals(false);
    slot_resetPriceCount_clicked();
}

void DealWidget_BuySell::selectCollection(QString collectionID)
{
    // The engine moves its traded collection along with the shown one; the index row and
    // ids the directory lacks leave the panel's, which stays the traded one.
    const QString code = idNumber(collectionID) < 0 || collectionID == currentCollectionID
                             ? QString()
                             : briefInfo.getCodeFromCollectionID(collectionID);
    // Example: an id of -1, or one the directory lacks, leaves the boxes as they are and sends the
    // panel's own collection to the engine again.
    if (code.isEmpty()) {
        tradeCollection(currentCollectionID);
        return;
    }
    // Both boxes are blocked, so setting their indices emits none of their signals while the panel
    // changes collection.
    ui->comboBox_goodsCode->blockSignals(true);
    ui->comboBox_goodsName->blockSignals(true);
    const int index = codeList.indexOf(code);
    ui->comboBox_goodsCode->setCurrentIndex(index);
    ui->comboBox_goodsName->setCurrentIndex(index);
    cursorToStart(ui->comboBox_goodsName);
    tradeCollection(collectionID);
    // The reset also refreshes the maximum for the new collection.
    slot_resetPriceCount_clicked();
    ui->comboBox_goodsCode->blockSignals(false);
    ui->comboBox_goodsName->blockSignals(false);
}

// The collection the panel names is the one traded: the engine polls its quotes, and the
// panel shows only what the cache holds of it, none ("--") until they come.
void DealWidget_BuySell::tradeCollection(const QString &collectionID)
{
    const bool changed = collectionID != currentCollectionID;
    currentCollectionID = collectionID;
    // A newly named collection's quote shows from the cache at once; naming the same one again
    // leaves the labels as they are.
    if (changed)
        showTopFive(cache()->getTopFive(collectionID));
    // Before its directory has come the panel names none, and nothing is polled for it.
    if (collectionID.isEmpty())
        return;
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    // The engine is told on every call, including an unchanged one, which selectCollection uses to
    // reassert the panel's collection; its top five is flushed only on a change.
    engine->setGlobalTradeCollectionID(collectionID);
    if (changed)
        engine->flushCurrentTop5Normal();
}

// ------------------------------------------------------------------------ price and quantity

void DealWidget_BuySell::slot_subPrice_clicked()
{
    // One cent down; the box rounds to its decimals, and slot_price_changed then pulls the price
    // back inside the limits.
    ui->doubleSpinBox_buysellPrice->setValue(ui->doubleSpinBox_buysellPrice->value() - 0.01);
    slot_price_changed();
}

void DealWidget_BuySell::slot_addPrice_clicked()
{
    ui->doubleSpinBox_buysellPrice->setValue(ui->doubleSpinBox_buysellPrice->value() + 0.01);
    slot_price_changed();
}

void DealWidget_BuySell::slot_subCount_clicked()
{
    // The box keeps to its own range; focus goes to it so that Return there places the order.
    ui->spinBox_buysellNumber->setValue(ui->spinBox_buysellNumber->value() - 1);
    ui->spinBox_buysellNumber->setFocus(Qt::OtherFocusReason);
}

void DealWidget_BuySell::slot_addCount_clicked()
{
    ui->spinBox_buysellNumber->setValue(ui->spinBox_buysellNumber->value() + 1);
    ui->spinBox_buysellNumber->setFocus(Qt::OtherFocusReason);
}

void DealWidget_BuySell::slot_resetPriceCount_clicked()
{
    // Both are set to 0, then the maximum is refreshed; on the buy side a price of 0 shows the
    // maximum as "--".
    ui->doubleSpinBox_buysellPrice->setValue(0);
    ui->spinBox_buysellNumber->setValue(0);
    updateMaxQuantity();
}

void DealWidget_BuySell::slot_price_changed()
{
    QDoubleSpinBox *box = ui->doubleSpinBox_buysellPrice;
    box->setFocus(Qt::OtherFocusReason);
    // Compared in cents with the quote's limits. Example: with an upper limit of 10.50, a value of
    // 10.51 is 1051 cents, above 1050, and is set back to 10.50.
    const qint64 price = DealOrderRules::cents(box->value());
    // Blocked so that the correction raises no valueChanged of its own.
    box->blockSignals(true);
    if (price > DealOrderRules::cents(upperLimitPrice))
        box->setValue(upperLimitPrice);
    else if (price < DealOrderRules::cents(lowerLimitPrice))
        box->setValue(lowerLimitPrice);
    box->blockSignals(false);
    updateMaxQuantity();
}

void DealWidget_BuySell::slot_count_changed()
{
    ui->spinBox_buysellNumber->setFocus(Qt::OtherFocusReason);
}

void DealWidget_BuySell::updateMaxQuantity()
{
    int most = 0;
    // Until the logged-in account's capital comes, nothing can be sized by it.
    if (!cache()->hasCapInfo()) {
        ui->label_canBuySellValue->setText(QStringLiteral("--"));
        // Both maxima drop to 0; while capital is unknown, orderProblem refuses plain orders
        // anyway.
        maxBuyCount = 0;
        maxSellCount = 0;
        return;
    }
    if (buySide()) {
        // A box emptied or holding no number has no price: the number it held before is one
        // the user no longer sees.
        const double price = ui->doubleSpinBox_buysellPrice->value();
        if (!ui->doubleSpinBox_buysellPrice->hasAcceptableInput() || !(price > 0)) {
            ui->label_canBuySellValue->setText(QStringLiteral("--"));
            maxBuyCount = 0;
            // Only the buy maximum is cleared; the sell maximum kept is the one from the last sell
            // sizing.
            return;
        }
        // The fee rate follows the collection at the code box's current index; outside the list
        // the id is empty and feeFactor falls back to 1.003.
        const int index = ui->comboBox_goodsCode->currentIndex();
        const QString id = index >= 0 && index < codeList.size()
                               ? briefInfo.getCollectionIDFromCode(codeList.at(index))
                               : QString();
        // Example: 100.00 available at a price of 10.00 with a factor of 1.003 costs 1003 cents a
        // unit, so 10000 cents buy 9.
        most = DealOrderRules::maxBuyCount(availableMoney, price,
                                           DealOrderRules::feeFactor(cache()->myAccount, id));
        maxBuyCount = most;
    } else {
        // Sell sizing looks up the holding by the code's text, not by the index.
        most = DealOrderRules::maxSellCount(cache()->capInfo, ui->comboBox_goodsCode->currentText());
        maxSellCount = most;
    }
    // Negative money gives a negative maximum, shown as "--"; the stored value stays negative, so
    // every count exceeds it.
    ui->label_canBuySellValue->setText(most < 0 ? QStringLiteral("--") : QString::number(most));
}

// ------------------------------------------------------------------------------------ orders

void DealWidget_BuySell::slot_buysell_licked()
{
    // Return in the price or count box arrives here even while the button is off.
    if (!ui->pushButton_buysell->isEnabled())
        return;
    // A plain order waits out the lock set by the one before; a parked order is not locked.
    if (dealMode != DealOrderRules::Park && !buysellUnlocked) {
        qDebug().noquote() << QStringLiteral("拦截了");
        return;
    }
    // A price typed since the last change of the maximum must not meet a stale one.
    updateMaxQuantity();
    // Price and count also record whether their boxes hold acceptable input, so a cleared box is
    // refused rather than read.
    DealOrderRules::Order order;
    order.mode = dealMode;
    order.code = ui->comboBox_goodsCode->currentText();
    order.name = ui->comboBox_goodsName->currentText();
    order.price = ui->doubleSpinBox_buysellPrice->value();
    order.count = ui->spinBox_buysellNumber->value();
    order.priceEntered = ui->doubleSpinBox_buysellPrice->hasAcceptableInput();
    order.countEntered = ui->spinBox_buysellNumber->hasAcceptableInput();
    // The limits shown are those of the panel's collection; an order for another code (typed
    // but not chosen) has none known yet.
    const bool ours = orderDirectory().getCollectionIDFromCode(order.code) == currentCollectionID;
    // Example: a code typed but not chosen resolves to no id or to another one, gets limits of 0,
    // and orderProblem answers that the quote has not come.
    const DealOrderRules::Bounds bounds{ours ? lowerLimitPrice : 0, ours ? upperLimitPrice : 0, maxBuyCount,
                                        maxSellCount, cache()->hasCapInfo()};
    // Checked against the current board's directory, not briefInfo.
    const QString problem = DealOrderRules::orderProblem(order, orderDirectory(), bounds);
    if (!problem.isEmpty()) {
        showInputError(problem);
        return;
    }
    // A parked order is only listed: no confirmation and no request.
    if (dealMode == DealOrderRules::Park) {
        parkOrder(order.code, order.name, order.price, order.count);
        return;
    }
    const bool buy = dealMode == DealOrderRules::Buy;
    // Code and name are escaped because the box shows rich text.
    const QString content =
        QStringLiteral("<p align='center'>商品ID:&nbsp;&nbsp;&nbsp;&nbsp;%1</p>").arg(order.code.toHtmlEscaped())
        + QStringLiteral("<p align='center'>%1</p>").arg(order.name.toHtmlEscaped())
        + QStringLiteral("<p align='center'>价格:%1&nbsp;&nbsp;&nbsp;&nbsp;数量：%2</p>")
              .arg(QString::number(order.price, 'g', 6))
              .arg(order.count);
    LumoFramlessMessageBox box(content, QStringLiteral("确认"), QStringLiteral("取消"),
                               buy ? QStringLiteral("买前信息确认") : QStringLiteral("卖前信息确认"), 40, nullptr);
    // loginTurns is read before the question, since the box can stay open while a login ends or
    // another begins.
    const quint64 turn = loginTurns;
    if (execForThisAccount(box) != QDialog::Accepted) {
        qDebug().noquote() << "rejected";
        return;
    }
    // The login ended under the question: nothing goes under no login.
    if (loginTurns != turn)
        return;
    // Another action may have begun to wait while the question was open.
    if (!LumoActionWait::mayStart())
        return;
    sendOrder(buy, order.code, order.price, order.count);
}

void DealWidget_BuySell::sendOrder(bool buy, const QString &code, double price, int count)
{
    // The id is resolved again in the current board's directory, the same one orderProblem
    // checked.
    const QString id = orderDirectory().getCollectionIDFromCode(code);
    // Locked before sending; the one-second timer and the result slot both lift the lock.
    buysellUnlocked = false;
    unlockTimer.start();
    // Example: with 9.95 as the fifth buy price, a buy at 10.00 asks for a top-five refresh after
    // success; a sell at or below the fifth sell price does the same.
    flushTopFiveAfterDeal = buy ? price >= topFive.getBuy5Price() : price <= topFive.getSell5Price();
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    {
        // The request waits here; its result slot ends the wait as the answer comes.
        // Meanwhile no other action is offered.
        LumoActionWaitScope wait(&orderWait);
        if (buy)
            actions->sendRequest_trade_buy(id, price, count);
        else
            actions->sendRequest_trade_sell(id, price, count);
    }
    // When the timer no longer runs, its timeout came while the order waited and was refused, so
    // the lock is lifted here; while it still runs, its timeout lifts the lock.
    if (!unlockTimer.isActive())
        buysellUnlocked = true;
}

void DealWidget_BuySell::lockBuysellLimit()
{
    buysellUnlocked = false;
}

void DealWidget_BuySell::unlockBuysellLimit()
{
    // An order still waiting keeps the lock; its return ends it.
    if (orderWait.isWaiting())
        return;
    buysellUnlocked = true;
}

void DealWidget_BuySell::flushTopFive()
{
    RynServerEngine::getRynServerEngineInstance()->flushCurrentTop5();
}

void DealWidget_BuySell::slot_trade_buy_succeed()
{
    // The success slots pass no outcome; only the failure slots read their side's last outcome and
    // whether the refusal repeated the login's end.
    reportOrderResult(QStringLiteral("买入委托"), true, QString());
}

void DealWidget_BuySell::slot_trade_buy_failed(QString msg)
{
    reportOrderResult(QStringLiteral("买入委托"), false, msg, lastOrderOutcome(1),
                      refusalRepeatsTheEnd(URL_Request_Action_Trade_Buy));
}

void DealWidget_BuySell::slot_trade_sell_succeed()
{
    reportOrderResult(QStringLiteral("卖出委托"), true, QString());
}

void DealWidget_BuySell::slot_trade_sell_failed(QString msg)
{
    reportOrderResult(QStringLiteral("卖出委托"), false, msg, lastOrderOutcome(2),
                      refusalRepeatsTheEnd(URL_Request_Action_Trade_Sell));
}

void DealWidget_BuySell::reportOrderResult(const QString &side, bool succeeded, const QString &msg,
                                           const RynSyncOutcome &outcome, bool endRepeated)
{
    // Answered or lost: the other actions are offered again as it is told.
    orderWait.end();
    // Lifted at once, even while the one-second timer still runs; its later timeout sets the same
    // value again.
    buysellUnlocked = true;
    if (!succeeded) {
        // A lost answer reloads the holdings even when no alert follows.
        if (outcome.isLost())
            reloadHoldings();
        // A refusal that only repeats the login's end was already told by that end's box.
        if (!endRepeated)
            LumoGlobalFunction::alertMessage(failureNotice(msg, side, outcome));
        return;
    }
    // For an order flagged in sendOrder, the engine refreshes the top five 700 ms after success.
    if (flushTopFiveAfterDeal)
        QTimer::singleShot(700, this, &DealWidget_BuySell::flushTopFive);
    LumoGlobalFunction::alertMessage(side + QStringLiteral("成功"));
}

// While an order or a parked batch waits, no order is placed or parked and no batch sent; a
// batch turns the buy and sell results off, so it may not start while such an order waits,
// or that order's answer would reach no one. During a batch no parked order is deleted.
void DealWidget_BuySell::watchWaits()
{
    const auto nothingWaits = [this] { return !orderWait.isWaiting() && !batchWait.isWaiting(); };
    const auto orderOffered = [this, nothingWaits] { return !ordersSwitchedOff && nothingWaits(); };
    // Each button is registered with both waits under the same predicate, which reads both waits
    // and not only the one it is registered with.
    for (LumoActionWait *wait : {&orderWait, &batchWait}) {
        wait->addControl(ui->pushButton_buysell, orderOffered);
        wait->addControl(ui->pushButton_sendPrePayItem, nothingWaits);
    }
    // Only batchWait controls the delete button; orderWait does not touch it.
    batchWait.addControl(ui->pushButton_deletePrePayItem);
}

// ----------------------------------------------------------------------------- parked orders

void DealWidget_BuySell::parkOrder(const QString &code, const QString &name, double price, int count)
{
    RynQzTradeItem order;
    // Results find an order by its id, the hash of its creation time to the millisecond:
    // an order parked within the same millisecond as another waits for the next one.
    while (prePayModel.rowOfMd5(order.id) >= 0)
        order = RynQzTradeItem();
    // Parked unticked, so it joins no batch until the user ticks it.
    order.checked = false;
    order.code = code;
    order.name = name;
    // Type 1 is buy and 2 is sell, the codes that lastOrderOutcome reads.
    order.type = prePayDirection == 0 ? 1 : 2;
    order.price = price;
    order.count = count;
    order.status = 1;
    order.time = RynExchangeTime::serverTime().toString(QStringLiteral("hh:mm:ss"));
    order.remark.clear();
    // Board and owner are recorded at parking: a batch sends the order only on that board and
    // under that owner's login.
    parkedOrigins.insert(order.id, {orderBoard(), loggedInTel()});
    prePayModel.addTradeItem(order);
}

void DealWidget_BuySell::slot_prepay_deleteSelected_clicked()
{
    // The ticks, not the table selection, choose the rows.
    if (prePayModel.checkedRows().isEmpty()) {
        LumoGlobalFunction::alertMessage(QStringLiteral("当前未选中任何预埋单"));
        return;
    }
    // Nothing is removed unless the question is confirmed.
    if (ask(QStringLiteral("删除选中的预埋单？")))
        prePayModel.removeChecked();
}

void DealWidget_BuySell::slot_prepay_sendSelected_clicked()
{
    // The batch is the orders ticked when the user confirms it, known by their ids: a login
    // over one of its questions lists another account's orders in their rows.
    const QStringList ticked = prePayModel.checkedIds();
    if (ticked.isEmpty()) {
        LumoGlobalFunction::alertMessage(QStringLiteral("当前未选中任何预埋单"));
        return;
    }
    // Another account logged in over a question, or the login ended under it: nothing of the
    // batch goes, under either account or under none.
    const quint64 turn = loginTurns;
    const auto loginHolds = [this, turn] { return loginTurns == turn; };
    // Cancelling, or any login change while the question was open, sends nothing.
    if (!ask(QStringLiteral("发送选中的预埋单？")) || !loginHolds())
        return;
    // Each order is found by its id when its turn comes: while the batch waits for answers
    // the list changes only by those answers.
    QStringList ids;
    for (const QString &id : ticked) {
        const int row = prePayModel.rowOfMd5(id);
        // An order that was answered or deleted after it was ticked is dropped.
        if (row < 0)
            continue;
        // Its last answer was lost: it goes again only when the user, told so, wants it.
        const bool wanted = !prePayModel.isOutcomeUnknown(id) || askResendOfUnknown(prePayModel.recordAt(row));
        // Checked after every question, since each one can stay open across a login change; a
        // single change drops the whole batch.
        if (!loginHolds())
            return;
        if (wanted)
            ids << id;
    }
    // Checked after all the questions, when another action may have begun to wait.
    if (!LumoActionWait::mayStart())
        return;
    batchWait.begin();
    // The batch's answers must not reach the plain-order slots, so these stay off until every
    // order of the batch has been sent.
    connectOrderResults(false);
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    for (const QString &id : qAsConst(ids)) {
        const int row = prePayModel.rowOfMd5(id);
        if (row < 0)
            continue;
        // Never under another account's login, nor under none, should either come meanwhile
        // (a box of the login's end can show while an order waits): the rest stay unsent.
        if (!loginHolds() || parkedOrigins.value(id).owner != loggedInTel())
            continue;
        const RynQzTradeItem order = prePayModel.recordAt(row);
        const QString problem = parkedOrderProblem(order);
        if (!problem.isEmpty()) {
            // The reason shows on the row, and the order stays listed.
            prePayModel.setMessageOfItem(id, problem);
            continue;
        }
        // The order's id goes with the request, and its answer finds the row by that id; the
        // collection id comes from the current board's directory.
        actions->sendRequest_prepay_send(id, order.type, orderDirectory().getCollectionIDFromCode(order.code),
                                         order.price, order.count);
    }
    // Reconnected before the batch wait ends, so the next plain order reports as usual.
    connectOrderResults(true);
    batchWait.end();
}

bool DealWidget_BuySell::askResendOfUnknown(const RynQzTradeItem &order) const
{
    // Shows the order with its price to two decimals, then warns that its last result is unknown.
    const QString content =
        QStringLiteral("<p align='center'>预埋单 %1 %2 %3 价格:%4 数量:%5</p>")
            .arg(order.code.toHtmlEscaped(), order.name.toHtmlEscaped(),
                 order.type == 1 ? QStringLiteral("买入") : QStringLiteral("卖出"),
                 QString::number(order.price, 'f', 2))
            .arg(order.count)
        + QStringLiteral("<p align='center'>上次发送的结果未知，该委托可能已提交。</p>"
                         "<p align='center'>请先在当日委托中查看，仍要再次发送吗？</p>");
    LumoFramlessMessageBox box(content, QStringLiteral("确认"), QStringLiteral("取消"), QStringLiteral("信息确认"), 40,
                               nullptr);
    // Only an explicit confirmation sends it again.
    return execForThisAccount(box) == QDialog::Accepted;
}

// An order goes only to the collection it was parked for.
QString DealWidget_BuySell::parkedOrderProblem(const RynQzTradeItem &order) const
{
    // An order parked on another board is refused even if the current board has the same code.
    if (parkedOrigins.value(order.id).board != orderBoard())
        return QStringLiteral("该预埋单属于其他市场，未发送");
    // A code missing from the current directory cannot be resolved to a collection.
    if (!orderDirectory().getCodeList().contains(order.code))
        return QStringLiteral("该藏品已不在当前市场，未发送");
    return QString();
}

void DealWidget_BuySell::slot_prepay_succeed(QString md5)
{
    // The row and its origin are removed together.
    prePayModel.removeByMd5(md5);
    parkedOrigins.remove(md5);
}

// Parked orders are the account's that parked them: under another account's login they are
// put aside, neither listed nor sent, and listed again as they were when it logs in again.
void DealWidget_BuySell::showParkedOfAccount()
{
    const QString account = loggedInTel();
    // Walking up from the last row lets each removal leave the unvisited rows where they are.
    for (int row = prePayModel.rowCount() - 1; row >= 0; --row) {
        const RynQzTradeItem order = prePayModel.recordAt(row);
        const QString owner = parkedOrigins.value(order.id).owner;
        if (owner == account)
            continue;
        // Prepending during this upward walk keeps each owner's list of set-aside orders in table
        // order, top first.
        parkedAside[owner].prepend(order);
        prePayModel.removeByMd5(order.id);
    }
    // take removes the list, so the same orders are never restored twice.
    const QList<RynQzTradeItem> own = parkedAside.take(account);
    // They are added back from the last to the first.
    for (auto order = own.crbegin(); order != own.crend(); ++order)
        prePayModel.addTradeItem(*order);
}

void DealWidget_BuySell::slot_prepay_failed(QString md5, QString msg)
{
    const int row = prePayModel.rowOfMd5(md5);
    // The outcome is that of the order's side; a row no longer listed gets a default-constructed
    // outcome.
    const RynSyncOutcome outcome =
        row < 0 ? RynSyncOutcome() : lastOrderOutcome(prePayModel.recordAt(row).type);
    if (outcome.isNotSent()) {
        // Nothing went out this time; an earlier send whose answer was lost stays unknown.
        const QString notice = outcome.notSentNotice(QString(), QStringLiteral("委托"));
        // Example: an order whose earlier send was lost and whose resend never left keeps its
        // unknown mark, now with the not-sent notice.
        if (prePayModel.isOutcomeUnknown(md5))
            prePayModel.setOutcomeUnknown(md5, notice);
        else
            prePayModel.setMessageOfItem(md5, notice);
        return;
    }
    if (!outcome.isLost()) {
        // An answered refusal shows the server's text on the row.
        prePayModel.setMessageOfItem(md5, msg);
        return;
    }
    // Without an answer the order may have been taken: it is not marked failed, so it is not
    // sent twice unseen, and the holdings show what the server did.
    prePayModel.setOutcomeUnknown(md5, outcome.unknownNotice(QString(), CheckTodaysEntrusts));
    reloadHoldings();
}

// ------------------------------------------------------------------------ quotes and figures

void DealWidget_BuySell::slot_updateTop5(QString collectionID)
{
    // Quotes with negative ids, such as the index row, and those of other collections leave the
    // labels as they are.
    if (idNumber(collectionID) < 0 || collectionID != currentCollectionID)
        return;
    showTopFive(cache()->getTopFive(collectionID));
}

void DealWidget_BuySell::showTopFive(const RynQzTopFive &quote)
{
    topFive = quote;
    // These limits clamp the price box and feed the order check.
    lowerLimitPrice = topFive.priceLimit;
    upperLimitPrice = topFive.upperLimitPrice;
    // Each label shows the quote's property whose number is paired with it.
    const QList<QPair<QLabel *, int>> fields = {
        {ui->label_rate_value, 26},   {ui->label_latest_value, 24}, {ui->label_priceLimit_value, 28},
        {ui->label_upperLimitPrice_value, 27},
        {ui->label_buy1_price, 13},   {ui->label_buy1_qty, 14},     {ui->label_buy2_price, 15},
        {ui->label_buy2_qty, 16},     {ui->label_buy3_price, 17},   {ui->label_buy3_qty, 18},
        {ui->label_buy4_price, 19},   {ui->label_buy4_qty, 20},     {ui->label_buy5_price, 21},
        {ui->label_buy5_qty, 22},     {ui->label_sell1_price, 11},  {ui->label_sell1_qty, 12},
        {ui->label_sell2_price, 9},   {ui->label_sell2_qty, 10},    {ui->label_sell3_price, 7},
        {ui->label_sell3_qty, 8},     {ui->label_sell4_price, 5},   {ui->label_sell4_qty, 6},
        {ui->label_sell5_price, 3},   {ui->label_sell5_qty, 4}};
    for (const auto &field : fields)
        field.first->setText(topFive.getPropertyString(field.second));
    // Colours follow the texts just set, judged against beforePrice.
    updateTopFiveColors(topFive.beforePrice);
    updateMaxQuantity();
}

void DealWidget_BuySell::updateTopFiveColors(double basePrice)
{
    const QList<QPair<QLabel *, QLabel *>> levels = {
        {ui->label_sell1_price, ui->label_sell1_qty}, {ui->label_sell2_price, ui->label_sell2_qty},
        {ui->label_sell3_price, ui->label_sell3_qty}, {ui->label_sell4_price, ui->label_sell4_qty},
        {ui->label_sell5_price, ui->label_sell5_qty}, {ui->label_buy1_price, ui->label_buy1_qty},
        {ui->label_buy2_price, ui->label_buy2_qty},   {ui->label_buy3_price, ui->label_buy3_qty},
        {ui->label_buy4_price, ui->label_buy4_qty},   {ui->label_buy5_price, ui->label_buy5_qty}};
    for (const auto &level : levels) {
        lumoSetStyleSheet(level.first, priceStyle(level.first->text(), basePrice));
        // A count is yellow when it has a value and white when it shows "--".
        lumoSetStyleSheet(level.second, level.second->text() == QLatin1String("--") ? QuoteWhite : QuoteYellow);
    }
    lumoSetStyleSheet(ui->label_latest_value, priceStyle(ui->label_latest_value->text(), basePrice));
    // The rate's percent sign is removed first: "-1.25%" reads as -1.25 and shows green.
    const double rate = ui->label_rate_value->text().remove(QLatin1Char('%')).toDouble();
    lumoSetStyleSheet(ui->label_rate_value, rate > 0 ? QuoteRed : rate < 0 ? QuoteGreen : QuoteWhite);
}

bool DealWidget_BuySell::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses on labels are handled; every other event takes the default path.
    if (event->type() != QEvent::MouseButtonPress || !qobject_cast<QLabel *>(watched))
        return QWidget::eventFilter(watched, event);
    QLabel *label = static_cast<QLabel *>(watched);
    if (priceLabels.contains(label)) {
        const double price = label->text().toDouble();
        // A price of "--" or 0 is swallowed without changing the box.
        if (!(price > 0))
            return true;
        ui->doubleSpinBox_buysellPrice->setValue(price);
        ui->doubleSpinBox_buysellPrice->setFocus(Qt::OtherFocusReason);
        updateMaxQuantity();
        // Returning true keeps the press from reaching the label.
        return true;
    }
    if (countLabels.contains(label)) {
        // A count label showing "--" reads as 0 and sets the count to 0.
        ui->spinBox_buysellNumber->setValue(label->text().toInt());
        ui->spinBox_buysellNumber->setFocus(Qt::OtherFocusReason);
        updateMaxQuantity();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The account's figures are "--" and its tables empty until its own answer has come: after a
// login of another account, nothing of the account before shows.
void DealWidget_BuySell::slot_updateCapInfo()
{
    const bool known = cache()->hasCapInfo();
    // Without cap info a default-constructed capital is used, so the tables empty and
    // availableMoney takes its remainder.
    const RynQzCapInfo capital = known ? cache()->capInfo : RynQzCapInfo();
    const auto figure = [known](const QString &text) { return orUnknown(known, text); };
    // availableMoney is what buy sizing spends; it is set before the updateMaxQuantity call at the
    // end.
    availableMoney = capital.remaider;
    ui->label_cap_value->setText(figure(amount(capital.cap)));
    ui->label_profit_value->setText(figure(amount(capital.profit)));
    ui->label_remainder_value->setText(figure(amount(capital.remaider)));
    ui->label_assets_value->setText(figure(amount(capital.assets)));
    ui->label_ticketTypeCount_cap_value->setText(figure(QString::number(capital.list.size())));
    capTableView->setRecordList(capital.list);
    ui->label_availableMoneyValue->setText(figure(amount(capital.remaider)));
    // Profit uses its own colour names rather than the defaults.
    lumoSetStyleSheet(ui->label_profit_value, signedFigureStyle(capital.profit, "red", "#04ff05", "white"));
    updateMaxQuantity();
}

void DealWidget_BuySell::slot_updateGatherInfo()
{
    const bool known = cache()->hasGatherInfo();
    const RynQzGatherInfo gather = known ? cache()->gatherInfo : RynQzGatherInfo();
    const auto figure = [known](const QString &text) { return orUnknown(known, text); };
    // No maximum is refreshed here, since only capital sizes orders.
    dealTableView->setRecordList(gather.list);
    ui->label_ticketTypeCount_deal_value->setText(figure(QString::number(gather.count)));
    ui->label_count_buy_value->setText(figure(QString::number(gather.buyQty)));
    ui->label_count_sell_value->setText(figure(QString::number(gather.sellQty)));
    ui->label_count_total_value->setText(figure(QString::number(gather.totalQty)));
    ui->label_poundage_buy_value->setText(figure(amount(gather.buyPoundage)));
    ui->label_poundage_sell_value->setText(figure(amount(gather.sellPoundage)));
    ui->label_poundage_total_value->setText(figure(amount(gather.totalPoundage)));
    ui->label_deal_CountChange_value->setText(figure(QString::number(gather.positionChange)));
    ui->label_deal_profit_value->setText(figure(amount(gather.profit)));
    lumoSetStyleSheet(ui->label_deal_CountChange_value, signedFigureStyle(gather.positionChange));
    lumoSetStyleSheet(ui->label_deal_profit_value, signedFigureStyle(gather.profit));
}

void DealWidget_BuySell::adaptToMainSize(QSize mainSize)
{
    // Main windows taller than 780 show levels four and five; shorter ones show three levels per
    // side.
    const bool fiveLevels = mainSize.height() > 780;
    for (QLabel *label : {ui->label_buy4, ui->label_buy4_price, ui->label_buy4_qty, ui->label_buy5,
                          ui->label_buy5_price, ui->label_buy5_qty, ui->label_sell4, ui->label_sell4_price,
                          ui->label_sell4_qty, ui->label_sell5, ui->label_sell5_price, ui->label_sell5_qty})
        label->setVisible(fiveLevels);
    for (QLabel *filler : {ui->label_hide1, ui->label_hide2, ui->label_hide9, ui->label_hide10})
        filler->hide();
}

void DealWidget_BuySell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The engine is told each time the panel shows, after the base handling; hideEvent tells it
    // when the panel hides.
    RynServerEngine::getRynServerEngineInstance()->changedToTransctionVisible();
}

void DealWidget_BuySell::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    RynServerEngine::getRynServerEngineInstance()->changedToTransctionHidden();
}

void DealWidget_BuySell::applyStyle()
{
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    // The cash page's button stays hidden.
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
    ui->label_upperLimitPrice_value->setStyleSheet(QuoteRed);
    // The maximum label gets a quote style with its hover frame; pressing it fills in the count.
    ui->label_canBuySellValue->setStyleSheet(QuoteYellow);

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
    // The boxes show no arrows; the add and subtract buttons step them instead.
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
    // Exactly one button is checked when the page is one of the three; any other page unchecks all
    // of them.
    ui->pushButton_capData->setChecked(page == ui->page_capData);
    ui->pushButton_dealData->setChecked(page == ui->page_dealData);
    ui->pushButton_cashData->setChecked(page == ui->page_cashData);
    ui->stackedWidget_buysell_data->setCurrentWidget(page);
}
