/*
 * Builds the bottom status bar in code as a single horizontal row. Signals from the server cache
 * drive the clock, the market-state colour, the dealer text and the ticker's notices. The hub's
 * login-succeeded and logged-elsewhere signals switch between showing the login button and showing
 * the widgets meant only for a logged-in user. Clicks on hide and lock are passed on as the bar's
 * own signals.
 */
#include "statusbar.h"

#include "lumolayoutline.h"
#include "lumostylesheet.h"
#include "rynexchangetime.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynwidgetsignalslotpool.h"
#include "status_message_scrollarea.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The hide button's text is also its state: slot_hideTransactions_clicked compares against
// hideText, so the two strings have to stay different.
const QString hideText = QStringLiteral("隐藏交易");
const QString showText = QStringLiteral("显示交易");
// The dealer before any account record of the login has come.
const QString noDealerText = QStringLiteral("交易商：000000000000");

// Each call makes a new line, because a widget can sit in only one place in a layout, so every
// separator needs an instance of its own.
LumoLayoutLine *separator()
{
    auto *line = new LumoLayoutLine(QFrame::VLine);
    line->setColor(QStringLiteral("#242931"));
    return line;
}

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent),
      loginButton(new QPushButton(tr("登录"))),
      hideButton(new QPushButton(hideText)),
      lockButton(new QPushButton(tr("锁定交易"))),
      loginLine(separator()),
      dealerLabel(new QLabel(noDealerText)),
      settlementDateLabel(new QLabel),
      marketStateLabel(new QLabel(tr("市场状态"))),
      ticker(new Status_Message_ScrollArea),
      clockLabel(new QLabel)
{
    // Expanding lets the ticker take all the width the other items leave free.
    ticker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The account number is the server's: shown as sent, never read as markup.
    dealerLabel->setTextFormat(Qt::PlainText);
    // These stay hidden until setLoggedIn(true). The initializer_list type is spelled out because
    // the pointers have different types and a bare braced list could not deduce one.
    for (QWidget *loggedInOnly :
         std::initializer_list<QWidget *>{hideButton, lockButton, loginLine, dealerLabel})
        loggedInOnly->hide();

    auto *layout = new QHBoxLayout(this);
    layout->addSpacing(20);
    layout->addWidget(loginButton);
    layout->addWidget(dealerLabel);
    layout->addSpacing(10);
    layout->addWidget(settlementDateLabel);
    layout->addSpacing(70);
    // Only loginLine is a stored separator; these three are made on the spot and stay visible in
    // every state.
    layout->addWidget(separator());
    layout->addSpacing(20);
    layout->addWidget(marketStateLabel);
    layout->addSpacing(20);
    layout->addWidget(separator());
    layout->addWidget(ticker);
    layout->addWidget(separator());
    layout->addSpacing(6);
    layout->addWidget(hideButton);
    layout->addWidget(lockButton);
    layout->addSpacing(6);
    layout->addWidget(loginLine);
    layout->addSpacing(20);
    layout->addWidget(clockLabel);
    layout->addSpacing(20);

    // The server's clock from the start, as every second after.
    slot_updateTheTime(int(RynServerCache::getRynServerCacheInstance()->tradeTime.globalTime));
    createConnections();
    applyStyle();
}

void StatusBar::applyStyle()
{
    // layout() returns the QHBoxLayout made in the constructor, which is why applyStyle has to run
    // after the layout is built.
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    loginButton->setStyleSheet(
        RynServerConfig::getRynServerConfigInstance()->getStyleOf_StatusBarLoginButton());
    const QString labelStyle =
        QStringLiteral("color:rgb(255,255,255);background-color:rgb(30,33,38)");
    for (QLabel *label : {clockLabel, dealerLabel, settlementDateLabel})
        label->setStyleSheet(labelStyle);
    // A push button shows a sheet's background only with a border rule of its own; the
    // padding keeps the two buttons' words apart.
    const QString buttonStyle = QStringLiteral(
        "QPushButton{background-color:rgb(22,25,34); color:rgb(255,255,255); border:none; padding:2px 8px;}");
    hideButton->setStyleSheet(buttonStyle);
    lockButton->setStyleSheet(buttonStyle);

    // Without setAutoFillBackground, a plain QWidget does not paint the Window brush, and the bar
    // would not get this background.
    QPalette background(palette());
    background.setBrush(QPalette::Window, QBrush(QColor(30, 33, 38)));
    setPalette(background);
    setAutoFillBackground(true);
    setMinimumHeight(37);
}

void StatusBar::createConnections()
{
    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    // The login click goes straight to the hub; the bar does not handle it itself.
    connect(loginButton, &QPushButton::clicked, hub, &RynWidgetSignalSLotPool::slot_statusLogin_clicked);
    connect(hideButton, &QPushButton::clicked, this, &StatusBar::slot_hideTransactions_clicked);
    connect(lockButton, &QPushButton::clicked, this, &StatusBar::slot_lockTransactions_clicked);
    connect(cache, &RynServerCache::signal_cache_MarketCheck_changed, this,
            &StatusBar::slot_marketStatusChanged);
    connect(cache, &RynServerCache::signal_cache_globalTime_Changed, this,
            &StatusBar::slot_updateTheTime);
    connect(cache, &RynServerCache::signal_cache_Myaccount_changed, this,
            &StatusBar::slot_myaccountChanged);
    connect(cache, &RynServerCache::signal_cache_MessageList_changed, ticker,
            &Status_Message_ScrollArea::slot_updateMassage);
    connect(hub, &RynWidgetSignalSLotPool::signal_login_succeed, this,
            &StatusBar::slot_afterLoginSucceed);
    connect(hub, &RynWidgetSignalSLotPool::signal_loggedOtherPlace, this,
            &StatusBar::slot_afterLoginOtherPlace);
    // Size changes reach the ticker through the hub, so its blank labels keep the ticker's width.
    connect(hub, &RynWidgetSignalSLotPool::signal_adjustSize, ticker,
            &Status_Message_ScrollArea::slot_adjustSize);
}

void StatusBar::slot_updateTheTime(int timestamp)
{
    // The date and the time both come from one converted value, so the two labels always agree.
    const QDateTime time = RynExchangeTime::at(timestamp);
    settlementDateLabel->setText(tr("结算日: %1").arg(time.toString(QStringLiteral("yyyy-MM-dd"))));
    clockLabel->setText(time.toString(QStringLiteral("hh:mm:ss")));
}

void StatusBar::slot_marketStatusChanged(bool opened)
{
    if (opened) {
        marketStateLabel->setText(tr("开市"));
        // An open market shows red text and a closed one green. The background repeats the bar's
        // own colour so the label blends in.
        lumoSetStyleSheet(marketStateLabel, QStringLiteral("color:#ff3c38;background-color:rgb(30,33,38)"));
    } else {
        marketStateLabel->setText(tr("闭市"));
        lumoSetStyleSheet(marketStateLabel, QStringLiteral("color:#4bff57;background-color:rgb(30,33,38)"));
    }
}

void StatusBar::slot_myaccountChanged()
{
    // No record of the logged-in account (yet): no dealer.
    const RynQzMyAcount &account = RynServerCache::getRynServerCacheInstance()->myAccount;
    // An empty account number falls back to the all-zero placeholder instead of showing a bare
    // prefix.
    dealerLabel->setText(account.account.isEmpty() ? noDealerText : tr("交易商：") + account.account);
}

void StatusBar::slot_afterLoginSucceed()
{
    setLoggedIn(true);
    // Every login starts with the hide action offered, but no toggled signal is sent here.
    hideButton->setText(hideText);
}

void StatusBar::slot_afterLoginOtherPlace()
{
    setLoggedIn(false);
}

void StatusBar::slot_hideTransactions_clicked()
{
    // For example, when the text is hideText, hide becomes true, the button now offers showText
    // and true is emitted; the next click emits false.
    const bool hide = hideButton->text() == hideText;
    hideButton->setText(hide ? showText : hideText);
    emit signal_hideTransactions_toggled(hide);
}

void StatusBar::slot_lockTransactions_clicked()
{
    emit signal_lockTransactions_clicked();
}

void StatusBar::setLoggedIn(bool loggedIn)
{
    // The login button and the logged-in widgets are always visible in opposite ways. Logging out
    // here changes neither the dealer text nor the hide button's text.
    loginButton->setVisible(!loggedIn);
    for (QWidget *loggedInOnly :
         std::initializer_list<QWidget *>{dealerLabel, hideButton, lockButton, loginLine})
        loggedInOnly->setVisible(loggedIn);
}
