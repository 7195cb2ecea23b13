#pragma once

#include "marketdetailpaging.h"
#include "rynwidgetkit_global.h"

#include <QList>
#include <QString>
#include <QWidget>

class Collection_DealHistory_View;
class QFrame;

namespace Ui {
class Market_DetailWidget;
}

// The tick deals of the current collection, one page at a time, down up to ten tables side
// by side. The page asks for its own data: page 1 whenever it is shown or resized, the
// previous or next page on the wheel and on PageUp and PageDown (through the signal hub).
class RYNWIDGETKIT_EXPORT Market_DetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Market_DetailWidget(QWidget *parent = nullptr);
    ~Market_DetailWidget() override;

    void applyStyle();
    void createConnections();

    const MarketDetailPaging &paging() const;
    QList<Collection_DealHistory_View *> tables() const;
    QString title() const;

    QSize minimumSizeHint() const override;
    // The height above the first row: the title band, the detail frame's border and a
    // table's header.
    int headHeight() const;

public slots:
    void slot_updateMarketDetail();
    void slot_clearMarketDetail();
    void selectTiggered(QString collectionId);
    void requestPage_whenWheelOut();
    void requestPage_whenWheelIn();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void spreadDeals();
    void requestPage(int page, const char *direction);

    MarketDetailPaging pages;
    Ui::Market_DetailWidget *ui;
    QList<QFrame *> lineList;
    QList<Collection_DealHistory_View *> tableList;
};
