#include "market_tablewidget.h"

#include "collection_tableview.h"
#include "lumoglobalfunction.h"
#include "requestpathtable.h"
#include "rynguidetabpage.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The first page of favourite ids a logged-in user's list shows.
constexpr int OptionPage = 1;
constexpr int OptionLimit = 100;
// Where the user finds out what a change whose answer was lost did.
const QString SeeReloadedFavourites = QStringLiteral("请在重新载入的自选列表中查看");

RynServerEngine *engine()
{
    return RynServerEngine::getRynServerEngineInstance();
}

RynServerCache *cache()
{
    return RynServerCache::getRynServerCacheInstance();
}

RynServerActionResult *actionResults()
{
    return RynServerActionResult::getRynServerActionResultInstance();
}

QLabel *footerLabel(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void alertOr(const QString &msg, const QString &fallback)
{
    LumoGlobalFunction::alertMessage(msg.isEmpty() ? fallback : msg);
}

} // namespace

Market_TableWidget::Market_TableWidget(QWidget *parent)
    : QWidget(parent),
      collectionView(new Collection_TableView),
      footer(new QWidget),
      buttonGroup(new QButtonGroup(this)),
      marketButton(new QPushButton(QStringLiteral("行情"))),
      optionButton(new QPushButton(QStringLiteral("自选"))),
      typeBarLayout(new QHBoxLayout),
      qtyCaption(footerLabel(QStringLiteral("交易量"), QStringLiteral("label_qtyCaption"))),
      qtyValue(footerLabel(QStringLiteral("0"), QStringLiteral("label_qty"))),
      amountCaption(footerLabel(QStringLiteral("交易额"), QStringLiteral("label_amountCaption"))),
      amountValue(footerLabel(QStringLiteral("0"), QStringLiteral("label_amount"))),
      capCaption(footerLabel(QStringLiteral("总市值"), QStringLiteral("label_capCaption"))),
      capValue(footerLabel(QStringLiteral("0"), QStringLiteral("label_cap"))),
      guideTabPage(new RynGuideTabPage(this))
{
    marketButton->setObjectName(QStringLiteral("pushButton_market"));
    optionButton->setObjectName(QStringLiteral("pushButton_option"));
    guideTabPage->show();
    guideTabPage->raise();
    guideTabPage->move(0, 0);
    buttonGroup->addButton(marketButton);
    buttonGroup->addButton(optionButton);

    auto *typeBar = new QWidget;
    typeBarLayout->setContentsMargins(0, 0, 0, 0);
    typeBarLayout->setSpacing(0);
    typeBar->setLayout(typeBarLayout);

    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->setSpacing(0);
    footerLayout->addSpacing(20);
    footerLayout->addWidget(marketButton);
    footerLayout->addSpacing(1);
    footerLayout->addWidget(typeBar);
    footerLayout->addSpacing(1);
    footerLayout->addWidget(optionButton);
    footerLayout->addStretch(1);
    for (const auto &pair : {qMakePair(qtyCaption, qtyValue), qMakePair(amountCaption, amountValue),
                             qMakePair(capCaption, capValue)}) {
        footerLayout->addWidget(pair.first);
        footerLayout->addWidget(pair.second);
        footerLayout->addSpacing(50);
    }

    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(collectionView);
    pageLayout->addWidget(footer);
    // The list takes lists only once shown; the page hands it lists before it is first shown.
    collectionView->show();
    guideTabPage->raise();
    guideTabPage->installEventFilter(this);
    collectionView->installEventFilter(this);
    keepListClearOfStrip();

    createConnections();
    applyStyle();
}

Collection_TableView *Market_TableWidget::tableView() const
{
    return collectionView;
}

RynGuideTabPage *Market_TableWidget::guidePage() const
{
    return guideTabPage;
}

void Market_TableWidget::createConnections()
{
    marketButton->setCheckable(true);
    optionButton->setCheckable(true);
    marketButton->setChecked(true);
    optionButton->setChecked(false);

    connect(buttonGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &Market_TableWidget::slot_buttonGroupIsClicked);
    connect(guideTabPage, &RynGuideTabPage::signal_updateCollectionTypes, this,
            &Market_TableWidget::slot_updateCollectionTypeButtons);
    RynServerCache *replies = cache();
    connect(replies, &RynServerCache::signal_cache_MarketList_changed, this,
            &Market_TableWidget::slot_updateTotalQtyAndAmount);
    connect(replies, &RynServerCache::signal_cache_MarketList_changed, this,
            &Market_TableWidget::slot_updateMarketList);
    connect(replies, &RynServerCache::signal_cache_MarketInfo_changed, this,
            &Market_TableWidget::slot_updateMarketInfoList);
    connect(replies, &RynServerCache::signal_cache_CollectionType_Changed, this,
            &Market_TableWidget::slot_updateCollectionTypeList);
    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    connect(hub, &RynWidgetSignalSLotPool::signal_turnoverOption_clicked, this,
            &Market_TableWidget::slot_turnoverOption_clicked);
    connect(actionResults(), &RynServerActionResult::signal_account_switched, this, [this] {
        favouritesOfAccountBefore = true;
        dropFavouritesOfAccountBefore();
    });
    // Before the login's own reads and rows below.
    connect(hub, &RynWidgetSignalSLotPool::signal_login_succeed, this,
            &Market_TableWidget::dropFavouritesOfAccountBefore);
    connect(hub, &RynWidgetSignalSLotPool::signal_login_succeed, this,
            &Market_TableWidget::slot_syncOptionWhenLogged);
    connect(hub, &RynWidgetSignalSLotPool::signal_login_succeed, this,
            &Market_TableWidget::favouritesOfAnotherLogin);
    connect(hub, &RynWidgetSignalSLotPool::signal_loggedOtherPlace, this,
            &Market_TableWidget::favouritesOfAnotherLogin);
    RynServerActionResult *results = actionResults();
    connect(results, &RynServerActionResult::signal_addOption_succeed, this,
            &Market_TableWidget::slot_addOption_succeed);
    connect(results, &RynServerActionResult::signal_addOption_failed, this,
            &Market_TableWidget::slot_addOption_failed);
    connect(results, &RynServerActionResult::signal_removeOption_succeed, this,
            &Market_TableWidget::slot_removeOption_succeed);
    connect(results, &RynServerActionResult::signal_removeOption_failed, this,
            &Market_TableWidget::slot_removeOption_failed);
    connect(results, &RynServerActionResult::signal_getOption_succeed, this,
            &Market_TableWidget::slot_syncOptional_succeed);
    connect(results, &RynServerActionResult::signal_getOption_failed, this,
            &Market_TableWidget::slot_syncOptional_failed);
    connect(results, &RynServerActionResult::signal_login_succeed, this, &Market_TableWidget::loginEnded);
    connect(results, &RynServerActionResult::signal_login_failed, this, &Market_TableWidget::loginEnded);
    RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
    connect(access, &RynServerAccessManager::signal_answerDropped, this, &Market_TableWidget::favouritesReadDropped);
    // The read owed to a change made under the ended login is not made.
    connect(access, &RynServerAccessManager::signal_loginEnded, this, [this] { favouritesReadAgain = false; });
}

void Market_TableWidget::applyStyle()
{
    styleFooterButton(marketButton);
    styleFooterButton(optionButton);
    const QString captionStyle =
        QStringLiteral("QLabel{color:rgb(255,255,255);border-color:rgb(30,33,38)}");
    const QString valueStyle = QStringLiteral("QLabel{color:rgb(226,239,51);border-color:rgb(30,33,38)}");
    for (QLabel *caption : {qtyCaption, amountCaption, capCaption})
        caption->setStyleSheet(captionStyle);
    for (QLabel *value : {qtyValue, amountValue, capValue})
        value->setStyleSheet(valueStyle);
    footer->setFixedHeight(40);
    footer->setStyleSheet(QStringLiteral("font-style: normal;font-size: 10pt;"));
    fillBackground(footer, QColor(30, 33, 38));
    fillBackground(this, QColor(21, 21, 21));
}

void Market_TableWidget::styleFooterButton(QPushButton *button)
{
    button->setStyleSheet(RynServerConfig::getRynServerConfigInstance()->getStyleOf_MarketFooterButton());
    button->setFixedSize(80, 25);
}

void Market_TableWidget::slot_buttonGroupIsClicked(QAbstractButton *button)
{
    const bool favourites = button == optionButton;
    collectionView->closeRowMenu();
    engine()->setIsOptionalCollectionIds(favourites);
    collectionView->setOptionalMode(favourites);
    if (favourites) {
        // Rows stored under another list may be long out of date: the favourites show once
        // their own list has come.
        cache()->forgetMarketListOptionAnswer(QString());
        readFavouritesFromServer();
    } else {
        engine()->setCollectionTypeId(button == marketButton ? -1 : typeIds[button]);
    }
    slot_updateMarketList();
    requestMarketList();
}

// A list still on its way was asked for the previous choice: left pending, it would keep the
// new request from going out and its rows would be filed under the new choice.
void Market_TableWidget::requestMarketList()
{
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(URL_Request_Market_List);
    engine()->sendRequest_Market_List();
}

// What the button's own click does: the list follows, the button shows as chosen.
void Market_TableWidget::chooseButton(QAbstractButton *button)
{
    slot_buttonGroupIsClicked(button);
    button->setChecked(true);
}

void Market_TableWidget::slot_updateMarketList()
{
    QList<RynQzObject> rows;
    if (engine()->getIsOptionalCollectionIds()) {
        rows = cache()->getMarketListOptionRows(QString());
    } else {
        const int typeId = engine()->getCollectionTypeId();
        rows = cache()->getMarketListByTypeId(typeId, QString());
        RynQzObject composite;
        if (typeId < 0 && cache()->getCompsite(composite, QString()))
            rows.prepend(composite);
    }
    collectionView->setRecordList(rows);
}

void Market_TableWidget::slot_updateTotalQtyAndAmount()
{
    if (isHidden())
        return;
    int qty = 0;
    double amount = 0;
    double cap = 0;
    cache()->getTotalQtyAndAmount(qty, amount, cap);
    qtyValue->setText(QString::number(qty));
    amountValue->setText(LumoGlobalFunction::getMoneyString(amount));
    capValue->setText(LumoGlobalFunction::getMoneyString(cap));
}

void Market_TableWidget::clearCollectionTypeButtons()
{
    for (auto it = typeIds.constBegin(); it != typeIds.constEnd(); ++it) {
        QAbstractButton *button = it.key();
        typeBarLayout->removeWidget(button);
        buttonGroup->removeButton(button);
        delete button;
    }
    typeIds.clear();
}

void Market_TableWidget::addCollectionTypeButtons(QList<QPair<QString, int>> types)
{
    // "自选" goes back in after the types, so the group's order is the footer's.
    buttonGroup->removeButton(optionButton);
    QPushButton *first = nullptr;
    for (const auto &type : types) {
        // A button takes "&" as the mark of a shortcut; the server's name is shown as written.
        auto *button = new QPushButton(QString(type.first).replace(QLatin1Char('&'), QStringLiteral("&&")));
        typeBarLayout->addWidget(button);
        button->setCheckable(true);
        styleFooterButton(button);
        typeIds.insert(button, type.second);
        buttonGroup->addButton(button);
        if (!first) {
            first = button;
            chooseButton(button);
        }
    }
    buttonGroup->addButton(optionButton);
    // A checked "自选" coming back into the exclusive group would take the check from the
    // type just chosen.
    if (first)
        first->setChecked(true);
}

void Market_TableWidget::slot_updateCollectionTypeButtons(QString server)
{
    const QList<QPair<QString, int>> types = cache()->getCollectionTypeList(server);
    clearCollectionTypeButtons();
    if (types.isEmpty()) {
        engine()->sendRequest_Collection_Type();
        chooseButton(marketButton);
        return;
    }
    addCollectionTypeButtons(types);
}

// The types of the board the requests go to, also when the server offers a single board.
void Market_TableWidget::slot_updateCollectionTypeList()
{
    clearCollectionTypeButtons();
    addCollectionTypeButtons(cache()->getCollectionTypeList(
        RynServerAccessManager::getRynServerAccessManagerInstance()->urlPrefix));
}

void Market_TableWidget::slot_updateMarketInfoList()
{
    const QList<QPair<QString, QString>> boards = cache()->marketInfoList;
    if (boards.size() < 2) {
        guideTabPage->hide();
    } else {
        guideTabPage->setMarketInfoList(boards);
        guideTabPage->show();
    }
    // A page not shown yet tells its strip's children no show or hide.
    keepListClearOfStrip();
}

void Market_TableWidget::adjustGuidePagePos()
{
    guideTabPage->raise();
    guideTabPage->move(0, 0);
    keepListClearOfStrip();
}

void Market_TableWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QTimer::singleShot(500, this, &Market_TableWidget::adjustGuidePagePos);
}

bool Market_TableWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == guideTabPage || watched == collectionView)
            keepListClearOfStrip();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Market_TableWidget::keepListClearOfStrip()
{
    int cover = 0;
    const QRect strip = guideTabPage->geometry();
    // Measured from the view's own edge: the gutter it makes moves its rows, not the view.
    if (!guideTabPage->isHidden() && strip.intersects(collectionView->geometry()))
        cover = collectionView->mapFrom(this, QPoint(strip.right() + 1, strip.top())).x()
                - collectionView->contentsRect().left();
    collectionView->setLeftCover(cover);
}

int Market_TableWidget::nextButtonIndex(int checked, int count)
{
    if (count <= 0)
        return -1;
    return checked < 0 || checked + 1 >= count ? 0 : checked + 1;
}

void Market_TableWidget::slot_turnoverOption_clicked()
{
    if (!isVisible())
        return;
    const QList<QAbstractButton *> buttons = buttonGroup->buttons();
    const int next = nextButtonIndex(buttons.indexOf(buttonGroup->checkedButton()), buttons.size());
    if (next >= 0)
        chooseButton(buttons.at(next));
}

// Only a login has favourites on the server to read: a change or a read answered after its
// login ended asks nothing more under it.
void Market_TableWidget::readFavouritesFromServer()
{
    if (!engine()->isLogged)
        return;
    favouritesReadAfterLogin = false;
    if (favouritesReadWaits()) {
        favouritesReadAgain = true;
        return;
    }
    // A read lost earlier is asked again soon: this one joins it.
    if (engine()->askAgainWaits(URL_Request_Action_GetOptions))
        return;
    favouritesReadAgain = false;
    actionResults()->sendRequest_getOptions(OptionPage, OptionLimit);
}

// Asked of the access manager, so a read that vanished unanswered never blocks the next.
bool Market_TableWidget::favouritesReadWaits()
{
    const auto pending = RynServerAccessManager::getRynServerAccessManagerInstance()->pendingReplies;
    return std::any_of(pending.cbegin(), pending.cend(), [](const RynServerReplyParament &request) {
        return request.getCallbackURL() == URL_Request_Action_GetOptions;
    });
}

// The read just answered may predate the latest add or remove: read once more, after the
// access manager has let go of the answered one.
void Market_TableWidget::favouritesReadDone()
{
    if (!favouritesReadAgain)
        return;
    favouritesReadAgain = false;
    QTimer::singleShot(0, this, &Market_TableWidget::readFavouritesFromServer);
}

void Market_TableWidget::favouritesReadDropped(const QString &path)
{
    if (path == URL_Request_Action_GetOptions)
        favouritesReadAfterLogin = true;
}

// Refused or not, the login that waited has ended; the read goes out after those who hear
// of a good login have read the favourites themselves.
void Market_TableWidget::loginEnded()
{
    QTimer::singleShot(0, this, [this] {
        if (favouritesReadAfterLogin)
            readFavouritesFromServer();
    });
}

void Market_TableWidget::slot_addOption_succeed()
{
    readFavouritesFromServer();
}

void Market_TableWidget::slot_addOption_failed(QString msg)
{
    favouriteChangeFailed(URL_Request_Action_AddOption, QStringLiteral("添加自选"), msg,
                          QStringLiteral("添加自选失败"));
}

void Market_TableWidget::slot_removeOption_succeed()
{
    readFavouritesFromServer();
}

void Market_TableWidget::slot_removeOption_failed(QString msg)
{
    favouriteChangeFailed(URL_Request_Action_RemoveOption, QStringLiteral("删除自选"), msg,
                          QStringLiteral("删除自选失败"));
}

// A change whose answer was lost may have been made: the favourites are read again, and the
// user is told to look there instead of being invited to change them blindly once more.
void Market_TableWidget::favouriteChangeFailed(const QString &path, const QString &action,
                                               const QString &msg, const QString &fallback)
{
    const RynSyncOutcome outcome =
        RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(path);
    if (outcome.isNotSent()) {
        LumoGlobalFunction::alertMessage(outcome.notSentNotice(action, QStringLiteral("请求")));
        return;
    }
    if (!outcome.isLost()) {
        // Refused only because its login had ended: the end's own box told it.
        if (!RynServerActionResult::getRynServerActionResultInstance()->refusalRepeatsTheEnd(path))
            alertOr(msg, fallback);
        return;
    }
    readFavouritesFromServer();
    LumoGlobalFunction::alertMessage(outcome.unknownNotice(action, SeeReloadedFavourites));
}

// A new login reads its favourites now, not after the pause that the lost reads of an
// earlier one have grown to.
void Market_TableWidget::slot_syncOptionWhenLogged()
{
    if (!engine()->isLogged)
        return;
    engine()->forgetAskAgain(URL_Request_Action_GetOptions);
    readFavouritesFromServer();
}

// A login or a logout brings the favourites of another store: those no longer held go at
// once, and the list of the ones now held is asked for at once.
void Market_TableWidget::favouritesOfAnotherLogin()
{
    if (!engine()->getIsOptionalCollectionIds())
        return;
    slot_updateMarketList();
    requestMarketList();
}

// The favourites held under a login are the account's: another account's login drops them at
// once, on every board, and they show again only from that account's own read. Held by a
// client logged out meanwhile, they go as the login's engine starts.
void Market_TableWidget::dropFavouritesOfAccountBefore()
{
    if (!favouritesOfAccountBefore || !engine()->isLogged)
        return;
    favouritesOfAccountBefore = false;
    QStringList servers{RynServerAccessManager::getRynServerAccessManagerInstance()->urlPrefix};
    for (const auto &board : cache()->marketInfoList)
        servers << board.second;
    for (const QString &server : qAsConst(servers))
        cache()->setMarketListOption(QStringList(), server);
    if (engine()->getIsOptionalCollectionIds())
        slot_updateMarketList();
}

// The rows follow at once: those removed go before the next list comes.
void Market_TableWidget::slot_syncOptional_succeed(QStringList optionList)
{
    cache()->setMarketListOption(optionList, QString());
    if (engine()->getIsOptionalCollectionIds())
        slot_updateMarketList();
    requestMarketList();
    favouritesReadDone();
}

// A read whose answer was lost is asked again until one comes, so the list ends as the
// server holds it; the favourites shown meanwhile stay.
void Market_TableWidget::slot_syncOptional_failed(QString msg)
{
    // Not sent (the server out of reach) is asked again too.
    const RynSyncOutcome outcome =
        RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(URL_Request_Action_GetOptions);
    if (outcome.isLost() || outcome.isNotSent()) {
        favouritesReadAgain = false;
        engine()->askAgainLater(URL_Request_Action_GetOptions, this,
                                [this] { readFavouritesFromServer(); });
        return;
    }
    favouritesReadDone();
    alertOr(msg, QStringLiteral("同步自选失败"));
}
