#include "collection_tableview.h"

#include "collectiontabledelegate.h"
#include "lumobrowser.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

RynWidgetSignalSLotPool *hub()
{
    return RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
}

bool isNegativeId(const QString &id)
{
    return id.toInt(nullptr, 10) < 0;
}

} // namespace

Collection_TableView::Collection_TableView(QWidget *parent)
    : RynRecordTableView(parent)
{
    commitTimer = new QTimer(this);
    connect(commitTimer, &QTimer::timeout, this, &Collection_TableView::slot_commitPendingCollection);
    commitTimer->start(CommitMilliseconds);
    sortProxy.setSourceModel(&tableModel);
    sortProxy.setDynamicSortFilter(true);
    installRecordTable(&sortProxy, new CollectionTableDelegate(this));
    applyStyle();
    createConnections();
}

void Collection_TableView::createConnections()
{
    connect(hub(), &RynWidgetSignalSLotPool::signal_showCollectionInfo_clicked, this,
            &Collection_TableView::slot_showCollectionInfo);
    connect(hub(), &RynWidgetSignalSLotPool::signal_global_colletionId_changed, this,
            &Collection_TableView::slot_selectCollectionById);
    // A change's wait ends with its answer, or the loss of it, as it comes.
    using A = RynServerActionResult;
    A *actions = A::getRynServerActionResultInstance();
    for (auto answer : {&A::signal_addOption_succeed, &A::signal_removeOption_succeed})
        connect(actions, answer, &favouriteWait, &LumoActionWait::end);
    for (auto answer : {&A::signal_addOption_failed, &A::signal_removeOption_failed})
        connect(actions, answer, &favouriteWait, &LumoActionWait::end);
}

int Collection_TableView::equalColumnWidth(int availableWidth)
{
    return (availableWidth - 300) / RynQzObject::avgWidthColumnIDList().size();
}

void Collection_TableView::setLeftCover(int pixels)
{
    pixels = qMax(0, pixels);
    if (pixels == cover)
        return;
    cover = pixels;
    showGutter();
}

int Collection_TableView::leftCover() const
{
    return cover;
}

// The row header, blank, is the gutter: the table lays out the header and the rows right of
// it as it does for any row header, and scrolls nothing under it.
void Collection_TableView::showGutter()
{
    QHeaderView *gutter = verticalHeader();
    gutter->setFixedWidth(cover);
    gutter->setVisible(cover > 0);
    updateGeometries();
}

void Collection_TableView::applyStyle()
{
    const int nameWidth = columnWidth(2);
    const QList<int> equalColumns = RynQzObject::avgWidthColumnIDList();
    const int width = equalColumnWidth(screen()->availableGeometry().width());
    RynRecordTableLook look;
    if (width > 70) {
        for (int column : equalColumns)
            look.columnWidths.insert(column, width);
        look.columnWidths.insert(1, width + 30);
        look.columnWidths.insert(2, 250);
    } else {
        for (int column : equalColumns)
            look.columnWidths.insert(column, columnWidth(column) - 10);
        look.columnWidths.insert(2, nameWidth);
    }
    look.wholeColumns = equalColumns;
    look.selectionMode = QAbstractItemView::SingleSelection;
    look.hiddenColumns = {0, 19, UrlColumn, IdColumn};
    look.viewStyleSheet = QStringLiteral(
        "QTableView {background-color: rgb(21,21,21);border: none;selection-background-color: transparent;}"
        "QTableCornerButton::section {background-color: #181a1e;border: none;}");
    look.headerStyleSheet = QStringLiteral(
        "QHeaderView::section {height:30px;background-color: #181a1e;border-top: none;border-bottom:none;"
        "border-right:1px solid #181a1e;border-left:none;}"
        "QHeaderView{height: 30px;background-color: #181a1e;border-top: 1px solid #181a1e;"
        "border-bottom: 1px solid #181a1e;}");
    look.headerFontPixelSize = 16;
    applyLook(look);
    // The gutter: no row numbers, no clicks, no drags, the rows' own ground.
    QHeaderView *gutter = verticalHeader();
    gutter->setSectionsClickable(false);
    gutter->setHighlightSections(false);
    gutter->setSectionResizeMode(QHeaderView::Fixed);
    gutter->setStyleSheet(QStringLiteral("QHeaderView {background-color: rgb(21,21,21);border: none;}"
                                         "QHeaderView::section {background-color: rgb(21,21,21);border: none;}"));
    setCornerButtonEnabled(false);
    showGutter();
    setSortingEnabled(true);
    sortByColumn(1, Qt::AscendingOrder);
    QFont viewFont = font();
    viewFont.setPixelSize(16);
    setFont(viewFont);
}

// The equal columns keep the band the share gives them all: a column whose widest text
// needs more takes it, the others share what is left. Where even their needs exceed the
// band, each takes its need and the list scrolls sideways.
void Collection_TableView::fitColumns()
{
    const QList<int> equalColumns = wholeColumnList();
    if (equalColumns.isEmpty())
        return;
    int share = preferredWidth(equalColumns.first());
    int band = 0;
    for (int column : equalColumns) {
        share = qMin(share, preferredWidth(column));
        band += preferredWidth(column);
    }
    // What a column stands above the share (the code column's extra).
    const auto above = [this, share](int column) { return preferredWidth(column) - share; };
    const auto total = [&](int each) {
        int sum = 0;
        for (int column : equalColumns)
            sum += qMax(neededColumnWidth(column), above(column) + each);
        return sum;
    };
    int low = 0;
    int high = share;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (total(middle) <= band)
            low = middle;
        else
            high = middle - 1;
    }
    for (int column : equalColumns)
        setFittedWidth(column, qMax(neededColumnWidth(column), above(column) + low));
}

CollectionTableModel *Collection_TableView::collectionModel()
{
    return &tableModel;
}

CollectionSortFilterProxyModel *Collection_TableView::proxyModel()
{
    return &sortProxy;
}

void Collection_TableView::setRecordList(const QList<RynQzObject> &list)
{
    if (isHidden())
        return;
    tableModel.setRecordList(list);
    // The row a menu was opened on has left the list: the menu has nothing left to act on.
    if (rowMenu && proxyRowOf(rowMenuId) < 0)
        closeRowMenu();
    if (tableModel.recordList().isEmpty())
        return;
    const QString chosen = shownBeforeTheList;
    shownBeforeTheList.clear();
    if (selectionModel()->hasSelection())
        return;
    // The user's pick stays shown; the list marks it, or its first row when it lacks it.
    if (!chosen.isEmpty()) {
        selectRow(qMax(proxyRowOf(chosen), 0));
        return;
    }
    selectRow(0);
    const QString id = currentCollectionId();
    if (!id.isEmpty())
        hub()->slot_collectionTableView_clicked(id);
}

void Collection_TableView::setOptionalMode(bool on)
{
    optionalMode = on;
}

bool Collection_TableView::isOptionalMode() const
{
    return optionalMode;
}

// Ids and links are read from the record: their cells show "--" for an empty text, and an
// empty id must leave a row inert.
QString Collection_TableView::idOfProxyRow(int row) const
{
    const QModelIndex source = sortProxy.mapToSource(sortProxy.index(row, 0));
    return source.isValid() ? tableModel.recordAt(source.row()).collectionID : QString();
}

QString Collection_TableView::currentCollectionId() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? idOfProxyRow(current.row()) : QString();
}

QString Collection_TableView::collectionIdAt(const QPoint &pos) const
{
    const QModelIndex at = indexAt(pos);
    return at.isValid() ? idOfProxyRow(at.row()) : QString();
}

QString Collection_TableView::firstSelectedId() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    qDebug() << "indexList:" << rows.size();
    return rows.isEmpty() ? QString() : idOfProxyRow(rows.first().row());
}

void Collection_TableView::slot_selectCollectionById(const QString &collectionID)
{
    if (collectionID.isEmpty() || currentCollectionId() == collectionID)
        return;
    const int row = proxyRowOf(collectionID);
    if (row >= 0)
        selectRow(row);
    else if (sortProxy.rowCount() == 0)
        shownBeforeTheList = collectionID;
}

int Collection_TableView::proxyRowOf(const QString &collectionID) const
{
    if (collectionID.isEmpty())
        return -1;
    for (int row = 0; row < sortProxy.rowCount(); ++row) {
        if (idOfProxyRow(row) == collectionID)
            return row;
    }
    return -1;
}

void Collection_TableView::slot_showCollectionInfo()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        openIntroduction(selected.first().row());
}

void Collection_TableView::openIntroduction(int proxyRow)
{
    const QModelIndex source = sortProxy.mapToSource(sortProxy.index(proxyRow, 0));
    if (!source.isValid())
        return;
    const QString link = tableModel.recordAt(source.row()).url;
    // The address comes from the server: only web pages go to the browser.
    if (!link.isEmpty())
        lumoOpenBrowserOrShowAddress(QUrl(link), window());
}

void Collection_TableView::slot_commitPendingCollection()
{
    if (!pendingCollectionId.isEmpty())
        hub()->slot_collectionTableView_clicked(pendingCollectionId);
    pendingCollectionId.clear();
}

void Collection_TableView::mousePressEvent(QMouseEvent *event)
{
    const QString id = collectionIdAt(event->pos());
    if (!id.isEmpty())
        hub()->slot_collectionTableView_clicked(id);
    RynRecordTableView::mousePressEvent(event);
}

void Collection_TableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!collectionIdAt(event->pos()).isEmpty())
        hub()->slot_collectionTimeLine_action();
    RynRecordTableView::mouseDoubleClickEvent(event);
}

void Collection_TableView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return && !firstSelectedId().isEmpty())
        hub()->slot_collectionTimeLine_action();
    RynRecordTableView::keyPressEvent(event);
}

void Collection_TableView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const QString id = firstSelectedId();
        if (!id.isEmpty()) {
            qDebug().noquote() << QStringLiteral("-----KeyReleaseEvent: %1-------").arg(id);
            if (!event->isAutoRepeat())
                hub()->slot_collectionTableView_clicked(id);
        }
    }
    QWidget::keyReleaseEvent(event);
}

int Collection_TableView::nextVisibleRow(int from, int step) const
{
    int row = from + step;
    while (row >= 0 && row < sortProxy.rowCount() && isRowHidden(row))
        row += step;
    return row >= 0 && row < sortProxy.rowCount() ? row : -1;
}

void Collection_TableView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint delta = event->angleDelta();
    if (qAbs(delta.x()) > qAbs(delta.y()) || delta.y() == 0)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Fine-grained wheels send a fraction of a notch at a time: gather them, and start over
    // when the direction changes.
    if ((wheelRemainder > 0) != (delta.y() > 0))
        wheelRemainder = 0;
    wheelRemainder += delta.y();
    const int notches = wheelRemainder / WheelStep;
    wheelRemainder -= notches * WheelStep;
    // Turning away from the user goes up the list.
    const int step = notches > 0 ? -1 : 1;
    int row = current.row();
    for (int i = 0; i < qAbs(notches); ++i) {
        const int next = nextVisibleRow(row, step);
        if (next < 0)
            break;
        row = next;
    }
    if (row == current.row())
        return;
    setCurrentIndex(sortProxy.index(row, current.column()));
    pendingCollectionId = currentCollectionId();
}

void Collection_TableView::contextMenuEvent(QContextMenuEvent *event)
{
    const QString id = collectionIdAt(event->pos());
    if (id.isEmpty())
        return;
    closeRowMenu();
    QMenu *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addRowMenuEntries(menu, id);
    rowMenu = menu;
    rowMenuId = id;
    menu->popup(event->globalPos());
}

// Keys reach the program while the menu is open (F6 turns the list): the row it was opened on
// is looked up again when an entry is chosen, never taken from the selection.
void Collection_TableView::addRowMenuEntries(QMenu *menu, const QString &id)
{
    QAction *info = menu->addAction(QStringLiteral("藏品介绍"), this, [this, id] {
        const int row = proxyRowOf(id);
        if (row >= 0)
            openIntroduction(row);
    }, QKeySequence());
    const bool add = !optionalMode;
    const bool changeable = !isNegativeId(id);
    QAction *favourite = menu->addAction(add ? QStringLiteral("添加自选") : QStringLiteral("删除自选"), this,
                                         [this, id, add, changeable] {
                                             if ((changeable || !add) && proxyRowOf(id) >= 0)
                                                 changeFavourite(id, add);
                                         }, QKeySequence());
    info->setEnabled(changeable);
    // Not offered while any action waits, also in a menu left open meanwhile.
    const auto offerFavourite = [favourite, changeable](bool waiting) {
        favourite->setEnabled(changeable && !waiting);
    };
    offerFavourite(LumoActionWait::anyWaiting());
    connect(&favouriteWait, &LumoActionWait::anyWaitingChanged, favourite, offerFavourite);
    menu->addSeparator();
    using Hub = RynWidgetSignalSLotPool;
    const QList<QPair<QString, void (Hub::*)()>> charts = {
        {QStringLiteral("分时图"), &Hub::signal_collectionTimeLine_action},
        {QStringLiteral("日K图"), &Hub::signal_collectionKDayLine_action},
        {QStringLiteral("周K图"), &Hub::signal_collectionKWeekLine_action},
        {QStringLiteral("月K图"), &Hub::signal_collectionKMonthLine_action},
    };
    for (const auto &chart : charts) {
        const auto signal = chart.second;
        connect(menu->addAction(chart.first), &QAction::triggered, this,
                [this, id, signal] { showChartOf(id, signal); });
    }
}

// The charts show the current collection: the menu's row is made current again first, as
// its right click made it, in case something else was made current since.
void Collection_TableView::showChartOf(const QString &id, void (RynWidgetSignalSLotPool::*chart)())
{
    if (proxyRowOf(id) < 0)
        return;
    if (RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID() != id)
        hub()->slot_collectionTableView_clicked(id);
    (hub()->*chart)();
}

void Collection_TableView::closeRowMenu()
{
    if (rowMenu)
        rowMenu->close();
    rowMenu.clear();
    rowMenuId.clear();
}

// Waits for the answer, which is handled before the call returns.
void Collection_TableView::sendFavourite(const QString &id, bool add, quint64 turn)
{
    // The login that asked ended before the menu was done with its click.
    if (!RynServerEngine::getRynServerEngineInstance()->isLogged) {
        favouriteWait.endTurn(turn);
        return;
    }
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    if (add)
        actions->sendRequest_addOption(id);
    else
        actions->sendRequest_removeOption(id);
    favouriteWait.endTurn(turn);
}

// A logged-in user's favourites live on the server; without a login on this client, per server.
void Collection_TableView::changeFavourite(const QString &id, bool add)
{
    if (id.isEmpty())
        return;
    if (RynServerEngine::getRynServerEngineInstance()->isLogged) {
        if (!LumoActionWait::mayStart())
            return;
        // Sent once the menu that asked is done with its click: the request waits in a local
        // event loop, where the menu, closed, deletes itself.
        favouriteWait.begin();
        const quint64 turn = favouriteWait.turn();
        QTimer::singleShot(0, this, [this, id, add, turn] { sendFavourite(id, add, turn); });
        return;
    }
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    QStringList favourites = cache->getMarketListOption(QString());
    favourites.removeOne(id);
    if (add)
        favourites.append(id);
    cache->setMarketListOption(favourites, QString());
}
