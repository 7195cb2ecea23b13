#pragma once

#include "dealwidget_revoke_tablemodel.h"
#include "lumoactionwait.h"
#include "rynpagedrecordview.h"

// The shared record delegate draws and toggles the centred check box.
using DealWidget_Revoke_tableDelegate = RynRecordTableDelegate;

// The open entrusts, as many a page as fit the view's height, with the four revoke actions.
class RYNWIDGETKIT_EXPORT DealWidget_Revoke_TableView
    : public RynPagedRecordView<DealWidget_Revoke_tableModel, RynQzRevokeItem>
{
public:
    static constexpr int RowHeight = 22;

    explicit DealWidget_Revoke_TableView(QWidget *parent = nullptr);

    // The rows a page asks for: those that fit `viewHeight` less one, at least `rows`.
    static int rowsForHeight(int viewHeight, int rows);

    // Whose the list of a new query is: the user's on this page (刷新, the page shown; a page
    // turn too) starts unchecked; one the program asks for on its own (the page frame's
    // refresh of all pages, the reload after a lost answer) keeps each tick on its order.
    enum class Ticks { Clear, FollowOrders };

    void selectRecords(int page, int rows, Ticks ticks = Ticks::Clear);
    void updateFromCache() override;
    void checkAll();
    void uncheckAll();
    void revokeSelected();
    void revokeBuy();
    void revokeSell();
    void revokeLast();
    void sendRevokeRequest(const QList<int> &ids);
    void slot_revoke_succeed();
    void slot_revoke_failed(QString msg);

    // While a revoke waits for its answer no other is offered: the page gives this wait its
    // revoke buttons.
    LumoActionWait *revokeWait() { return &revoking; }

    void applyStyle();
    void createConnections();

protected:
    void sendPage(int page) override;
    void askPageAgain(int page) override;
    void showEvent(QShowEvent *event) override;

private:
    void revoke(const QList<int> &ids, const QString &noneAlert, const QString &question);
    static void showOutcome(const QString &text);

    // The orders of the revoke that waits: its success removes exactly these rows.
    QList<int> revokingIds;
    LumoActionWait revoking;
    int rowsPerPage = 10;
    // What the next list does to the ticks; a list nobody here asked for keeps them.
    Ticks nextListTicks = Ticks::FollowOrders;
};
