/*
 * Checks unpacking of an update package into an installation's unpack folder, both through
 * RynPackageUnpacker::unpack and through the RynVersionUnZiper window. unpack returns the unpacked
 * files, or an empty list with a reason. Every case, good or refused, must first clear what was
 * already in the folder, and a refused package must leave the folder empty and everything else
 * untouched. The window unpacks into the running program's own folder and reports through its
 * finished or failed signal.
 */
#include "testfiles.h"
#include "testpackage.h"
#include "lumoprogramfile.h"
#include "rynpackageunpacker.h"
#include "rynversionunziper.h"


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Entry = TestPackageEntry;

// Name under which a migration program is planted in the unpack folder, to check that unpacking
// clears it.
QString migrateName()
{
    return lumoProgramFileName(QStringLiteral("RynVersionMigrate"));
}

} // namespace

class TestPackageUnpacker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new temporary root whose unpack folder already holds a planted migration
    // program.
    void init()
    {
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        // An installation with a migration program planted in its unpack folder.
        QVERIFY(writeTestFile(installation("Brimla"), "main program"));
        QVERIFY(writeTestFile(installation("Update.json"), R"({"version": "1.0"})"));
        QVERIFY(writeTestFile(installation("sub/data.txt"), "data"));
        QVERIFY(writeTestFile(unpackFolder() + migrateName(), "planted"));
    }

    // The window tests unpack into the test program's own folder, outside the temporary root, so
    // that folder is removed after every test.
    void cleanup() { QDir(QCoreApplication::applicationDirPath() + "/DownloadUpdator").removeRecursively(); }

    void packageUnpacksWithItsFolders()
    {
        QVERIFY(writeTestPackage(packagePath(), {{"Brimla", "new main"}, {"lib/a.so", "library"},
                                            {"lib/deep/b.txt", "deep"}, {"Update.json", "{}"}}));
        QString reason;
        const QStringList files = RynPackageUnpacker::unpack(packagePath(), unpackFolder(), &reason);
        QVERIFY2(!files.isEmpty(), qPrintable(reason));
        // Four, while the folder lists six entries: the returned list names files only, and
        // folderHashes also lists lib and lib/deep.
        QCOMPARE(files.size(), 4);
        QMap<QString, QByteArray> unpacked = folderHashes(unpackFolder());
        QCOMPARE(unpacked.keys(), QStringList({"Brimla", "Update.json", "lib", "lib/a.so", "lib/deep",
                                               "lib/deep/b.txt"}));
        // What was planted there before is gone.
        QVERIFY(!QFileInfo::exists(unpackFolder() + migrateName()));
        QFile deep(unpackFolder() + "lib/deep/b.txt");
        QVERIFY(deep.open(QIODevice::ReadOnly));
        QCOMPARE(deep.readAll(), QByteArray("deep"));
    }

    void hostilePackagesAreRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("link");
        QTest::newRow("../ step") << "../Brimla" << false;
        QTest::newRow("../ deeper") << "lib/../../../outside.txt" << false;
        QTest::newRow("absolute path") << "<root>/absolute.txt" << false;
        QTest::newRow("drive letter") << "C:/absolute.txt" << false;
        QTest::newRow("backslash") << "..\\Brimla" << false;
        QTest::newRow("backslash inside") << "lib\\a.so" << false;
        QTest::newRow("symlink entry") << "link-to-main" << true;
    }
    void hostilePackagesAreRefused()
    {
        QFETCH(QString, entry);
        QFETCH(bool, link);
        // Turns the placeholder into a real absolute path inside the temporary root, where a
        // wrongly written file would show up in outsideUnpackFolder.
        entry.replace("<root>", root->path());
        // Good entries first: a refused package is refused whole.
        QVERIFY(writeTestPackage(packagePath(), {{migrateName(), "migration"}, {"Brimla", "evil main"},
                                            {entry, link ? "../Brimla" : "evil", link}}));
        // Plants the program again after the package is written; the refused unpack must remove it
        // too, as the empty-folder check at the end demands.
        QFile::remove(unpackFolder() + migrateName());
        QVERIFY(writeTestFile(unpackFolder() + migrateName(), "planted"));
        const QMap<QString, QByteArray> before = outsideUnpackFolder();

        QString reason;
        QVERIFY(RynPackageUnpacker::unpack(packagePath(), unpackFolder(), &reason).isEmpty());
        QVERIFY(reason.contains(entry));
        QCOMPARE(outsideUnpackFolder(), before);
        // Not even the good entries written before the bad one may stay.
        QCOMPARE(folderHashes(unpackFolder()), (QMap<QString, QByteArray>()));
    }

    void unusablePackagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");   // null: no file at all
        QTest::newRow("no package") << QByteArray();
        QTest::newRow("not a zip") << QByteArray("<html>error page</html>");
        QTest::newRow("cut short") << QByteArray("PK\x03\x04\x14\x00", 6);
    }
    void unusablePackagesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        // A null array stands for a missing package: nothing is written and an empty path is
        // passed.
        if (!bytes.isNull())
            QVERIFY(writeTestFile(packagePath(), bytes));
        QString reason;
        QVERIFY(RynPackageUnpacker::unpack(bytes.isNull() ? QString() : packagePath(), unpackFolder(),
                                           &reason).isEmpty());
        QVERIFY(!reason.isEmpty());
        // A refused package still clears the folder of what was planted there.
        QVERIFY(!QFileInfo::exists(unpackFolder() + migrateName()));
    }

    // The window unpacks into the program's folder and hands on that folder with its "/".
    void windowHandsOnTheProgramsUnpackFolder()
    {
        QVERIFY(writeTestPackage(packagePath(), {{migrateName(), "migration"}, {"sub/x.txt", "x"}}));
        // The finished signal must carry the folder with a trailing "/", and planted.txt must be
        // gone from it after unpacking.
        const QString expected = QCoreApplication::applicationDirPath() + "/DownloadUpdator/";
        QVERIFY(writeTestFile(expected + "planted.txt", "planted"));
        RynVersionUnZiper window;
        QSignalSpy finished(&window, &RynVersionUnZiper::signal_unzipFinished);
        QSignalSpy failed(&window, &RynVersionUnZiper::signal_unzipFailed);
        window.slot_unzipFileToDir(packagePath());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toString(), expected);
        // The window stays shown after finishing, and also after failing.
        QVERIFY(window.isVisible());
        QCOMPARE(folderHashes(expected).keys(), QStringList({migrateName(), "sub", "sub/x.txt"}));
    }

    void windowFailsWithoutPackage()
    {
        RynVersionUnZiper window;
        QSignalSpy finished(&window, &RynVersionUnZiper::signal_unzipFinished);
        QSignalSpy failed(&window, &RynVersionUnZiper::signal_unzipFailed);
        window.slot_unzipFileToDir(QString());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(failed.count(), 1);
        QVERIFY(window.isVisible());
    }

private:
    QString installation(const QString &name = QString()) const
    {
        return root->filePath("inst/" + name);
    }
    QString unpackFolder() const { return installation("DownloadUpdator/"); }
    QString packagePath() const { return root->filePath("package.zip"); }

    // Everything of the temporary root but the unpack folder and the package.
    QMap<QString, QByteArray> outsideUnpackFolder() const
    {
        QMap<QString, QByteArray> hashes = folderHashes(root->path());
        // keys() returns a copy, so removing entries from the map while looping over it is
        // allowed.
        for (const QString &name : hashes.keys()) {
            if (name.startsWith("inst/DownloadUpdator") || name == "package.zip")
                hashes.remove(name);
        }
        return hashes;
    }

    // Replaced in each init, which deletes the previous temporary folder.
    std::unique_ptr<QTemporaryDir> root;
};

QTEST_MAIN(TestPackageUnpacker)
#include "tst_packageunpacker.moc"
