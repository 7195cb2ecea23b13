// The client program itself in a temporary installation, with a recorder in place of the
// updater that notes each start: every launch but the update chain's goes to the updater.
#include "oskelstartup.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// A keyboard for a program run on Qt's VNC platform: this test is its viewer, and a key sent
// here reaches the program's active window as a user's key does.
class VncKeyboard
{
public:
    // A free loopback port for the program to serve its screen on.
    static quint16 freePort()
    {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
    }

    // Connects and completes the handshake the platform speaks (protocol 3.3, no
    // authentication); tries until the program listens, ends, or `timeoutMs` has passed.
    bool connectTo(quint16 port, const QProcess &program, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs && program.state() == QProcess::Running) {
            socket.abort();
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(1000) && handshake())
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // A key pressed and released; `keysym` as the protocol names keys (0xff0d: Return).
    bool press(quint32 keysym)
    {
        QByteArray events;
        for (char down : {char(1), char(0)}) {
            QByteArray event(8, '\0');
            event[0] = 4;
            event[1] = down;
            qToBigEndian(keysym, event.data() + 4);
            events += event;
        }
        return socket.write(events) == events.size() && socket.waitForBytesWritten(1000);
    }

private:
    bool handshake()
    {
        if (!readExactly(12).startsWith("RFB "))
            return false;
        socket.write("RFB 003.003\n");
        if (qFromBigEndian<quint32>(readExactly(4).constData()) != 1)
            return false;
        socket.write(QByteArray(1, '\1'));   // share the screen
        const QByteArray init = readExactly(24);
        if (init.size() != 24)
            return false;
        const quint32 nameLength = qFromBigEndian<quint32>(init.constData() + 20);
        return readExactly(int(nameLength)).size() == int(nameLength);
    }

    QByteArray readExactly(int size)
    {
        QByteArray bytes;
        while (bytes.size() < size && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(3000)))
            bytes += socket.read(size - bytes.size());
        return bytes;
    }

    QTcpSocket socket;
};

} // namespace

class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        installation.reset(new QTemporaryDir);
        QVERIFY(installation->isValid());
        QVERIFY(copyProgram(RYN_CLIENT, installed("Brimla")));
    }

    void cleanup()
    {
        installation.reset();
    }

    void userStartsGoThroughTheUpdater_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList();
        QTest::newRow("other letter case") << QStringList{"mainupdated"};
        QTest::newRow("a further argument") << QStringList{"MainUpdated", "x"};
        QTest::newRow("another argument") << QStringList{"--help"};
    }
    void userStartsGoThroughTheUpdater()
    {
        QFETCH(QStringList, arguments);
        QVERIFY(copyProgram(RYN_RECORDER, installed("RynVersionTool")));
        // It ends by itself: no window waits for the user.
        QProcess client;
        QCOMPARE(runToEnd(client, arguments), 0);
        QVERIFY(QTest::qWaitFor([this]() { return !starts().isEmpty(); }, 30000));
        QCOMPARE(starts(), QStringList{OskelStartup::updaterPath(installation->path())});
    }

    // Without a startable updater the program waits on the failure box (answered in the
    // start-up test); it starts nothing.
    void updaterThatCannotStartIsReported_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing") << false << "updater missing or not a plain file:";
        QTest::newRow("not executable") << true << "updater could not be started:";
    }
    void updaterThatCannotStartIsReported()
    {
        QFETCH(bool, present);
        QFETCH(QString, logged);
        if (present)
            QVERIFY(writeTestFile(installed("RynVersionTool"), "#!/bin/sh\necho started >> \"$0.ran\"\n"));
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(installed("Brimla"), QStringList());
        QVERIFY(client.waitForStarted(10000));
        QByteArray output;
        const bool reported = QTest::qWaitFor([&]() {
            output += client.readAll();
            return output.contains(logged.toUtf8()) || client.state() == QProcess::NotRunning;
        }, 30000);
        const bool stillRunning = client.state() == QProcess::Running;
        client.kill();
        client.waitForFinished(10000);
        QVERIFY2(reported && output.contains(logged.toUtf8()), output.constData());
        QVERIFY2(output.contains(installed("RynVersionTool").toUtf8()), output.constData());
        QVERIFY(stillRunning);
        QVERIFY(!QFile::exists(installed("RynVersionTool.ran")));
    }

    // Without an updater it may start (none, a file that is no program, a link to a program)
    // the program shows the failure box and, once the user has closed it, ends with a
    // failure; it starts nothing.
    void updaterThatCannotStartEndsInFailure_data()
    {
        QTest::addColumn<QString>("updater");
        QTest::newRow("missing") << "";
        QTest::newRow("not a program") << "file";
        QTest::newRow("a link to a program") << "link";
    }
    void updaterThatCannotStartEndsInFailure()
    {
        QFETCH(QString, updater);
        if (updater == QLatin1String("file")) {
            QVERIFY(writeTestFile(installed("RynVersionTool"), "not a program"));
        } else if (updater == QLatin1String("link")) {
            QVERIFY(QDir().mkpath(installed("recorder")));
            QVERIFY(copyProgram(RYN_RECORDER, installed("recorder/RynVersionTool")));
            QVERIFY(QFile::link(installed("recorder/RynVersionTool"), installed("RynVersionTool")));
        }
        const quint16 port = VncKeyboard::freePort();
        QVERIFY(port != 0);
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", QStringLiteral("vnc:size=800x600:port=%1").arg(port));
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(installed("Brimla"), QStringList());
        QVERIFY(client.waitForStarted(10000));
        VncKeyboard keyboard;
        keyboard.connectTo(port, client, 30000);

        QByteArray output;
        const QByteArray logged = "updater";
        QVERIFY(QTest::qWaitFor([&]() {
            output += client.readAll();
            return output.contains(logged) || client.state() == QProcess::NotRunning;
        }, 30000));
        // The box waits for the user: Return on its 确认, pressed until the program ends.
        const bool waitedForTheUser = client.state() == QProcess::Running;
        const bool ended = QTest::qWaitFor([&]() {
            keyboard.press(0xff0d);
            return client.waitForFinished(200) || client.state() == QProcess::NotRunning;
        }, 30000);
        if (!ended) {
            client.kill();
            client.waitForFinished(10000);
        }
        output += client.readAll();
        QVERIFY2(ended && client.exitStatus() == QProcess::NormalExit, output.constData());
        QVERIFY2(waitedForTheUser, output.constData());
        QVERIFY2(client.exitCode() != 0, output.constData());
        QCOMPARE(starts(), QStringList());
        QVERIFY(recordedStartsUnder(installed("recorder")).isEmpty());
    }

private:
    QString installed(const QString &name) const { return installation->filePath(name); }

    int runToEnd(QProcess &process, const QStringList &arguments)
    {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(installed("Brimla"), arguments);
        if (!process.waitForStarted(10000))
            return -1;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -2;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
    }

    // The recorder's notes: one line per start, its arguments.
    QStringList starts() const { return recordedStartsUnder(installation->path()); }

    static QStringList recordedStartsUnder(const QString &folder)
    {
        QFile record(folder + "/recorded-starts.txt");
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<QTemporaryDir> installation;
};

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
