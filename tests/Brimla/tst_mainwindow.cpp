// The main window as a user meets it, under the client's own application object, against
// the stand-in server: login through the title bar, the code completer on a typed digit,
// the close question, the size report, maximize and restore.
#include "completerpick.h"
#include "logindialog.h"
#include "lumocompleterdialog.h"
#include "market_widget.h"
#include "modalanswerer.h"
#include "oskeltestmain.h"
#include "oskelmainwindow.h"
#include "quietengine.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "simdemoaccount.h"
#include "simfault.h"
#include "standinserver.h"
#include "statusbar.h"
#include "titlebar.h"
#include "transaction_lock.h"
#include "transaction_widget.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>

namespace {

QPushButton *titleBarButton(OskelMainWindow *window, int index)
{
    // The title bar's buttons: login, minimize, maximize/restore, close.
    const QList<QPushButton *> buttons = window->findChild<TitleBar *>()->findChildren<QPushButton *>();
    return buttons.value(index);
}

QPushButton *loginButton(OskelMainWindow *window) { return titleBarButton(window, 0); }
QPushButton *closeButton(OskelMainWindow *window) { return titleBarButton(window, 3); }

int statusBarTop(OskelMainWindow *window)
{
    return window->findChild<StatusBar *>()->mapTo(window, QPoint(0, 0)).y();
}

QPushButton *marketButton(OskelMainWindow *window, const QString &text)
{
    for (QPushButton *button : window->findChild<Market_Widget *>()->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QPushButton *statusBarButton(OskelMainWindow *window, const QString &text)
{
    for (QPushButton *button : window->findChild<StatusBar *>()->findChildren<QPushButton *>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
    }

    void init()
    {
        window.reset(new OskelMainWindow);
        window->setGeometry(120, 40, 1400, 760);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup()
    {
        // Nothing of this case reaches the next: no poll, no answer on its way.
        const bool quiet = quietEngine();
        standIn.server->clearFaults();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(standIn.board());
        // Closed without the question, as at the end of the program.
        window.reset();
        QVERIFY(quiet);
    }

    void closeAsksFirst_data()
    {
        QTest::addColumn<bool>("throughTitleBar");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("close button, 取消") << true << false;
        QTest::newRow("close button, 确认") << true << true;
        QTest::newRow("window closed otherwise, 取消") << false << false;
        QTest::newRow("window closed otherwise, 确认") << false << true;
    }
    void closeAsksFirst()
    {
        QFETCH(bool, throughTitleBar);
        QFETCH(bool, confirm);
        QString title, content;
        QStringList buttons;
        ModalAnswerer answerer([&](QWidget *box) {
            title = box->windowTitle();
            content = box->findChild<QLabel *>("label_content")->text();
            for (QPushButton *button : box->findChildren<QPushButton *>()) {
                if (button->isVisibleTo(box))
                    buttons.append(button->text());
            }
            box->findChild<QPushButton *>(confirm ? "pushButton_accept" : "pushButton_reject")->click();
        });
        if (throughTitleBar)
            closeButton(window.get())->click();
        else
            window->close();
        QVERIFY(answerer.answered());
        QCOMPARE(title, QStringLiteral("温馨提示"));
        QCOMPARE(content, QStringLiteral("<p style='font-size:16px' align='center'>"
                                         "您确定要退出澄穆商品交易平台吗？</p>"));
        QCOMPARE(buttons, QStringList({"确认", "取消"}));
        QCOMPARE(window->isVisible(), !confirm);
    }

    // The close question is kept above the window it asks about: the window system holds it
    // as that window's own box, not as one of the program's hidden leader window.
    void closeQuestionStaysAboveTheWindow()
    {
        QWindow *ownWindow = nullptr;
        ModalAnswerer answerer([&](QWidget *box) {
            ownWindow = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            box->findChild<QPushButton *>("pushButton_reject")->click();
        });
        QTest::mouseClick(closeButton(window.get()), Qt::LeftButton);
        QVERIFY(answerer.answered());
        QVERIFY(window->isVisible());
        QCOMPARE(ownWindow, window->windowHandle());
    }

    // While the server loses every answer of the notices, the user's asks for them (each time
    // the window is shown again after a minimise) join the one ask that waits: the server
    // sees one chain of requests, each after a longer pause, not one chain per ask.
    void lostNoticesAreAskedAgainByOneChain()
    {
        QVERIFY(StandInServer::waitIdle());
        standIn.server->setFault(URL_Request_Message, SimFault::of(SimFault::HttpError));
        standIn.server->clearRequests();
        // When each request came, by the clock on the wall.
        QElapsedTimer clock;
        clock.start();
        QList<qint64> times;
        QMetaObject::Connection noted = connect(standIn.server.get(), &SimServer::requestHandled, this,
                                                [&](const SimRequest &request) {
                                                    if (request.path == URL_Request_Message)
                                                        times << clock.elapsed();
                                                });
        showAgain();
        // The first answer lost, and the one asked again after it.
        QTRY_COMPARE(standIn.server->requestsOf(URL_Request_Message).size(), 2);
        QVERIFY(StandInServer::waitIdle());
        QTest::qWait(100);
        for (int i = 0; i < 4; ++i)
            showAgain();
        QTest::qWait(4000);
        disconnect(noted);
        QStringList gaps;
        bool spaced = true;
        for (int i = 1; i < times.size(); ++i) {
            gaps << QString::number(times.at(i) - times.at(i - 1));
            spaced = spaced && times.at(i) - times.at(i - 1) >= 450;
        }
        QVERIFY2(spaced, qPrintable(gaps.join(" ms, ")));
        QVERIFY2(times.size() <= 4, qPrintable(gaps.join(" ms, ")));

        // The server answers again: the chain ends with the answer.
        standIn.server->clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(standIn.server->requestsOf(URL_Request_Message).last().httpStatus == 200, 20000);
        const int answered = standIn.server->requestsOf(URL_Request_Message).size();
        QTest::qWait(1500);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Message).size(), answered);
    }

    // Each resize reaches the hub after the window's delay, told by the clock rather than by
    // how fast a loaded machine runs the steps in between.
    void sizeReachesTheHubLater()
    {
        const int delayMs = 500;
        RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
        // The sizes of showing the window are reported first: timers of one delay fire in the
        // order they were started, so one started now fires after theirs.
        QCoreApplication::processEvents();
        bool shownReported = false;
        QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [&] { shownReported = true; });
        QTRY_VERIFY(shownReported);

        QSignalSpy sizes(hub, &RynWidgetSignalSLotPool::signal_adjustSize);
        QElapsedTimer clock;
        QList<qint64> reportedAt;
        // Goes with this case, however it ends.
        QObject noting;
        connect(hub, &RynWidgetSignalSLotPool::signal_adjustSize, &noting, [&] { reportedAt << clock.elapsed(); });
        clock.start();
        window->resize(1500, 800);
        window->resize(1600, 820);
        QCoreApplication::processEvents();
        // Nothing yet, wherever the clock shows it is still before the delay.
        if (clock.elapsed() < delayMs)
            QCOMPARE(sizes.count(), 0);
        // One report per resize, each with the size the window has when it is sent.
        QTRY_COMPARE(sizes.count(), 2);
        QCOMPARE(sizes.at(0).at(0).toSize(), QSize(1600, 820));
        QCOMPARE(sizes.at(1).at(0).toSize(), QSize(1600, 820));
        // Neither came before the delay, however long the steps above took.
        for (qint64 at : reportedAt)
            QVERIFY2(at >= delayMs, qPrintable(QString::number(at)));
    }

    void titleBarToggleMaximizesAndRestores()
    {
        window->showMaximizedPinned();
        QTRY_VERIFY(window->isMaximized());
        QTest::mouseDClick(window->findChild<TitleBar *>(), Qt::LeftButton);
        QTRY_VERIFY(!window->isMaximized());
        titleBarButton(window.get(), 2)->click();
        QTRY_VERIFY(window->isMaximized());
        QVERIFY(window->width() >= 1360 && window->height() >= 720);
    }

    // A digit typed in the market list opens the completer beside the window; the picked
    // code shows its chart, and Esc goes back to the list.
    void digitOpensTheCompleterAndEscapeGoesBack()
    {
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        engine->sendRequest_Market_Collection();
        QTRY_VERIFY(!RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo().getCodeList().isEmpty());
        const RynQzBriefInfo brief = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo();
        const QString code = brief.getCodeList().last();
        auto *stack = window->findChild<Market_Widget *>()->findChild<QStackedWidget *>();
        QVERIFY(stack->currentWidget()->inherits("Market_TableWidget"));

        QWidget *list = stack->currentWidget()->findChild<QTableView *>();
        list->setFocus();
        QTest::keyClick(list, Qt::Key(Qt::Key_0 + code.left(1).toInt()));
        auto *completer = window->findChild<LumoCompleterDialog *>();
        QTRY_VERIFY(completer->isVisible());
        QLineEdit *input = completer->findChild<QLineEdit *>();
        QCOMPARE(input->text(), code.left(1));
        // Beside the window's right edge, above the status bar, wherever the window stands.
        QCOMPARE(completer->pos(),
                 window->mapToGlobal(QPoint(window->width() - 210, statusBarTop(window.get()) - 289)));
        QVERIFY(completer->pos().x() > window->width() - 210);

        // The rest of the code is typed into the completer, not routed.
        QTest::keyClicks(input, code.mid(1));
        QCOMPARE(input->text(), code);
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY(!completer->isVisible());
        QCOMPARE(engine->getGlobalCollectionID(), brief.getCollectionIDFromCode(code));
        QVERIFY(stack->currentWidget()->inherits("Market_KTimeWidget"));

        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(stack->currentWidget()->inherits("Market_TableWidget"));
    }

    // While the code completer is open, a click on the title bar's login opens the login
    // dialog: the completer does not hold the window, and it goes when the dialog comes.
    void loginWhileTheCompleterIsOpen()
    {
        LumoCompleterDialog *completer = openCompleterOnTheList();
        QVERIFY(completer);

        bool completerShownWithDialog = true;
        ModalAnswerer answerer(
            [&](QWidget *dialog) {
                completerShownWithDialog = completer->isVisible();
                QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
            },
            3000, "LoginDialog");
        // Pressed as the window system hands the click to the window.
        QPushButton *login = loginButton(window.get());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          login->mapTo(window.get(), login->rect().center()));
        QTRY_VERIFY(answerer.answered());
        QVERIFY(!completerShownWithDialog);
        QTRY_VERIFY(window->findChildren<LoginDialog *>().isEmpty());
        QVERIFY(window->isEnabled());
    }

    // The completer takes the keys as it opens; once the user turns to the window below, with a
    // click elsewhere in it or a minimise, the code being typed is left: the completer goes and
    // does not come back with the restored window.
    void completerGoesWhenTheWindowIsUsed_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("click on the list") << false;
        QTest::newRow("minimise") << true;
    }
    void completerGoesWhenTheWindowIsUsed()
    {
        QFETCH(bool, minimise);
        LumoCompleterDialog *completer = openCompleterOnTheList();
        QVERIFY(completer);
        QLineEdit *input = completer->findChild<QLineEdit *>();
        // The next keys the user types reach the completer's input.
        QTRY_COMPARE(QApplication::focusWidget(), input);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QCOMPARE(input->text(), QString("60"));

        if (minimise) {
            QTest::mouseClick(titleBarButton(window.get(), 1), Qt::LeftButton);
            QTRY_VERIFY(window->isMinimized());
        } else {
            auto *stack = window->findChild<Market_Widget *>()->findChild<QStackedWidget *>();
            QWidget *list = stack->currentWidget()->findChild<QTableView *>();
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              list->mapTo(window.get(), list->rect().center()));
        }
        QTRY_VERIFY(!completer->isVisible());
        window->showNormal();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(!completer->isVisible());
        QVERIFY(window->isEnabled());
    }

    // The window system minimises the completer with its window (the two windows' states set
    // in either order), or the title bar's button minimises the window; the completer goes.
    // Restored, a click on the list and a digit open it again, not minimised, over the window,
    // which stays as it was.
    void completerAfterAMinimise_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("window system: completer, then window") << "completer first";
        QTest::newRow("window system: window, then completer") << "window first";
        QTest::newRow("title bar's button") << "title bar";
    }
    void completerAfterAMinimise()
    {
        QFETCH(QString, how);
        LumoCompleterDialog *completer = openCompleterOnTheList();
        QVERIFY(completer);
        QLineEdit *input = completer->findChild<QLineEdit *>();
        const Qt::WindowStates before = window->windowState();
        QVERIFY(!(before & Qt::WindowMinimized));

        QList<QWidget *> minimised{completer, window.get()};
        if (how == QLatin1String("window first"))
            std::reverse(minimised.begin(), minimised.end());
        if (how == QLatin1String("title bar")) {
            QTest::mouseClick(titleBarButton(window.get(), 1), Qt::LeftButton);
        } else {
            for (QWidget *shown : minimised)
                shown->setWindowState(shown->windowState() | Qt::WindowMinimized);
        }
        QTRY_VERIFY(window->isMinimized());
        QTRY_VERIFY(!completer->isVisible());

        // Restored by the window system and made active.
        window->setWindowState(before);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(!completer->isVisible());

        for (int time = 0; time < 2; ++time) {
            QWidget *list = clickTheList();
            QTest::keyClick(list, Qt::Key_6);
            QTRY_VERIFY(completer->isVisible());
            QCOMPARE(input->text(), QStringLiteral("6"));
            QVERIFY(!completer->isMinimized());
            QVERIFY(!(completer->windowHandle()->windowStates() & Qt::WindowMinimized));
            QCOMPARE(window->windowState(), before);
            QCOMPARE(window->windowHandle()->windowStates(), before);
            QCOMPARE(completer->pos(),
                     window->mapToGlobal(QPoint(window->width() - 210, statusBarTop(window.get()) - 289)));
            // The next digits go into it.
            QTRY_COMPARE(QApplication::focusWidget(), input);
            QTest::keyClicks(QApplication::focusWidget(), "00");
            QCOMPARE(input->text(), QStringLiteral("600"));
        }
    }

    // Typed faster than the window system hands the keyboard to the opening completer, the
    // digits still reach the window below: each goes into the completer, after those before
    // it, and the whole code is picked.
    void digitsTypedWhileTheCompleterOpens_data()
    {
        QTest::addColumn<int>("beforeItHasTheKeys");
        QTest::newRow("all of them") << 6;
        QTest::newRow("the first two") << 2;
        QTest::newRow("the first one") << 1;
    }
    void digitsTypedWhileTheCompleterOpens()
    {
        QFETCH(int, beforeItHasTheKeys);
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        engine->sendRequest_Market_Collection();
        QTRY_VERIFY(!RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo().getCodeList().isEmpty());
        const RynQzBriefInfo brief = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo();
        const QString code = brief.getCodeList().last();
        QCOMPARE(code.size(), 6);

        QWidget *list = clickTheList();
        QTest::keyClicks(list, code.left(beforeItHasTheKeys));
        auto *completer = window->findChild<LumoCompleterDialog *>();
        QTRY_VERIFY(completer->isVisible());
        QLineEdit *input = completer->findChild<QLineEdit *>();
        QCOMPARE(input->text(), code.left(beforeItHasTheKeys));
        QTest::keyClicks(input, code.mid(beforeItHasTheKeys));
        QCOMPARE(input->text(), code);
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY(!completer->isVisible());
        QCOMPARE(engine->getGlobalCollectionID(), brief.getCollectionIDFromCode(code));
        QVERIFY(!window->isMinimized());
    }

    // A code picked while the list's first answer is still on its way stays the one shown:
    // the list, when it comes, marks the picked row, or its top row when it lacks the pick
    // (the list of the first type, which the types' answer chooses), and shows nothing else.
    void codePickedBeforeTheListCameStaysShown_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("types");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("marked");
        QTest::newRow("the list has it") << "rz" << false << "600015" << "600015";
        // Another board, whose lists no earlier case has filled.
        QTest::newRow("the first type's list lacks it") << "rz2" << true << "300002" << "300001";
    }
    void codePickedBeforeTheListCameStaysShown()
    {
        QFETCH(QString, board);
        QFETCH(bool, types);
        QFETCH(QString, code);
        QFETCH(QString, marked);
        if (board != QLatin1String("rz")) {
            RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(standIn.board(board));
            init();
        }
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        engine->sendRequest_Market_Collection();
        QTRY_VERIFY(!cache->getCurrentBriefInfo().getCodeList().isEmpty());
        const QString id = cache->getCurrentBriefInfo().getCollectionIDFromCode(code);
        QVERIFY(!id.isEmpty());
        auto *stack = window->findChild<Market_Widget *>()->findChild<QStackedWidget *>();
        auto *list = stack->currentWidget()->findChild<QTableView *>();
        QVERIFY(!list->selectionModel()->hasSelection());

        standIn.server->clearRequests();
        standIn.server->setFault(URL_Request_Market_List, SimFault::delay(1500));
        engine->startEngine();
        if (types)
            engine->sendRequest_Collection_Type();
        QTRY_VERIFY(!standIn.server->requestsOf(URL_Request_Market_List).isEmpty());

        list->setFocus();
        pickByCompleter(window.get(), list, code);
        QVERIFY(stack->currentWidget()->inherits("Market_KTimeWidget"));
        QCOMPARE(list->model()->rowCount(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount() > 1, 5000);
        QCOMPARE(engine->getGlobalCollectionID(), id);
        QVERIFY(stack->currentWidget()->inherits("Market_KTimeWidget"));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(stack->currentWidget()->inherits("Market_TableWidget"));
        const QModelIndexList rows = list->selectionModel()->selectedRows(1);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().data().toString(), marked);
        QCOMPARE(engine->getGlobalCollectionID(), id);
    }

    // The title bar's login: the window waits disabled while the login dialog takes the
    // account; a good login shows the logged-in state, a login elsewhere takes it back.
    void loginThroughTheTitleBar()
    {
        bool windowDisabledMeanwhile = false;
        bool dialogEnabled = false;
        ModalAnswerer answerer([&](QWidget *dialog) {
            windowDisabledMeanwhile = !window->isEnabled();
            dialogEnabled = dialog->isEnabled();
            dialog->findChild<QLineEdit *>("lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
            dialog->findChild<QLineEdit *>("lineEdit_login_password")->setText(standIn.password);
            QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_login"), Qt::LeftButton);
        });
        auto *panel = window->findChild<Transaction_Widget *>();
        QVERIFY(panel && !panel->isVisible());
        standIn.server->clearRequests();
        loginButton(window.get())->click();
        QVERIFY(answerer.answered());
        QVERIFY(windowDisabledMeanwhile);
        QVERIFY(dialogEnabled);
        QVERIFY(window->isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(standIn.server->requestsOf("login.html").size(), 1);
        QCOMPARE(loginButton(window.get())->text(), QStringLiteral("重新登录"));
        QVERIFY(panel->isVisible());
        for (const char *text : {"资金总览", "藏品申购", "入金", "出金"})
            QVERIFY2(marketButton(window.get(), text)->isVisible(), text);

        // The status bar's toggles hide, show and lock the trading panel.
        statusBarButton(window.get(), "隐藏交易")->click();
        QVERIFY(!panel->isVisible());
        statusBarButton(window.get(), "显示交易")->click();
        QVERIFY(panel->isVisible());
        statusBarButton(window.get(), "锁定交易")->click();
        QCOMPARE(QString(panel->findChild<QStackedWidget *>()->currentWidget()->metaObject()->className()),
                 QStringLiteral("Transaction_Lock"));

        // The same account logs in on another computer, after the answers to this login came;
        // the engine's next capital poll hears of it. Every notice that follows is confirmed.
        QVERIFY(StandInServer::waitIdle());
        int notices = 0;
        QTimer confirmer;
        connect(&confirmer, &QTimer::timeout, this, [&notices]() {
            QWidget *box = QApplication::activeModalWidget();
            if (auto *ok = box ? box->findChild<QPushButton *>("pushButton_accept") : nullptr) {
                ++notices;
                ok->click();
            }
        });
        confirmer.start(20);
        RynServerAccessManager other;
        other.setUrlPrefix(standIn.board());
        other.sendSynchronizeRynRequest(URL_Request_Action_Login, standIn.loginJson(), {});
        // The capital is polled every two seconds: room for a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(loginButton(window.get())->text(), QStringLiteral("登录"), 10000);
        // Once the login is lost the capital is no longer polled: one notice.
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(notices, 1);
        QVERIFY(!panel->isVisible());
        for (const char *text : {"资金总览", "藏品申购", "入金", "出金"})
            QVERIFY2(!marketButton(window.get(), text)->isVisible(), text);
    }

    // The login dialog closed, by its close button or by the window system, while its login
    // waits: it goes at once; the answer still counts (a success logs in, a refusal tells its
    // reason), and once it is in the dialog is gone and the window usable. (Esc never reaches
    // a dialog: the application object gives it to the hub.)
    void loginDialogClosedWhileItsLoginWaits_data()
    {
        QTest::addColumn<bool>("byCloseButton");
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("close button, success") << true << true;
        QTest::newRow("window system, success") << false << true;
        QTest::newRow("close button, refused") << true << false;
        QTest::newRow("window system, refused") << false << false;
    }
    void loginDialogClosedWhileItsLoginWaits()
    {
        QFETCH(bool, byCloseButton);
        QFETCH(bool, rightPassword);
        auto *panel = window->findChild<Transaction_Widget *>();
        QVERIFY(panel && !panel->isVisible());
        standIn.server->clearRequests();
        standIn.server->setFault(URL_Request_Action_Login, SimFault::delay(300));

        QPointer<QWidget> dialog;
        bool goneAtOnce = false;
        WhenReceived closer(standIn.server.get(), URL_Request_Action_Login, [&] {
            if (byCloseButton)
                QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
            else
                dialog->close();
            goneAtOnce = dialog && !dialog->isVisible() && loginButton(window.get())->text() == QStringLiteral("登录");
        });
        ModalAnswerer answerer([&](QWidget *shown) {
            dialog = shown;
            shown->findChild<QLineEdit *>("lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
            shown->findChild<QLineEdit *>("lineEdit_login_password")->setText(rightPassword ? standIn.password
                                                                                            : "not-the-one");
            QTest::mouseClick(shown->findChild<QPushButton *>("pushButton_login"), Qt::LeftButton);
        });
        // A late refusal still tells its reason: the box is read and closed here.
        QStringList boxes;
        QTimer boxWatch;
        connect(&boxWatch, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (box && box != dialog) {
                auto *content = box->findChild<QLabel *>("label_content");
                boxes << (content ? content->text() : QString::fromLatin1(box->metaObject()->className()));
                box->reject();
            }
        });
        boxWatch.start(10);
        loginButton(window.get())->click();
        boxWatch.stop();
        standIn.server->clearFaults();

        QVERIFY(answerer.answered());
        QVERIFY(goneAtOnce);
        QVERIFY(dialog.isNull());
        QVERIFY(window->findChildren<LoginDialog *>().isEmpty());
        QVERIFY(window->isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
        QCOMPARE(panel->isVisible(), rightPassword);
        QCOMPARE(loginButton(window.get())->text(), rightPassword ? QStringLiteral("重新登录") : QStringLiteral("登录"));
        QVERIFY2(boxes.size() == (rightPassword ? 0 : 1), qPrintable(boxes.join(" / ")));
        if (!rightPassword)
            QVERIFY2(boxes.first().contains(QStringLiteral("手机号或密码错误")), qPrintable(boxes.first()));

        // The title bar's login opens a new dialog.
        ModalAnswerer again([](QWidget *shown) {
            QTest::mouseClick(shown->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
        });
        loginButton(window.get())->click();
        QVERIFY(again.answered());
        QVERIFY(window->isEnabled());
    }

    // The lock page's unlock waits for its late answer, and meanwhile the title bar's login
    // opens the login dialog: its login is off while the unlock waits, and offered again as
    // soon as the unlock's answer has come, with the dialog still open above the waiting unlock.
    void loginOfferedAgainOnceTheUnlockIsAnswered()
    {
        ModalAnswerer login([&](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
            dialog->findChild<QLineEdit *>("lineEdit_login_password")->setText(standIn.password);
            QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_login"), Qt::LeftButton);
        });
        loginButton(window.get())->click();
        QVERIFY(login.answered());
        QVERIFY(StandInServer::waitIdle());
        statusBarButton(window.get(), "锁定交易")->click();
        auto *lock = window->findChild<Transaction_Lock *>();
        QVERIFY(lock && lock->isVisible());
        QPushButton *unlock = nullptr;
        for (QPushButton *button : lock->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("立即解锁"))
                unlock = button;
        }
        QVERIFY(unlock);
        QTest::keyClicks(lock->findChild<QLineEdit *>(), "not-the-one");
        standIn.server->clearRequests();
        standIn.server->setFault(URL_Request_Action_Login, SimFault::delay(500));

        // The refusal's boxes are read and closed here; the login dialog is left to the user.
        QStringList boxes;
        QTimer boxWatch;
        connect(&boxWatch, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (box && !box->inherits("LoginDialog")) {
                auto *content = box->findChild<QLabel *>("label_content");
                boxes << (content ? content->text() : QString::fromLatin1(box->metaObject()->className()));
                box->reject();
            }
        });
        boxWatch.start(10);
        bool offeredAtOpen = true;
        bool offeredOnceAnswered = false;
        bool openOnceAnswered = false;
        ModalAnswerer user(
            [&](QWidget *dialog) {
                auto *button = dialog->findChild<QPushButton *>("pushButton_login");
                offeredAtOpen = button->isEnabled();
                offeredOnceAnswered = QTest::qWaitFor([button] { return button->isEnabled(); }, 5000);
                // The unlock's refusal is the lock page's to report, not this dialog's: the
                // dialog stays as the user left it.
                QTest::qWait(200);
                openOnceAnswered = dialog->isVisible();
                QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
            },
            5000, "LoginDialog");
        WhenReceived meanwhile(standIn.server.get(), URL_Request_Action_Login,
                               [&] { loginButton(window.get())->click(); });
        QTest::mouseClick(unlock, Qt::LeftButton);
        boxWatch.stop();
        standIn.server->clearFaults();

        QVERIFY(meanwhile.ran());
        QVERIFY(user.answered());
        QVERIFY(!offeredAtOpen);
        QVERIFY(offeredOnceAnswered);
        QVERIFY(openOnceAnswered);
        // The lock page tells of its refusal in its own text; the dialog shows nothing of it.
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('|'))));
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
        QVERIFY(window->isEnabled());
        QVERIFY(unlock->isEnabled());
        QVERIFY(lock->isVisible());
    }

private:
    // A digit typed on the market list opens the code completer, once the directory is there.
    LumoCompleterDialog *openCompleterOnTheList()
    {
        RynServerEngine::getRynServerEngineInstance()->sendRequest_Market_Collection();
        if (!QTest::qWaitFor([] {
                return !RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo().getCodeList().isEmpty();
            }, 5000))
            return nullptr;
        auto *stack = window->findChild<Market_Widget *>()->findChild<QStackedWidget *>();
        QWidget *list = stack->currentWidget()->findChild<QTableView *>();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_6);
        auto *completer = window->findChild<LumoCompleterDialog *>();
        if (!completer || !QTest::qWaitFor([completer] { return completer->isVisible(); }, 5000))
            return nullptr;
        return completer;
    }

    // The market list clicked as the window system hands a click to the window, which it makes
    // the active one; the list keeps the keyboard.
    QWidget *clickTheList()
    {
        auto *stack = window->findChild<Market_Widget *>()->findChild<QStackedWidget *>();
        auto *list = stack->currentWidget()->findChild<QTableView *>();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          list->viewport()->mapTo(window.get(), list->viewport()->rect().center()));
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window did not become active");
        list->setFocus();
        return list;
    }

    // Minimised with the title bar's button and shown again, as from the task bar.
    void showAgain()
    {
        QTest::mouseClick(titleBarButton(window.get(), 1), Qt::LeftButton);
        window->showNormal();
        QCoreApplication::processEvents();
    }

    StandInServer standIn;
    std::unique_ptr<OskelMainWindow> window;
};

OSKEL_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
