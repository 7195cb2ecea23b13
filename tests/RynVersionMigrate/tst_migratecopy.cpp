/*
 * Checks the copy that moves an unpacked update from the installation's "DownloadUpdator" folder
 * into the installation, and the check that decides whether a source and destination form that
 * pair. Each test builds a fresh temporary installation in init. It then runs
 * RynVersionMigrate::copyDirectory or RynMigrateCopy::isOwnInstallation against it and compares
 * whole folders as folderHashes maps from relative path to a content hash or "<dir>". A successful
 * copy must replace, add and keep files, while a failed one must leave the installation and
 * anything outside it unchanged.
 */
#include "testfiles.h"
#include "lumoprogramfile.h"
#include "rynmigratecopy.h"
#include "rynversionmigrate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Hex SHA-256 of the content, the form the expected maps compare against, so an expected entry can
// be written straight from the file's text.
QByteArray hashOf(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

// The migration program's file name as lumoProgramFileName forms it on this platform; the update
// holds files under this name to show that the copy passes it over.
QString migrateName()
{
    return lumoProgramFileName(QStringLiteral("RynVersionMigrate"));
}

} // namespace

class TestMigrateCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test with a new temporary root, so every test starts from this same pair.
    // Files only in the installation, a hidden one included, must survive a copy. The update holds
    // the migration program at top level and in lib, a lower-cased variant of its name, and hidden
    // entries.
    void init()
    {
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        QVERIFY(writeTestFile(installed("Brimla"), "old main"));
        QVERIFY(writeTestFile(installed("Update.json"), R"({"version": "1.0"})"));
        QVERIFY(writeTestFile(installed("lib/a.so"), "old library"));
        QVERIFY(writeTestFile(installed("only-installed.txt"), "mine"));
        QVERIFY(writeTestFile(installed("lib/only-installed.so"), "mine too"));
        QVERIFY(writeTestFile(installed(".settings"), "hidden and mine"));
        QVERIFY(writeTestFile(update("Brimla"), "new main"));
        QVERIFY(writeTestFile(update("Update.json"), R"({"version": "2.0"})"));
        QVERIFY(writeTestFile(update("lib/a.so"), "new library"));
        QVERIFY(writeTestFile(update("lib/plugins/p.so"), "new plugin"));
        QVERIFY(writeTestFile(update(migrateName()), "migration program"));
        QVERIFY(writeTestFile(update("lib/" + migrateName()), "migration program below"));
        QVERIFY(writeTestFile(update(migrateName().toLower()), "other name"));
        QVERIFY(writeTestFile(update(".hidden"), "hidden"));
        QVERIFY(writeTestFile(update(".cache/c.txt"), "hidden folder"));
    }

    void copyReplacesAddsAndKeeps()
    {
        // The expected map spells out the copy's rules: update files replace or add,
        // installation-only files stay, and the migration program is skipped by its exact name at
        // any depth while the lower-cased name is copied. The entries ".hidden" and ".cache" are
        // not copied.
        QVERIFY(RynVersionMigrate::copyDirectory(QDir(update()), QDir(installed()), true));
        QMap<QString, QByteArray> expected{
            {"Brimla", hashOf("new main")},
            {"Update.json", hashOf(R"({"version": "2.0"})")},
            {"lib", "<dir>"},
            {"lib/a.so", hashOf("new library")},
            {"lib/plugins", "<dir>"},
            {"lib/plugins/p.so", hashOf("new plugin")},
            {"only-installed.txt", hashOf("mine")},
            {"lib/only-installed.so", hashOf("mine too")},
            {".settings", hashOf("hidden and mine")},
            {migrateName().toLower(), hashOf("other name")},
            {"DownloadUpdator", "<dir>"},
        };
        // The update itself stays where it was; nothing temporary is left behind.
        const QMap<QString, QByteArray> updateFiles = folderHashes(update());
        // Every update file appears again under DownloadUpdator with its original hash, so the
        // copy only reads its source.
        for (auto it = updateFiles.cbegin(); it != updateFiles.cend(); ++it)
            expected.insert("DownloadUpdator/" + it.key(), it.value());
        QCOMPARE(folderHashes(installed()), expected);
    }

    void executableBitsAreKept()
    {
        // Sets the owner's execute bit in the update only; the copy must carry it over to the
        // installed file.
        QFile::setPermissions(update("Brimla"), QFile::permissions(update("Brimla")) | QFileDevice::ExeOwner);
        QVERIFY(RynVersionMigrate::copyDirectory(QDir(update()), QDir(installed()), true));
        QVERIFY(QFile::permissions(installed("Brimla")) & QFileDevice::ExeOwner);
    }

    void failureLeavesInstallationByteIdentical_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("folder in the way of a file") << "folder";
        QTest::newRow("link in the update") << "update-link";
        QTest::newRow("link in the installation") << "installed-link";
        QTest::newRow("installed folder is a link") << "folder-link";
        QTest::newRow("no update folder") << "no-update";
        // Fails while the files are swapped in: those already in place go back.
        QTest::newRow("last file cannot be set aside") << "backup-taken";
    }
    void failureLeavesInstallationByteIdentical()
    {
        QFETCH(QString, obstacle);
        // The obstacle sorts last, so everything before it was already copied.
        QVERIFY(writeTestFile(update("zz/last.txt"), "new"));
        // A file outside the installation that the link rows point at; a copy that followed a link
        // would change it, and the check against outside would catch that.
        QVERIFY(writeTestFile(root->filePath("elsewhere/last.txt"), "not part of it"));
        // Each branch makes exactly one step fail: a read-only installed file, a folder where the
        // file must go, or a link in the update or in the installation. The other cases are an
        // installed zz that is itself a link, no update folder at all, or a folder already at
        // zz/last.txt.rynold where the old file would be set aside.
        if (obstacle == "read-only") {
            QVERIFY(writeTestFile(installed("zz/last.txt"), "old"));
            QVERIFY(QFile::setPermissions(installed("zz/last.txt"), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        } else if (obstacle == "folder") {
            QVERIFY(QDir().mkpath(installed("zz/last.txt/inside")));
        } else if (obstacle == "update-link") {
            QVERIFY(QFile::link(root->filePath("elsewhere/last.txt"), update("zz/zlink.txt")));
        } else if (obstacle == "installed-link") {
            QVERIFY(QDir().mkpath(installed("zz")));
            QVERIFY(QFile::link(root->filePath("elsewhere/last.txt"), installed("zz/last.txt")));
        } else if (obstacle == "folder-link") {
            QVERIFY(QFile::link(root->filePath("elsewhere"), installed("zz")));
        } else if (obstacle == "backup-taken") {
            QVERIFY(writeTestFile(installed("zz/last.txt"), "old"));
            QVERIFY(writeTestFile(installed("zz/last.txt.rynold/keep.txt"), "in the way"));
        } else {
            QVERIFY(QDir(update()).removeRecursively());
        }
        // Snapshots are taken after the obstacle is in place, so a refused copy must match them
        // exactly, obstacle included.
        const QMap<QString, QByteArray> before = folderHashes(installed());
        const QMap<QString, QByteArray> outside = folderHashes(root->filePath("elsewhere"));

        QVERIFY(!RynVersionMigrate::copyDirectory(QDir(update()), QDir(installed()), true));
        QCOMPARE(folderHashes(installed()), before);
        QCOMPARE(folderHashes(root->filePath("elsewhere")), outside);
    }

    void onlyItsOwnInstallation_data()
    {
        // Second row differs from the first only by ".." and slashes, so paths must be compared
        // after normalizing. Rows refuse a source other than the unpack folder, a destination
        // other than its parent, and an installation lacking its main program or Update.json.
        QTest::addColumn<QString>("source");        // relative to the temporary root
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("removed");       // a file of the installation taken away
        QTest::addColumn<bool>("accepted");
        QTest::newRow("own folder into its installation") << "inst/DownloadUpdator/" << "inst" << "" << true;
        QTest::newRow("written another way") << "inst/lib/../DownloadUpdator" << "inst/" << "" << true;
        QTest::newRow("another source") << "inst/lib/" << "inst" << "" << false;
        QTest::newRow("another destination") << "inst/DownloadUpdator/" << "inst/lib" << "" << false;
        QTest::newRow("above the installation") << "inst/DownloadUpdator/" << "." << "" << false;
        QTest::newRow("no main program") << "inst/DownloadUpdator/" << "inst" << "Brimla" << false;
        QTest::newRow("no Update.json") << "inst/DownloadUpdator/" << "inst" << "Update.json" << false;
    }
    void onlyItsOwnInstallation()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, removed);
        QFETCH(bool, accepted);
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(installed(removed)));
        QString why;
        QCOMPARE(RynMigrateCopy::isOwnInstallation(root->filePath(source), root->filePath(destination),
                                                   update(), lumoProgramFileName("Brimla"), &why),
                 accepted);
        // A reason is filled in exactly when the pair is refused, and left empty when it is
        // accepted.
        QCOMPARE(why.isEmpty(), accepted);
    }

private:
    // The update folder lies inside the installation, as the real unpack folder does.
    QString installed(const QString &name = QString()) const { return root->filePath("inst/" + name); }
    QString update(const QString &name = QString()) const
    {
        return installed("DownloadUpdator/" + name);
    }

    // Replaced in each init, which deletes the previous temporary folder and everything in it.
    std::unique_ptr<QTemporaryDir> root;
};

QTEST_MAIN(TestMigrateCopy)
#include "tst_migratecopy.moc"
