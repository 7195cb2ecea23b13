/*
 * Builds the client's main window and wires it to the title bar, the status bar and the shared
 * signal hub. The constructor lays out the widgets, then calls initConnections and initPalette, so
 * the trading panel starts hidden until a login succeeds and hides again when the account logs in
 * elsewhere. Digit keys reach slot_keyboardFairy_clicked through the hub and open or feed the code
 * completer, whose chosen code switches the market widget's page. Resizes reach the hub half a
 * second late, show and hide reach the server engine, and closing asks for confirmation first.
 */
#include "oskelmainwindow.h"

#include "logindialog.h"
#include "lumocompleterdialog.h"
#include "lumoframlessmessagebox.h"
#include "lumolayoutline.h"
#include "market_widget.h"
#include "rynqzbriefinfo.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "statusbar.h"
#include "titlebar.h"
#include "transaction_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

OskelMainWindow::OskelMainWindow(QWidget *parent)
    : LumoFramlessMoveableWidget(parent)
{
    const QString title = RynServerConfig::getRynServerConfigInstance()->getWindowTitle();
    titleBar = new TitleBar(nullptr);
    titleBar->setTitle(title);
    setWindowTitle(title);

    // Created without a parent; the layout and splitter below take them over.
    marketWidget = new Market_Widget(nullptr);
    transactionWidget = new Transaction_Widget(nullptr);
    statusBar = new StatusBar(nullptr);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->setOpaqueResize(false);
    splitter->setHandleWidth(1);
    splitter->addWidget(marketWidget);
    // Stretch factors 2 and 1: of any extra height the market view gets two thirds and the trading
    // panel one third.
    splitter->setStretchFactor(splitter->indexOf(marketWidget), 2);
    splitter->addWidget(transactionWidget);
    splitter->setStretchFactor(splitter->indexOf(transactionWidget), 1);
    layout->addWidget(splitter, 1);

    auto *line = new LumoLayoutLine(QFrame::HLine);
    line->setColor(QStringLiteral("#16181c"));
    layout->addWidget(line);
    layout->addWidget(statusBar);

    // Parented to the window, so it is deleted with it, yet shown as a window of its own.
    completerDialog = new LumoCompleterDialog(this);

    initConnections();
    initPalette();
}

OskelMainWindow::~OskelMainWindow() = default;

void OskelMainWindow::initConnections()
{
    connect(titleBar, &TitleBar::signal_loginClicked, this, &OskelMainWindow::login_clicked);
    connect(titleBar, &TitleBar::signal_minimizeClicked, this, &OskelMainWindow::minimized_clicked);
    connect(titleBar, &TitleBar::signal_normalClicked, this, &OskelMainWindow::normalized_clicked);
    // The exit button goes through close(), so closeEvent's confirmation box still applies.
    connect(titleBar, &TitleBar::signal_exitClicked, this, &QWidget::close);
    // A double click on the title bar toggles maximized just like the normal button.
    connect(titleBar, &TitleBar::signal_doubleClicked, this, &OskelMainWindow::normalized_clicked);

    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    connect(hub, &RynWidgetSignalSLotPool::signal_login_succeed, this,
            &OskelMainWindow::slot_login_succeed);
    connect(hub, &RynWidgetSignalSLotPool::signal_loggedOtherPlace, this,
            &OskelMainWindow::slot_login_otherPlace);
    connect(hub, &RynWidgetSignalSLotPool::signal_keyboardFairy_clicked, this,
            &OskelMainWindow::slot_keyboardFairy_clicked);
    connect(hub, &RynWidgetSignalSLotPool::signal_escape_clicked, this,
            &OskelMainWindow::slot_escape_clicked);

    connect(completerDialog, &LumoCompleterDialog::signal_codeSelected, marketWidget,
            &Market_Widget::slot_changePageWhenKeybordFairy);
    connect(statusBar, &StatusBar::signal_hideTransactions_toggled, transactionWidget,
            &QWidget::setHidden);
    connect(statusBar, &StatusBar::signal_lockTransactions_clicked, transactionWidget,
            &Transaction_Widget::slot_showTransctionLock);
}

void OskelMainWindow::initPalette()
{
    // Hidden until slot_login_succeed shows it.
    transactionWidget->hide();
    QPalette windowPalette = palette();
    windowPalette.setBrush(QPalette::Window, QBrush(QColor(30, 33, 38)));
    setAutoFillBackground(true);
    setPalette(windowPalette);
    setMinimumSize(1360, 720);
}

void OskelMainWindow::showMaximizedPinned()
{
    showMaximized();
    setMoveable(false);
}

void OskelMainWindow::login_clicked()
{
    // The user has left the code being typed for the login.
    completerDialog->hide();
    // The main window stays disabled while the modal dialog runs.
    setEnabled(false);
    loginDialog = new LoginDialog(this);
    loginDialog->setModal(true);
    loginDialog->setAttribute(Qt::WA_DeleteOnClose);
    // exec() blocks until the dialog closes, and WA_DeleteOnClose has it deleted then, so the
    // pointer is cleared right after.
    loginDialog->exec();
    loginDialog = nullptr;
    setEnabled(true);
}

void OskelMainWindow::minimized_clicked()
{
    showMinimized();
}

void OskelMainWindow::normalized_clicked()
{
    if (isMaximized()) {
        showNormal();
        setMoveable(true);
    } else {
        showMaximized();
        setMoveable(false);
    }
}

void OskelMainWindow::resizeNotCallWhenHide()
{
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_adjustSize(QSize(width(), height()));
}

void OskelMainWindow::slot_login_succeed()
{
    transactionWidget->setVisible(true);
    marketWidget->showButtonsNeedLog();
    update();
}

void OskelMainWindow::slot_login_otherPlace()
{
    transactionWidget->hide();
    marketWidget->hideButtonsNeedLog();
}

void OskelMainWindow::slot_keyboardFairy_clicked(int keyNum)
{
    // Digits typed while the window is hidden or minimized open nothing.
    if (!isVisible() || isMinimized())
        return;
    // Keys typed in a box or dialog that holds the program are that window's: a completer
    // beside it could take none of the next digits, and would stay once the box is answered.
    if (QApplication::activeModalWidget())
        return;
    if (completerDialog->isVisible()) {
        // Typed before the window system handed the keyboard to the completer: these digits
        // belong after those already in it.
        completerDialog->appendNumber(QString::number(keyNum));
        completerDialog->raise();
        completerDialog->activateWindow();
        return;
    }
    // A fresh completer is placed first, then filled with the current list of codes and names, and
    // only then given its first digit.
    moveCompleterDialog();
    const RynQzBriefInfo brief = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo();
    completerDialog->setCodeNameList(brief.getCodeNamePairList());
    // Not modal: a modal completer would block the whole window, the title bar's login too,
    // until it is closed.
    completerDialog->show();
    completerDialog->raise();
    completerDialog->activateWindow();
    completerDialog->setInitialNumber(QString::number(keyNum));
}

void OskelMainWindow::slot_escape_clicked()
{
    if (!isVisible())
        return;
    // Goes back to the table view only when the escape to the time chart reports false.
    if (!marketWidget->slot_escapeToTimeKline())
        marketWidget->slot_escapeToTableView();
}

// The completer is a window of its own: its place is a screen position, taken from the
// point 210 pixels in from the right edge and 289 pixels above the status bar.
void OskelMainWindow::moveCompleterDialog()
{
    // Example: a window 1360 wide whose status bar starts at y 690 places the completer at (1150,
    // 401) in window coordinates, mapped to the screen.
    const int statusTop = statusBar->mapTo(this, QPoint(0, 0)).y();
    completerDialog->move(mapToGlobal(QPoint(width() - 210, statusTop - 289)));
}

// Each resize starts its own timer, so a burst of resizes gives one report per event, each taking
// the size at its firing time.
void OskelMainWindow::resizeEvent(QResizeEvent *)
{
    // Each resize reports the size the window has half a second later.
    QTimer::singleShot(500, this, &OskelMainWindow::resizeNotCallWhenHide);
}

void OskelMainWindow::closeEvent(QCloseEvent *event)
{
    LumoFramlessMessageBox box(
        QStringLiteral("<p style='font-size:16px' align='center'>%1</p>")
            .arg(RynServerConfig::getRynServerConfigInstance()->getClosePrompt()),
        QStringLiteral("确认"), QStringLiteral("取消"), QStringLiteral("温馨提示"), 40, nullptr);
    // Only an accepted box lets the window close; otherwise the close event is ignored and the
    // window stays.
    if (box.exec() == QDialog::Accepted)
        event->accept();
    else
        event->ignore();
}

void OskelMainWindow::showEvent(QShowEvent *)
{
    // The engine is told each time the window becomes visible, and in hideEvent each time it is
    // hidden.
    RynServerEngine::getRynServerEngineInstance()->changedToMainVisible();
}

void OskelMainWindow::hideEvent(QHideEvent *)
{
    RynServerEngine::getRynServerEngineInstance()->changedToMainHidden();
}
