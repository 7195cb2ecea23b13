/*
 * Checks that the pictures the server configuration hands out, and those its style sheets name,
 * exist in the Qt resource tree and load as images. answeredPaths switches the configuration
 * singleton through five platform values, calls every getter from allGetters on each, and gathers
 * the resource paths found by resourcePathsIn into one sorted set. It leaves the singleton on
 * Platform_RZ afterwards, so later tests see a known platform. The picture test is data-driven
 * from that set, while the two other tests walk the :/qsss and :/icons trees directly.
 */
#include "rynserverconfig.h"
#include "serverconfiggetters.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// A value that is itself a resource path, or the url(...) references inside a style sheet.
QStringList resourcePathsIn(const QString &value)
{
    // A whole value that starts with ":/" is returned as the single path, without a scan for
    // url(...).
    if (value.startsWith(QLatin1String(":/")))
        return {value};
    // Captures what lies inside url( ), with optional quotes and spaces dropped; for example url(
    // ':/icons/a.png' ) gives ":/icons/a.png". A value with neither form gives an empty list.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?([^)'\"]*)['\"]?\\s*\\)"));
    QStringList paths;
    for (auto match = url.globalMatch(value); match.hasNext();)
        paths << match.next().captured(1).trimmed();
    return paths;
}

QStringList answeredPaths()
{
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    // A set, because the same picture is answered by several platforms and would otherwise make
    // duplicate data rows.
    QSet<QString> paths;
    for (int platform : {1, 2, 3, 4, 100}) {
        config->setCurrentPlatform(RynServerConfig::Platform(platform));
        for (const NamedGetter &getter : allGetters()) {
            for (const QString &path : resourcePathsIn((config->*getter.get)()))
                paths.insert(path);
        }
    }
    config->setCurrentPlatform(RynServerConfig::Platform_RZ);
    // Sorting gives the data rows a stable order from run to run.
    QStringList sorted = paths.values();
    sorted.sort();
    return sorted;
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, so it yields no url(...) paths to
    // check.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestServerResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyGetterPictureIsInTheTree_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList paths = answeredPaths();
        // Splash, login and funds-overview pictures per platform, close and return
        // buttons, and the eight arrows of the market-board toggle.
        QCOMPARE(paths.size(), 24);
        for (const QString &path : paths)
            QTest::newRow(qPrintable(path)) << path;
    }
    void everyGetterPictureIsInTheTree()
    {
        QFETCH(QString, path);
        // Each answered path must lie under :/icons/, so the count check in
        // everyPictureOfTheTreeLoads covers it.
        QVERIFY(path.startsWith(QLatin1String(":/icons/")));
        QVERIFY(QFile::exists(path));
        QVERIFY(!QImage(path).isNull());
    }

    void styleSheetsOfTheTreeNameOnlyItsPictures()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/qsss/scrollbar.qss")));
        // The scroll-bar sheet is named and checked for content, so the loop below cannot pass on
        // an empty or missing :/qsss tree.
        QVERIFY(readAll(QStringLiteral(":/qsss/scrollbar.qss")).contains(QLatin1String("QScrollBar")));
        for (QDirIterator it(QStringLiteral(":/qsss"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString sheet = it.next();
            for (const QString &path : resourcePathsIn(readAll(sheet)))
                QVERIFY2(QFile::exists(path), qPrintable(sheet + QLatin1String(": ") + path));
        }
    }

    void everyPictureOfTheTreeLoads()
    {
        int count = 0;
        for (QDirIterator it(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++count) {
            const QString path = it.next();
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
        // All 24 answered paths exist under :/icons, so the tree holds at least that many files.
        QVERIFY(count >= 24);
    }
};

QTEST_GUILESS_MAIN(TestServerResources)
#include "tst_serverresources.moc"
