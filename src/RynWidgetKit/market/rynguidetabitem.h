#pragma once

#include "rynwidgetkit_global.h"

#include <QString>
#include <QWidget>

class QTimer;

namespace Ui {
class RynGuideTabItem;
}

// One market board's tall button in the board strip: the board name written vertically and,
// while a switch to this board settles, a running progress bar beside it.
class RYNWIDGETKIT_EXPORT RynGuideTabItem : public QWidget
{
    Q_OBJECT

public:
    explicit RynGuideTabItem(QWidget *parent = nullptr);
    ~RynGuideTabItem() override;

    void setProgressDuration(int milliseconds);
    void setServerPrefix(QString serverPrefix);
    QString serverPrefix() const;
    void setBoardName(QString name);

    void applyEnableStyle();
    void applyDisableStyle();
    void startProgress();
    void stopProgress();
    void enableButton();
    void disableButton();

signals:
    void signal_ServerButtonClicked(QString serverPrefix);

public slots:
    void slot_clickedOnButton();
    void slot_timerProgressTimeout();

private:
    void applyStyle();
    void createConnections();

    Ui::RynGuideTabItem *ui;
    QString boardServerPrefix;
    QTimer *progressTimer;
    int progressDuration = 2000;
};
