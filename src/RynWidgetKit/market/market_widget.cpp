/*
 * Builds the market page: a title strip of page buttons, chart-period buttons and money buttons
 * above a stack holding the market list, the chart page and the detail page. Each page switch
 * first tells the engine which view is shown. It then sets the stack index and the checked chart
 * button, so after a switch at most one of the four chart buttons is checked, and none is checked
 * on the list and detail pages. Opening the detail page records the chart button that was checked,
 * so Esc can return to that chart. The money buttons stay hidden until login. The in/out path asks
 * the engine for the bank card, and a reply without one shows the account dialog, whose QR picture
 * is re-polled every 30 seconds while the dialog is open.
 */
#include "market_widget.h"

#include "accountquestion.h"
#include "establishaccountdialog.h"
#include "lumobrowser.h"
#include "lumoframlessmessagebox.h"
#include "lumoglobalfunction.h"
#include "market_detailwidget.h"
#include "market_ktimewidget.h"
#include "market_tablewidget.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynserversettings.h"
#include "rynwidgetsignalslotpool.h"
#include "small_money_inout.h"
#include "small_money_overview.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// These values are stack indexes, so they must follow the order in which the constructor adds the
// pages.
enum Page { MarketListPage = 0, ChartPage = 1, DetailPage = 2 };

RynServerEngine *engine()
{
    return RynServerEngine::getRynServerEngineInstance();
}

RynServerCache *cache()
{
    return RynServerCache::getRynServerCacheInstance();
}

RynWidgetSignalSLotPool *hub()
{
    return RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
}

// Chart buttons are checkable because the checked one marks which chart is shown;
// changeButtonCheckedStatus keeps no more than one of them checked.
QPushButton *chartButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setCheckable(true);
    button->setChecked(false);
    return button;
}

// The first checked button of `buttons`, or null.
QPushButton *firstChecked(std::initializer_list<QPushButton *> buttons)
{
    // The order of the list decides the result if more than one button is checked.
    for (QPushButton *button : buttons)
        if (button->isChecked())
            return button;
    return nullptr;
}

// A money page whose address has not arrived yet is asked for; the next click opens it.
void openMoneyPage(const QString &address, QWidget *page)
{
    if (address.isEmpty()) {
        engine()->sendRequest_getURL_INOUT();
        return;
    }
    lumoOpenBrowserOrShowAddress(QUrl(address), page->window());
}

} // namespace

// Every child is created in the initializer list, and the layouts below only place them. The
// dialog and the timer are parented to this widget; the other widgets get their parent when they
// are added to a layout.
Market_Widget::Market_Widget(QWidget *parent)
    : QWidget(parent),
      titleWidget(new QWidget),
      pushButton_marketList(new QPushButton(tr("行情列表"))),
      pushButton_timeChart(chartButton(tr("分时"))),
      pushButton_dayK(chartButton(tr("日K"))),
      pushButton_weekK(chartButton(tr("周K"))),
      pushButton_monthK(chartButton(tr("月K"))),
      pushButton_5min(chartButton(tr("5分钟"))),
      pushButton_15min(chartButton(tr("15分钟"))),
      pushButton_30min(chartButton(tr("30分钟"))),
      pushButton_60min(chartButton(tr("60分钟"))),
      pushButton_introduction(new QPushButton(tr("藏品介绍"))),
      pushButton_moneyOverview(new QPushButton(tr("资金总览"))),
      pushButton_inputOutput(new QPushButton(tr("出/入金"))),
      pushButton_purchaseApply(new QPushButton(tr("藏品申购"))),
      pushButton_input(new QPushButton(tr("入金"))),
      pushButton_output(new QPushButton(tr("出金"))),
      marketTableWidget(new Market_TableWidget),
      kTimeWidget(new Market_KTimeWidget),
      marketDetailWidget(new Market_DetailWidget),
      stackedWidget(new QStackedWidget),
      establishAccountDialog(new EstablishAccountDialog(this)),
      qrcodeUrlPrefix(RynServerSettings().qrcodeService()),
      qrcodeTimer(new QTimer(this))
{
    // The dialog starts hidden. It is only shown from slot_showNotBankCardFind, when a bank-card
    // reply carries no card.
    establishAccountDialog->hide();
    establishAccountDialog->setWindowTitle(tr("申请开户"));
    establishAccountDialog->setStyleSheet(
        QStringLiteral("QDialog#EstablishAccountDialog{border-image: url(:/icons/smallwidget/kaihu_tarvo.png);}"));
    // This is the QR re-poll period. Each no-card reply starts the timer; closing the dialog,
    // finding a card or ending the login stops it.
    qrcodeTimer->setInterval(30000);

    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addSpacing(20);
    titleLayout->addWidget(pushButton_marketList);
    titleLayout->addSpacing(20);
    for (QPushButton *button : {pushButton_timeChart, pushButton_dayK, pushButton_weekK, pushButton_monthK,
                                pushButton_5min, pushButton_15min, pushButton_30min, pushButton_60min})
        titleLayout->addWidget(button);
    titleLayout->addSpacing(20);
    titleLayout->addWidget(pushButton_introduction);
    // The stretch pushes the money buttons to the right edge of the strip.
    titleLayout->addStretch(1);
    for (QPushButton *button : {pushButton_moneyOverview, pushButton_inputOutput, pushButton_input,
                                pushButton_output, pushButton_purchaseApply})
        titleLayout->addWidget(button);
    titleLayout->addSpacing(20);

    // The order in which pages are added gives their indexes in Page; changing one order means
    // changing the other.
    stackedWidget->addWidget(marketTableWidget);
    stackedWidget->addWidget(kTimeWidget);
    stackedWidget->addWidget(marketDetailWidget);
    // The page starts on the list with no chart button checked, which matches what
    // slot_changeToPage_marketTable leaves.
    stackedWidget->setCurrentIndex(MarketListPage);

    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(titleWidget);
    pageLayout->addWidget(stackedWidget);

    createConnections();
    applyStyle();
    // The money buttons stay hidden until a login calls showButtonsNeedLog.
    hideButtonsNeedLog();
}

void Market_Widget::applyStyle()
{
    // NoFocus stops a click from moving keyboard focus into the title strip.
    for (QPushButton *button : {pushButton_marketList, pushButton_timeChart, pushButton_dayK, pushButton_weekK,
                                pushButton_monthK, pushButton_introduction, pushButton_moneyOverview,
                                pushButton_inputOutput, pushButton_purchaseApply, pushButton_input,
                                pushButton_output})
        button->setFocusPolicy(Qt::NoFocus);
    // Minute charts are not offered.
    for (QPushButton *button : {pushButton_5min, pushButton_15min, pushButton_30min, pushButton_60min})
        button->hide();

    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    titleWidget->setFixedHeight(45);
    titleWidget->setStyleSheet(QStringLiteral("font-style: normal;font-size: 10pt;"));
    QPalette palette = titleWidget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(config->getStyleOf_MarketTitlePaletteColor())));
    titleWidget->setPalette(palette);
    // A plain QWidget paints its Window brush only when auto-fill is on, so without this the
    // palette colour would not show.
    titleWidget->setAutoFillBackground(true);

    marketButtonStyle = config->getStyleOf_MarketTitleMarketButton();
    chartButtonStyle = config->getStyleOf_MarketTitleKTimeButton();
    pushButton_marketList->setStyleSheet(marketButtonStyle);
    pushButton_marketList->setFixedSize(95, 30);
    for (QPushButton *button : {pushButton_timeChart, pushButton_dayK, pushButton_weekK, pushButton_monthK,
                                pushButton_5min, pushButton_15min, pushButton_30min, pushButton_60min}) {
        button->setStyleSheet(chartButtonStyle);
        button->setFixedSize(60, 30);
    }
    pushButton_introduction->setStyleSheet(chartButtonStyle);
    pushButton_introduction->setFixedSize(70, 30);
    for (QPushButton *button : {pushButton_moneyOverview, pushButton_inputOutput, pushButton_input,
                                pushButton_output, pushButton_purchaseApply}) {
        button->setStyleSheet(chartButtonStyle);
        button->setFixedSize(95, 30);
    }
}

void Market_Widget::createConnections()
{
    connect(pushButton_marketList, &QPushButton::clicked, this, &Market_Widget::slot_changeToPage_marketTable);
    connect(pushButton_timeChart, &QPushButton::clicked, this, &Market_Widget::slot_changeToPage_TimeChart);
    connect(pushButton_dayK, &QPushButton::clicked, this, &Market_Widget::slot_changeToPage_KLine_day);
    connect(pushButton_weekK, &QPushButton::clicked, this, &Market_Widget::slot_changeToPage_KLine_week);
    connect(pushButton_monthK, &QPushButton::clicked, this, &Market_Widget::slot_changeToPage_KLine_month);

    RynWidgetSignalSLotPool *pool = hub();
    // Hub signals sent from elsewhere reach the same page-switch slots as the title buttons.
    // Either path therefore keeps the engine mode, the stack index and the checked button in step.
    connect(pool, &RynWidgetSignalSLotPool::signal_collectionTimeLine_action, this,
            &Market_Widget::slot_changeToPage_TimeChart);
    connect(pool, &RynWidgetSignalSLotPool::signal_collectionKDayLine_action, this,
            &Market_Widget::slot_changeToPage_KLine_day);
    connect(pool, &RynWidgetSignalSLotPool::signal_collectionKWeekLine_action, this,
            &Market_Widget::slot_changeToPage_KLine_week);
    connect(pool, &RynWidgetSignalSLotPool::signal_collectionKMonthLine_action, this,
            &Market_Widget::slot_changeToPage_KLine_month);
    connect(pool, &RynWidgetSignalSLotPool::signal_turnoverOption_clicked, this, &Market_Widget::slot_turnoverOption);
    connect(pool, &RynWidgetSignalSLotPool::signal_turnoverKTime_clicked, this, &Market_Widget::slot_turnoverKTime);
    connect(pool, &RynWidgetSignalSLotPool::signal_marketDeatil_clicked, this,
            &Market_Widget::slot_changeToPage_marketDetail);
    connect(pool, &RynWidgetSignalSLotPool::signal_timeKChart_collectionID_escape_clicked, this,
            &Market_Widget::slot_changeToPage_marketTable);

    // A bank-card request ends in one of these two signals. A found card opens the money dialog; a
    // missing card shows the account dialog with a QR code.
    connect(cache(), &RynServerCache::signal_cache_MyBankcard_finded, this, &Market_Widget::slot_showInputOutput);
    connect(cache(), &RynServerCache::signal_cache_MyBankcard_notFinded, this,
            &Market_Widget::slot_showNotBankCardFind);
    connect(cache(), &RynServerCache::signal_cache_openApplyList_changed, this,
            &Market_Widget::slot_showOpenApplyList);

    connect(pushButton_introduction, &QPushButton::clicked, this, &Market_Widget::slot_showIntroduction_clicked);
    // These string-based connections are checked only at run time, so a renamed slot gives a
    // warning at connect time rather than a compile error.
    connect(pushButton_moneyOverview, SIGNAL(clicked()), this, SLOT(slot_moneyOverview_clicked()));
    connect(pushButton_inputOutput, SIGNAL(clicked()), this, SLOT(slot_inputoutput_clicked()));
    connect(pushButton_purchaseApply, SIGNAL(clicked()), this, SLOT(slot_purchaseApply_clicked()));
    connect(pushButton_input, SIGNAL(clicked()), this, SLOT(slot_gotoUrl_input()));
    connect(pushButton_output, SIGNAL(clicked()), this, SLOT(slot_gotoUrl_output()));

    connect(establishAccountDialog, &EstablishAccountDialog::signal_closed, qrcodeTimer, &QTimer::stop);
    // The card is asked for again only under the login that asked first.
    connect(RynServerAccessManager::getRynServerAccessManagerInstance(), &RynServerAccessManager::signal_loginEnded,
            qrcodeTimer, &QTimer::stop);
    // Each tick asks for the bank card again. Its reply comes back through the cache signals
    // above, so it lands in slot_showInputOutput or slot_showNotBankCardFind again.
    connect(qrcodeTimer, &QTimer::timeout, this, &Market_Widget::slot_flushQrcodeWhenShow);
}

// All four chart buttons are unchecked first, then the given one is checked. Passing null leaves
// none checked, which the list and detail pages use. The hidden minute buttons are not touched.
void Market_Widget::changeButtonCheckedStatus(QPushButton *button)
{
    for (QPushButton *chart : {pushButton_timeChart, pushButton_dayK, pushButton_weekK, pushButton_monthK})
        chart->setChecked(false);
    if (button)
        button->setChecked(true);
}

void Market_Widget::showButtonsNeedLog()
{
    pushButton_moneyOverview->show();
    pushButton_purchaseApply->show();
    pushButton_input->show();
    pushButton_output->show();
    // The bank-card check behind this button is reached only from within.
    pushButton_inputOutput->hide();
}

void Market_Widget::hideButtonsNeedLog()
{
    // Unlike showButtonsNeedLog, this covers all five money buttons, the in/out button included.
    for (QPushButton *button : {pushButton_moneyOverview, pushButton_inputOutput, pushButton_purchaseApply,
                                pushButton_input, pushButton_output})
        button->hide();
}

void Market_Widget::slot_showIntroduction_clicked()
{
    hub()->slot_showCollectionInfo_clicked();
}

void Market_Widget::slot_moneyOverview_clicked()
{
    // The account's figures: it closes when the login ends or another account logs in.
    auto *overview = new Small_Money_Overview(this);
    execForThisAccount(*overview);
}

void Market_Widget::slot_inputoutput_clicked()
{
    // The reply does not come back here. It arrives through the cache's found or not-found signal,
    // connected in createConnections.
    engine()->sendRequest_Mybankcard();
}

void Market_Widget::slot_showInputOutput()
{
    // A card found while the account dialog is polling ends that poll: the dialog closes and the
    // timer stops before the money dialog opens.
    establishAccountDialog->close();
    qrcodeTimer->stop();
    // The account's money: it closes when the login ends or another account logs in.
    auto *moneyInOut = new Small_Money_InOut(this);
    execForThisAccount(*moneyInOut);
}

// While the dialog is open the re-poll lands here again and only the picture changes.
void Market_Widget::slot_showNotBankCardFind(QString qrcode)
{
    // The picture is replaced whether the dialog is shown or hidden, so an open dialog always
    // shows the newest code.
    establishAccountDialog->setQrcodeNetworkPic(
        EstablishAccountDialog::qrcodePictureAddress(qrcodeUrlPrefix, qrcode));
    // start() restarts the 30-second interval even when the timer is already running.
    qrcodeTimer->start();
    if (establishAccountDialog->isHidden()) {
        qDebug() << "隐藏着 刷到了没有绑卡";
        // The code is the account's that asked for it.
        execForThisAccount(*establishAccountDialog);
        // A reject (Escape) hides the dialog without its closed signal: the re-poll would
        // bring it back every 30 s.
        qrcodeTimer->stop();
    } else {
        qDebug() << "显示着 刷到了没有绑卡";
    }
}

void Market_Widget::slot_gotoUrl_input()
{
    // The in page uses payUrl and the out page uses cashUrl. Each is fetched on its first click if
    // it is still empty.
    openMoneyPage(cache()->payUrl, this);
}

void Market_Widget::slot_gotoUrl_output()
{
    openMoneyPage(cache()->cashUrl, this);
}

void Market_Widget::slot_purchaseApply_clicked()
{
    // The list arrives through the cache's openApplyList_changed signal, which is connected to
    // slot_showOpenApplyList.
    engine()->sendRequest_ApplyList(1);
}

void Market_Widget::slot_showOpenApplyList()
{
    // An empty list only raises a short alert. A non-empty list still shows nothing but the notice
    // below.
    if (cache()->openApplyList.isEmpty()) {
        LumoGlobalFunction::alertMessage(QStringLiteral("暂无可申购藏品！"));
        return;
    }
    // The box lives on the stack with no parent, and exec() blocks until it is dismissed.
    LumoFramlessMessageBox box(QStringLiteral("<p align='center'>PC客户端的申购功能尚未开放</p>"
                                              "<p align='center'>请您前往手机客户端完成申购</p>"),
                               QStringLiteral("确认"), QString(), QStringLiteral("温馨提示"), 40, nullptr);
    box.exec();
}

void Market_Widget::slot_changeToPage_marketTable()
{
    // The engine is told before the stack changes. Passing null then clears every chart check.
    engine()->changedToMarketList();
    stackedWidget->setCurrentIndex(MarketListPage);
    changeButtonCheckedStatus(nullptr);
}

// The four chart slots share this helper through a member-function pointer. The chart page is
// raised, its view is switched, and its button is checked.
void Market_Widget::showChartPage(void (Market_KTimeWidget::*chart)(), QPushButton *button)
{
    stackedWidget->setCurrentIndex(ChartPage);
    (kTimeWidget->*chart)();
    changeButtonCheckedStatus(button);
}

void Market_Widget::slot_changeToPage_TimeChart()
{
    engine()->changedToTimeLine();
    showChartPage(&Market_KTimeWidget::changeToPage_timeChart, pushButton_timeChart);
}

void Market_Widget::slot_changeToPage_KLine_day()
{
    engine()->changedToDayKLine();
    showChartPage(&Market_KTimeWidget::changeToPage_kline_day, pushButton_dayK);
}

void Market_Widget::slot_changeToPage_KLine_week()
{
    engine()->changedToWeekKLine();
    showChartPage(&Market_KTimeWidget::changeToPage_kline_week, pushButton_weekK);
}

void Market_Widget::slot_changeToPage_KLine_month()
{
    engine()->changedToMonthKLine();
    showChartPage(&Market_KTimeWidget::changeToPage_kline_month, pushButton_monthK);
}

// The detail page opens only from the chart page.
void Market_Widget::slot_changeToPage_marketDetail()
{
    // A market index has no deals of its own.
    if (engine()->getGlobalCollectionID().toInt() < 0)
        return;
    // On any other page nothing is recorded, so lastChartButton keeps its earlier value.
    if (stackedWidget->currentIndex() != ChartPage)
        return;
    // When no chart button is checked, the previous lastChartButton is kept and the page still
    // switches.
    if (QPushButton *checked = firstChecked({pushButton_dayK, pushButton_weekK, pushButton_monthK,
                                             pushButton_timeChart}))
        lastChartButton = checked;
    changeButtonCheckedStatus(nullptr);
    engine()->changedToMaketDetail();
    stackedWidget->setCurrentIndex(DetailPage);
}

void Market_Widget::slot_turnoverOption()
{
    slot_changeToPage_marketTable();
}

// This toggles between charts: on the time chart it goes to day K, and from any other state, the
// list page included, it goes to the time chart.
void Market_Widget::slot_turnoverKTime()
{
    if (pushButton_timeChart->isChecked())
        slot_changeToPage_KLine_day();
    else
        slot_changeToPage_TimeChart();
}

void Market_Widget::slot_changePageWhenKeybordFairy(QString code)
{
    // An unknown code gives an empty id and is ignored.
    const QString id = cache()->getCurrentBriefInfo().getCollectionIDFromCode(code);
    qDebug() << "keyboard code" << id;
    if (id.isEmpty())
        return;
    // On the chart page a plain click keeps the chart type that is shown. From the list or detail
    // page the click also switches to the time line.
    if (stackedWidget->currentIndex() == ChartPage)
        hub()->slot_collectionTableView_clicked(id);
    else
        hub()->slot_collectionTableView_clicked_and_changeToTimeLine(id);
}

// The return value tells the caller whether Esc was used. It is false off the detail page, or
// before any detail page was opened from a chart.
bool Market_Widget::slot_escapeToTimeKline()
{
    if (stackedWidget->currentIndex() != DetailPage || !lastChartButton)
        return false;
    // Opening the detail page unchecked every chart button, so re-checking the remembered one
    // makes it the only checked button. The dispatch below then reopens that same chart.
    lastChartButton->setChecked(true);
    QPushButton *checked = firstChecked({pushButton_timeChart, pushButton_dayK, pushButton_weekK, pushButton_monthK});
    if (checked == pushButton_timeChart)
        slot_changeToPage_TimeChart();
    else if (checked == pushButton_dayK)
        slot_changeToPage_KLine_day();
    else if (checked == pushButton_weekK)
        slot_changeToPage_KLine_week();
    else if (checked == pushButton_monthK)
        slot_changeToPage_KLine_month();
    else
        return false;
    return true;
}

// A chart button is checked only on the chart page. The list and detail pages therefore return
// false, which leaves the detail page's Esc to slot_escapeToTimeKline.
bool Market_Widget::slot_escapeToTableView()
{
    if (!firstChecked({pushButton_dayK, pushButton_weekK, pushButton_monthK, pushButton_timeChart}))
        return false;
    slot_changeToPage_marketTable();
    return true;
}

void Market_Widget::slot_flushQrcodeWhenShow()
{
    // While logged out, a tick sends nothing but the timer keeps running until it is stopped.
    if (!engine()->isLogged)
        return;
    engine()->sendRequest_Mybankcard();
}
