#pragma once

#include "lumoframlessmoveablewidget.h"

class LoginDialog;
class LumoCompleterDialog;
class Market_Widget;
class StatusBar;
class TitleBar;
class Transaction_Widget;

// The client's one top-level window: title bar, the market view over the trading panel,
// and the status bar. The trading panel shows only while a user is logged in.
class OskelMainWindow : public LumoFramlessMoveableWidget
{
    Q_OBJECT

public:
    explicit OskelMainWindow(QWidget *parent = nullptr);
    ~OskelMainWindow() override;

    // How the program shows it: maximized and not movable.
    void showMaximizedPinned();

private slots:
    void login_clicked();
    void minimized_clicked();
    void normalized_clicked();
    void resizeNotCallWhenHide();
    void slot_login_succeed();
    void slot_login_otherPlace();
    void slot_keyboardFairy_clicked(int keyNum);
    void slot_escape_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initConnections();
    void initPalette();
    void moveCompleterDialog();

    LoginDialog *loginDialog = nullptr;
    TitleBar *titleBar = nullptr;
    Market_Widget *marketWidget = nullptr;
    Transaction_Widget *transactionWidget = nullptr;
    StatusBar *statusBar = nullptr;
    LumoCompleterDialog *completerDialog = nullptr;
};
