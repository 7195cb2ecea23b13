#pragma once

#include "rynwidgetkit_global.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The top band of the frameless main window: the title in the middle, the login button and
// the window buttons on the right. It only turns clicks into signals; the main window owns
// the reactions.
class RYNWIDGETKIT_EXPORT TitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget *parent = nullptr);

    void setTitle(QString title);
    void applyStyle();
    void createConnections();

signals:
    void signal_minimizeClicked();
    void signal_normalClicked();
    void signal_exitClicked();
    void signal_loginClicked();
    void signal_doubleClicked();

public slots:
    void slot_updateTitleWhenLoggedIn();
    void slot_updateTitleWhenLoggedOut();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *titleLabel;
    QPushButton *loginButton;
    QPushButton *minimizeButton;
    QPushButton *normalButton;
    QPushButton *closeButton;
};
