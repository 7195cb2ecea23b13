/*
 * Tests RynVersionDownloader together with its text helpers and its redirect rule. initTestCase
 * prepares three sources once for all rows: a StandInServer whose data folder holds a package and
 * update.json, a LoopbackHttpServer with a canned response for each redirect and failure case, and
 * a temporary folder holding a local package. The pure helpers (sizeText, remainingTime,
 * mayFollowRedirect) are checked against tables. The window tests call updateProgress directly and
 * read child widgets by object name. The downloads test starts one download per row and waits for
 * the single signal_downloadFinished, whose argument is the saved path, or empty on failure.
 */
#include "loopbackhttpserver.h"
#include "ryndownloadprogresstext.h"
#include "rynversiondownloader.h"
#include "standinserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every source serves these same bytes, so each saved file can be compared against them.
const QByteArray packageBytes = QByteArray("PK\x03\x04 the package ", 20).repeated(300);

// Finds the label among the window's children by its object name.
QString labelText(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(name)->text();
}

} // namespace

class TestVersionDownloader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.startServer(&error), qPrintable(error));
        const QDir data(standIn.options.dataFolder);
        QVERIFY(data.mkpath("updates"));
        QFile package(data.filePath("updates/Brimla-2.0.zip"));
        QVERIFY(package.open(QIODevice::WriteOnly));
        package.write(packageBytes);
        package.close();
        QFile settings(data.filePath("update.json"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(R"({"version": "2.0", "package": "Brimla-2.0.zip"})");
        settings.close();

        QVERIFY(web.listen());
        LoopbackHttpServer::Response ok;
        ok.body = packageBytes;
        web.setResponse("/pkg.zip", ok);
        web.setResponse("/rel/start", redirect("../pkg.zip"));
        // The Location header carries a full URL here, while "/rel/start" carries a relative one
        // that must be resolved against the request's path.
        web.setResponse("/abs", redirect(web.url("/pkg.zip").toUtf8()));
        // /c0 -> /c1 -> ... -> /c5 -> /pkg.zip: five redirects from /c1, six from /c0.
        for (int i = 0; i < 5; ++i)
            web.setResponse(QStringLiteral("/c%1").arg(i), redirect(QStringLiteral("/c%1").arg(i + 1).toUtf8()));
        web.setResponse("/c5", redirect("/pkg.zip"));
        // "/loop" points at itself, so only a redirect limit or loop check can end it.
        web.setResponse("/loop", redirect("/loop"));
        // A redirect to a file address must be refused rather than followed.
        web.setResponse("/to-file", redirect("file:///etc/hostname"));
        LoopbackHttpServer::Response redirectWithBody = redirect("/pkg.zip");
        redirectWithBody.body = "moved";
        // The body of a redirect must be dropped, not saved as the package.
        web.setResponse("/moved-with-body", redirectWithBody);
        // A default Response has an empty body, which the downloads table expects to be treated as
        // failure.
        web.setResponse("/empty", LoopbackHttpServer::Response());
        LoopbackHttpServer::Response errorPage;
        errorPage.status = 500;
        errorPage.body = "<html>oops</html>";
        // A 500 with an HTML body must not be saved even though bytes arrive.
        web.setResponse("/error-page", errorPage);
        LoopbackHttpServer::Response hang;
        hang.hang = true;
        // The server accepts this request and never answers; the downloads test cuts it short with
        // a stall timeout.
        web.setResponse("/hang", hang);

        // The temporary folder and its local.zip remain until the test object is destroyed.
        QVERIFY(localPackageDir.isValid());
        QFile local(localPackageDir.filePath("local.zip"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(packageBytes);
    }

    void cleanupTestCase() { standIn.stop(); }

    // Units step at 1024 and truncate. For example, 1048575 bytes is 1023.999 KB and shows as 1023
    // KB, and 5.5 MB shows as 5 MB. MB is the largest unit, so 5 GB shows as 5120 MB, and
    // qlonglong keeps sizes past 4 GB exact.
    void sizeTexts_data()
    {
        QTest::addColumn<qlonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << -1LL << "-1 bytes";
        QTest::newRow("0") << 0LL << "0 bytes";
        QTest::newRow("1023") << 1023LL << "1023 bytes";
        QTest::newRow("1024") << 1024LL << "1 KB";
        QTest::newRow("1048575") << 1048575LL << "1023 KB";
        QTest::newRow("1048576") << 1048576LL << "1 MB";
        QTest::newRow("5.5 MB") << qlonglong(1048576 * 5.5) << "5 MB";
        QTest::newRow("beyond 4 GB") << 5LL * 1024 * 1048576 << "5120 MB";
    }
    void sizeTexts()
    {
        QFETCH(qlonglong, bytes);
        QFETCH(QString, text);
        QCOMPARE(RynDownloadProgressText::sizeText(bytes), text);
    }

    // Speed is the average received/elapsed, and the remaining time is (total - received)/speed.
    // For example, 3000 bytes in 3 s is 1000 bytes a second, and 30000 bytes left gives 30
    // seconds. Up to 60 s is shown in seconds, up to 7200 s in minutes, and beyond that in hours.
    // The rounding is half-up, so 90 s becomes 2 minutes and 9000 s becomes 3 hours.
    void remainingTimeTexts_data()
    {
        QTest::addColumn<qlonglong>("received");
        QTest::addColumn<qlonglong>("total");
        QTest::addColumn<qlonglong>("elapsed");
        QTest::addColumn<QString>("text");   // null: the label keeps its text
        QTest::newRow("first second") << 5000LL << 10000LL << 0LL << QString();
        // Five bytes in 10 seconds is below one byte a second, so the speed counts as 0 and no
        // time can be given.
        QTest::newRow("speed 0") << 5LL << 10000LL << 10LL << "--";
        QTest::newRow("nothing yet") << 0LL << 10000LL << 3LL << "--";
        QTest::newRow("done") << 100LL << 100LL << 2LL << "0 秒";
        QTest::newRow("60 s") << 1LL << 61LL << 1LL << "60 秒";
        QTest::newRow("61 s") << 1LL << 62LL << 1LL << "大约 1 分钟";
        QTest::newRow("90 s: halves up") << 1LL << 91LL << 1LL << "大约 2 分钟";
        QTest::newRow("7200 s") << 1LL << 7201LL << 1LL << "大约 120 分钟";
        QTest::newRow("7201 s") << 1LL << 7202LL << 1LL << "大约 2 小时";
        QTest::newRow("9000 s: halves up") << 1LL << 9001LL << 1LL << "大约 3 小时";
        QTest::newRow("speed from the average") << 3000LL << 33000LL << 3LL << "30 秒";
    }
    void remainingTimeTexts()
    {
        QFETCH(qlonglong, received);
        QFETCH(qlonglong, total);
        QFETCH(qlonglong, elapsed);
        QFETCH(QString, text);
        const QString time = RynDownloadProgressText::remainingTime(received, total, elapsed);
        // The null check comes first because QString equality treats null and empty as equal. A
        // null result means the caller leaves the label's text as it is.
        QCOMPARE(time.isNull(), text.isNull());
        QCOMPARE(time, text);
    }

    void progressShowsBusyBarWithoutTotal_data()
    {
        QTest::addColumn<qlonglong>("total");
        QTest::newRow("-1") << -1LL;
        QTest::newRow("0") << 0LL;
    }
    void progressShowsBusyBarWithoutTotal()
    {
        QFETCH(qlonglong, total);
        RynVersionDownloader window;
        // The first call sets a real range, so the second call must reset it to the 0..0 busy
        // range rather than keep it.
        window.updateProgress(999, 1000);
        window.updateProgress(123456, total);
        QProgressBar *bar = window.findChild<QProgressBar *>("progressBar");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 0);
        QCOMPARE(labelText(&window, "downloadLabel"), QStringLiteral("下载更新文件中"));
        QCOMPARE(labelText(&window, "timeLabel"), QStringLiteral("剩余时间: --"));
    }

    void progressShowsShareAndSizes()
    {
        RynVersionDownloader window;
        window.updateProgress(999, 1000);
        // 999 of 1000 is 99.9%, shown as 99 by truncation, not 100.
        QCOMPARE(window.findChild<QProgressBar *>("progressBar")->value(), 99);
        QCOMPARE(labelText(&window, "downloadLabel"), QStringLiteral("下载更新文件 (999 bytes / 1000 bytes)"));
        window.updateProgress(512 * 1024, 12 * 1048576);
        QCOMPARE(labelText(&window, "downloadLabel"), QStringLiteral("下载更新文件 (512 KB / 12 MB)"));
    }

    // Redirects may stay on http or https or go up from http to https. Going down from https to
    // http is refused whatever the case of the scheme. So are file, ftp and any target without a
    // host.
    void redirectsStayOnTheWebAndNeverLeaveHttps_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("followed");
        QTest::newRow("http to http") << "http://a/p" << "http://b/q.zip" << true;
        QTest::newRow("http to https") << "http://a/p" << "https://b/q.zip" << true;
        QTest::newRow("https to https") << "https://a/p" << "https://b/q.zip" << true;
        QTest::newRow("https down to http") << "https://a/p" << "http://a/q.zip" << false;
        QTest::newRow("upper-case scheme down") << "https://a/p" << "HTTP://a/q.zip" << false;
        QTest::newRow("to a local file") << "http://a/p" << "file:///etc/hostname" << false;
        QTest::newRow("to ftp") << "https://a/p" << "ftp://a/q.zip" << false;
        QTest::newRow("no host") << "http://a/p" << "http:///q.zip" << false;
    }
    void redirectsStayOnTheWebAndNeverLeaveHttps()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, followed);
        QCOMPARE(RynVersionDownloader::mayFollowRedirect(QUrl(from), QUrl(to)), followed);
    }

    void downloads_data()
    {
        QTest::addColumn<QString>("address");   // "standin:", "web:" or "file:" and a path
        QTest::addColumn<bool>("saved");
        QTest::newRow("stand-in: plain") << "standin:update/Brimla-2.0.zip" << true;
        QTest::newRow("stand-in: through its redirect") << "standin:update/go/Brimla-2.0.zip" << true;
        QTest::newRow("stand-in: 404") << "standin:update/missing.zip" << false;
        QTest::newRow("stand-in: never answers") << "standin-silent:update/Brimla-2.0.zip" << false;
        QTest::newRow("relative redirect") << "web:/rel/start" << true;
        QTest::newRow("absolute redirect") << "web:/abs" << true;
        QTest::newRow("redirect with a body") << "web:/moved-with-body" << true;
        // A chain of five redirects is followed; the sixth redirect makes the download fail.
        QTest::newRow("five redirects") << "web:/c1" << true;
        QTest::newRow("six redirects") << "web:/c0" << false;
        QTest::newRow("redirect loop") << "web:/loop" << false;
        QTest::newRow("redirect to a local file") << "web:/to-file" << false;
        QTest::newRow("empty body") << "web:/empty" << false;
        QTest::newRow("error page with a body") << "web:/error-page" << false;
        QTest::newRow("404") << "web:/nothing-here.zip" << false;
        QTest::newRow("never answers") << "web:/hang" << false;
        QTest::newRow("local package (zipUrl)") << "file:local.zip" << true;
        QTest::newRow("local package missing") << "file:missing.zip" << false;
        QTest::newRow("not a web address") << "ftp:x" << false;
    }
    void downloads()
    {
        QFETCH(QString, address);
        QFETCH(bool, saved);
        // section splits at the first colon only, so "web:/rel/start" gives kind "web" and path
        // "/rel/start".
        const QString kind = address.section(':', 0, 0);
        const QString path = address.section(':', 1);
        QUrl url;
        // startsWith also matches "standin-silent".
        if (kind.startsWith("standin"))
            url = QUrl(standIn.server->baseUrl() + path);
        else if (kind == "web")
            url = QUrl(web.url(path));
        else if (kind == "file")
            url = QUrl::fromLocalFile(localPackageDir.filePath(path));
        else
            url = QUrl("ftp://127.0.0.1/" + path);
        // times = 1 limits the fault to a single request, so it does not outlast this row.
        if (kind == "standin-silent") {
            SimFault silent = SimFault::of(SimFault::NoAnswer);
            silent.times = 1;
            standIn.server->setFault(path, silent);
        }

        RynVersionDownloader window;
        // Short only where nothing ever comes: a download that flows is not cut off however
        // slow the machine.
        if (kind == "standin-silent" || path == "/hang")
            window.setStallTimeout(500);
        // The spy exists before the download starts, so an immediate signal is not missed.
        QSignalSpy finished(&window, &RynVersionDownloader::signal_downloadFinished);
        window.slot_downloadFile(url);
        // The count is checked before waiting because refused addresses or local files may emit
        // during slot_downloadFile itself, and wait would then sit out its full timeout and return
        // false.
        QVERIFY(finished.count() == 1 || finished.wait(15000));
        QCOMPARE(finished.count(), 1);
        const QString file = finished.first().first().toString();
        QCOMPARE(!file.isEmpty(), saved);
        // A failed download leaves the window shown; a saved one hides it.
        QCOMPARE(window.isVisible(), !saved);
        if (!saved)
            return;

        QFile package(file);
        QVERIFY(package.open(QIODevice::ReadOnly));
        QCOMPARE(package.readAll(), packageBytes);
        // Under a fixed name in a folder of its own that only this user can enter.
        const QFileInfo info(file);
        QCOMPARE(info.fileName(), RynVersionDownloader::packageFileName());
        // The fixed file name must sit in a folder of its own, not directly in the temp folder.
        QVERIFY(info.absolutePath() != QFileInfo(QDir::tempPath()).absoluteFilePath());
        // No group or other permission bit may be set on that folder.
        QCOMPARE(QFile::permissions(info.absolutePath())
                     & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QCOMPARE(labelText(&window, "downloadLabel"), QStringLiteral("下载完成!"));
    }

private:
    // Builds a 302 response with a text/plain type and the given Location; its body stays empty
    // unless the caller sets one.
    static LoopbackHttpServer::Response redirect(const QByteArray &location)
    {
        LoopbackHttpServer::Response response;
        response.status = 302;
        response.contentType = "text/plain";
        response.location = location;
        return response;
    }

    // These members are shared by every row, which is why initTestCase sets them up once.
    StandInServer standIn;
    LoopbackHttpServer web;
    QTemporaryDir localPackageDir;
};

QTEST_MAIN(TestVersionDownloader)
#include "tst_versiondownloader.moc"
