/*
 * Qt Test cases for the shared LumoGlobalFunction instance, each reached through the same global
 * accessor: number formatting with fixed decimals, a signed percentage, money split into a value
 * and a 万 unit, MD5 and Base64 text encodings, and recursive folder removal. Data-driven functions
 * pair a _data table with a body that fetches one row at a time, so each row runs and reports on
 * its own. The folder tests build real trees in a QTemporaryDir, including hidden entries and
 * symbolic links, then check both what is gone and what must survive.
 */
#include "lumoglobalfunction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

class TestLumoGlobalFunction : public QObject
{
    Q_OBJECT

private:
    // Shorthand for the global accessor. It hands back one shared object, so tests call it each
    // time instead of holding their own instance.
    static LumoGlobalFunction *fn() { return getLumoGlobalFunciton(); }

    // True only if the file opens for writing and every byte is written. The one-byte default body
    // keeps each created file non-empty.
    static bool writeFile(const QString &path, const QByteArray &bytes = "x")
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    // The accessor and the class's static pointer must agree. The first call fills the static, and
    // later calls return it unchanged.
    void accessorKeepsOneInstance()
    {
        LumoGlobalFunction *first = getLumoGlobalFunciton();
        QVERIFY(first);
        QCOMPARE(getLumoGlobalFunciton(), first);
        QCOMPARE(LumoGlobalFunction::lumoGlobalFunctionSingleTon, first);
    }

    // The bound is exclusive and sits at 0.001, not zero: 0.001 gives false while 0.0011 gives
    // true. NaN gives false because every ordered comparison with NaN is false.
    void greatThanZero_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0.001 itself") << 0.001 << false;
        QTest::newRow("just above") << 0.0011 << true;
        QTest::newRow("just below") << 0.0009 << false;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -5.0 << false;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("price") << 12.5 << true;
    }
    void greatThanZero()
    {
        QFETCH(double, x);
        QFETCH(bool, expected);
        QCOMPARE(fn()->greatThanZero(x), expected);
    }

    // The result always has four decimals, rounded rather than cut: -1.23456 becomes -1.2346.
    // Integer digits are never dropped for large values.
    void double4Decimal_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half") << 0.5 << "0.5000";
        QTest::newRow("rounds") << -1.23456 << "-1.2346";
        QTest::newRow("zero") << 0.0 << "0.0000";
        QTest::newRow("large") << 123456.78901 << "123456.7890";
    }
    void double4Decimal()
    {
        QFETCH(double, x);
        QFETCH(QString, expected);
        QCOMPARE(fn()->double4Decimal(x), expected);
    }

    void float2Decimal_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("pads") << 12.5 << "12.50";
        QTest::newRow("negative") << -3.1 << "-3.10";
        // Rounding can carry into the integer part: 9.996 to two places is 10.00.
        QTest::newRow("rounds up") << 9.996 << "10.00";
        // A float holds about seven digits: these lose their cents through one.
        QTest::newRow("money keeps cents") << 300000.01 << "300000.01";
        QTest::newRow("large money") << 12345678.91 << "12345678.91";
        QTest::newRow("negative money") << -987654.32 << "-987654.32";
    }
    void float2Decimal()
    {
        QFETCH(double, x);
        QFETCH(QString, expected);
        QCOMPARE(fn()->float2Decimal(x), expected);
    }

    // A plus sign is added only for values above zero. Zero gets none, and negatives keep their
    // own minus, always with two decimals and a trailing percent sign.
    void getRateString_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rise") << 1.25 << "+1.25%";
        QTest::newRow("whole") << 3.0 << "+3.00%";
        QTest::newRow("zero has no plus") << 0.0 << "0.00%";
        QTest::newRow("fall") << -0.5 << "-0.50%";
        QTest::newRow("fall pads") << -2.4 << "-2.40%";
        QTest::newRow("large keeps cents") << 300000.01 << "+300000.01%";
    }
    void getRateString()
    {
        QFETCH(double, x);
        QFETCH(QString, expected);
        QCOMPARE(fn()->getRateString(x), expected);
    }

    // At 10000 and above, the value is divided by 10000 and given the 万 unit, e.g. 12345.678
    // becomes 1.23. The comparison uses the raw number, so 9999.999 stays below the threshold yet
    // prints as 10000.00 with no unit. Negative amounts never get the unit.
    void getMoneyValue_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("zero") << 0.0 << "0.00" << "";
        QTest::newRow("below") << 9876.5 << "9876.50" << "";
        QTest::newRow("threshold on unformatted value") << 9999.999 << "10000.00" << "";
        QTest::newRow("exactly 10000") << 10000.0 << "1.00" << "万";
        QTest::newRow("above") << 12345.678 << "1.23" << "万";
        QTest::newRow("hundred million") << 100000000.0 << "10000.00" << "万";
        QTest::newRow("negative has no unit") << -20000.0 << "-20000.00" << "";
        QTest::newRow("negative keeps cents") << -300000.01 << "-300000.01" << "";
        // 1234567890123 / 10000 = 123456789.0123, which keeps its cents at two places.
        QTest::newRow("large in wan keeps cents") << 1234567890123.0 << "123456789.01" << "万";
    }
    void getMoneyValue()
    {
        QFETCH(double, x);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        // The two strings are replaced, not appended to.
        QString gotValue = "old";
        QString gotUnit = "old";
        fn()->getMoneyValue(x, gotValue, gotUnit);
        QCOMPARE(gotValue, value);
        QCOMPARE(gotUnit, unit);
        // getMoneyString must equal the two parts from getMoneyValue joined.
        QCOMPARE(fn()->getMoneyString(x), value + unit);
    }

    // Only the unit is checked for NaN; whatever text the value gets is left unchecked.
    void nanMoneyHasNoUnit()
    {
        QString value, unit = "x";
        fn()->getMoneyValue(std::numeric_limits<double>::quiet_NaN(), value, unit);
        QVERIFY(unit.isEmpty());
    }

    // The digest is lower-case hex of the text's UTF-8 bytes, and Base64 keeps its '=' padding. An
    // empty string gives empty Base64 text.
    void md5AndBase64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("md5");
        QTest::addColumn<QString>("base64");
        QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e" << "";
        QTest::newRow("ascii") << "abc" << "900150983cd24fb0d6963f7d28e17f72" << "YWJj";
        QTest::newRow("fill characters") << "ab" << "187ef4436122d1cc2f40dc2b92f0eba0" << "YWI=";
        // The expected digest is computed at run time from the character's UTF-8 bytes, so this
        // row checks that the text is hashed as UTF-8.
        QTest::newRow("utf-8") << QString::fromUtf8("万")
                               << QString(QCryptographicHash::hash("\xe4\xb8\x87",
                                                                   QCryptographicHash::Md5)
                                              .toHex())
                               << "5LiH";
    }
    void md5AndBase64()
    {
        QFETCH(QString, text);
        QFETCH(QString, md5);
        QFETCH(QString, base64);
        QCOMPARE(fn()->decodeQStringWithMD5(text), md5);
        QCOMPARE(fn()->qstringToBase64(text), base64);
    }

    // An empty path is refused. A path that does not exist counts as success, since there is
    // nothing to remove.
    void removeDirNotEmptySimpleCases()
    {
        QVERIFY(!fn()->removeDirNotEmpty(QString()));
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QVERIFY(fn()->removeDirNotEmpty(tmp.filePath("missing")));
    }

    // The tree holds hidden files and folders, a link to an outside folder, a link to an outside
    // file and a dangling link. Removal must delete the links themselves without following them
    // into outside content.
    void removeDirNotEmptyStaysInsideTheTree()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QDir root(tmp.path());
        // parent/ holds only the tree, so removing parents would take it too.
        QVERIFY(root.mkpath("parent/tree/sub/.hiddendir"));
        QVERIFY(root.mkpath("outside/dir"));
        const QString tree = root.filePath("parent/tree");
        QVERIFY(writeFile(tree + "/a.txt"));
        QVERIFY(writeFile(tree + "/.hidden"));
        QVERIFY(writeFile(tree + "/sub/b.txt"));
        QVERIFY(writeFile(tree + "/sub/.hiddendir/c.txt"));
        QVERIFY(writeFile(root.filePath("outside/dir/keep.txt")));
        QVERIFY(writeFile(root.filePath("outside/file.txt")));
        QVERIFY(QFile::link(root.filePath("outside/dir"), tree + "/dirlink"));
        QVERIFY(QFile::link(root.filePath("outside/file.txt"), tree + "/sub/filelink"));
        // The target is never created, so this link dangles.
        QVERIFY(QFile::link(root.filePath("nowhere"), tree + "/broken"));

        QVERIFY(fn()->removeDirNotEmpty(tree));

        QVERIFY(!QFileInfo::exists(tree));
        // Only the named folder goes; its now-empty parent must remain.
        QVERIFY(QFileInfo(root.filePath("parent")).isDir());
        QVERIFY(QFileInfo::exists(root.filePath("outside/dir/keep.txt")));
        QVERIFY(QFileInfo::exists(root.filePath("outside/file.txt")));
    }

    // Given a link to a folder with a trailing slash, only the link must be removed, never the
    // folder it points to or that folder's files.
    void removeDirNotEmptyOnALinkRemovesTheLinkOnly()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QDir root(tmp.path());
        QVERIFY(root.mkpath("outside"));
        QVERIFY(writeFile(root.filePath("outside/keep.txt")));
        const QString link = root.filePath("link");
        QVERIFY(QFile::link(root.filePath("outside"), link));

        QVERIFY(fn()->removeDirNotEmpty(link + "/"));

        // isSymLink looks at the link itself. exists() would follow it to the still-present target
        // and pass even if the link remained.
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo::exists(root.filePath("outside/keep.txt")));
    }
};

// No GUI is needed here, so the runner creates only a core application.
QTEST_GUILESS_MAIN(TestLumoGlobalFunction)
#include "tst_lumoglobalfunction.moc"
