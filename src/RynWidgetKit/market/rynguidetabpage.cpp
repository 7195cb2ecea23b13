/*
 * Builds the market board strip and carries a board switch through it. The constructor stacks the
 * toggle button above the container holding the board items, and the toggle's checked state shows
 * or hides that container. setMarketInfoList rebuilds the items from (name, prefix) pairs and
 * marks the one whose prefix the access manager uses now. A click on an item reaches
 * slot_ServerType_clicked, which moves the access manager to the new prefix, asks the engine for
 * collection and message data again and signals the reload. It then disables every item until the
 * single-shot timer calls slot_disable_timeout.
 */
#include "rynguidetabpage.h"

#include "rynguidetabitem.h"
#include "rynserveraccessmanager.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

#include <QDebug>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

RynGuideTabPage::RynGuideTabPage(QWidget *parent)
    : QWidget(parent),
      toggleButton(new QPushButton(this)),
      container(new QWidget(this)),
      containerLayout(new QVBoxLayout(container))
{
    toggleButton->setObjectName(QStringLiteral("toggleButton"));
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(toggleButton);
    layout->addWidget(container);
    // The stretch takes the spare height of the fixed-height strip, so the toggle and the board
    // buttons stay packed at the top.
    layout->addStretch(1);
    applyStyle();
    createConnections();
}

void RynGuideTabPage::applyStyle()
{
    // The strip keeps this 28 by 500 pixel size whatever its buttons ask for.
    setFixedSize(28, 500);
    toggleButton->setMinimumHeight(30);
    toggleButton->setMaximumWidth(30);
    toggleButton->setStyleSheet(RynServerConfig::getRynServerConfigInstance()->getStyleOf_MarketOpenButton());
}

void RynGuideTabPage::createConnections()
{
    // Checked at start, so the boards show; each click flips the state and slot_kaiguan_clicked
    // shows or hides the container to match.
    toggleButton->setCheckable(true);
    toggleButton->setChecked(true);
    connect(toggleButton, &QPushButton::clicked, this, &RynGuideTabPage::slot_kaiguan_clicked);
    // Made once here and started only by a switch; start() on a running single-shot timer restarts
    // it, so the buttons come back disablePeriod after the latest start.
    reenableTimer = new QTimer(this);
    reenableTimer->setSingleShot(true);
    connect(reenableTimer, &QTimer::timeout, this, &RynGuideTabPage::slot_disable_timeout);
}

QString RynGuideTabPage::currentServerPrefix() const
{
    return serverPrefix;
}

QList<RynGuideTabItem *> RynGuideTabPage::boardItems() const
{
    return items;
}

// The board shown as chosen is the one the requests go to now, so a click on it is idle
// and a click on any other board really switches.
void RynGuideTabPage::setMarketInfoList(QList<QPair<QString, QString>> boards)
{
    // Old items are removed and deleted, so the list and the layout hold only the boards of this
    // call.
    for (RynGuideTabItem *item : qAsConst(items)) {
        containerLayout->removeWidget(item);
        delete item;
    }
    items.clear();
    // Read again on every rebuild; when no board's prefix matches it, every item gets the
    // not-chosen style.
    serverPrefix = RynServerAccessManager::getRynServerAccessManagerInstance()->urlPrefix;
    for (const auto &board : boards) {
        // Made without a parent; adding it to the container's layout makes the container its
        // parent.
        auto *item = new RynGuideTabItem;
        // The item's progress runs for as long as the buttons stay disabled after a switch, 1500
        // ms as disablePeriod starts.
        item->setProgressDuration(disablePeriod);
        connect(item, &RynGuideTabItem::signal_ServerButtonClicked, this,
                &RynGuideTabPage::slot_ServerType_clicked);
        item->setBoardName(board.first);
        item->setServerPrefix(board.second);
        if (board.second == serverPrefix)
            item->applyEnableStyle();
        else
            item->applyDisableStyle();
        items.append(item);
        containerLayout->addWidget(item);
    }
}

void RynGuideTabPage::slot_kaiguan_clicked(bool checked)
{
    container->setVisible(checked);
}

void RynGuideTabPage::slot_ServerType_clicked(QString newPrefix)
{
    qDebug().noquote() << QStringLiteral("old server：") + serverPrefix;
    qDebug().noquote() << QStringLiteral("want turn to：") + newPrefix;
    // A click on the board already in use does nothing: no requests, no signals, no disabling.
    if (newPrefix == serverPrefix)
        return;
    // Stored before the requests and signals go out, so anything reacting to them that calls
    // currentServerPrefix() already sees the new prefix.
    serverPrefix = newPrefix;
    RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(newPrefix);
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    engine->sendRequest_Market_Collection();
    engine->sendRequest_Message();
    emit signal_updateCollectionTypes(newPrefix);
    emit RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->signal_loadTradeData_fromServer();

    // Only the chosen board's item is styled as chosen and starts its progress; every other item
    // is restyled as not chosen.
    for (RynGuideTabItem *item : qAsConst(items)) {
        if (item->serverPrefix() == newPrefix) {
            item->applyEnableStyle();
            item->startProgress();
        } else {
            item->applyDisableStyle();
        }
    }
    // Every item, the chosen one too, is disabled so no other switch starts while this one
    // settles.
    for (RynGuideTabItem *item : qAsConst(items))
        item->disableButton();
    reenableTimer->start(disablePeriod);
}

// Called by the single-shot timer disablePeriod after a switch; it enables every item in the
// current list.
void RynGuideTabPage::slot_disable_timeout()
{
    for (RynGuideTabItem *item : qAsConst(items))
        item->enableButton();
}
