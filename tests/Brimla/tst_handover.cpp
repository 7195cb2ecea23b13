// The client program itself in a temporary installation, with a recorder in place of the
// updater that notes each start: every launch but the update chain's goes to the updater.
#include "oskelstartup.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Every test row starts from a fresh temporary installation made in init and dropped in cleanup,
// so an updater or script copied in by one row never reaches the next.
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
        // Each row differs from the lone exact argument MainUpdated by letter case, an extra
        // argument or another argument, so each must count as a user start.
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
        // The record may appear after the client has exited, so it is polled for up to 30 s before
        // being compared.
        QVERIFY(QTest::qWaitFor([this]() { return !starts().isEmpty(); }, 30000));
        // Exactly one start must be recorded, and its line must equal the updater path
        // OskelStartup gives for this installation.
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
        // readAll drains the channel, so output is gathered on every poll; the wait also ends
        // early if the client exits, and stillRunning then fails.
        const bool reported = QTest::qWaitFor([&]() {
            output += client.readAll();
            return output.contains(logged.toUtf8()) || client.state() == QProcess::NotRunning;
        }, 30000);
        // The state is read before kill, because the program must still be waiting on its failure
        // box rather than having quit.
        const bool stillRunning = client.state() == QProcess::Running;
        client.kill();
        client.waitForFinished(10000);
        QVERIFY2(reported && output.contains(logged.toUtf8()), output.constData());
        QVERIFY2(output.contains(installed("RynVersionTool").toUtf8()), output.constData());
        QVERIFY(stillRunning);
        QVERIFY(!QFile::exists(installed("RynVersionTool.ran")));
    }

private:
    QString installed(const QString &name) const { return installation->filePath(name); }

    // The negative results tell apart a failed start (-1), a hang past 60 s that gets killed (-2)
    // and a crash (-3) from the program's own exit code, so QCOMPARE with 0 shows which one
    // happened.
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
    QStringList starts() const
    {
        QFile record(installed("recorded-starts.txt"));
        // A missing record reads as no starts, which keeps the test's wait polling.
        if (!record.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the trailing newline, so a single start gives
        // a one-element list.
        return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<QTemporaryDir> installation;
};

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
