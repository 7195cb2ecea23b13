/*
 * Installs the client's three programs in a temporary folder, starts it as a user does and
 * watches, through /proc, the programs it starts detached. JourneyInstallation owns the
 * QTemporaryDir: programs and files go to its inst folder, logs and test output go beside it, and
 * its destructor kills whatever of inst still runs. UpdaterHere instead takes this test program's
 * own folder as the installation and runs RynVersionUpdater in this process under a one-minute
 * limit. recordedStarts reads the lines a recorder client writes.
 */
#include "journeyinstallation.h"

#include "rynversionupdater.h"
#include "testfiles.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <signal.h>

namespace {

const QStringList programs = {QStringLiteral("Brimla"), QStringLiteral("RynVersionTool"),
                              QStringLiteral("RynVersionMigrate")};

} // namespace

JourneyInstallation::JourneyInstallation() = default;

JourneyInstallation::~JourneyInstallation()
{
    endAll();
}

bool JourneyInstallation::install(const QString &binFolder, const QString &version,
                                  const QString &updateServer, const QString &keyFile)
{
    // root is invalid when the temporary folder could not be made; nothing is then written.
    if (!root.isValid() || !QDir().mkpath(path()))
        return false;
    for (const QString &program : programs) {
        if (!copyProgram(binFolder + QLatin1Char('/') + program, path(program)))
            return false;
    }
    QFile key(keyFile);
    // The steps stop at the first that fails and leave the partial installation in place.
    return key.open(QIODevice::ReadOnly)
           && writeTestFile(path(QStringLiteral("appkeys/jskey.pem")), key.readAll())
           && writeTestFile(path(QStringLiteral("Update.json")),
                            QStringLiteral("{\n    \"version\": \"%1\",\n    \"zipUrl\": \"\"\n}\n")
                                .arg(version)
                                .toUtf8())
           && setUpdateServer(updateServer);
}

bool JourneyInstallation::setUpdateServer(const QString &address)
{
    QSettings settings(path(QStringLiteral("ServerAddress.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Update/Server"), address);
    settings.sync();
    // sync() writes the file now, so status() reports a write failure here rather than at
    // destruction.
    return settings.status() == QSettings::NoError;
}

QString JourneyInstallation::path(const QString &name) const
{
    // Everything installed sits under inst/, so workFolder names such as chain.log land beside it
    // and never among the programs running() looks for.
    return root.filePath(QStringLiteral("inst/") + name);
}

QString JourneyInstallation::workFolder(const QString &name) const
{
    return root.filePath(name);
}

int JourneyInstallation::startAsUser()
{
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    // The programs it starts detached write to the same file.
    client.setStandardOutputFile(workFolder(QStringLiteral("chain.log")), QIODevice::Append);
    client.start(path(QStringLiteral("Brimla")), QStringList());
    // 10 s to start and 30 s to end; a client still running is killed and counted as -1, as is a
    // crash.
    if (!client.waitForStarted(10000))
        return -1;
    if (!client.waitForFinished(30000)) {
        client.kill();
        client.waitForFinished();
        return -1;
    }
    return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
}

QString JourneyInstallation::log() const
{
    QFile file(workFolder(QStringLiteral("chain.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QList<JourneyInstallation::Program> JourneyInstallation::running() const
{
    // The canonical path matches the resolved targets of /proc/<pid>/exe; the trailing slash stops
    // a sibling folder sharing the prefix from matching.
    const QString folder = QFileInfo(path()).canonicalFilePath() + QLatin1Char('/');
    QList<Program> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        // A program file replaced while it runs reads "<path> (deleted)".
        QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        exe.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
        if (!exe.startsWith(folder))
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // cmdline holds NUL-terminated words: "Brimla\0MainUpdated\0" splits to "Brimla",
        // "MainUpdated" and an empty last word, which is dropped.
        QList<QByteArray> words = cmdline.readAll().split('\0');
        if (!words.isEmpty() && words.last().isEmpty())
            words.removeLast();
        Program program;
        program.pid = pid;
        program.name = exe.mid(folder.size());
        // Starts at 1 to leave out the program's own name, giving arguments ["MainUpdated"] in
        // that example.
        for (int i = 1; i < words.size(); ++i)
            program.arguments.append(QString::fromUtf8(words.at(i)));
        found.append(program);
    }
    return found;
}

bool JourneyInstallation::waitForHandedOverClient(int timeoutMs) const
{
    // qWaitFor polls the condition while processing events, until it holds or the time runs out.
    return QTest::qWaitFor([this]() {
        const QList<Program> now = running();
        return now.size() == 1 && now.first().name == QLatin1String("Brimla")
               && now.first().arguments == QStringList{QStringLiteral("MainUpdated")};
    }, timeoutMs);
}

bool JourneyInstallation::endAll() const
{
    for (const Program &program : running())
        ::kill(pid_t(program.pid), SIGKILL);
    // SIGKILL cannot be ignored, but a process is gone from /proc only once reaped, hence the
    // wait.
    return QTest::qWaitFor([this]() { return running().isEmpty(); }, 10000);
}

QString UpdaterHere::path(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

bool UpdaterHere::install(const QString &updateServer)
{
    QSettings settings(path(QStringLiteral("ServerAddress.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Update/Server"), updateServer);
    settings.sync();
    return settings.status() == QSettings::NoError
           && writeTestFile(path(QStringLiteral("Update.json")), R"({"version": "1.0.0", "zipUrl": ""})")
           && copyProgram(QStringLiteral(RYN_RECORDER), path(QStringLiteral("Brimla")));
}

void UpdaterHere::remove()
{
    QDir(path(QStringLiteral("DownloadUpdator"))).removeRecursively();
    for (const char *name : {"Update.json", "ServerAddress.ini", "Brimla", "recorded-starts.txt"})
        QFile::remove(path(QLatin1String(name)));
}

int UpdaterHere::run()
{
    RynVersionUpdater updater;
    // A zero timer runs startUpdate inside exec(), as in the updater's own program.
    QTimer::singleShot(0, &updater, &RynVersionUpdater::startUpdate);
    QTimer deadline;
    deadline.setSingleShot(true);
    // If nothing ends the loop within 60 s, exec() returns -1.
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    deadline.start(60000);
    return QApplication::exec();
}

QStringList recordedStarts(const QString &folder)
{
    QFile record(folder + QStringLiteral("/recorded-starts.txt"));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    // A missing file and blank lines both give no entries.
    return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
