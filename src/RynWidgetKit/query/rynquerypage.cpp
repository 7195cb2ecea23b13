/*
 * Base of the query pages: setUpQueryBar sets both dates to the exchange's today, puts the table
 * view in its container, styles the bar, hides the page buttons and connects the clicks. Page
 * clicks go straight to the view; a select click first marks the next query as the user's, then
 * calls the subclass's slot, which starts it.
 */
#include "rynquerypage.h"

#include "rynexchangetime.h"
#include "rynpagedtableview.h"
#include "rynserverconfig.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

RynQueryPage::RynQueryPage(QWidget *parent)
    : QWidget(parent)
{
}

QString RynQueryPage::dateText(const QDateEdit *edit)
{
    return edit->date().toString(QStringLiteral("yyyy/MM/dd"));
}

void RynQueryPage::slot_pageUpButton_clicked()
{
    // pagedView stays null until placeView has run, so the page slots need setUpQueryBar or
    // placeView first.
    pagedView->requestPageUp();
}

void RynQueryPage::slot_pageDownButton_clicked()
{
    pagedView->requestPageDown();
}

void RynQueryPage::setUpQueryBar(const Bar &bar, QWidget *container, RynPagedTableView *view)
{
    // Only start is checked, so a bar gives both dates or neither.
    if (bar.start) {
        const QDate today = RynExchangeTime::today();
        bar.start->setDate(today);
        bar.stop->setDate(today);
    }
    placeView(container, view);
    applyQueryBarStyle(bar);
    connectPageButtons(bar.select, bar.pageUp, bar.pageDown);
    if (bar.start)
        linkDates(bar.start, bar.stop);
}

void RynQueryPage::placeView(QWidget *container, RynPagedTableView *view)
{
    pagedView = view;
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
}

void RynQueryPage::connectPageButtons(QPushButton *select, QToolButton *pageUp, QToolButton *pageDown)
{
    // Before the query goes out: a click is the user's own 查询, told when it fails.
    connect(select, &QPushButton::clicked, this, [this] {
        if (pagedView)
            pagedView->selectAskedByUser();
    });
    // Connected after the lambda above, and Qt calls slots of one signal in connection order, so
    // the query is already marked as the user's when the subclass sends it.
    connect(select, &QPushButton::clicked, this, &RynQueryPage::slot_selectButton_clicked);
    connect(pageUp, &QToolButton::clicked, this, &RynQueryPage::slot_pageUpButton_clicked);
    connect(pageDown, &QToolButton::clicked, this, &RynQueryPage::slot_pageDownButton_clicked);
}

void RynQueryPage::hidePageButtons(QToolButton *pageUp, QToolButton *pageDown)
{
    pageDown->hide();
    pageUp->hide();
}

void RynQueryPage::applyQueryBarStyle(const Bar &bar)
{
    // Uses this widget's own layout, so the form must give the page one.
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    bar.frame->layout()->setContentsMargins(3, 3, 3, 3);
    bar.frame->layout()->setSpacing(3);
    bar.frame->setStyleSheet(
        QStringLiteral("QFrame#%1{background-color:rgb(16,17,20);}").arg(bar.frame->objectName()));
    for (QLabel *label : bar.labels)
        label->setStyleSheet(QStringLiteral("QLabel{color:rgb(255,255,255)}"));
    bar.select->setStyleSheet(RynServerConfig::getRynServerConfigInstance()->getStyleOf_DealCheckButton());
    hidePageButtons(bar.pageUp, bar.pageDown);
}

void RynQueryPage::linkDates(QDateEdit *start, QDateEdit *stop)
{
    // The stop edit's minimum follows the start date, so stop cannot be set below start.
    QObject::connect(start, &QDateEdit::dateChanged, stop, &QDateEdit::setMinimumDate);
    // The dates were set before the link existed.
    emit start->dateChanged(start->date());
}
