// The run command's wait for the client's start (scripts/run-chain): the programs of a
// temporary installation hand over to each other, detached, many times in a row, while every
// core is kept busy; the wait must end only once the last of them has ended, and must not
// wait for a program from elsewhere that the last one started.
#include "testfiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

} // namespace

class TestRunChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        QVERIFY(copyProgram(RYN_CHAIN_LINK, installed("chainlink")));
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
        QTest::newRow("quick hand-overs") << 150 << 0 << false;
        QTest::newRow("a browser outlives the client") << 20 << 0 << true;
        QTest::newRow("a browser beside the client") << 20 << 3000 << true;
    }

    void waitsForTheLastProgramOfTheChain()
    {
        QFETCH(int, handOvers);
        QFETCH(int, lastStaysMs);
        QFETCH(bool, browser);
        startsBrowser = browser;
        QStringList arguments{root->path(), installed("chainlink"), QString::number(handOvers),
                              QString::number(lastStaysMs)};
        if (startsBrowser)
            arguments << QStringLiteral("sleep") << QStringLiteral("600");

        MachineLoad load;
        QProcess wait;
        wait.setProcessChannelMode(QProcess::ForwardedChannels);
        wait.start(QStringLiteral(RYN_SOURCE_DIR "/scripts/run-chain"), arguments);
        QVERIFY2(wait.waitForFinished(120000), "still waiting two minutes on");
        QCOMPARE(wait.exitStatus(), QProcess::NormalExit);
        QCOMPARE(wait.exitCode(), 0);

        QFile ending(installed("last-ending.txt"));
        QVERIFY2(ending.open(QIODevice::ReadOnly), "the wait ended before the last program of the chain");
        outsider = ending.readAll().toLongLong();
        QCOMPARE(runningFrom(root->path()), QList<qint64>());
        if (startsBrowser)
            QCOMPARE(programOf(outsider), QStringLiteral("sleep"));
    }

private:
    QString installed(const QString &name) const { return root->filePath(name); }

    std::unique_ptr<QTemporaryDir> root;
    bool startsBrowser = false;
    qint64 outsider = 0;
};

QTEST_GUILESS_MAIN(TestRunChain)
#include "tst_runchain.moc"
