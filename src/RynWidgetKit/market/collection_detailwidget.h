#pragma once

#include "rynwidgetkit_global.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

class Collection_DealHistory_View;
class QLabel;

namespace Ui {
class CollectionDetailWidget;
}

// The quote panel beside the charts: name and code, five levels a side, the day's quote
// fields and the latest deals of the engine's current collection. It keeps no data of its
// own; the labels are refreshed whenever the reply cache signals.
class RYNWIDGETKIT_EXPORT Collection_DetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Collection_DetailWidget(QWidget *parent = nullptr);
    ~Collection_DetailWidget() override;

    void createConnections();
    void applyStyle();
    void updateLabelColors(float referencePrice);

    Collection_DealHistory_View *dealHistory() const;

public slots:
    void slot_updateCollectionTradeTop5(QString collectionID);
    void slot_updateCollectionProItem(QString collectionID);
    void slot_adjustSize(QSize mainSize);
    void slot_adjustDealLatestLimit();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void adjustDealLatestLimitSoon();
    QList<QLabel *> levelCaptions() const;
    QList<QLabel *> levelPrices() const;
    QList<QLabel *> levelQuantities() const;
    QList<QLabel *> spacers() const;
    QList<QLabel *> quoteCaptions() const;
    QList<QLabel *> quoteValues() const;

    Ui::CollectionDetailWidget *ui;
    Collection_DealHistory_View *dealHistoryView;
};
