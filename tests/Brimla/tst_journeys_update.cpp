// A newer version offered, and an update that fails. The road runs as the real three programs
// in a temporary installation against the stand-in server: the user's start, the download, the
// unpacking, the install by the package's own migration program and the client restarted with
// "MainUpdated". What the updater's windows show runs in this process through the updater's
// own steps, with this program's folder as the updater's folder: the download's texts over a
// slow line, the unpacking, and the failure box of a package that cannot be used.
#include "journeyinstallation.h"
#include "lumoprogramfile.h"
#include "lumoupdatefailurebox.h"
#include "messageboxreader.h"
#include "quietengine.h"
#include "rynversiondownloader.h"
#include "rynversionunziper.h"
#include "rynversionupdater.h"
#include "simfault.h"
#include "standinserver.h"
#include "testfiles.h"
#include "testpackage.h"


#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QtTest>

namespace {

const QString newVersion = QStringLiteral("2.0.0");
const QString packageName = QStringLiteral("Brimla-2.0.0.zip");

// What the user sees of the updater's windows: every text and bar value as it is painted,
// in order.
class UpdaterPaints : public QObject
{
public:
    struct Paint
    {
        QString window;      // the window's class
        QString widget;      // the label's or bar's object name
        QString value;
        bool downloadWindowShown = false;
    };

    UpdaterPaints() { qApp->installEventFilter(this); }
    ~UpdaterPaints() override { qApp->removeEventFilter(this); }

    QList<Paint> paints;

    QStringList values(const QString &window, const QString &widget) const
    {
        QStringList list;
        for (const Paint &paint : paints)
            if (paint.window == window && paint.widget == widget)
                list.append(paint.value);
        return list;
    }

    int first(const QString &window) const
    {
        for (int i = 0; i < paints.size(); ++i)
            if (paints.at(i).window == window)
                return i;
        return -1;
    }

    int last(const QString &window) const
    {
        for (int i = paints.size() - 1; i >= 0; --i)
            if (paints.at(i).window == window)
                return i;
        return -1;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString window = widget->window()->metaObject()->className();
        if (window != QLatin1String("RynVersionDownloader")
            && window != QLatin1String("RynVersionUnZiper"))
            return false;
        QString value;
        if (auto *label = qobject_cast<QLabel *>(widget))
            value = label->text();
        else if (auto *bar = qobject_cast<QProgressBar *>(widget))
            value = QString::number(bar->value());
        else
            return false;
        Paint paint{window, widget->objectName(), value, false};
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<RynVersionDownloader *>(top) && top->isVisible())
                paint.downloadWindowShown = true;
        // A repaint of the same value shows nothing new.
        for (int i = paints.size() - 1; i >= 0; --i) {
            if (paints.at(i).window == window && paints.at(i).widget == paint.widget) {
                if (paints.at(i).value == value)
                    return false;
                break;
            }
        }
        paints.append(paint);
        return false;
    }
};

QString migrateName()
{
    return lumoProgramFileName(QStringLiteral("RynVersionMigrate"));
}

QString versionIn(const QString &updateJson)
{
    QFile file(updateJson);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(file.readAll()).object().value("version").toString();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A package with exactly these entries, names written as given.
QByteArray zipOf(const QString &path, const QList<TestPackageEntry> &entries)
{
    return writeTestPackage(path, entries) ? fileBytes(path) : QByteArray();
}

} // namespace

class TestJourneysUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(work.isValid());
        standIn.reset(new StandInServer);
        QString error;
        QVERIFY2(standIn->startServer(&error), qPrintable(error));
    }

    void cleanup()
    {
        const bool settled = settleReplies();
        installation.reset();
        UpdaterHere::remove();
        standIn->stop();
        standIn.reset();
        QVERIFY(settled);
    }

    // Journey 3 as the user sees it: over a slow line the download window shows the package's
    // size and the time left as the bar fills; the unpacking window follows it; the updater
    // hands over to the package's migration program with the unpack folder and its own.
    void updateShowsItsProgress()
    {
        QVERIFY(UpdaterHere::install(standIn->server->baseUrl()));
        // The package's migration program notes the hand-over instead of installing.
        const QString package = offerRelease(RYN_RECORDER);
        QVERIFY(!package.isEmpty());
        standIn->server->setFault("update/" + packageName, SimFault::paced(40, 40));

        UpdaterPaints seen;
        QCOMPARE(UpdaterHere::run(), 0);

        const QString download = QStringLiteral("RynVersionDownloader");
        const QStringList texts = seen.values(download, "downloadLabel");
        const QStringList times = seen.values(download, "timeLabel");
        QVERIFY2(!texts.isEmpty() && !times.isEmpty(), "the download window was never painted");
        QCOMPARE(texts.first(), QStringLiteral("下载更新文件中"));
        QCOMPARE(times.first(), QStringLiteral("剩余时间: --"));
        const QString total = QStringLiteral(" / %1 MB)").arg(QFileInfo(package).size() / 1048576);
        const QRegularExpression sizes("^下载更新文件 \\(\\d+ (bytes|KB|MB)" + QRegularExpression::escape(total) + "$");
        QVERIFY2(!texts.filter(sizes).isEmpty(), qPrintable(texts.join('|')));
        const QRegularExpression timeLeft("^剩余时间: (\\d+ 秒|大约 \\d+ 分钟|大约 \\d+ 小时)$");
        QVERIFY2(!times.filter(timeLeft).isEmpty(), qPrintable(times.join('|')));
        const QStringList bar = seen.values(download, "progressBar");
        int previous = 0;
        for (const QString &value : bar) {
            QVERIFY2(value.toInt() >= previous, qPrintable(bar.join(' ')));
            previous = value.toInt();
        }
        QVERIFY(previous > 0);

        const QString unpack = QStringLiteral("RynVersionUnZiper");
        QCOMPARE(seen.values(unpack, "downloadLabel"), QStringList{"应用更新中"});
        QVERIFY(seen.first(unpack) > seen.last(download));
        QVERIFY(!seen.paints.at(seen.first(unpack)).downloadWindowShown);

        const QString unpacked = UpdaterHere::path("DownloadUpdator/");
        QVERIFY(QTest::qWaitFor([&]() { return !recordedStarts(unpacked).isEmpty(); }, 10000));
        QCOMPARE(recordedStarts(unpacked),
                 QStringList{unpacked + '\t' + QCoreApplication::applicationDirPath()});
        QCOMPARE(recordedStarts(UpdaterHere::path()), QStringList());
        QCOMPARE(fileBytes(unpacked + "Brimla"), fileBytes(RYN_BIN_DIR "/Brimla"));
        QCOMPARE(versionIn(unpacked + "Update.json"), newVersion);
    }

    // Journey 3 through the real programs: the user's start downloads, unpacks and installs
    // the new version, and the client comes back with "MainUpdated" (it removes the unpack
    // folder before its platform dialog); the next start finds it current and downloads
    // nothing.
    void updateInstallsTheNewVersionAndRestarts()
    {
        installation.reset(new JourneyInstallation);
        QVERIFY(installation->install(RYN_BIN_DIR, "1.0.0", standIn->server->baseUrl(),
                                      StandInServer::keyFile()));
        const QString release = work.filePath("release");
        QVERIFY(!offerRelease(RYN_BIN_DIR "/" + migrateName(), release, "release 2.0.0").isEmpty());

        QCOMPARE(installation->startAsUser(), 0);
        QVERIFY2(installation->waitForHandedOverClient(60000), qPrintable(installation->log()));
        const QString unpacked = installation->path("DownloadUpdator");
        QVERIFY(QTest::qWaitFor([&unpacked]() { return !QFileInfo::exists(unpacked); }, 10000));
        // The release's files in place of the old ones, nothing left beside them. The migration
        // program does not copy itself: the one installed is never run, each update brings
        // its own.
        QMap<QString, QByteArray> installed = folderHashes(installation->path());
        QMap<QString, QByteArray> released = folderHashes(release);
        const QByteArray oldMigrate = fileBytes(RYN_BIN_DIR "/" + migrateName());
        QCOMPARE(installed.take(migrateName()),
                 QCryptographicHash::hash(oldMigrate, QCryptographicHash::Sha256).toHex());
        released.remove(migrateName());
        for (const char *kept : {"ServerAddress.ini", "appkeys", "appkeys/jskey.pem"})
            QVERIFY(!installed.take(kept).isEmpty());
        QCOMPARE(versionIn(installation->path("Update.json")), newVersion);
        installed.remove("Update.json");
        QCOMPARE(installed, released);
        const QStringList update{"sync.html", "update.html", "update/" + packageName};
        QCOMPARE(standIn->receivedPaths(), update);
        QVERIFY(installation->endAll());

        QCOMPARE(installation->startAsUser(), 0);
        QVERIFY2(installation->waitForHandedOverClient(), qPrintable(installation->log()));
        QCOMPARE(standIn->receivedPaths(), update + QStringList({"sync.html", "update.html"}));
    }

    // Journey 4: a package that is not there, one that is damaged, and one that reaches out
    // of the unpack folder for the main program. The user gets the failure box; nothing is
    // started and the installation stays as it was.
    void failedUpdate_data()
    {
        QTest::addColumn<QString>("package");
        QTest::newRow("not found (404)") << "missing";
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("reaching out of the unpack folder") << "hostile";
    }
    void failedUpdate()
    {
        QFETCH(QString, package);
        QVERIFY(UpdaterHere::install(standIn->server->baseUrl()));
        const QString offered = standIn->options.dataFolder + "/updates/" + packageName;
        QVERIFY(QDir().mkpath(QFileInfo(offered).path()));
        const QByteArray recorder = fileBytes(RYN_RECORDER);
        if (package == "damaged") {
            const QByteArray whole = zipOf(offered, {{migrateName(), recorder}, {"Update.json", "{}"}});
            QVERIFY(writeTestFile(offered, whole.left(whole.size() / 2)));
        } else if (package == "hostile") {
            const QByteArray hostile = zipOf(offered, {{migrateName(), recorder},
                                                       {"../Brimla", "not the client"}});
            QVERIFY(!hostile.isEmpty());
        }
        QVERIFY(writeTestFile(standIn->options.dataFolder + "/update.json",
                              QStringLiteral(R"({"version": "%1", "package": "%2"})")
                                  .arg(newVersion, packageName).toUtf8()));
        const QMap<QString, QByteArray> before = folderHashes(UpdaterHere::path());

        SeenMessageBox box;
        auto answer = readMessageBox(&box, 30000);
        QCOMPARE(UpdaterHere::run(), 1);
        QVERIFY(answer->answered());
        QCOMPARE(box.title, QStringLiteral("错误提示"));
        QCOMPARE(box.content, lumoUpdateFailureText());
        QCOMPARE(box.buttons, QStringList{"确认"});

        const QList<SimRequest> fetches = standIn->server->requestsOf("update/" + packageName);
        QCOMPARE(fetches.size(), 1);
        QCOMPARE(fetches.first().httpStatus, package == "missing" ? 404 : 200);
        QCOMPARE(recordedStarts(UpdaterHere::path()), QStringList());
        QCOMPARE(recordedStarts(UpdaterHere::path("DownloadUpdator")), QStringList());
        // Only the unpack folder is left, empty, for the client to remove at its next start.
        QMap<QString, QByteArray> after = folderHashes(UpdaterHere::path());
        QCOMPARE(after.take("DownloadUpdator"), QByteArray("<dir>"));
        QCOMPARE(after, before);
    }

private:
    // A release of version 2.0.0, the real client and updater with `migrate` as its migration
    // program, packed by the package script and offered by the stand-in; the package's path.
    // A `mark` appended to each program (it still runs) tells the release's files from the
    // same build's installed ones.
    QString offerRelease(const QString &migrate, const QString &release = QString(),
                         const QByteArray &mark = QByteArray())
    {
        const QString folder = release.isEmpty() ? work.filePath("release") : release;
        const QMap<QString, QString> programs{{"Brimla", RYN_BIN_DIR "/Brimla"},
                                              {"RynVersionTool", RYN_BIN_DIR "/RynVersionTool"},
                                              {migrateName(), migrate}};
        if (!QDir().mkpath(folder))
            return QString();
        for (auto it = programs.cbegin(); it != programs.cend(); ++it) {
            const QString program = folder + "/" + it.key();
            if (!copyProgram(it.value(), program))
                return QString();
            QFile file(program);
            if (!mark.isEmpty() && (!file.open(QIODevice::Append) || file.write(mark) != mark.size()))
                return QString();
        }
        const QString package = work.filePath(packageName);
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.setStandardOutputFile(QProcess::nullDevice());
        script.start("bash", {RYN_SOURCE_DIR "/scripts/update-package", newVersion, "--bin", folder,
                              "--out", package, "--offer", standIn->options.dataFolder});
        if (!script.waitForFinished(60000) || script.exitCode() != 0)
            return QString();
        return package;
    }

    QTemporaryDir work;
    std::unique_ptr<StandInServer> standIn;
    std::unique_ptr<JourneyInstallation> installation;
};

QTEST_MAIN(TestJourneysUpdate)

#include "tst_journeys_update.moc"
