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
