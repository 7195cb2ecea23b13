// A user starts the installed client: the real programs in a temporary installation against
// the stand-in server, the client handing over to the updater, which asks the update server
// (or finds it down) and starts the client again with "MainUpdated". That client waits on
// its platform dialog, which nobody can click in the offscreen platform; what the user sees
// from there on runs in this process, through the start-up the program's main runs.
#include "collection_tableview.h"
#include "journeyinstallation.h"
#include "market_tablewidget.h"
#include "messageboxreader.h"
#include "oskelmainwindow.h"
#include "oskelstartup.h"
#include "quietengine.h"
#include "oskeltestmain.h"
#include "rynguidetabpage.h"
#include "rynserverengine.h"
#include "rynserversettings.h"
#include "rynsplashscreen.h"
#include "simmarket.h"
#include "standinserver.h"
#include "titlebar.h"
#include "transaction_widget.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

OskelMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<OskelMainWindow *>(widget))
            return window;
    }
    return nullptr;
}

// What the user sees of the client's own start, noted as it happens: the platform dialog
// (answered with platform 1), each text of the splash, and the main window once its market
// list is filled; then the user closes the window and confirms.
class StartWatch : public QObject
{
public:
    StartWatch(const SimServer *server, const QStringList &listIds)
        : server(server), expectedIds(listIds)
    {
        qApp->installEventFilter(this);
        connect(&poll, &QTimer::timeout, this, &StartWatch::look);
        poll.start(20);
        deadline.start();
        // A start that hangs (a box nobody answers, a window that never shows) ends the
        // program's event loops, and the start-up returns -1.
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, this, [] { QCoreApplication::exit(-1); });
        giveUp.start(40000);
    }
    ~StartWatch() override { qApp->removeEventFilter(this); }

    // The first dialog, the platform dialog.
    QString dialogClass;
    QString dialogTitle;
    int requestsBeforeDialog = -1;
    bool splashBeforeDialog = false;
    // The splash's texts in order, and whether the main window was up at any of them.
    QStringList splashTexts;
    bool windowUpDuringSplash = false;
    // The main window, once its list was filled (or the time ran out).
    bool seenWindow = false;
    bool maximized = false;
    QString title;
    QStringList titleBarTexts;
    bool panelShown = true;
    bool splashShown = true;
    QStringList listIds;
    QStringList checkedButtons;
    // The close question, confirmed.
    SeenMessageBox closeBox;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *shown = qobject_cast<RynSplashScreen *>(watched)) {
            splash = shown;
            connect(shown, &QSplashScreen::messageChanged, this, [this](const QString &text) {
                splashTexts.append(text);
                OskelMainWindow *window = mainWindow();
                windowUpDuringSplash = windowUpDuringSplash || (window && window->isVisible());
            });
        } else if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialogClass.isEmpty()) {
            dialogClass = dialog->metaObject()->className();
            dialogTitle = dialog->windowTitle();
            requestsBeforeDialog = server->requests().size();
            splashBeforeDialog = !splash.isNull();
            // Answered from the dialog's own modal loop, as a user would; any other first
            // dialog is closed, so the start-up ends.
            QTimer::singleShot(0, dialog, [dialog]() {
                if (auto *platform1 = dialog->findChild<QPushButton *>("pushButton_TQ"))
                    QTest::mouseClick(platform1, Qt::LeftButton);
                else
                    dialog->close();
            });
        }
        return false;
    }

private:
    void look()
    {
        OskelMainWindow *window = mainWindow();
        // Only from the program's event loop, once the start-up has run through.
        if (!window || !window->isVisible() || QThread::currentThread()->loopLevel() == 0)
            return;
        auto *page = window->findChild<Market_TableWidget *>();
        const CollectionTableModel *list = page->tableView()->collectionModel();
        QStringList ids;
        for (int row = 0; row < list->rowCount(); ++row)
            ids.append(list->recordAt(row).collectionID);
        std::sort(ids.begin(), ids.end());
        if (ids != expectedIds && deadline.elapsed() < 20000)
            return;
        poll.stop();
        seenWindow = true;
        maximized = window->isMaximized();
        title = window->windowTitle();
        for (QLabel *label : window->findChild<TitleBar *>()->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                titleBarTexts.append(label->text());
        panelShown = window->findChild<Transaction_Widget *>()->isVisible();
        splashShown = splash && splash->isVisible();
        listIds = ids;
        for (QPushButton *button : page->findChildren<QPushButton *>())
            if (button->isVisible() && button->isChecked() && !page->guidePage()->isAncestorOf(button))
                checkedButtons.append(button->text());
        confirm = readMessageBox(&closeBox);
        window->close();
    }

    const SimServer *server;
    const QStringList expectedIds;
    QPointer<RynSplashScreen> splash;
    QTimer poll;
    QTimer giveUp;
    QElapsedTimer deadline;
    std::unique_ptr<ModalAnswerer> confirm;
};

// The classes of the windows shown while it lives, in order.
class WindowsShown : public QObject
{
public:
    WindowsShown() { qApp->installEventFilter(this); }
    ~WindowsShown() override { qApp->removeEventFilter(this); }

    QStringList windows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            windows.append(watched->metaObject()->className());
        return false;
    }
};

} // namespace

class TestJourneysStart : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        standIn.reset(new StandInServer);
        QString error;
        QVERIFY2(standIn->startServer(&error), qPrintable(error));
        // Both platforms of the dialog lead to the stand-in's first board.
        QSettings settings(RynServerSettings::defaultFilePath(), QSettings::IniFormat);
        settings.setValue("DefaultHost/TQ", standIn->board("rz"));
        settings.setValue("DefaultHost/RZ", standIn->board("rz"));
        installation.reset(new JourneyInstallation);
        QVERIFY(installation->install(RYN_BIN_DIR, standIn->options.appVersion,
                                      standIn->server->baseUrl(), StandInServer::keyFile()));
    }

    void cleanup()
    {
        const bool quiet = quietEngine();
        installation.reset();
        UpdaterHere::remove();
        QFile::remove(RynServerSettings::defaultFilePath());
        standIn->stop();
        standIn.reset();
        QVERIFY(quiet);
    }

    // Journey 1: the updater finds the version current and hands over; the platform dialog
    // comes before anything is sent; the splash runs through its texts; the window opens
    // maximized under the platform's title with the market list filled and the trading
    // panel hidden. The stand-in saw the updater's sync and version request, then the
    // client's sync, market boards, collection types and collections.
    void plainStart()
    {
        QCOMPARE(installation->startAsUser(), 0);
        QVERIFY2(installation->waitForHandedOverClient(), qPrintable(installation->log()));
        QCOMPARE(standIn->receivedPaths(), QStringList({"sync.html", "update.html"}));
        QVERIFY(installation->endAll());

        // The list shows the first collection type of the first board.
        const QPair<QString, int> firstType = standIn->server->market().types(0).value(0);
        QStringList typeIds;
        for (const SimInstrument *item : standIn->server->market().collections(0))
            if (item->typeId == firstType.second)
                typeIds.append(QString::number(item->id));
        std::sort(typeIds.begin(), typeIds.end());
        QVERIFY(!typeIds.isEmpty());

        StartWatch watch(standIn->server.get(), typeIds);
        OskelStartup startup(installation->path(), {installation->path("Brimla"), "MainUpdated"});
        QCOMPARE(startup.run(), 0);

        QCOMPARE(watch.dialogClass, QStringLiteral("RynPlatformSelectDialog"));
        QCOMPARE(watch.dialogTitle, QStringLiteral("交易平台选择"));
        QCOMPARE(watch.requestsBeforeDialog, 2);
        QVERIFY(!watch.splashBeforeDialog);

        QCOMPARE(watch.splashTexts,
                 QStringList({"程序初始化...", "程序初始化.  ", "程序初始化.. ", "程序初始化..."}));
        QVERIFY(!watch.windowUpDuringSplash);

        QVERIFY(watch.seenWindow);
        QVERIFY(watch.maximized);
        QCOMPARE(watch.title, QStringLiteral("湄桐文交所交易平台"));
        QCOMPARE(watch.titleBarTexts, QStringList{watch.title});
        QVERIFY(!watch.panelShown);
        QVERIFY(!watch.splashShown);
        QCOMPARE(watch.listIds, typeIds);
        QCOMPARE(watch.checkedButtons, QStringList{firstType.first});
        QCOMPARE(watch.closeBox.title, QStringLiteral("温馨提示"));
        QCOMPARE(watch.closeBox.text(), QStringLiteral("您确定要退出湄桐文交所交易平台吗？"));
        QCOMPARE(watch.closeBox.buttons, QStringList({"确认", "取消"}));

        // The connection test is synchronous: the client's first request, answered before it
        // asks anything else. Then the start-up asks for the boards, the types and the
        // collections, and the window, once shown, for the market state and the messages. These
        // go out on parallel connections, which the stand-in may read in any order, and the
        // engine's first market list may come among them: only that each of them came is told.
        const QStringList paths = standIn->receivedPaths();
        QCOMPARE(paths.mid(0, 3), QStringList({"sync.html", "update.html", "sync.html"}));
        const QStringList after = paths.mid(3);
        for (const char *path : {"market.html", "collection/type.html", "market/collection.html",
                                 "market/check.html", "message.html"})
            QVERIFY2(after.contains(path), qPrintable(path + QStringLiteral(" not in ") + after.join(' ')));
    }

    // Journey 2: with the update server down the updater starts the client all the same and
    // ends by itself, having shown nothing that waits for the user.
    void updateServerDown()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString down = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
        QVERIFY(installation->setUpdateServer(down));
        closed.close();

        QCOMPARE(installation->startAsUser(), 0);
        QVERIFY2(installation->waitForHandedOverClient(), qPrintable(installation->log()));
        const QString log = installation->log();
        QVERIFY2(log.contains("未连接服务器 不检测版本"), qPrintable(log));
        QCOMPARE(standIn->receivedPaths(), QStringList());

        // The same updater's steps in this process, where its windows can be seen: none shows,
        // and the client is started.
        QVERIFY(UpdaterHere::install(down));
        WindowsShown shown;
        QCOMPARE(UpdaterHere::run(), 0);
        QCOMPARE(shown.windows, QStringList());
        QTRY_COMPARE(recordedStarts(UpdaterHere::path()), QStringList{"MainUpdated"});
    }

private:
    std::unique_ptr<StandInServer> standIn;
    std::unique_ptr<JourneyInstallation> installation;
};

OSKEL_TEST_MAIN(TestJourneysStart)

#include "tst_journeys_start.moc"
