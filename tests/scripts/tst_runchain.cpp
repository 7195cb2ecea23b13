// The run command's wait for the client's start (scripts/run-chain): the programs of a
// temporary installation hand over to each other, detached, many times in a row, while every
// core is kept busy; the wait must end only once the last of them has ended, and must not
// wait for a program from elsewhere that the last one started. It must do so in any user's
// shell: CDPATH exported, TMPDIR through a link or with blanks and glob characters, an
// installation folder with them.
#include "testfiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

#include <signal.h>

namespace {

// Busy threads on every core for as long as it lives.
class MachineLoad
{
public:
    MachineLoad()
    {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            threads.emplace_back(QThread::create([this] {
                volatile unsigned long long spins = 0;
                while (!stopping.load(std::memory_order_relaxed))
                    ++spins;
            }));
            threads.back()->start();
        }
    }

    ~MachineLoad()
    {
        stopping = true;
        for (const auto &thread : threads)
            thread->wait();
    }

private:
    std::atomic<bool> stopping{false};
    std::vector<std::unique_ptr<QThread>> threads;
};

// The process ids of the programs running from `folder` or below it.
QList<qint64> runningFrom(const QString &folder)
{
    QList<qint64> found;
    const QString prefix = QDir(folder).canonicalPath() + QLatin1Char('/');
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (isProcess && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).startsWith(prefix))
            found << pid;
    }
    return found;
}

QString programOf(qint64 pid)
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
}

// The user's shell the wait runs in.
enum class Shell {
    Plain,
    // CDPATH exported with "." first, the folder named relative to the working folder, as
    // scripts/run names it.
    CdPath,
    // TMPDIR a symbolic link to the temporary folder, its names with a blank and "[x]".
    LinkedTmpDir,
    // TMPDIR a plain folder whose name holds "[x]".
    GlobTmpDir,
    // The installation in a folder whose name holds blanks and "[1]".
    FolderWithBlanks
};

} // namespace

Q_DECLARE_METATYPE(Shell)

class TestRunChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        outsider = 0;
        startsBrowser = false;
    }

    void cleanup()
    {
        // A chain the wait did not wait for starts its browser later.
        QDeadlineTimer deadline(60000);
        while (startsBrowser && outsider == 0 && !deadline.hasExpired()) {
            QFile ending(installed("last-ending.txt"));
            if (ending.open(QIODevice::ReadOnly))
                outsider = ending.readAll().toLongLong();
            else
                QThread::msleep(100);
        }
        if (outsider > 0 && programOf(outsider) == QLatin1String("sleep"))
            ::kill(pid_t(outsider), SIGTERM);
        root.reset();
    }

    void waitsForTheLastProgramOfTheChain_data()
    {
        QTest::addColumn<int>("handOvers");
        QTest::addColumn<int>("lastStaysMs");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<Shell>("shell");
        QTest::newRow("quick hand-overs") << 150 << 0 << false << Shell::Plain;
        QTest::newRow("a browser outlives the client") << 20 << 0 << true << Shell::Plain;
        QTest::newRow("a browser beside the client") << 20 << 3000 << true << Shell::Plain;
        QTest::newRow("CDPATH, a client that stays") << 20 << 4000 << false << Shell::CdPath;
        QTest::newRow("CDPATH, a browser beside the client") << 20 << 3000 << true << Shell::CdPath;
        QTest::newRow("TMPDIR through a link, a browser outlives the client")
            << 20 << 0 << true << Shell::LinkedTmpDir;
        QTest::newRow("TMPDIR with glob characters, a browser outlives the client")
            << 20 << 0 << true << Shell::GlobTmpDir;
        QTest::newRow("folder with blanks, a browser beside the client")
            << 20 << 3000 << true << Shell::FolderWithBlanks;
    }

    void waitsForTheLastProgramOfTheChain()
    {
        QFETCH(int, handOvers);
        QFETCH(int, lastStaysMs);
        QFETCH(bool, browser);
        QFETCH(Shell, shell);

        QProcess wait;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString folder = root->path();
        switch (shell) {
        case Shell::Plain:
            break;
        case Shell::CdPath:
            folder = QStringLiteral("bin");
            wait.setWorkingDirectory(root->path());
            environment.insert(QStringLiteral("CDPATH"), QStringLiteral(".:") + root->filePath("elsewhere"));
            break;
        case Shell::LinkedTmpDir:
            QVERIFY(QDir(root->path()).mkpath(QStringLiteral("real tmp [x]")));
            QVERIFY(QFile::link(root->filePath("real tmp [x]"), root->filePath("tmp link [x]")));
            environment.insert(QStringLiteral("TMPDIR"), root->filePath("tmp link [x]"));
            break;
        case Shell::GlobTmpDir:
            QVERIFY(QDir(root->path()).mkpath(QStringLiteral("tmp[x]")));
            environment.insert(QStringLiteral("TMPDIR"), root->filePath("tmp[x]"));
            break;
        case Shell::FolderWithBlanks:
            folder = root->filePath("my install [1]");
            break;
        }
        installation = QDir(root->path()).absoluteFilePath(folder);
        QVERIFY(QDir().mkpath(installation));
        QVERIFY(copyProgram(RYN_CHAIN_LINK, installed("chainlink")));
        startsBrowser = browser;

        // The browser lives long enough to tell whether the wait waited for it.
        QStringList arguments{folder, installed("chainlink"), QString::number(handOvers),
                              QString::number(lastStaysMs)};
        if (startsBrowser)
            arguments << QStringLiteral("sleep") << QStringLiteral("60");

        MachineLoad load;
        wait.setProcessEnvironment(environment);
        wait.setProcessChannelMode(QProcess::ForwardedChannels);
        wait.start(QStringLiteral(RYN_SOURCE_DIR "/scripts/run-chain"), arguments);
        QVERIFY2(wait.waitForFinished(120000), "still waiting two minutes on");
        QCOMPARE(wait.exitStatus(), QProcess::NormalExit);
        QCOMPARE(wait.exitCode(), 0);

        QFile ending(installed("last-ending.txt"));
        QVERIFY2(ending.open(QIODevice::ReadOnly), "the wait ended before the last program of the chain");
        outsider = ending.readAll().toLongLong();
        QCOMPARE(runningFrom(root->path()), QList<qint64>());
        // Still running: the wait did not wait for it.
        if (startsBrowser)
            QCOMPARE(programOf(outsider), QStringLiteral("sleep"));
    }

private:
    QString installed(const QString &name) const { return installation + QLatin1Char('/') + name; }

    std::unique_ptr<QTemporaryDir> root;
    QString installation;
    bool startsBrowser = false;
    qint64 outsider = 0;
};

QTEST_GUILESS_MAIN(TestRunChain)
#include "tst_runchain.moc"
