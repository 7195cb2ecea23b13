/*
 * Runs the trading area's menu column: type buttons, a hidden list of select buttons opened by
 * pushButton_select, and the page frame they switch. Every button's clicks pass through
 * eventFilter, which swallows mouse releases and space or select keys and calls typeButtonClicked
 * or selectButtonClicked, so checked states are set only here. Those two keep currentTypeButton
 * and currentSelectButton as the checked button of each list and hand the button to
 * showPageOfButton, which calls the matching page switch of DealWidget_AllWidgets. Both button
 * lists must be filled before initButtons and applyStyle walk them; resetButtons then sets the
 * start state.
 */
#include "transaction_deal.h"
#include "ui_transactionpanel.h"

#include "dealwidget_allwidgets.h"
#include "rynrecordtableview.h"
#include "rynserverconfig.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

Transaction_Deal::Transaction_Deal(QWidget *parent)
    : QWidget(parent),
      ui(new Ui::TransactionPanel)
{
    ui->setupUi(this);
    // eventFilter routes a click by membership in these lists: a type button switches pages or
    // opens the select list, a select button always shows a select page.
    typeButtons = {ui->pushButton_purchase, ui->pushButton_sell, ui->pushButton_select,
                   ui->pushButton_prePay, ui->pushButton_deliveryHandling,
                   ui->pushButton_withdrawal};
    selectButtons = {ui->pushButton_select_currentDeal, ui->pushButton_select_currentDelegate,
                     ui->pushButton_select_historyDeal, ui->pushButton_select_historyDelegate,
                     ui->pushButton_select_deliveryRecord,
                     ui->pushButton_select_purchaseApplyRecord,
                     ui->pushButton_select_inputOutputRecord};

    // Made without a parent; adding it to the layout of frame_dealControl makes it a child of that
    // frame, so the panel's deletion also ends it.
    allWidgets = new DealWidget_AllWidgets(nullptr);
    auto *layout = new QHBoxLayout(ui->frame_dealControl);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(allWidgets);

    // The buttons must be checkable before resetButtons sets their checked states.
    initButtons();
    applyStyle();
    resetButtons();
}

Transaction_Deal::~Transaction_Deal()
{
    // Only ui is deleted by hand; the buttons and allWidgets are child widgets and go with this
    // one.
    delete ui;
}

void Transaction_Deal::refreshAllPages()
{
    allWidgets->refreshAllPages();
}

void Transaction_Deal::resetAndRefresh()
{
    // The menu goes back to its start page before every page reloads its data.
    resetButtons();
    allWidgets->refreshAllPages();
}

void Transaction_Deal::initButtons()
{
    // The concatenation gives all thirteen buttons (six type, seven select) the filter and the
    // same height.
    for (QPushButton *button : typeButtons + selectButtons) {
        button->installEventFilter(this);
        button->setCheckable(true);
        button->setMinimumHeight(25);
    }
}

void Transaction_Deal::applyStyle()
{
    const RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    for (QPushButton *button : qAsConst(typeButtons))
        button->setStyleSheet(config->getStyleOf_DealTypeButton());
    for (QPushButton *button : qAsConst(selectButtons))
        button->setStyleSheet(config->getStyleOf_DealSelectButton());

    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout->setSpacing(0);
    ui->frame_dealStyle->layout()->setContentsMargins(0, 0, 0, 0);
    ui->frame_dealStyle->layout()->setSpacing(0);
    ui->frame_dealStyle->setStyleSheet(QStringLiteral("QFrame{background-color:#121417;}"));
    ui->frame_select->setStyleSheet(QStringLiteral("QFrame{border:none;}"));
    ui->scrollAreaWidgetContents->layout()->setContentsMargins(0, 0, 0, 0);
    // The menu column stays 124 px wide whether or not the select list is shown.
    ui->scrollArea->setFixedWidth(124);

    const QString scrollBarStyle = RynRecordTableView::scrollBarStyleSheet();
    ui->scrollArea->horizontalScrollBar()->setStyleSheet(scrollBarStyle);
    ui->scrollArea->verticalScrollBar()->setStyleSheet(scrollBarStyle);
}

void Transaction_Deal::resetButtons()
{
    for (QPushButton *button : typeButtons + selectButtons)
        button->setChecked(false);
    // Today's deals are not offered in the menu.
    ui->pushButton_select_currentDeal->hide();
    // Start state: purchase is the current type and its page shows; historyDeal is the remembered
    // select page, so the first click on pushButton_select opens that page.
    currentTypeButton = ui->pushButton_purchase;
    currentSelectButton = ui->pushButton_select_historyDeal;
    ui->frame_select->hide();
    ui->pushButton_purchase->setChecked(true);
    ui->pushButton_select_historyDeal->setChecked(true);
    showPageOfButton(ui->pushButton_purchase);
}

// Returning true keeps the event from the button; returning false lets it through unchanged.
bool Transaction_Deal::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    // Events of other watched objects pass through untouched.
    if (!button || !(typeButtons.contains(button) || selectButtons.contains(button)))
        return false;
    bool click = event->type() == QEvent::MouseButtonRelease;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Space on a focused button would toggle it behind the menu's back: it clicks
        // through the menu instead, on its release.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Select)
            return false;
        // A press ends with click false and is still swallowed by the return below, so one key
        // stroke clicks once, on its release; auto-repeated releases do nothing.
        click = event->type() == QEvent::KeyRelease && !key->isAutoRepeat();
    } else if (!click) {
        // Mouse presses and all other events reach the button.
        return false;
    }
    // Any mouse button clicks; the release is kept from the button so it never toggles itself.
    if (click && typeButtons.contains(button))
        typeButtonClicked(button);
    else if (click)
        selectButtonClicked(button);
    return true;
}

void Transaction_Deal::typeButtonClicked(QPushButton *button)
{
    // pushButton_select toggles the select list, so a second click hides it, yet each click checks
    // and shows the remembered select page.
    if (button == ui->pushButton_select) {
        currentTypeButton->setChecked(false);
        button->setChecked(true);
        currentTypeButton = button;
        ui->frame_select->setVisible(ui->frame_select->isHidden());
        currentSelectButton->setChecked(true);
        showPageOfButton(currentSelectButton);
        return;
    }
    ui->frame_select->hide();
    currentTypeButton->setChecked(false);
    button->setChecked(true);
    showPageOfButton(button);
    currentTypeButton = button;
    // The pointer is kept while unchecked, so reopening the select list returns to the last select
    // page.
    currentSelectButton->setChecked(false);
}

void Transaction_Deal::selectButtonClicked(QPushButton *button)
{
    // Choosing a select page always makes pushButton_select the current type, whatever type was
    // checked before.
    currentTypeButton->setChecked(false);
    currentTypeButton = ui->pushButton_select;
    currentTypeButton->setChecked(true);
    currentSelectButton->setChecked(false);
    button->setChecked(true);
    currentSelectButton = button;
    showPageOfButton(button);
}

// Looks the button up in a table of page switches built on each call and calls the first match;
// pushButton_select has no entry, so passing it changes no page.
void Transaction_Deal::showPageOfButton(QPushButton *button)
{
    using Switch = void (DealWidget_AllWidgets::*)();
    const QList<QPair<QPushButton *, Switch>> switches = {
        {ui->pushButton_purchase, &DealWidget_AllWidgets::changeToPage_buy},
        {ui->pushButton_sell, &DealWidget_AllWidgets::changeToPage_sell},
        {ui->pushButton_withdrawal, &DealWidget_AllWidgets::changeToPage_revoke},
        {ui->pushButton_select_currentDelegate, &DealWidget_AllWidgets::changeToPage_currentDelegate},
        {ui->pushButton_select_currentDeal, &DealWidget_AllWidgets::changeToPage_currentDeal},
        {ui->pushButton_select_historyDelegate, &DealWidget_AllWidgets::changeToPage_historyDelegate},
        {ui->pushButton_select_historyDeal, &DealWidget_AllWidgets::changeToPage_historyDeal},
        {ui->pushButton_select_purchaseApplyRecord,
         &DealWidget_AllWidgets::changeToPage_purchaseApplyRecord},
        {ui->pushButton_select_deliveryRecord, &DealWidget_AllWidgets::changeToPage_deliveryRecord},
        {ui->pushButton_select_inputOutputRecord,
         &DealWidget_AllWidgets::changeToPage_inputOutputRecord},
        {ui->pushButton_prePay, &DealWidget_AllWidgets::changeToPage_prePay},
        {ui->pushButton_deliveryHandling, &DealWidget_AllWidgets::changeToPage_delivery},
    };
    for (const auto &entry : switches) {
        if (entry.first == button) {
            (allWidgets->*entry.second)();
            return;
        }
    }
}
