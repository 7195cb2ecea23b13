/*
 * Tests RynServerSettings, which reads server addresses and the exchange time zone from an INI
 * file and falls back to built-in defaults. Each row writes its own file into a temporary folder
 * and builds a settings object on that path. Overrides are normalised (hosts and the update server
 * end in a slash, consent sites and the QR-code service do not), and any value that is not a plain
 * http(s) base address is dropped for the default with a warning. The last test writes the real
 * application-folder file and checks that the RynServerConfig singleton follows it, then restores
 * the platform it changed.
 */
#include "logcapture.h"
#include "rynappfolder.h"
#include "rynserverconfig.h"
#include "rynserversettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only when the file opened and every byte was written; Truncate empties a file that
    // already exists.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Removes the settings file of the application folder, pass or fail.
struct RemoveAppFolderSettings
{
    // Runs on scope exit, so the file is removed even when a QVERIFY or QCOMPARE returns early.
    ~RemoveAppFolderSettings() { QFile::remove(RynServerSettings::defaultFilePath()); }
};

} // namespace

class TestServerSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileLivesInTheApplicationFolder()
    {
        QCOMPARE(RynServerSettings::defaultFilePath(),
                 rynApplicationFolder() + QStringLiteral("/ServerAddress.ini"));
    }

    void defaultsPointAtTheStandInServer()
    {
        // The path does not exist, so every answer below is a built-in default.
        const RynServerSettings settings(m_dir.filePath(QStringLiteral("missing.ini")));
        QCOMPARE(settings.defaultHost(QStringLiteral("TQ")), QStringLiteral("http://127.0.0.1:18080/tq/"));
        QCOMPARE(settings.defaultHost(QStringLiteral("RZ")), QStringLiteral("http://127.0.0.1:18080/rz/"));
        QCOMPARE(settings.defaultHost(QStringLiteral("WV")), QStringLiteral("http://127.0.0.1:18080/wv/"));
        QCOMPARE(settings.defaultHost(QStringLiteral("QH")), QStringLiteral("http://127.0.0.1:18080/qh/"));
        QCOMPARE(settings.defaultHost(QStringLiteral("Test")), QStringLiteral("http://127.0.0.1:8080/"));
        QCOMPARE(settings.consentSite(QStringLiteral("TQ")), QStringLiteral("http://127.0.0.1:18080/tq"));
        QCOMPARE(settings.consentSite(QStringLiteral("QH")), QStringLiteral("http://127.0.0.1:18080/qh"));
        QCOMPARE(settings.updateServer(), QStringLiteral("http://127.0.0.1:18080/"));
        QCOMPARE(settings.qrcodeService(), QStringLiteral("http://127.0.0.1:18080"));
        // A platform name with no entry gives an empty string, and so does asking for the consent
        // site of "Test".
        QCOMPARE(settings.defaultHost(QStringLiteral("XX")), QString());
        QCOMPARE(settings.consentSite(QStringLiteral("Test")), QString());
    }

    void fileOverridesAnAddress_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");

        const QString rzDefault = QStringLiteral("http://127.0.0.1:18080/rz/");
        QTest::newRow("host") << QByteArray("[DefaultHost]\nRZ=http://127.0.0.1:9000/board/\n")
                              << "host RZ" << "http://127.0.0.1:9000/board/" << false;
        // A host without a closing slash gets one; the update-server row below does the same,
        // while the site and QR-code rows lose theirs.
        QTest::newRow("host gets its closing slash") << QByteArray("[DefaultHost]\nRZ=https://127.0.0.1:9000/b\n")
                                                     << "host RZ" << "https://127.0.0.1:9000/b/" << false;
        QTest::newRow("other hosts keep defaults") << QByteArray("[DefaultHost]\nTQ=http://127.0.0.1:9000/\n")
                                                   << "host RZ" << rzDefault << false;
        QTest::newRow("site loses its closing slash") << QByteArray("[ConsentSite]\nWV=http://127.0.0.1:9001/\n")
                                                      << "site WV" << "http://127.0.0.1:9001" << false;
        QTest::newRow("update server") << QByteArray("[Update]\nServer=http://127.0.0.1:9002\n")
                                       << "update" << "http://127.0.0.1:9002/" << false;
        QTest::newRow("QR-code service") << QByteArray("[QrCode]\nService=https://127.0.0.1:9003/\n")
                                         << "qrcode" << "https://127.0.0.1:9003" << false;
        // Only http and https are accepted; any other scheme keeps the default and logs the
        // warning.
        QTest::newRow("QR-code service, other scheme")
            << QByteArray("[QrCode]\nService=javascript:alert(1)\n") << "qrcode"
            << "http://127.0.0.1:18080" << true;
        QTest::newRow("other scheme") << QByteArray("[DefaultHost]\nRZ=file:///etc/\n")
                                      << "host RZ" << rzDefault << true;
        QTest::newRow("no host") << QByteArray("[DefaultHost]\nRZ=http:///tq/\n") << "host RZ" << rzDefault << true;
        QTest::newRow("query") << QByteArray("[DefaultHost]\nRZ=http://127.0.0.1/?a=1\n")
                               << "host RZ" << rzDefault << true;
        // The quoted INI value holds an escaped double quote, which makes the address
        // unacceptable.
        QTest::newRow("quote in site") << QByteArray("[ConsentSite]\nRZ=\"http://127.0.0.1/a\\\"b\"\n")
                                       << "site RZ" << "http://127.0.0.1:18080/rz" << true;
        QTest::newRow("empty") << QByteArray("[DefaultHost]\nRZ=\n") << "host RZ" << rzDefault << true;
    }
    void fileOverridesAnAddress()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        QFETCH(bool, warns);

        // A file of its own per row: the settings layer caches by path and time stamp.
        const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(++m_files));
        QVERIFY(writeFile(path, ini));
        // Registered before the file is read; a row marked to warn also fails if the warning never
        // comes.
        if (warns)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not an http\\(s\\) base address")));

        const RynServerSettings settings(path);
        // "what" is a kind and an optional platform name, e.g. "host RZ"; "update" has no name and
        // falls to the last branch.
        const QStringList parts = what.split(QLatin1Char(' '));
        QString answer;
        if (parts.at(0) == QLatin1String("host"))
            answer = settings.defaultHost(parts.at(1));
        else if (parts.at(0) == QLatin1String("site"))
            answer = settings.consentSite(parts.at(1));
        else if (parts.at(0) == QLatin1String("qrcode"))
            answer = settings.qrcodeService();
        else
            answer = settings.updateServer();
        QCOMPARE(answer, expected);
    }

    void exchangeTimeZone_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<bool>("warns");

        QTest::newRow("no file") << QByteArray() << QByteArray("Asia/Shanghai") << false;
        QTest::newRow("no key") << QByteArray("[Exchange]\nServer=x\n") << QByteArray("Asia/Shanghai") << false;
        QTest::newRow("the default named") << QByteArray("[Exchange]\nTimeZone=Asia/Shanghai\n")
                                           << QByteArray("Asia/Shanghai") << false;
        QTest::newRow("another zone") << QByteArray("[Exchange]\nTimeZone=Europe/London\n")
                                      << QByteArray("Europe/London") << false;
        QTest::newRow("spaces around") << QByteArray("[Exchange]\nTimeZone=  America/Los_Angeles \n")
                                       << QByteArray("America/Los_Angeles") << false;
        QTest::newRow("unknown name") << QByteArray("[Exchange]\nTimeZone=Mars/Olympus\n")
                                      << QByteArray("Asia/Shanghai") << true;
        // An empty name would otherwise be the machine's own zone.
        QTest::newRow("empty") << QByteArray("[Exchange]\nTimeZone=\n") << QByteArray("Asia/Shanghai") << true;
        QTest::newRow("a path") << QByteArray("[Exchange]\nTimeZone=../../../etc/passwd\n")
                                << QByteArray("Asia/Shanghai") << true;
    }

    void exchangeTimeZone()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, zone);
        QFETCH(bool, warns);

        const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(++m_files));
        // Only the "no file" row has a null ini, so its path is never created; QByteArray() is
        // null while an empty literal would not be.
        if (!ini.isNull())
            QVERIFY(writeFile(path, ini));
        // Captures log output so the row checks both that the warning appears when expected and
        // that it stays absent otherwise.
        LogCapture log;
        QCOMPARE(RynServerSettings(path).exchangeTimeZone().id(), zone);
        QCOMPARE(log.contains(QStringLiteral("is not a known time zone")), warns);
    }

    // The configuration reads the file from the application folder on every call.
    void configurationFollowsTheFile()
    {
        // The configuration is a process-wide singleton; Platform_Test makes getDefaultHost read
        // the "Test" key of the file.
        RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
        config->setCurrentPlatform(RynServerConfig::Platform_Test);
        // Recorded before the file exists, to check that the answer returns to it once the file is
        // gone.
        const QString before = config->getDefaultHost();
        {
            const RemoveAppFolderSettings removeAfterwards;
            // The test needs the application folder free of a settings file beforehand.
            QVERIFY(!QFile::exists(RynServerSettings::defaultFilePath()));
            QVERIFY(writeFile(RynServerSettings::defaultFilePath(),
                              "[DefaultHost]\nTest=http://127.0.0.1:9100/\n"
                              "[ConsentSite]\nTQ=http://127.0.0.1:9101/site\n"));
            QCOMPARE(config->getDefaultHost(), QStringLiteral("http://127.0.0.1:9100/"));
            // The contact link is built from the TQ consent site of the file with
            // "/index/agreement.html" appended.
            QVERIFY(config->getStyleOf_ContactUrl().contains(
                QStringLiteral("href=\"http://127.0.0.1:9101/site/index/agreement.html\"")));
        }
        // The file was removed at the end of the block above, so the configuration reads the
        // default again.
        QCOMPARE(config->getDefaultHost(), before);
        // Leaves the singleton on Platform_RZ, the platform the other tests expect.
        config->setCurrentPlatform(RynServerConfig::Platform_RZ);
    }

private:
    // Holds every per-row file; the folder and its contents go when the test object is destroyed.
    QTemporaryDir m_dir;
    int m_files = 0;
};

QTEST_GUILESS_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
