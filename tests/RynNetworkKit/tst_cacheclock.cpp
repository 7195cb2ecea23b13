/*
 * Tests RynServerCache's clock, market-hours verdict, reply parsing and debug logging by feeding
 * replies straight into receivedJson, with no network. Each tick of addSecondToGlobalTime sends
 * the new clock and one market-open verdict, and openAt uses this by setting the clock one second
 * before an exchange time and ticking once. Before every case, init sets the platform, URL prefix
 * and collection ID on the singletons. cleanup deletes the debug options INI, so debug logging is
 * on only in cases that write that file before building their cache.
 */
#include "logcapture.h"
#include "rynappfolder.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynserversettings.h"
#include "signallog.h"

#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>

namespace {

// Serialises an object compactly, the text form that receivedJson takes as a reply.
QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Every time and date check is read in this zone, so day boundaries follow the exchange and not
// the machine's zone.
const QTimeZone exchangeZone("Asia/Shanghai");

// A time of day at the exchange.
uint secondsAt(const QTime &time)
{
    // The date is fixed; the cases vary only the time of day.
    return uint(QDateTime(QDate(2017, 6, 22), time, exchangeZone).toSecsSinceEpoch());
}

// The market-open verdict of the tick that reaches `time`.
bool openAt(RynServerCache &cache, const QTime &time)
{
    // Both spies are attached before the tick so they catch exactly its signals.
    QSignalSpy verdict(&cache, &RynServerCache::signal_cache_MarketCheck_changed);
    QSignalSpy clock(&cache, &RynServerCache::signal_cache_globalTime_Changed);
    // One second before the target, so the single tick lands on it: for 09:30:00 the clock is set
    // to 09:29:59 and the tick reaches 09:30:00.
    cache.tradeTime.globalTime = secondsAt(time) - 1;
    cache.addSecondToGlobalTime();
    // qFatal stops the whole run, since QVERIFY returns without a value and cannot be used in a
    // function returning bool.
    if (verdict.size() != 1 || clock.size() != 1 || clock.first().first().toUInt() != secondsAt(time))
        qFatal("one tick must send the clock and one verdict");
    // The verdict signal's first argument is the open flag.
    return verdict.first().first().toBool();
}

} // namespace

class TestCacheClock : public QObject
{
    Q_OBJECT

private:
    QString optionsFile() const
    {
        // The cache reports this same folder as its app path, as construction checks.
        return rynApplicationFolder() + QStringLiteral("/DebugOption.ini");
    }

    void writeOptions(const QString &lines)
    {
        // Truncate makes each write replace any earlier keys; callers pass only key=value lines
        // under the prepended section.
        QFile file(optionsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[LOG_OPTION]\n").toUtf8() + lines.toUtf8());
    }

private Q_SLOTS:
    void init()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix("http://127.0.0.1:18080/a/");
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID("7");
    }

    void cleanup()
    {
        // With the file gone, the next case starts with debug logging off; the "no file" row
        // depends on this.
        QFile::remove(optionsFile());
    }

    void construction()
    {
        // Taken before construction because the clock starts from the current time and so must be
        // at least this.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        RynServerCache cache;
        QCOMPARE(cache.getAppFilePath(), rynApplicationFolder());
        QVERIFY(qint64(cache.tradeTime.globalTime) >= before);
        QVERIFY(!cache.tradeTime.isTrade);
        // The trade date is the exchange-zone date of the starting clock.
        QCOMPARE(cache.tradeTime.tradeDate,
                 QDateTime::fromSecsSinceEpoch(cache.tradeTime.globalTime, exchangeZone).date());
        QCOMPARE(cache.tradeTime.chartMorningStart, QTime(9, 30));
        QCOMPARE(cache.tradeTime.chartAfternoonEnd, QTime(15, 0));
        QCOMPARE(cache.tradeTime.morningEnd, QTime(11, 30));
        QCOMPARE(cache.tradeTime.afternoonStart, QTime(13, 0));
        QVERIFY(cache.bankCard.host.endsWith("/images/"));
        QCOMPARE(cache.bankCard.postfix, QStringLiteral("jpg"));
        QCOMPARE(cache.bankCard.card, QStringLiteral("0000"));
        // Default fee rate before any market/check reply.
        QCOMPARE(cache.myAccount.getPoundageRage("1"), 0.003);
        QCOMPARE(RynServerCache::getRynServerCacheInstance(), RynServerCache::getRynServerCacheInstance());
        // Parented to the application object, so the singleton is deleted with it.
        QCOMPARE(RynServerCache::getRynServerCacheInstance()->parent(), QCoreApplication::instance());
    }

    void bankPictureHostIsASetting()
    {
        // The picture host is read from this settings file at construction, and the file is
        // removed right after, so the compared value is the one the cache kept.
        const QString file = RynServerSettings::defaultFilePath();
        {
            QSettings settings(file, QSettings::IniFormat);
            // The inner scope destroys QSettings, which writes the value to disk before the cache
            // reads it.
            settings.setValue("BankCard/PictureHost", "http://127.0.0.1:18081/bank/");
        }
        RynServerCache cache;
        QFile::remove(file);
        QCOMPARE(cache.bankCard.host, QStringLiteral("http://127.0.0.1:18081/bank/"));
    }

    void clockTicks()
    {
        RynServerCache cache;
        QSignalSpy clock(&cache, &RynServerCache::signal_cache_globalTime_Changed);
        QSignalSpy verdict(&cache, &RynServerCache::signal_cache_MarketCheck_changed);
        // The cache runs its own timer; since every tick sends both signals, their counts match
        // after the wait.
        QVERIFY(clock.wait(3000));
        QCOMPARE(verdict.size(), clock.size());
    }

    // The trade date is the exchange's date of the server's clock, which the server sets.
    void tradeDateFollowsTheServerClock()
    {
        RynServerCache cache;
        // The sync reply's "t" becomes the clock; this value is one second before midnight at the
        // exchange.
        cache.receivedJson("sync.html", text({ { "status", 1 }, { "t", 1765727999 } }));
        QCOMPARE(cache.tradeTime.globalTime, 1765727999u);
        QCOMPARE(cache.tradeTime.tradeDate, QDate(2025, 12, 14));
        // The trade date is recomputed on the tick, which crosses exchange midnight into the next
        // day.
        cache.addSecondToGlobalTime();
        QCOMPARE(cache.tradeTime.tradeDate, QDate(2025, 12, 15));
    }

    // Each time gives two rows: on a trade day its expected verdict, on a non-trade day always
    // closed. Bounds are inclusive: 09:30:00, 11:30:00, 13:00:00 and 15:00:00 are open, one second
    // outside each is closed.
    void marketOpenBoundaries_data()
    {
        QTest::addColumn<bool>("tradeDay");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("open");

        const QList<QPair<QTime, bool>> times {
            { QTime(9, 29, 59), false }, { QTime(9, 30, 0), true }, { QTime(11, 30, 0), true },
            { QTime(11, 30, 1), false }, { QTime(12, 59, 59), false }, { QTime(13, 0, 0), true },
            { QTime(15, 0, 0), true }, { QTime(15, 0, 1), false }, { QTime(0, 0, 0), false } };
        for (const auto &at : times) {
            // Rows are named by their time so a failure names the boundary.
            const QByteArray name = at.first.toString("hh:mm:ss").toLatin1();
            QTest::newRow(("trade day " + name).constData()) << true << at.first << at.second;
            QTest::newRow(("no trade day " + name).constData()) << false << at.first << false;
        }
    }

    void marketOpenBoundaries()
    {
        QFETCH(bool, tradeDay);
        QFETCH(QTime, time);
        QFETCH(bool, open);
        RynServerCache cache;
        // Only the day flag is set; the session hours stay at their construction defaults.
        cache.tradeTime.isTrade = tradeDay;
        QCOMPARE(openAt(cache, time), open);
    }

    void marketCheckReply()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        // The server's verdict counts at once; the next tick computes its own.
        cache.receivedJson("market/check.html",
                           text({ { "status", 1 }, { "is_trade", 0 }, { "poundage_rate", 0.002 },
                                  { "m_start", "10:00" }, { "m_end", "11:00" }, { "a_start", "13:30" },
                                  { "a_end", "14:30" } }));
        // The immediate verdict follows "status", not "is_trade": status 1 sends true here, status
        // 0 sends false, status 2 sends nothing.
        QCOMPARE(log.take(), QStringList { "signal_cache_MarketCheck_changed(true)" });
        QVERIFY(!cache.tradeTime.isTrade);
        // The four hours replace the session hours, while the chart hours keep their defaults.
        QCOMPARE(cache.tradeTime.morningStart, QTime(10, 0));
        QCOMPARE(cache.tradeTime.afternoonEnd, QTime(14, 30));
        QCOMPARE(cache.tradeTime.chartMorningStart, QTime(9, 30));
        QCOMPARE(cache.myAccount.getPoundageRage("1"), 0.002);
        // With the day flag cleared, even 10:30 inside the new hours is closed on the next tick.
        QVERIFY(!openAt(cache, QTime(10, 30)));

        cache.receivedJson("market/check.html",
                           text({ { "status", 1 }, { "is_trade", 1 }, { "m_start", "10:00" }, { "m_end", "11:00" },
                                  { "a_start", "13:30" }, { "a_end", "14:30" } }));
        QVERIFY(cache.tradeTime.isTrade);
        // 09:45 was open under the default hours but is before the new 10:00 start.
        QVERIFY(!openAt(cache, QTime(9, 45)));
        QVERIFY(openAt(cache, QTime(10, 0)));
        // One second after the new afternoon end.
        QVERIFY(!openAt(cache, QTime(14, 30, 1)));

        // Without all four hours the day flag and the hours stay.
        log.take();
        cache.receivedJson("market/check.html",
                           text({ { "status", 0 }, { "is_trade", 0 }, { "m_start", "08:00" }, { "m_end", "12:00" } }));
        QCOMPARE(log.take(), QStringList { "signal_cache_MarketCheck_changed(false)" });
        QVERIFY(cache.tradeTime.isTrade);
        QCOMPARE(cache.tradeTime.morningStart, QTime(10, 0));

        // Status 2 sends no verdict and its fee rate is ignored, so the earlier 0.002 stays.
        cache.receivedJson("market/check.html", text({ { "status", 2 }, { "poundage_rate", 0.5 } }));
        QVERIFY(log.take().isEmpty());
        QCOMPARE(cache.myAccount.getPoundageRage("1"), 0.002);

        // An empty start is an invalid time: always reached.
        cache.receivedJson("market/check.html",
                           text({ { "status", 1 }, { "is_trade", 1 }, { "m_start", "" }, { "m_end", "11:30" },
                                  { "a_start", "13:00" }, { "a_end", "15:00" } }));
        QVERIFY(!cache.tradeTime.morningStart.isValid());
        // An invalid morning start counts as reached, so 05:00 is open, while 12:00 still falls in
        // the midday break.
        QVERIFY(openAt(cache, QTime(5, 0)));
        QVERIFY(!openAt(cache, QTime(12, 0)));
    }

    // Only a non-negative JSON number replaces the default 0.003; zero is accepted, while text,
    // negative, null and missing values keep the default.
    void feeRateOnlyFromARealRate_data()
    {
        QTest::addColumn<QJsonValue>("rate");
        QTest::addColumn<double>("expected");
        QTest::newRow("number") << QJsonValue(0.0025) << 0.0025;
        QTest::newRow("zero") << QJsonValue(0) << 0.0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0.003;
        QTest::newRow("text") << QJsonValue("0.001") << 0.003;
        QTest::newRow("negative") << QJsonValue(-0.001) << 0.003;
        QTest::newRow("null") << QJsonValue() << 0.003;
    }

    void feeRateOnlyFromARealRate()
    {
        QFETCH(QJsonValue, rate);
        QFETCH(double, expected);
        // Both statuses accept the rate; each pass uses a fresh cache so the default applies
        // before the reply.
        for (int status : { 0, 1 }) {
            RynServerCache cache;
            QJsonObject reply { { "status", status } };
            // Undefined marks the missing row, where the key is left out; the null row inserts a
            // JSON null.
            if (!rate.isUndefined())
                reply.insert("poundage_rate", rate);
            cache.receivedJson("market/check.html", text(reply));
            QCOMPARE(cache.myAccount.getPoundageRage("1"), expected);
        }
    }

    void debugLogOnlyForTrue_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("logged");
        // Only the lowercase value true turns logging on for this key, quoted or not; True, 1,
        // another key or no file leave it off.
        QTest::newRow("true") << "URL_Request_Market_List=true\n" << true;
        QTest::newRow("quoted true") << "URL_Request_Market_List=\"true\"\n" << true;
        QTest::newRow("capital True") << "URL_Request_Market_List=True\n" << false;
        QTest::newRow("one") << "URL_Request_Market_List=1\n" << false;
        QTest::newRow("other key") << "URL_Request_Cap=true\n" << false;
        QTest::newRow("no file") << QString() << false;
    }

    void debugLogOnlyForTrue()
    {
        QFETCH(QString, options);
        QFETCH(bool, logged);
        if (!options.isNull())
            writeOptions(options);
        RynServerCache cache;
        LogCapture log;
        cache.receivedJson("market/list.html", text({ { "status", 0 }, { "serverPrefix", "x" } }));
        const QString entry = log.lines.join('\n');
        // The received line with its path and the character line appear together or not at all.
        QCOMPARE(entry.contains(QStringLiteral("收到： market/list.html")), logged);
        QCOMPARE(entry.contains(QStringLiteral("字符：")), logged);
    }

    void debugLogFollowsTheFileWhileRunning()
    {
        // A value of 1 does not turn logging on.
        writeOptions("URL_Request_Update=1\n");
        RynServerCache cache;
        LogCapture log;
        cache.receivedJson("update.html", text({ { "status", 0 } }));
        QVERIFY(log.lines.isEmpty());
        // The options are read again for each reply, so the same cache starts logging once the
        // file says true.
        writeOptions("URL_Request_Update=true\n");
        cache.receivedJson("update.html", text({ { "status", 0 } }));
        QVERIFY(log.contains(QStringLiteral("收到： update.html")));
    }

    void debugLogKeepsSecretsOut_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("secrets");

        // Each row gives a path, its log key, a reply and substrings that must not reach the log.
        QTest::newRow("login key") << "login.html" << "URL_Request_Action_Login"
                                   << text({ { "status", 1 }, { "pcKey", "9f8e7d6c5b4a" }, { "banker", QJsonArray() } })
                                   << QStringList { "9f8e7d6c5b4a" };
        QTest::newRow("account phone") << "myaccount.html" << "URL_Request_MyAccount"
                                       << text({ { "status", 1 }, { "account", "800001" }, { "phone", "13912345678" } })
                                       << QStringList { "13912345678" };
        QTest::newRow("delivery receiver")
            << "myaccount/take-list.html" << "URL_Request_Select_DeliveryRecord"
            << text({ { "status", 1 },
                      { "list", QJsonArray { QJsonObject { { "to", "李四" }, { "phone", 13700001111LL } } } } })
            << QStringList { "13700001111" };
        QTest::newRow("password and key in a link")
            << "pay/hx.html" << "URL_Request_Action_getURL_INOUT"
            << text({ { "status", 1 }, { "pay_url", "http://127.0.0.1/pay?pcKey=abc123def&x=1" },
                      { "password", "s3cret!" } })
            << QStringList { "abc123def", "s3cret!" };
        // The reply lacks its closing brace, so it is not valid JSON; the secrets must still be
        // masked in the raw text.
        QTest::newRow("not JSON") << "login.html" << "URL_Request_Action_Login"
                                  << "{\"status\":1,\"pcKey\":\"77aa88bb\",\"tel\":\"13600002222\""
                                  << QStringList { "77aa88bb", "13600002222" };
    }

    void debugLogKeepsSecretsOut()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, reply);
        QFETCH(QStringList, secrets);
        writeOptions(key + "=true\n");
        RynServerCache cache;
        LogCapture capture;
        cache.receivedJson(path, reply);
        const QString log = capture.lines.join('\n');
        QVERIFY2(log.contains(QStringLiteral("收到： ") + path), qPrintable(log));
        // Masked values show as three asterisks.
        QVERIFY2(log.contains(QStringLiteral("***")), qPrintable(log));
        for (const QString &secret : secrets)
            QVERIFY2(!log.contains(secret), qPrintable(log));
    }

    // On platform RZ some replies are dropped: the quote and today's orders before they are
    // logged, item properties and order history after.
    void platformGatesAndTheLog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("logged");
        QTest::newRow("quote, dropped before the log") << "collection/trade.html" << "URL_Request_Collection_Trade" << false;
        QTest::newRow("properties, dropped after the log") << "collection/item.html" << "URL_Request_Collection_Item" << true;
        QTest::newRow("today's orders") << "myaccount/entrust.html" << "URL_Request_Select_DelegateToday" << false;
        QTest::newRow("order history") << "myaccount/his-entrust.html" << "URL_Request_Select_DelegateRecord" << true;
    }

    void platformGatesAndTheLog()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(bool, logged);
        writeOptions(key + "=true\n");
        // Set before the cache is built; init restores TQ for the next case.
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
        RynServerCache cache;
        LogCapture log;
        cache.receivedJson(path, text({ { "status", 0 } }));
        QCOMPARE(log.contains(QStringLiteral("收到：")), logged);
    }
};

QTEST_MAIN(TestCacheClock)
#include "tst_cacheclock.moc"
