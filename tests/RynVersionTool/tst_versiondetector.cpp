/*
 * Tests RynVersionDetector, which reads the installed version from Update.json, asks an update
 * server for its version and reports through one of three signals. Each case writes the settings
 * file so the update address points at a StandInServer or a bare QTcpServer, and writes
 * Update.json unless told not to. It then calls detectVersion and lets the Outcome spies catch
 * whatever the detector emits. cleanup deletes both files and restores the shared access manager's
 * request timeout after every row, so no row's files or timeout reach the next. isVersionLower is
 * checked on its own against a table.
 */
#include "rynappfolder.h"
#include "rynserveraccessmanager.h"
#include "rynserversettings.h"
#include "rynversiondetector.h"
#include "standinserver.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

// Points the updater at `base` through the settings file of the application folder.
void pointUpdateServerAt(const QString &base)
{
    // The INI file is flushed when this QSettings is destroyed at the end of the function, which
    // happens before the detector is created, so the detector sees the new address.
    QSettings settings(RynServerSettings::defaultFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Update/Server"), base);
}

void writeUpdateJson(const QByteArray &content)
{
    QFile file(RynVersionDetector::updateJsonPath());
    // QVERIFY in a void helper only returns from the helper; the caller carries on, but QtTest has
    // already recorded the failure.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// What the detector decided: "newest", "newer <url>" or "failed"; empty when it said nothing.
struct Outcome
{
    // The spies are attached before detectVersion is called, so a signal emitted synchronously
    // inside that call is still caught.
    explicit Outcome(RynVersionDetector *detector)
        : newer(detector, &RynVersionDetector::signal_newVersionDetected)
        , newest(detector, &RynVersionDetector::signal_alreadyNewestVersion)
        , failed(detector, &RynVersionDetector::signal_versionCheckFailed)
    {
    }

    int count() const { return newer.count() + newest.count() + failed.count(); }
    // Polls for up to 20 seconds for any of the three signals and returns false on timeout, so the
    // caller's QVERIFY fails instead of hanging.
    bool wait() { return QTest::qWaitFor([this]() { return count() > 0; }, 20000); }
    QString text() const
    {
        // No signal, or two, reads as for example "2 outcomes", which never matches an expected
        // string. A detector that answers twice or not at all therefore fails the row.
        if (count() != 1)
            return QStringLiteral("%1 outcomes").arg(count());
        if (!newer.isEmpty())
            return QStringLiteral("newer ") + newer.first().first().toUrl().toString();
        // With exactly one signal and none of them newer, a non-empty newest spy means it was
        // alreadyNewest; otherwise it was failed.
        return newest.isEmpty() ? QStringLiteral("failed") : QStringLiteral("newest");
    }

    QSignalSpy newer;
    QSignalSpy newest;
    QSignalSpy failed;
};

} // namespace

class TestVersionDetector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QFile::remove(RynVersionDetector::updateJsonPath());
        QFile::remove(RynServerSettings::defaultFilePath());
        // silentServerCountsAsNewest lowers this timeout on the process-wide instance, and later
        // rows would inherit it.
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(
            RynServerAccessManager::defaultRequestTimeoutMs);
    }

    // The rows fix the comparison rules. Parts compare as integers, so 8 is below 10. A missing
    // trailing part is below an explicit 0, so "2.1" is lower than "2.1.0". Letters and empty
    // parts count as 0, so "1..2" against "1.0.3" is decided by 2 < 3. Leading zeros vanish, so
    // "1.02" is not lower than "1.2".
    void versionsCompareAsNumbers_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<bool>("lower");
        QTest::newRow("8 below 10") << "2.1.8" << "2.1.10" << true;
        QTest::newRow("10 above 9") << "2.1.10" << "2.1.9" << false;
        QTest::newRow("fewer parts") << "2.1" << "2.1.0" << true;
        QTest::newRow("more parts") << "2.1.0" << "2.1" << false;
        QTest::newRow("equal") << "2.1.8" << "2.1.8" << false;
        QTest::newRow("empty local") << "" << "1" << true;
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("letters count as 0") << "a.b" << "0.0" << false;
        QTest::newRow("letters below 1") << "a.b" << "0.1" << true;
        QTest::newRow("first part decides") << "3.0.0" << "2.9.9" << false;
        QTest::newRow("empty part") << "1..2" << "1.0.3" << true;
        QTest::newRow("leading zeros") << "1.02" << "1.2" << false;
    }
    void versionsCompareAsNumbers()
    {
        QFETCH(QString, local);
        QFETCH(QString, remote);
        QFETCH(bool, lower);
        QCOMPARE(isVersionLower(local, remote), lower);
    }

    void versionReplyDecides_data()
    {
        QTest::addColumn<QByteArray>("updateJson");   // null: no file
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<QString>("expected");

        const QString web = QStringLiteral("http://127.0.0.1:1/update/Brimla-2.1.10.zip");
        QTest::newRow("same version") << QByteArray(R"({"version": "2.1.8"})") << "2.1.8" << web
                                      << "newest";
        QTest::newRow("server newer") << QByteArray(R"({"version": "2.1.8", "zipUrl": ""})")
                                      << "2.1.10" << web << "newer " + web;
        QTest::newRow("server older") << QByteArray(R"({"version": "2.2"})") << "2.1.10" << web
                                      << "newest";
        // A top-level array has no version, so the local side compares as lower and the server's
        // package address is reported.
        QTest::newRow("array: server's package")
            << QByteArray("[1, 2]") << "2.1.8" << web << "newer " + web;
        // A non-empty local zipUrl replaces the server's address and is reported as a file URL. In
        // the "server newer" row an empty zipUrl is ignored.
        QTest::newRow("local zipUrl wins")
            << QByteArray(R"({"version": "1.0", "zipUrl": "/opt/packages/p.zip"})") << "2.0" << web
            << "newer file:///opt/packages/p.zip";
        QTest::newRow("not JSON") << QByteArray("{\"version\": ") << "2.0" << web << "failed";
        // QByteArray("") is empty but not null, so this row writes a zero-length Update.json. The
        // next row's default-constructed QByteArray is null, so no file is written.
        QTest::newRow("empty file") << QByteArray("") << "2.0" << web << "failed";
        QTest::newRow("no Update.json") << QByteArray() << "2.0" << web << "failed";
        // When the server is newer, an address that is not on the web, or no address at all, turns
        // the result into failed. The last row shows the address is not checked when the server is
        // not newer.
        QTest::newRow("server names a local file")
            << QByteArray(R"({"version": "1.0"})") << "2.0" << "file:///etc/passwd" << "failed";
        QTest::newRow("server names no address")
            << QByteArray(R"({"version": "1.0"})") << "2.0" << "" << "failed";
        QTest::newRow("not newer: the address is not looked at")
            << QByteArray(R"({"version": "2.0"})") << "2.0" << "ftp://x/p.zip" << "newest";
    }
    void versionReplyDecides()
    {
        QFETCH(QByteArray, updateJson);
        QFETCH(QString, serverVersion);
        QFETCH(QString, serverUrl);
        QFETCH(QString, expected);

        StandInServer standIn;
        standIn.options.appVersion = serverVersion;
        standIn.options.packageUrl = serverUrl;
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        pointUpdateServerAt(standIn.server->baseUrl());
        if (!updateJson.isNull())
            writeUpdateJson(updateJson);

        RynVersionDetector detector;
        Outcome outcome(&detector);
        detector.detectVersion();
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.text(), expected);
        // Without Update.json the detector must fail before asking the server, so update.html is
        // requested zero times. Every other row asks exactly once.
        QCOMPARE(standIn.server->requestsOf("update.html").size(), updateJson.isNull() ? 0 : 1);
        standIn.stop();
    }

    // An unreachable server, or one that never tells its version, leaves the installed
    // version in place: the main program is started.
    void silentServerCountsAsNewest_data()
    {
        QTest::addColumn<int>("fault");   // on "update.html"; -1: a port that never answers, -2: nothing there
        QTest::newRow("server never answers") << -1;
        QTest::newRow("nothing listening") << -2;
        QTest::newRow("version never answered") << int(SimFault::NoAnswer);
        QTest::newRow("version answered with HTTP 500") << int(SimFault::HttpError);
        QTest::newRow("version unreadable") << int(SimFault::Garbage);
    }
    void silentServerCountsAsNewest()
    {
        QFETCH(int, fault);
        writeUpdateJson(R"({"version": "1.0"})");
        StandInServer standIn;
        standIn.options.appVersion = QStringLiteral("2.0");
        QTcpServer silent;
        // With -1 the socket listens but never replies. With -2 it is closed after its port has
        // been taken, so the address refuses connections.
        if (fault < 0) {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            pointUpdateServerAt(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
            if (fault == -2)
                silent.close();
        } else {
            QString error;
            QVERIFY2(standIn.start(&error), qPrintable(error));
            standIn.server->setFault("update.html", SimFault::of(SimFault::Kind(fault)));
            pointUpdateServerAt(standIn.server->baseUrl());
        }
        // The request timeout of 300 ms lies below the detector's own limit of 800 ms set below.
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(300);

        RynVersionDetector detector;
        detector.setReplyTimeLimit(800);
        Outcome outcome(&detector);
        detector.detectVersion();
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.text(), QStringLiteral("newest"));
        // A late reply changes nothing.
        QTest::qWait(900);
        QCOMPARE(outcome.count(), 1);
        if (fault >= 0)
            standIn.stop();
    }
};

QTEST_MAIN(TestVersionDetector)
#include "tst_versiondetector.moc"
