#pragma once

#include "rynwidgetkit_global.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QPushButton;
class QTimer;
class QVBoxLayout;
class RynGuideTabItem;

// The market board strip: a toggle on top and one tall button per board. A click on another
// board sends every later request to that board's server and has the pages reload from it.
class RYNWIDGETKIT_EXPORT RynGuideTabPage : public QWidget
{
    Q_OBJECT

public:
    // How long the board buttons stay disabled after a switch, in milliseconds.
    static constexpr int DisablePeriod = 1500;

    explicit RynGuideTabPage(QWidget *parent = nullptr);

    // Boards as (name, server prefix) pairs, in the order shown.
    void setMarketInfoList(QList<QPair<QString, QString>> boards);
    QString currentServerPrefix() const;
    QList<RynGuideTabItem *> boardItems() const;

signals:
    void signal_updateCollectionTypes(QString server);

public slots:
    void slot_kaiguan_clicked(bool checked);
    void slot_ServerType_clicked(QString serverPrefix);
    void slot_disable_timeout();

private:
    void applyStyle();
    void createConnections();

    QPushButton *toggleButton;
    QWidget *container;
    QVBoxLayout *containerLayout;
    QList<RynGuideTabItem *> items;
    QString serverPrefix;
    QTimer *reenableTimer = nullptr;
    int disablePeriod = DisablePeriod;
};
