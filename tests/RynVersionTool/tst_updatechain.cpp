// The whole update chain as a user meets it: the real updater and migration programs in a
// temporary installation, the stand-in server as update server, and a recorder in place of
// the main program that notes each start.
#include "testfiles.h"
#include "standinserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// RYN_BIN_DIR is a string literal joined at compile time; the built programs are copied from there
// into each installation.
QString binFile(const QString &name)
{
    return QStringLiteral(RYN_BIN_DIR "/") + name;
}

} // namespace

class TestUpdateChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        QVERIFY(QDir().mkpath(installed()));
        QVERIFY(copyProgram(binFile("RynVersionTool"), installed("RynVersionTool")));
        QVERIFY(copyProgram(binFile("RynVersionMigrate"), installed("RynVersionMigrate")));
        QVERIFY(copyProgram(RYN_RECORDER, installed("Brimla")));
        QFile version(installed("Update.json"));
        QVERIFY(version.open(QIODevice::WriteOnly));
        version.write("{\n    \"version\": \"1.0.0\",\n    \"zipUrl\": \"\"\n}\n");
        version.close();

        standIn.reset(new StandInServer);
        standIn->options.publicKeyPath = installed("appkeys/jskey.pem");
        QString error;
        QVERIFY2(standIn->startServer(&error), qPrintable(error));
        pointUpdateServerAt(standIn->server->baseUrl());
    }

    // The server is destroyed before the temporary root, so it stops before the installation it
    // serves is deleted.
    void cleanup()
    {
        standIn.reset();
        root.reset();
    }

    void sameVersionStartsTheMainProgram()
    {
        // With nothing newer offered, the updater still starts the main program with the single
        // argument MainUpdated, fetches no package and leaves no unpack folder.
        QCOMPARE(runUpdater(), 0);
        QVERIFY(waitForStarts(1));
        QCOMPARE(starts(), QStringList({"MainUpdated"}));
        QCOMPARE(packageFetches(), 0);
        QVERIFY(!QFileInfo::exists(installed("DownloadUpdator")));
    }

    void serverDownStillStartsTheMainProgram()
    {
        // Listens on a free port and closes it at once, giving an address where nothing answers;
        // the updater must still end with 0 and start the main program.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        pointUpdateServerAt(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
        closed.close();
        QCOMPARE(runUpdater(), 0);
        QVERIFY(waitForStarts(1));
        QCOMPARE(starts(), QStringList({"MainUpdated"}));
    }

    void newerVersionIsInstalled_data()
    {
        QTest::addColumn<bool>("redirect");
        QTest::newRow("package address") << false;
        QTest::newRow("through the server's redirect") << true;
    }
    void newerVersionIsInstalled()
    {
        QFETCH(bool, redirect);
        // A release as the package script builds it from a build folder.
        const QString release = root->filePath("release");
        QVERIFY(QDir().mkpath(release));
        QVERIFY(copyProgram(binFile("RynVersionTool"), release + "/RynVersionTool"));
        QVERIFY(copyProgram(binFile("RynVersionMigrate"), release + "/RynVersionMigrate"));
        QVERIFY(copyProgram(RYN_RECORDER, release + "/Brimla"));
        // The libraries the built programs need are shipped with the release.
        for (const QFileInfo &library : QDir(RYN_BIN_DIR).entryInfoList({"lib*.so*"}, QDir::Files))
            QVERIFY(QFile::copy(library.filePath(), release + "/" + library.fileName()));
        QStringList arguments{QStringLiteral(RYN_SOURCE_DIR "/scripts/update-package"), "2.0.0",
                              "--bin", release, "--out", root->filePath("package.zip"),
                              "--offer", standIn->options.dataFolder};
        if (redirect)
            arguments << "--redirect";
        QProcess script;
        script.start("bash", arguments);
        QVERIFY(script.waitForFinished(120000));
        QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());

        QCOMPARE(runUpdater(), 0);
        QVERIFY(waitForStarts(1));
        QCOMPARE(starts(), QStringList({"MainUpdated"}));
        // The new main program is a recorder too and removes the unpack folder at its start, so
        // waiting for the folder to vanish waits for that start to finish.
        QVERIFY(QTest::qWaitFor([this]() { return !QFileInfo::exists(installed("DownloadUpdator")); },
                                30000));

        // Every file of the release is installed byte for byte, with the new version.
        const QMap<QString, QByteArray> installedFiles = folderHashes(installed());
        const QMap<QString, QByteArray> releaseFiles = folderHashes(release);
        // Only the release's files are compared, because the installation also holds files the
        // release lacks, such as the settings and the record.
        for (auto it = releaseFiles.cbegin(); it != releaseFiles.cend(); ++it)
            QCOMPARE(installedFiles.value(it.key()), it.value());
        QFile version(installed("Update.json"));
        QVERIFY(version.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(version.readAll()).object().value("version").toString(),
                 QStringLiteral("2.0.0"));
        QVERIFY(QFileInfo(installed("RynVersionTool")).isExecutable());
        QCOMPARE(packageFetches(), 1);

        // The next start finds itself up to date.
        QCOMPARE(runUpdater(), 0);
        QVERIFY(waitForStarts(2));
        QCOMPARE(starts(), QStringList({"MainUpdated", "MainUpdated"}));
        QCOMPARE(packageFetches(), 1);
    }

private:
    QString installed(const QString &name = QString()) const
    {
        return root->filePath("inst/" + name);
    }

    // Writes key Server of group Update into the installation's ServerAddress.ini.
    void pointUpdateServerAt(const QString &base)
    {
        QSettings settings(installed("ServerAddress.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Update/Server"), base);
    }

    // The updater as the main program starts it: with its own path as argument.
    int runUpdater()
    {
        QProcess updater;
        updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        updater.setStandardOutputFile(QProcess::nullDevice());
        updater.start(installed("RynVersionTool"), {installed("RynVersionTool")});
        if (!updater.waitForStarted(10000))
            return -1;
        // The server runs in this process: wait with the event loop running.
        if (!QTest::qWaitFor([&updater]() { return updater.state() == QProcess::NotRunning; }, 90000)) {
            updater.kill();
            updater.waitForFinished();
            return -2;
        }
        // Returns -1 if it never started, -2 if it ran past 90 seconds and was killed, -3 if it
        // crashed, and otherwise its exit code.
        return updater.exitStatus() == QProcess::NormalExit ? updater.exitCode() : -3;
    }

    // Each line of the record holds one start's arguments; a missing record means no start yet.
    QStringList starts() const
    {
        QFile record(installed("recorded-starts.txt"));
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    bool waitForStarts(int count) const
    {
        return QTest::qWaitFor([this, count]() { return starts().size() >= count; }, 60000);
    }

    int packageFetches() const
    {
        int count = 0;
        for (const SimRequest &request : standIn->server->requests()) {
            // Counts package downloads, which are requests under update/ other than the redirect
            // ones under update/go/, so both rows of the install test expect exactly one.
            if (request.path.startsWith("update/") && !request.path.startsWith("update/go/"))
                ++count;
        }
        return count;
    }

    // Both are recreated in init and released in cleanup, the server first.
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<StandInServer> standIn;
};

QTEST_MAIN(TestUpdateChain)
#include "tst_updatechain.moc"
