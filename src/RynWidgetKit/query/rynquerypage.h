#pragma once

#include "rynwidgetkit_global.h"

#include <QList>
#include <QString>
#include <QWidget>

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class RynPagedTableView;

// A page of the trading area over one paged table: its bar hands the criteria to the view,
// which asks for the pages itself. The page buttons stay hidden: the wheel turns pages.
class RYNWIDGETKIT_EXPORT RynQueryPage : public QWidget
{
    Q_OBJECT

public:
    explicit RynQueryPage(QWidget *parent = nullptr);

    // The date as a query carries it, "yyyy/MM/dd".
    static QString dateText(const QDateEdit *edit);

public slots:
    virtual void slot_selectButton_clicked() = 0;
    void slot_pageUpButton_clicked();
    void slot_pageDownButton_clicked();

protected:
    // The widgets of a query bar; a bar without dates leaves them null.
    struct Bar
    {
        QFrame *frame;
        QList<QLabel *> labels;
        QPushButton *select;
        QToolButton *pageUp;
        QToolButton *pageDown;
        QDateEdit *start = nullptr;
        QDateEdit *stop = nullptr;
    };

    // For a query page built from its form: the dates today, the view in the container,
    // then the bar's look and its connections.
    void setUpQueryBar(const Bar &bar, QWidget *container, RynPagedTableView *view);

    // The view fills the container, which then owns it.
    void placeView(QWidget *container, RynPagedTableView *view);
    void connectPageButtons(QPushButton *select, QToolButton *pageUp, QToolButton *pageDown);
    // The page buttons are hidden for good.
    static void hidePageButtons(QToolButton *pageUp, QToolButton *pageDown);

private:
    void applyQueryBarStyle(const Bar &bar);
    static void linkDates(QDateEdit *start, QDateEdit *stop);

    RynPagedTableView *pagedView = nullptr;
};
