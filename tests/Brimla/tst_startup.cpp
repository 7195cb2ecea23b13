// The client's start-up as main runs it, in this process: a failed updater start, the
// platform dialog, and the way to the main window against the stand-in server.
#include "lumoupdatefailurebox.h"
#include "messageboxreader.h"
#include "oskeltestmain.h"
#include "oskelmainwindow.h"
#include "oskelstartup.h"
#include "quietengine.h"
#include "rynappfolder.h"
#include "rynserveraccessmanager.h"
#include "rynserversettings.h"
#include "rynsplashscreen.h"
#include "standinserver.h"
#include "testfiles.h"

#include <QDialog>
#include <QFontInfo>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// A user pressing a key that opens a window while the client starts: once as the splash
// draws its last text (or as the main window shows under it), and once more when the
// window shows alone. Every time that window opens, notes what the user saw ("under the
// picture", "during the start-up", "after the start-up") and closes it; then closes the
// main window and confirms.
class KeyAtStart : public QObject
{
public:
    KeyAtStart(Qt::Key key, const char *opens, bool asTheWindowShows)
        : key(key), opens(opens), asTheWindowShows(asTheWindowShows)
    {
        qApp->installEventFilter(this);
        connect(&poll, &QTimer::timeout, this, &KeyAtStart::look);
        poll.start(20);
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, this, [] { QCoreApplication::exit(-1); });
        giveUp.start(40000);
    }
    ~KeyAtStart() override { qApp->removeEventFilter(this); }

    QStringList opened;
    SeenMessageBox closeBox;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (auto *shown = qobject_cast<RynSplashScreen *>(widget)) {
            splash = shown;
            connect(shown, &QSplashScreen::messageChanged, this, [this] {
                // The last text: the main window is built, not shown yet.
                if (++messages == 4 && !asTheWindowShows)
                    pressOn(splash->windowHandle());
            });
        } else if (qobject_cast<OskelMainWindow *>(widget) && asTheWindowShows && !window) {
            pressOn(widget->windowHandle());
        } else if (widget->isWindow() && widget->inherits(opens)) {
            opened << (splash && splash->isVisible() ? "under the picture"
                       : startedUp                   ? "after the start-up"
                                                     : "during the start-up");
            QTimer::singleShot(0, widget, [widget] {
                if (auto *dialog = qobject_cast<QDialog *>(widget))
                    dialog->reject();
                else
                    widget->hide();
            });
        }
        if (auto *main = qobject_cast<OskelMainWindow *>(widget))
            window = main;
        return false;
    }

private:
    // Handed to the window as the keyboard hands it, from the start-up's own processing.
    void pressOn(QWindow *to)
    {
        QTimer::singleShot(0, to, [this, to] { QTest::keyClick(to, key); });
    }

    void look()
    {
        // Only from the program's event loop, once the start-up has run through.
        if (!window || !window->isVisible() || (splash && splash->isVisible())
            || QThread::currentThread()->loopLevel() == 0 || QApplication::activeModalWidget())
            return;
        if (!startedUp) {
            startedUp = true;
            QTest::keyClick(window->windowHandle(), key);
            return;
        }
        poll.stop();
        confirm = readMessageBox(&closeBox);
        window->close();
    }

    const Qt::Key key;
    const char *const opens;
    const bool asTheWindowShows;
    int messages = 0;
    bool startedUp = false;
    QPointer<RynSplashScreen> splash;
    QPointer<OskelMainWindow> window;
    QTimer poll;
    QTimer giveUp;
    std::unique_ptr<ModalAnswerer> confirm;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Whatever a test sends ends within this, so a silent server costs little time.
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(500);
    }

    void init()
    {
        installation.reset(new QTemporaryDir);
        QVERIFY(installation->isValid());
    }

    void cleanup()
    {
        // The start-up started the engine: nothing of it reaches the next case.
        const bool quiet = !standIn || quietEngine();
        QFile::remove(RynServerSettings::defaultFilePath());
        standIn.reset();
        installation.reset();
        QVERIFY(quiet);
    }

    // Missing, not a program, or a link (followed, it would start whatever it names): the
    // failure box, then a failed end, as the updater and the migration program end.
    void updaterThatCannotStartShowsTheFailureBox_data()
    {
        QTest::addColumn<QString>("updater");
        QTest::newRow("missing") << QString();
        QTest::newRow("not a program") << QStringLiteral("file");
        QTest::newRow("a link to a program") << QStringLiteral("link");
    }
    void updaterThatCannotStartShowsTheFailureBox()
    {
        QFETCH(QString, updater);
        const QString path = OskelStartup::updaterPath(installation->path());
        if (updater == QLatin1String("file")) {
            QVERIFY(writeTestFile(path, "not a program"));
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else if (updater == QLatin1String("link")) {
            QVERIFY(QFile::link(QStandardPaths::findExecutable(QStringLiteral("true")), path));
        }
        SeenMessageBox seen;
        auto answerer = readMessageBox(&seen);
        OskelStartup startup(installation->path(), {installation->filePath("Brimla")});
        QCOMPARE(startup.run(), 1);
        QVERIFY(answerer->answered());
        QCOMPARE(seen.title, QStringLiteral("错误提示"));
        QCOMPARE(seen.content, lumoUpdateFailureText());
        QCOMPARE(seen.buttons, QStringList({"确认"}));
        // The Windows fonts the windows ask for are drawn with the Debian font.
        const QFont font = QApplication::font();
        QCOMPARE(font.pointSize(), 10);
        QCOMPARE(font.weight(), 57);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei"));
    }

    void rejectedPlatformDialogEndsWithoutARequest()
    {
        startStandIn();
        const QString unpack = OskelStartup::unpackFolder(installation->path());
        QVERIFY(writeTestFile(unpack + "/Brimla", "left by an update"));
        bool unpackGoneBeforeTheDialog = false;
        QString dialogClass;
        ModalAnswerer answerer([&](QWidget *dialog) {
            unpackGoneBeforeTheDialog = !QFileInfo::exists(unpack);
            dialogClass = dialog->metaObject()->className();
            dialog->close();
        });
        OskelStartup startup(installation->path(), {installation->filePath("Brimla"), "MainUpdated"});
        QCOMPARE(startup.run(), 0);
        QVERIFY(answerer.answered());
        QCOMPARE(dialogClass, QStringLiteral("RynPlatformSelectDialog"));
        QVERIFY(unpackGoneBeforeTheDialog);
        QVERIFY(findMainWindow() == nullptr);
        QCOMPARE(standIn->server->requests().size(), 0);
    }

    // Both platforms the dialog offers, with a server that never answers the connection test:
    // the start-up still runs through to the main window, on the chosen platform's server.
    void silentServerStillOpensTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("title");
        QTest::newRow("platform 1") << "pushButton_TQ" << "tq" << "湄桐文交所交易平台";
        QTest::newRow("platform 2") << "pushButton_RZ" << "rz" << "澄穆商品交易平台";
    }
    void silentServerStillOpensTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(QString, board);
        QFETCH(QString, title);
        startStandIn();
        standIn->server->setFault("sync.html", SimFault::of(SimFault::NoAnswer));

        ModalAnswerer answerer([button](QWidget *dialog) {
            dialog->findChild<QPushButton *>(button)->click();
        });
        bool shownMaximized = false;
        QString shownTitle;
        // Once the window is up, the user closes it and confirms.
        QTimer closer;
        std::unique_ptr<ModalAnswerer> confirm;
        SeenMessageBox closeBox;
        connect(&closer, &QTimer::timeout, this, [&]() {
            // Only from the program's event loop, as a user would.
            OskelMainWindow *window = findMainWindow();
            if (!window || !window->isVisible() || QThread::currentThread()->loopLevel() == 0)
                return;
            closer.stop();
            shownMaximized = window->isMaximized();
            shownTitle = window->windowTitle();
            confirm = readMessageBox(&closeBox);
            window->close();
        });
        closer.start(20);

        OskelStartup startup(installation->path(), {installation->filePath("Brimla"), "MainUpdated"});
        QCOMPARE(startup.run(), 0);
        QVERIFY(answerer.answered());
        QVERIFY(confirm && confirm->answered());
        QVERIFY(shownMaximized);
        QCOMPARE(shownTitle, title);

        QStringList paths;
        for (const SimRequest &request : standIn->server->requests()) {
            QCOMPARE(request.board, board);
            paths.append(request.path);
        }
        for (const char *path : {"sync.html", "market.html", "collection/type.html",
                                    "market/collection.html"})
            QVERIFY2(paths.contains(path), qPrintable(paths.join(' ')));
        QCOMPARE(paths.first(), QStringLiteral("sync.html"));
    }

    // A key that opens a window, pressed while the start-up picture shows, opens nothing,
    // under the picture or after it; pressed once the window shows alone, it opens its window.
    void windowKeysWaitForTheStartUp_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("asTheWindowShows");
        QTest::newRow("F12 as the last text shows") << int(Qt::Key_F12) << "LoginDialog" << false;
        QTest::newRow("F12 as the window shows") << int(Qt::Key_F12) << "LoginDialog" << true;
        QTest::newRow("a digit as the window shows") << int(Qt::Key_6) << "LumoCompleterDialog" << true;
    }
    void windowKeysWaitForTheStartUp()
    {
        QFETCH(int, key);
        QFETCH(QString, opens);
        QFETCH(bool, asTheWindowShows);
        startStandIn();
        ModalAnswerer platform([](QWidget *dialog) { dialog->findChild<QPushButton *>("pushButton_TQ")->click(); },
                               5000, "RynPlatformSelectDialog");
        const QByteArray className = opens.toLatin1();
        KeyAtStart user(Qt::Key(key), className.constData(), asTheWindowShows);
        OskelStartup startup(installation->path(), {installation->filePath("Brimla"), "MainUpdated"});
        QCOMPARE(startup.run(), 0);
        QVERIFY(platform.answered());
        QCOMPARE(user.opened.join(QStringLiteral(", ")), QStringLiteral("after the start-up"));
        QCOMPARE(user.closeBox.title, QStringLiteral("温馨提示"));
    }

private:
    void startStandIn()
    {
        standIn.reset(new StandInServer);
        QString error;
        QVERIFY2(standIn->startServer(&error), qPrintable(error));
        // Both platforms of the dialog point at the stand-in server, each under its own prefix.
        QSettings settings(RynServerSettings::defaultFilePath(), QSettings::IniFormat);
        settings.setValue("DefaultHost/TQ", standIn->board("tq"));
        settings.setValue("DefaultHost/RZ", standIn->board("rz"));
    }

    static OskelMainWindow *findMainWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<OskelMainWindow *>(widget))
                return window;
        }
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> installation;
    std::unique_ptr<StandInServer> standIn;
};

OSKEL_TEST_MAIN(TestStartup)

#include "tst_startup.moc"
