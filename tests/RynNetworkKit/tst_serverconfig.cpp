/*
 * Tests the process-wide server configuration object, which answers platform-dependent text
 * (titles, hosts, style sheets, colour names, consent HTML) through forty getters. Every check
 * goes through valueOn, which switches the one shared instance to a platform and then calls a
 * getter by member-function pointer, so every test changes shared state; cleanup puts RZ back
 * after each test function. Getters are found by name in allGetters, and the same table builds the
 * data rows. QtTest runs initTestCase before any other slot, which matters because it checks that
 * the instance does not exist yet and that asking the message-box style providers creates it.
 */
#include "lumodialogstyle.h"
#include "rynserverconfig.h"
#include "rynserversettings.h"
#include "serverconfiggetters.h"

#include <QColor>
#include <QUrl>
#include <QtTest>

namespace {

// Each helper asks the accessor again instead of keeping a pointer, so after
// deletedSingletonIsRebuilt the cleanup call reaches the rebuilt instance, not the deleted one.
RynServerConfig *config()
{
    return RynServerConfig::getRynServerConfigInstance();
}

// Leaves the platform set after it returns. The int is cast to the enum without a range check,
// which lets the unknown-platform test pass values such as 99. The getter must be non-null for the
// ->* call.
QString valueOn(Getter get, int platform)
{
    config()->setCurrentPlatform(RynServerConfig::Platform(platform));
    return (config()->*get)();
}

// Scans the table linearly and compares Latin-1 names exactly. It returns nullptr when no name
// matches, and only sharedValuesAcrossPlatforms checks for that with QVERIFY before using the
// result.
Getter getterNamed(const QString &name)
{
    for (const NamedGetter &getter : allGetters()) {
        if (name == QLatin1String(getter.name))
            return getter.get;
    }
    return nullptr;
}

// The test rows use these platforms as ints 1 to 4 and 100, naming them TQ, RZ, WV, QH and Test.
const QVector<int> knownPlatforms{RynServerConfig::Platform_TQ, RynServerConfig::Platform_RZ,
                                  RynServerConfig::Platform_WV, RynServerConfig::Platform_QH,
                                  RynServerConfig::Platform_Test};

} // namespace

class TestServerConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Reads the static pointer directly, because calling the accessor here would create the
        // instance and defeat the check.
        QCOMPARE(RynServerConfig::rynServerConfigSingleTon, nullptr);
        // The library installed the message box's providers when it loaded: asking them
        // creates the configuration, which starts on the system default platform.
        const QString title = LumoDialogStyle::titleStyle();
        QVERIFY(RynServerConfig::rynServerConfigSingleTon != nullptr);
        // The first instance must start on RZ, the same platform that cleanup restores.
        QCOMPARE(config()->getCurrentPlatform(), RynServerConfig::Platform_RZ);
        QCOMPARE(title, config()->getStyleOf_LumoDlgTitle());
        QVERIFY(!title.isEmpty());
    }

    // Runs after every test function, so a platform chosen by one test never carries over into the
    // next.
    void cleanup() { config()->setCurrentPlatform(RynServerConfig::Platform_RZ); }

    // sharedValuesAcrossPlatforms_data lists forty getters by hand, the same count checked here.
    void allFortyGetters() { QCOMPARE(allGetters().size(), 40); }

    void knownPlatformsAnswerText_data() { addGetterRows(); }
    void knownPlatformsAnswerText()
    {
        QFETCH(QString, getter);
        // The failure message is the platform number, because one row covers all five platforms.
        for (int platform : knownPlatforms)
            QVERIFY2(!valueOn(getterNamed(getter), platform).isEmpty(), qPrintable(QString::number(platform)));
    }

    void testPlatformAnswersTqValue_data() { addGetterRows(); }
    void testPlatformAnswersTqValue()
    {
        QFETCH(QString, getter);
        const Getter get = getterNamed(getter);
        const QString test = valueOn(get, RynServerConfig::Platform_Test);
        // Only the window title and the default host have values of their own on Test. Every other
        // getter on Test must give exactly TQ's text.
        const bool ownValue = getter == QLatin1String("getWindowTitle") || getter == QLatin1String("getDefaultHost");
        if (!ownValue) {
            QCOMPARE(test, valueOn(get, RynServerConfig::Platform_TQ));
            return;
        }
        // For those two getters, Test's value must differ from all four real platforms, not only
        // from TQ.
        for (int platform : {1, 2, 3, 4})
            QVERIFY(test != valueOn(get, platform));
    }

    void testTitleIsTqTitleMarked()
    {
        // The Test title is TQ's title with a fixed suffix added, so the two can be told apart.
        QCOMPARE(valueOn(&RynServerConfig::getWindowTitle, RynServerConfig::Platform_Test),
                 valueOn(&RynServerConfig::getWindowTitle, RynServerConfig::Platform_TQ) + QStringLiteral("测试"));
    }

    void unknownPlatformAnswersEmpty_data()
    {
        QTest::addColumn<int>("platform");
        // These values sit just outside the known ones: 0 and 5 on either side of 1 to 4, 99 and
        // 101 on either side of 100, and one negative value.
        for (int platform : {0, 5, -1, 99, 101})
            QTest::addRow("%d", platform) << platform;
    }
    void unknownPlatformAnswersEmpty()
    {
        QFETCH(int, platform);
        config()->setCurrentPlatform(RynServerConfig::Platform(platform));
        QCOMPARE(int(config()->getCurrentPlatform()), platform); // stored unchecked
        for (const NamedGetter &getter : allGetters())
            QVERIFY2((config()->*getter.get)().isEmpty(), getter.name);
        // The message-box providers read the same current platform, so they must answer empty as
        // well.
        QVERIFY(LumoDialogStyle::titleStyle().isEmpty());
        QVERIFY(LumoDialogStyle::buttonStyle().isEmpty());
    }

    // Which of TQ, RZ, WV and QH answer the same text: equal letters, equal texts.
    void sharedValuesAcrossPlatforms_data()
    {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("pattern");
        // A pattern gives one letter each to TQ, RZ, WV and QH in that order. For example, "aabc"
        // means TQ and RZ share one text while WV and QH each have their own, and "aaaa" means all
        // four are equal.
        const char *rows[][2] = {
            {"getWindowTitle", "abcd"}, {"getClosePrompt", "abcd"}, {"getDefaultHost", "abcd"},
            {"getPathOf_zijingzonglanPNG", "abcd"}, {"getStyleOf_PixmapSplash", "abcd"},
            {"getStyleOf_TotalDialog", "abcd"}, {"getStyleOf_ContactUrl", "abcd"},
            {"getStyleOf_LumoDlgTitle", "abcd"}, {"getStyleOf_LumoDlgButton", "abcd"},
            {"getStyleOf_TitleBarLabel", "abcc"}, {"getStyleOf_TitleBarButtonStyle", "aabc"},
            {"getStyleOf_TitleBarPaletteColor", "aabb"}, {"getStyleOf_MarketTitlePaletteColor", "aabc"},
            {"getStyleOf_StatusBarLoginButton", "abcd"}, {"getStyleOf_RynGuideTabItemButtonEnable", "abcd"},
            {"getStyleOf_RynGuideTabItemButtonDisable", "abcd"}, {"getStyleOf_ThreeBigButton", "abcd"},
            {"getStyleOf_TwoJumpButton", "abbc"}, {"getStyleOf_VertiCodeButton", "abcd"},
            {"getStyleOf_LabelAndPrompt", "abcd"}, {"getStyleOf_LoginDlgCloseBtn", "aabc"},
            {"getStyleOf_LoginDlgReturnBtn", "aabc"}, {"getStyleOf_MarketOpenButton", "abcd"},
            {"getStyleOf_MarketFooterButton", "abcd"}, {"getStyleOf_MarketTitleMarketButton", "abcd"},
            {"getStyleOf_MarketTitleKTimeButton", "abcd"}, {"getStyleOf_MarketTableHeader", "abcc"},
            {"getStyleOf_MarketTableSelectRow", "aabc"}, {"getStyleOf_DealBuyButton", "aabc"},
            {"getStyleOf_DealSellButton", "aabb"}, {"getStyleOf_DealGrayRoundButton", "aabc"},
            {"getStyleOf_DealLightButton", "aabc"}, {"getStyleOf_DealDarkButton", "aaaa"},
            {"getStyleOf_DealCheckButton", "aabc"}, {"getStyleOf_DealTypeButton", "abcd"},
            {"getStyleOf_DealSelectButton", "abcd"}, {"getStyleOf_DealOtherButton", "aabc"},
            {"getStyleOf_DealPaletteShallowPanel", "aabb"}, {"getStyleOf_DealPaletteShallowTop", "aaaa"},
            {"getStyleOf_DealPaletteDeep", "aabb"},
        };
        // Each row is named after its getter, so a failure report names the getter.
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void sharedValuesAcrossPlatforms()
    {
        QFETCH(QString, getter);
        QFETCH(QString, pattern);
        const Getter get = getterNamed(getter);
        QVERIFY(get);
        QStringList values;
        for (int platform : {1, 2, 3, 4})
            values << valueOn(get, platform);
        // Checks all six pairs in both directions: two values must be equal exactly when their
        // letters are equal. With "abcc", platforms 3 and 4 must match and every other pair must
        // differ.
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                QVERIFY2((values.at(i) == values.at(j)) == (pattern.at(i) == pattern.at(j)),
                         qPrintable(QStringLiteral("platforms %1 and %2").arg(i + 1).arg(j + 1)));
            }
        }
    }

    void sharedValuesBetweenGetters()
    {
        using C = RynServerConfig;
        // On TQ the verification-code button and the three big buttons share one style, and on the
        // other three platforms they differ.
        QCOMPARE(valueOn(&C::getStyleOf_VertiCodeButton, C::Platform_TQ),
                 valueOn(&C::getStyleOf_ThreeBigButton, C::Platform_TQ));
        for (int platform : {2, 3, 4})
            QVERIFY(valueOn(&C::getStyleOf_VertiCodeButton, platform) != valueOn(&C::getStyleOf_ThreeBigButton, platform));

        QCOMPARE(valueOn(&C::getStyleOf_MarketTitleKTimeButton, C::Platform_RZ),
                 valueOn(&C::getStyleOf_MarketFooterButton, C::Platform_RZ));
        const QString tqKTime = valueOn(&C::getStyleOf_MarketTitleKTimeButton, C::Platform_TQ);
        const QString tqFooter = valueOn(&C::getStyleOf_MarketFooterButton, C::Platform_TQ);
        QVERIFY(tqKTime != tqFooter);
        // Removing every space from copies of the TQ pair makes them equal, so the two texts
        // differ only in spaces.
        QCOMPARE(QString(tqKTime).remove(QLatin1Char(' ')), QString(tqFooter).remove(QLatin1Char(' ')));
        QVERIFY(valueOn(&C::getStyleOf_MarketTitleKTimeButton, C::Platform_WV)
                != valueOn(&C::getStyleOf_MarketFooterButton, C::Platform_WV));
    }

    void closePromptNamesTheTitle_data()
    {
        QTest::addColumn<int>("platform");
        // titleOf is the platform whose window title the prompt must contain. The Test row expects
        // TQ's title, not Test's own marked title.
        QTest::addColumn<int>("titleOf");
        QTest::newRow("TQ") << 1 << 1;
        QTest::newRow("RZ") << 2 << 2;
        QTest::newRow("WV") << 3 << 3;
        QTest::newRow("QH") << 4 << 4;
        QTest::newRow("Test names TQ") << 100 << 1;
    }
    void closePromptNamesTheTitle()
    {
        QFETCH(int, platform);
        QFETCH(int, titleOf);
        const QString title = valueOn(&RynServerConfig::getWindowTitle, titleOf);
        // The expected prompt is the fixed sentence with %1 replaced by that title.
        QCOMPARE(valueOn(&RynServerConfig::getClosePrompt, platform),
                 QStringLiteral("您确定要退出%1吗？").arg(title));
    }

    void consentLineIsExact_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("expected");
        // consentSite gives each platform's base address, and the link template fills in site,
        // page path and label in that order.
        const QString site = RynServerSettings().consentSite(QStringLiteral("TQ"));
        const QString rzSite = RynServerSettings().consentSite(QStringLiteral("RZ"));
        const QString link = QStringLiteral(
            "<a style='color: #f96d06; text-decoration: none;'; font-size: 12px; href=\"%1%2\">%3</a>");
        // TQ wraps its plain text in white font tags and RZ has none. Both mark only the risk
        // phrase in orange.
        QTest::newRow("TQ") << 1
            << QStringLiteral("<font color=white>我已认真阅读、完全理解</font>")
                   + link.arg(site, QStringLiteral("/index/team.html"), QStringLiteral("《交易规则》 "))
                   + QStringLiteral("<font color=white>、</font>")
                   + link.arg(site, QStringLiteral("/index/risk-warning.html"), QStringLiteral("《风险提示书》"))
                   + QStringLiteral("<font color=white>、</font>")
                   + link.arg(site, QStringLiteral("/index/agreement.html"), QStringLiteral("《入市协议》"))
                   + QStringLiteral("<font color=white>，已对交易平台其他交易制度和规则有了全面了解，同意遵守交易平台各项制度，</font>"
                                    "<font color='#f96d06'>自愿承担市场风险</font><font color=white>。</font>");
        QTest::newRow("RZ") << 2
            << QStringLiteral("我已认真阅读、完全理解")
                   + link.arg(rzSite, QStringLiteral("/index/team.html"), QStringLiteral("《交易规则》 "))
                   + QStringLiteral("、")
                   + link.arg(rzSite, QStringLiteral("/index/risk-warning.html"), QStringLiteral("《风险提示书》"))
                   + QStringLiteral("、")
                   + link.arg(rzSite, QStringLiteral("/index/agreement.html"), QStringLiteral("《入市协议》"))
                   + QStringLiteral("，已对交易平台其他交易制度和规则有了全面了解，同意遵守交易平台各项制度，"
                                    "<font color='#f96d06'>自愿承担市场风险</font>。");
    }
    void consentLineIsExact()
    {
        QFETCH(int, platform);
        QFETCH(QString, expected);
        // Compares the whole HTML exactly, so any change to spacing or attributes fails this test.
        QCOMPARE(valueOn(&RynServerConfig::getStyleOf_ContactUrl, platform), expected);
    }

    void consentLinesOfOtherPlatforms()
    {
        const QString tq = valueOn(&RynServerConfig::getStyleOf_ContactUrl, RynServerConfig::Platform_TQ);
        const QString tqSite = RynServerSettings().consentSite(QStringLiteral("TQ"));
        // The expected WV and QH lines are TQ's line with every copy of TQ's site replaced by that
        // platform's own site.
        for (const QString &platform : {QStringLiteral("WV"), QStringLiteral("QH")}) {
            const int value = platform == QLatin1String("WV") ? 3 : 4;
            QCOMPARE(valueOn(&RynServerConfig::getStyleOf_ContactUrl, value),
                     QString(tq).replace(tqSite, RynServerSettings().consentSite(platform)));
        }
        for (int platform : knownPlatforms) {
            const QString line = valueOn(&RynServerConfig::getStyleOf_ContactUrl, platform);
            QCOMPARE(line.count(QStringLiteral("<font color='#f96d06'>自愿承担市场风险</font>")), 1);
            // TQ's line has five white font spans. WV and QH get the same five from TQ's text, and
            // Test gets them because it matches TQ. RZ has none.
            QCOMPARE(line.count(QStringLiteral("<font color=white>")), platform == 2 ? 0 : 5);
        }
    }

    void colourNamesAreColours_data()
    {
        QTest::addColumn<QString>("getter");
        for (const char *name : {"getStyleOf_TitleBarPaletteColor", "getStyleOf_MarketTitlePaletteColor",
                                 "getStyleOf_MarketTableHeader", "getStyleOf_MarketTableSelectRow"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void colourNamesAreColours()
    {
        QFETCH(QString, getter);
        for (int platform : knownPlatforms)
            QVERIFY(QColor(valueOn(getterNamed(getter), platform)).isValid());
        QVERIFY(!QColor(valueOn(getterNamed(getter), 0)).isValid());
    }

    void defaultHostsAreLoopbackBases()
    {
        for (int platform : knownPlatforms) {
            const QString host = valueOn(&RynServerConfig::getDefaultHost, platform);
            const QUrl url(host);
            QCOMPARE(url.scheme(), QStringLiteral("http"));
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
            QVERIFY(host.endsWith(QLatin1Char('/')));
        }
        // Only Test's port is fixed here, at 8080.
        QCOMPARE(QUrl(valueOn(&RynServerConfig::getDefaultHost, RynServerConfig::Platform_Test)).port(), 8080);
    }

    void messageBoxStylesFollowPlatform_data()
    {
        QTest::addColumn<int>("platform");
        for (int platform : knownPlatforms)
            QTest::addRow("%d", platform) << platform;
    }
    void messageBoxStylesFollowPlatform()
    {
        QFETCH(int, platform);
        // The platform is set directly, then the providers are asked. Matching on every platform
        // shows they read the current platform on each call and do not keep the RZ answer from
        // initTestCase.
        config()->setCurrentPlatform(RynServerConfig::Platform(platform));
        QCOMPARE(LumoDialogStyle::titleStyle(), config()->getStyleOf_LumoDlgTitle());
        QCOMPARE(LumoDialogStyle::buttonStyle(), config()->getStyleOf_LumoDlgButton());
        QVERIFY(!LumoDialogStyle::buttonStyle().isEmpty());
    }

    void singletonIsAChildOfTheApplication()
    {
        RynServerConfig *first = RynServerConfig::getRynServerConfigInstance();
        QCOMPARE(RynServerConfig::getRynServerConfigInstance(), first);
        QCOMPARE(first, RynServerConfig::rynServerConfigSingleTon);
        // With the application object as parent, the configuration is deleted when the application
        // is.
        QCOMPARE(first->parent(), QCoreApplication::instance());
    }

    // Once the application object has deleted it, the next call builds a new one
    // instead of answering the dead pointer.
    void deletedSingletonIsRebuilt()
    {
        // Switching to QH first means the RZ check below shows the new instance starts with its
        // default and not with the deleted one's state.
        config()->setCurrentPlatform(RynServerConfig::Platform_QH);
        delete RynServerConfig::getRynServerConfigInstance();
        // Deleting the instance must clear the static pointer by itself; the test clears nothing.
        QCOMPARE(RynServerConfig::rynServerConfigSingleTon, nullptr);
        RynServerConfig *fresh = RynServerConfig::getRynServerConfigInstance();
        QVERIFY(fresh);
        QCOMPARE(fresh->parent(), QCoreApplication::instance());
        QCOMPARE(fresh->getCurrentPlatform(), RynServerConfig::Platform_RZ);
    }

private:
    // Used by two _data functions: it adds one row per getter in the table, named after that
    // getter.
    static void addGetterRows()
    {
        QTest::addColumn<QString>("getter");
        for (const NamedGetter &getter : allGetters())
            QTest::newRow(getter.name) << QString::fromLatin1(getter.name);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is the parent that the singleton tests
// compare against.
QTEST_GUILESS_MAIN(TestServerConfig)
#include "tst_serverconfig.moc"
