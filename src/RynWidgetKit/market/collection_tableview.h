#pragma once

#include "collectionsortfilterproxymodel.h"
#include "collectionstepping.h"
#include "collectiontablemodel.h"
#include "lumoactionwait.h"
#include "rynrecordtableview.h"

#include <QPointer>

class QMenu;
class QTimer;
class RynWidgetSignalSLotPool;

// The market list: sortable quotes of the collections of a type or of the favourites. The
// row the user points at, moves to with the keys or wheels to becomes the current
// collection of the whole program through the signal hub.
class RYNWIDGETKIT_EXPORT Collection_TableView : public RynRecordTableView
{
public:
    static constexpr int UrlColumn = 20;
    static constexpr int IdColumn = 21;
    static constexpr int CommitMilliseconds = 1000;
    static constexpr int WheelStep = CollectionStepping::WheelNotch;

    explicit Collection_TableView(QWidget *parent = nullptr);

    void setRecordList(const QList<RynQzObject> &list);
    void setOptionalMode(bool on);
    bool isOptionalMode() const;

    void slot_selectCollectionById(const QString &collectionID);
    void slot_showCollectionInfo();
    void slot_commitPendingCollection();
    // The list turns to another choice: an open row menu was for a row of the list before.
    void closeRowMenu();

    QString currentCollectionId() const;
    QString collectionIdAt(const QPoint &pos) const;
    void applyStyle();

    CollectionTableModel *collectionModel();
    CollectionSortFilterProxyModel *proxyModel();

    // The width of each equal-width column on a screen this wide; above 70 they get it.
    static int equalColumnWidth(int availableWidth);

    // Something floats over the view's left `pixels` (0: nothing): the header and the rows
    // start right of it, behind a blank gutter as wide, so no text lies or scrolls under it
    // and no column gives up width to it.
    void setLeftCover(int pixels);
    int leftCover() const;

protected:
    // The equal share goes to what the columns of figures leave.
    void fitColumns() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createConnections();
    void showGutter();
    QString idOfProxyRow(int row) const;
    int proxyRowOf(const QString &collectionID) const;
    QString firstSelectedId() const;
    void openIntroduction(int proxyRow);
    // The menu's entries act on the row it was opened on, while the list still holds it.
    void addRowMenuEntries(QMenu *menu, const QString &id);
    void showChartOf(const QString &id, void (RynWidgetSignalSLotPool::*chart)());
    int nextVisibleRow(int from, int step) const;
    void changeFavourite(const QString &id, bool add);
    void sendFavourite(const QString &id, bool add, quint64 turn);

    CollectionTableModel tableModel;
    CollectionSortFilterProxyModel sortProxy;
    int cover = 0;
    bool optionalMode = false;
    QString pendingCollectionId;
    // Shown before the list had any row: the list's first rows must not replace it.
    QString shownBeforeTheList;
    QTimer *commitTimer = nullptr;
    QPointer<QMenu> rowMenu;
    QString rowMenuId;
    // Wheel turns not yet making up a whole notch, in the direction last turned.
    int wheelRemainder = 0;
    // A change of the favourites waits for its answer: no other is offered meanwhile.
    LumoActionWait favouriteWait;
};
