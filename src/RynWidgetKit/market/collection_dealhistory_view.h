#pragma once

#include "collection_dealhistory_model.h"
#include "rynrecordtableview.h"

// The latest deals of a collection: the compact table of the quote panel (refreshed from the
// cache, newest deal in view, a double click opens the market detail page) and the full
// tables of the market detail page (filled by the page).
class RYNWIDGETKIT_EXPORT Collection_DealHistory_View : public RynRecordTableView
{
public:
    explicit Collection_DealHistory_View(QWidget *parent = nullptr);

    void applyStyle();
    void applyCompactStyle();
    void setRowLimit(int limit);
    void setRecordList(const QList<RynQzDealItem> &list);
    void updateFromCache(const QString &collectionID);

    Collection_DealHistory_model *recordModel();
    bool isCompact() const;
    int limit() const;

    // Whether the newest deal is at the front of the list (the server sends the newest first).
    static bool isNewestFirst(const QList<RynQzDealItem> &deals);
    // The `limit` newest deals of a list, in the list's order.
    static QList<RynQzDealItem> newestDeals(const QList<RynQzDealItem> &deals, int limit);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Collection_DealHistory_model dealModel;
    bool isSmall = false;
    int rowLimit = 10;
};
