/*
 * Checks the platform helpers: program file names without a suffix, font substitution so Windows
 * family names resolve to an installed family, the application font setter, and lumoOpenBrowser,
 * which passes only http and https addresses with a host to the browser. The BrowserCatcher member
 * collects each URL handed over, so the tests can count and compare them.
 */
#include "lumobrowser.h"
#include "lumofontsubstitutes.h"
#include "lumoprogramfile.h"
#include "browsercatcher.h"

#include <QDesktopServices>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QtTest>

class TestLumoPlatformLayer : public QObject
{
    Q_OBJECT

private:
    BrowserCatcher catcher;

private Q_SLOTS:
    // QtTest calls init before every test function and data row, so counts of opened URLs are per
    // row.
    void init() { catcher.opened.clear(); }

    void programFileHasNoExeHere()
    {
        // Names come back unchanged on this platform.
        QCOMPARE(lumoProgramFileName("Brimla"), QString("Brimla"));
        QCOMPARE(lumoProgramFileName("RynVersionTool"), QString("RynVersionTool"));
    }

    void windowsFontsAreSubstituted_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *family : {"微软雅黑", "微软雅黑 Light", "宋体", "ADMUI3Lg"})
            QTest::newRow(family) << QString::fromUtf8(family);
    }
    void windowsFontsAreSubstituted()
    {
        QFETCH(QString, family);
        // The listed substitutes must name the target family, and QFontInfo must report it as the
        // family actually matched, which needs that family installed.
        lumoInstallFontSubstitutes();
        QVERIFY(QFont::substitutes(family).contains("WenQuanYi Micro Hei", Qt::CaseInsensitive));
        QCOMPARE(QFontInfo(QFont(family)).family(), QString("WenQuanYi Micro Hei"));
    }

    void applicationFontIsSetWithItsSubstitute()
    {
        // The font keeps the requested name, while QFontInfo reports the substitute in use.
        lumoSetApplicationFont(QStringLiteral("微软雅黑"));
        const QFont font = QGuiApplication::font();
        QCOMPARE(font.family(), QStringLiteral("微软雅黑"));
        QCOMPARE(font.pointSize(), 10);
        QCOMPARE(font.weight(), 57);
        QVERIFY(!font.italic());
        QCOMPARE(QFontInfo(font).family(), QString("WenQuanYi Micro Hei"));
    }

    // The scheme is matched case-insensitively and a host is required. Every refused address also
    // leaves the catcher empty.
    void browserOpensOnlyWebPages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://127.0.0.1:8080/pay?x=1" << true;
        QTest::newRow("https") << "https://127.0.0.1/agreement.html" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://127.0.0.1/a" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/x" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("mailto") << "mailto:a@127.0.0.1" << false;
        QTest::newRow("no host") << "http:///x" << false;
        QTest::newRow("relative") << "pay/index.html" << false;
        QTest::newRow("empty") << "" << false;
    }
    void browserOpensOnlyWebPages()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QCOMPARE(lumoOpenBrowser(QUrl(url)), opened);
        QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(catcher.opened.first(), QUrl(url));
    }
};

QTEST_MAIN(TestLumoPlatformLayer)
#include "tst_lumoplatformlayer.moc"
