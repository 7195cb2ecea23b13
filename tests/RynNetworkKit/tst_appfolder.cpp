/*
 * Checks that rynApplicationFolderOf cuts a program folder just after a later path component named
 * exactly bin, as /opt/bin2/bin/app becomes /opt/bin2/bin. A folder is left whole when it has no
 * such component, when bin is only its first component, when a name merely starts with bin, or
 * when it is empty. A further test checks that rynApplicationFolder applies this cut to the
 * running program's folder.
 */
#include "rynappfolder.h"

#include <QtTest>

class TestAppFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutsAfterWholeBinComponent_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("expected");

        QTest::newRow("ends in bin") << "/opt/brimla/bin" << "/opt/brimla/bin";
        QTest::newRow("below bin") << "/opt/brimla/bin/x64/release" << "/opt/brimla/bin";
        QTest::newRow("no bin") << "/opt/brimla" << "/opt/brimla";
        QTest::newRow("longer name is not bin") << "/opt/binaries/app" << "/opt/binaries/app";
        QTest::newRow("longer name then bin") << "/opt/bin2/bin/app" << "/opt/bin2/bin";
        // A leading bin is not cut at, yet a later bin in the same path is.
        QTest::newRow("bin at the very start stays") << "/bin" << "/bin";
        QTest::newRow("bin at start, later bin cut") << "/bin/x/bin/y" << "/bin/x/bin";
        QTest::newRow("relative") << "build/bin/tests" << "build/bin";
        QTest::newRow("empty") << "" << "";
    }

    void cutsAfterWholeBinComponent()
    {
        QFETCH(QString, programFolder);
        QFETCH(QString, expected);
        QCOMPARE(rynApplicationFolderOf(programFolder), expected);
    }

    void applicationFolderFollowsTheProgram()
    {
        QCOMPARE(rynApplicationFolder(),
                 rynApplicationFolderOf(QCoreApplication::applicationDirPath()));
    }
};

QTEST_GUILESS_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
