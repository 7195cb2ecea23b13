#pragma once

#include "rynwidgetkit_global.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class Collection_TableView;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class RynGuideTabPage;

// The market list page: the market list over a footer of list buttons ("行情", one per
// collection type of the board, "自选") and the board's totals, with the board strip over
// its top-left corner. The engine's list mode follows the footer buttons.
class RYNWIDGETKIT_EXPORT Market_TableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Market_TableWidget(QWidget *parent = nullptr);

    Collection_TableView *tableView() const;
    RynGuideTabPage *guidePage() const;

    // The footer button that follows the one at `checked` (-1: none) among `count` buttons.
    static int nextButtonIndex(int checked, int count);

public slots:
    void slot_buttonGroupIsClicked(QAbstractButton *button);
    void slot_updateTotalQtyAndAmount();
    void slot_updateMarketInfoList();
    void slot_updateCollectionTypeList();
    void slot_updateMarketList();
    void slot_updateCollectionTypeButtons(QString server);
    void adjustGuidePagePos();
    void slot_turnoverOption_clicked();
    void slot_addOption_succeed();
    void slot_addOption_failed(QString msg);
    void slot_removeOption_succeed();
    void slot_removeOption_failed(QString msg);
    void slot_syncOptionWhenLogged();
    void slot_syncOptional_succeed(QStringList optionList);
    void slot_syncOptional_failed(QString msg);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The list keeps its text clear of the board strip while the strip shows.
    void keepListClearOfStrip();
    void createConnections();
    void applyStyle();
    void styleFooterButton(QPushButton *button);
    void clearCollectionTypeButtons();
    void addCollectionTypeButtons(QList<QPair<QString, int>> types);
    void chooseButton(QAbstractButton *button);
    static void requestMarketList();
    void readFavouritesFromServer();
    static bool favouritesReadWaits();
    void favouritesReadDone();
    void favouritesReadDropped(const QString &path);
    void loginEnded();
    void favouritesOfAnotherLogin();
    void dropFavouritesOfAccountBefore();
    void favouriteChangeFailed(const QString &path, const QString &action, const QString &msg,
                               const QString &fallback);

    Collection_TableView *collectionView;
    QWidget *footer;
    QButtonGroup *buttonGroup;
    QPushButton *marketButton;
    QPushButton *optionButton;
    QHBoxLayout *typeBarLayout;
    QMap<QAbstractButton *, int> typeIds;
    QLabel *qtyCaption;
    QLabel *qtyValue;
    QLabel *amountCaption;
    QLabel *amountValue;
    QLabel *capCaption;
    QLabel *capValue;
    RynGuideTabPage *guideTabPage;
    // A read sent while another waits would be dropped as a duplicate: it follows the reply.
    bool favouritesReadAgain = false;
    // A read whose answer went to the login before the one that waited: read once it ends.
    bool favouritesReadAfterLogin = false;
    // Another account logged in: the favourites held are the account before's.
    bool favouritesOfAccountBefore = false;
};
