/*
 * Supplies the platform-dependent strings the UI asks for from one lazily created RynServerConfig
 * singleton: window title, close prompt, default host, resource paths, consent HTML and many Qt
 * style sheets. Each getter passes one candidate per platform to fromTable, which picks the one
 * for the stored platform. Results therefore follow the latest setCurrentPlatform call, and
 * nothing is cached. Many variants are built from a base sheet with recoloured, and a few helpers
 * share one sheet between two getters. When the library loads, two getters are also registered
 * with LumoDialogStyle, so message boxes follow the same platform.
 */
#include "rynserverconfig.h"

#include "lumodialogstyle.h"
#include "rynserversettings.h"

#include <QCoreApplication>
#include <QMap>

#include <initializer_list>
#include <utility>

namespace {

// `text` with every occurrence of each first colour replaced by its second one.
QString recoloured(QString text, std::initializer_list<std::pair<const char *, const char *>> swaps)
{
    // Swaps run in list order, each on the result of the one before, so a later pair can match
    // text an earlier pair produced. Matching is on plain substrings, not whole tokens.
    for (const auto &swap : swaps)
        text.replace(QLatin1String(swap.first), QLatin1String(swap.second));
    return text;
}

// The href is the site followed by the path, so the site should carry no trailing slash when the
// path starts with one.
QString consentLink(const QString &site, const QString &path, const QString &title)
{
    return QStringLiteral("<a style='color: #f96d06; text-decoration: none;'; font-size: 12px; href=\"")
           + site + path + QStringLiteral("\">") + title + QStringLiteral("</a>");
}

// The consent line of the register page; `white` wraps the plain pieces.
QString consentLine(const QString &site, QString (*white)(const QString &))
{
    // Only the plain pieces go through `white`; the three links keep their own orange and the risk
    // phrase its own orange font, whichever wrapper is passed.
    return white(QStringLiteral("我已认真阅读、完全理解"))
           + consentLink(site, QStringLiteral("/index/team.html"), QStringLiteral("《交易规则》 "))
           + white(QStringLiteral("、"))
           + consentLink(site, QStringLiteral("/index/risk-warning.html"),
                         QStringLiteral("《风险提示书》"))
           + white(QStringLiteral("、"))
           + consentLink(site, QStringLiteral("/index/agreement.html"),
                         QStringLiteral("《入市协议》"))
           + white(QStringLiteral("，已对交易平台其他交易制度和规则有了全面了解，同意遵守交易平台各项制度，"))
           + QStringLiteral("<font color='#f96d06'>自愿承担市场风险</font>")
           + white(QStringLiteral("。"));
}

// Used for the platforms whose register page is dark, so the plain consent text stays readable.
QString inWhite(const QString &text)
{
    return QStringLiteral("<font color=white>") + text + QStringLiteral("</font>");
}

// Passed for RZ so its consent text keeps the label's own colour from getStyleOf_LabelAndPrompt.
QString asIs(const QString &text)
{
    return text;
}

// TQ's big login-dialog buttons; its verification-code button looks the same.
QString tqThreeBigButton()
{
    // Returned for TQ by both getStyleOf_ThreeBigButton and getStyleOf_VertiCodeButton, so editing
    // it changes both buttons.
    return QStringLiteral("QPushButton{color:rgb(255,255,255);background-color:rgb(249,109,6); "
                          "border-width:1px;border-style:soli; border-radius:4px}");
}

// RZ's collection-type buttons; its chart buttons look the same.
QString rzMarketFooterButton()
{
    return QStringLiteral("QPushButton{background-color:rgb(30,33,38);color:rgb(255,255,255);"
                          "border-color:#bd9c5f; border-width:1px; border-style:solid;}"
                          "QPushButton:hover{color:rgb(226,239,51); border-color:#bd9c5f;border-width:1px; "
                          "border-style:solid;}QPushButton:checked{ background-color:#bd9c5f;}");
}

// The toolkit's message box reads its two style sheets through these, installed when
// this library loads, so the toolkit never links this library.
QString dialogTitleStyle()
{
    // The singleton is looked up on every call, so the dialog gets the colours of the platform
    // current when it is shown, not when the library loaded.
    return RynServerConfig::getRynServerConfigInstance()->getStyleOf_LumoDlgTitle();
}

QString dialogButtonStyle()
{
    return RynServerConfig::getRynServerConfigInstance()->getStyleOf_LumoDlgButton();
}

// The comma operator runs installProviders during static initialisation and then yields true; the
// bool exists only to force that call.
const bool dialogStyleInstalled =
    (LumoDialogStyle::installProviders(&dialogTitleStyle, &dialogButtonStyle), true);

} // namespace

// Null until the first getRynServerConfigInstance call, and reset to null by the destructor.
RynServerConfig *RynServerConfig::rynServerConfigSingleTon = nullptr;

RynServerConfig *RynServerConfig::getRynServerConfigInstance()
{
    // Created on first use and parented to the application object, which deletes it. If no
    // application object exists yet, the parent is null and nothing deletes it.
    if (!rynServerConfigSingleTon)
        rynServerConfigSingleTon = new RynServerConfig(QCoreApplication::instance());
    return rynServerConfigSingleTon;
}

RynServerConfig::RynServerConfig(QObject *parent)
    : QObject(parent)
{
}

// The application object deletes the singleton at its end; a later call must not get
// the dead pointer.
RynServerConfig::~RynServerConfig()
{
    // The check keeps a second, non-singleton instance from clearing the pointer to the live one.
    if (rynServerConfigSingleTon == this)
        rynServerConfigSingleTon = nullptr;
}

void RynServerConfig::setCurrentPlatform(RynServerConfig::Platform platform)
{
    // Takes effect on the next getter call, because every getter reads the stored platform through
    // fromTable.
    this->platform = platform;
}

RynServerConfig::Platform RynServerConfig::getCurrentPlatform() const
{
    // The stored value is cast back to the enum; getters never use this and read the member
    // directly.
    return static_cast<Platform>(platform);
}

QString RynServerConfig::fromTable(const QString &tq, const QString &rz, const QString &wv,
                                   const QString &qh, const QString &test) const
{
    // The map is rebuilt on every call. The platform enum values are its keys, one per platform.
    const QMap<int, QString> table{
        {Platform_TQ, tq}, {Platform_RZ, rz}, {Platform_WV, wv}, {Platform_QH, qh}, {Platform_Test, test},
    };
    // A platform value outside the five keys yields an empty QString, and so an empty style sheet
    // or title. For example, with Platform_WV stored, the `wv` argument comes back.
    return table.value(platform);
}

QString RynServerConfig::fromTable(const QString &tq, const QString &rz, const QString &wv,
                                   const QString &qh) const
{
    // The four-value form lets the test platform share TQ's value; only getWindowTitle and
    // getDefaultHost give Test its own.
    return fromTable(tq, rz, wv, qh, tq);
}

QString RynServerConfig::getWindowTitle() const
{
    // Test gets the TQ title with a test suffix appended, so the two builds are told apart on
    // screen.
    const QString tq = QStringLiteral("湄桐文交所交易平台");
    return fromTable(tq, QStringLiteral("澄穆商品交易平台"), QStringLiteral("湄桐影视交易平台"),
                     QStringLiteral("琮隼电商交易平台"), tq + QStringLiteral("测试"));
}

QString RynServerConfig::getClosePrompt() const
{
    // No Test entry, so the test platform shows TQ's prompt.
    return fromTable(QStringLiteral("您确定要退出湄桐文交所交易平台吗？"),
                     QStringLiteral("您确定要退出澄穆商品交易平台吗？"),
                     QStringLiteral("您确定要退出湄桐影视交易平台吗？"),
                     QStringLiteral("您确定要退出琮隼电商交易平台吗？"));
}

QString RynServerConfig::getDefaultHost() const
{
    // A fresh settings object is made each call, and all five hosts are read even though only one
    // is returned, since every argument is evaluated before fromTable picks.
    const RynServerSettings settings;
    return fromTable(settings.defaultHost(QStringLiteral("TQ")),
                     settings.defaultHost(QStringLiteral("RZ")),
                     settings.defaultHost(QStringLiteral("WV")),
                     settings.defaultHost(QStringLiteral("QH")),
                     settings.defaultHost(QStringLiteral("Test")));
}

QString RynServerConfig::getPathOf_zijingzonglanPNG() const
{
    return fromTable(QStringLiteral(":/icons/smallwidget/zijinzonglan.png"),
                     QStringLiteral(":/icons/smallwidget/zijinzonglan_rz.png"),
                     QStringLiteral(":/icons/smallwidget/zijinzonglan_wv.png"),
                     QStringLiteral(":/icons/smallwidget/zijinzonglan_qh.png"));
}

QString RynServerConfig::getStyleOf_PixmapSplash() const
{
    return fromTable(QStringLiteral(":/icons/guidepage/melsu-splash.png"),
                     QStringLiteral(":/icons/guidepage/tarvo-splash.png"),
                     QStringLiteral(":/icons/guidepage/movie-splash.png"),
                     QStringLiteral(":/icons/guidepage/blue-splash.png"));
}

QString RynServerConfig::getStyleOf_TotalDialog() const
{
    return fromTable(QStringLiteral("QDialog{border-image: url(:/icons/login/tq_login.png);}"),
                     QStringLiteral("QDialog{border-image: url(:/icons/login/rz_login.png);}"),
                     QStringLiteral("QDialog{border-image: url(:/icons/login/wv_login.png);}"),
                     QStringLiteral("QDialog{border-image: url(:/icons/login/qh_login.png);}"));
}

QString RynServerConfig::getStyleOf_ContactUrl() const
{
    const RynServerSettings settings;
    // All four consent lines are built on every call. Test gets TQ's line, built from the "TQ"
    // consent site.
    return fromTable(consentLine(settings.consentSite(QStringLiteral("TQ")), inWhite),
                     consentLine(settings.consentSite(QStringLiteral("RZ")), asIs),
                     consentLine(settings.consentSite(QStringLiteral("WV")), inWhite),
                     consentLine(settings.consentSite(QStringLiteral("QH")), inWhite));
}

QString RynServerConfig::getStyleOf_LumoDlgTitle() const
{
    return fromTable(QStringLiteral("color:white;background-color:rgb(229,53,53);"),
                     QStringLiteral("color:white;background-color:#bd9c5f;"),
                     QStringLiteral("color:white;background-color:rgb(157,120,39);"),
                     QStringLiteral("color:white;background-color:rgb(55,126,198);"));
}

QString RynServerConfig::getStyleOf_LumoDlgButton() const
{
    // Only the enabled background is swapped for other platforms; the grey disabled background
    // stays the same on all of them.
    const QString tq = QStringLiteral(
        "QPushButton#pushButton_accept:enabled{border:1px;background-color:rgb(211,59,51);color:white;}"
        "QPushButton#pushButton_accept:disabled{border:1px;background-color:rgb(170,170,170);color:white;}");
    // Each swap replaces the one occurrence of the TQ red. For example, RZ gets
    // "background-color:#bd9c5f" in the enabled rule.
    return fromTable(tq, recoloured(tq, {{"rgb(211,59,51)", "#bd9c5f"}}),
                     recoloured(tq, {{"rgb(211,59,51)", "rgb(157,120,39)"}}),
                     recoloured(tq, {{"rgb(211,59,51)", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_TitleBarLabel() const
{
    const QString wv = QStringLiteral("color:white;background-color:black");
    return fromTable(QStringLiteral("color:rgb(255,255,255);background-color:rgb(16,17,25)"),
                     QStringLiteral("color:#bd9c5f;background-color:rgb(16,17,25)"), wv, wv);
}

QString RynServerConfig::getStyleOf_TitleBarButtonStyle() const
{
    // A push button shows a sheet's background only with a border rule of its own.
    const QString tq = QStringLiteral("color:rgb(255,255,255);background-color:rgb(22,25,34);border:none");
    // TQ and RZ share one sheet; WV and QH both use black but differ in text colour.
    return fromTable(tq, tq, QStringLiteral("color:white;background-color:black;border:none"),
                     QStringLiteral("color:gray;background-color:black;border:none"));
}

QString RynServerConfig::getStyleOf_TitleBarPaletteColor() const
{
    const QString tq = QStringLiteral("#101119");
    const QString wv = QStringLiteral("black");
    return fromTable(tq, tq, wv, wv);
}

QString RynServerConfig::getStyleOf_StatusBarLoginButton() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:rgb(229,53,53);color:rgb(255,255,255);width:95px; height:25px;"
        "border-style:inset;}QPushButton:hover{color:rgb(226,239,51);border-style:inset;}"
        "QPushButton:pressed{border-style:inset}");
    // RZ keeps TQ's hover rule with the red swapped for gold. WV and QH are written out and have
    // no hover rule at all.
    return fromTable(tq, recoloured(tq, {{"rgb(229,53,53)", "#bd9c5f"}}),
                     QStringLiteral("QPushButton{background-color:rgb(157,120,39);color:rgb(255,255,255);"
                                    "width:95px; height:25px;border-style:inset;}"
                                    "QPushButton:pressed{border-style:inset}"),
                     QStringLiteral("QPushButton{background-color:rgb(55,126,198);color:white;width:95px;"
                                    "height:25px;border-style:inset;}QPushButton:pressed{border-style:inset}"));
}

QString RynServerConfig::getStyleOf_ThreeBigButton() const
{
    const QString rz = QStringLiteral(
        "QPushButton{color:#FFFFFF;background-color:#bb9443;border-width:1px;border-style:soli; "
        "border-radius:4px}");
    // WV and QH reuse the RZ sheet with its fill swapped, while TQ takes the shared big-button
    // sheet from tqThreeBigButton.
    return fromTable(tqThreeBigButton(), rz, recoloured(rz, {{"#bb9443", "#9e7929"}}),
                     recoloured(rz, {{"#bb9443", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_TwoJumpButton() const
{
    const QString rz = QStringLiteral("QPushButton{color:#5a4311;border:none}");
    return fromTable(QStringLiteral("QPushButton{color:rgb(249,109,6);background-color:rgb(164,28,33);"
                                    "border-style:soli;}"),
                     rz, rz, QStringLiteral("QPushButton{color:white;border:none}"));
}

QString RynServerConfig::getStyleOf_VertiCodeButton() const
{
    const QString rz = QStringLiteral(
        "QPushButton{border: 0px; color:#FFFFFF;background-color:  #bb9443;}"
        "QPushButton:disabled{background-color: #bababa;}");
    // The WV variant swaps two colours: the normal fill and the disabled grey. TQ has no disabled
    // rule, so its button looks the same when disabled.
    return fromTable(tqThreeBigButton(), rz,
                     recoloured(rz, {{"#bb9443", "#9e7929"}, {"#bababa", "#6b6860"}}),
                     QStringLiteral("QPushButton{border: 0px; color:white;background-color:rgb(9,14,35);}"
                                    "QPushButton:disabled{background-color:rgb(107,104,96);}"));
}

QString RynServerConfig::getStyleOf_LabelAndPrompt() const
{
    return fromTable(QStringLiteral("QLabel{color:#ffffff;}"), QStringLiteral("QLabel{color:#5a4311;}"),
                     QStringLiteral("QLabel{color:#524935;}"), QStringLiteral("QLabel{color:white;}"));
}

QString RynServerConfig::getStyleOf_LoginDlgCloseBtn() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:rgb(22,25,34);background-image:url(:/icons/close1.png);"
        "border-style:soli}QPushButton:hover{background-color:rgb(22,25,34);"
        "background-image:url(:/icons/close2.png);border-style:soli}");
    // The TQ background appears in both the normal and the hover rule, so each swap recolours both
    // at once.
    return fromTable(tq, tq, recoloured(tq, {{"rgb(22,25,34)", "#9e7929"}}),
                     recoloured(tq, {{"rgb(22,25,34)", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_LoginDlgReturnBtn() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:rgb(22,25,34);background-image:url(:/icons/return1.png);"
        "border-style:soli}QPushButton:hover{background-color::rgb(22,25,34);"
        "background-image:url(:/icons/return2.png);border-style:soli}");
    const QString wv = QStringLiteral(
        "QPushButton{background-color:#9e7929;background-image:url(:/icons/return1.png);"
        "border-style:soli}QPushButton:hover{background-color:#9e7929;"
        "background-image:url(:/icons/return2.png);border-style:soli}");
    // QH is derived from the WV sheet, not TQ's, because only the WV text holds the colour being
    // swapped.
    return fromTable(tq, tq, wv, recoloured(wv, {{"#9e7929", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_MarketTitlePaletteColor() const
{
    const QString tq = QStringLiteral("#1E2126");
    return fromTable(tq, tq, QStringLiteral("#091422"), QStringLiteral("#0a0e20"));
}

QString RynServerConfig::getStyleOf_MarketTitleMarketButton() const
{
    const QString wv = QStringLiteral(
        "QPushButton{background-color:rgb(9,20,34);color:white;border-color:rgb(157,120,39); "
        "border-width:1px; border-style:solid;}QPushButton:checked{ background-color:rgb(157,120,39);}");
    // QH swaps both the fill and the accent of the WV sheet. The pair order is safe because
    // neither new colour contains the other old one.
    return fromTable(
        QStringLiteral("QPushButton{background-color:rgb(229,53,53);color:rgb(255,255,255);"
                       "border-style:inset;}QPushButton:hover{color:rgb(226,239,51);border-style:inset;}"
                       "QPushButton:pressed{border-style:inset;}"),
        QStringLiteral("QPushButton{background-color:#bd9c5f; color:#ffffff; border-style:inset;}"
                       "QPushButton:hover{color:rgb(226,239,51); border-style:inset;}"
                       "QPushButton:pressed{ border-style:inset;}"),
        wv, recoloured(wv, {{"rgb(9,20,34)", "rgb(10,14,32)"}, {"rgb(157,120,39)", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_MarketTitleKTimeButton() const
{
    const QString wv = QStringLiteral(
        "QPushButton{background-color:rgb(9,20,34);color:rgb(255,255,255);border-color:rgb(157,120,39); "
        "border-width:1px; border-style:solid;}QPushButton:checked{ background-color:rgb(157,120,39);}");
    const QString rz = rzMarketFooterButton();
    // The RZ sheet is shared with getStyleOf_MarketFooterButton through rzMarketFooterButton.
    return fromTable(
        QStringLiteral("QPushButton{background-color:rgb(30,33,38);color:rgb(255,255,255);"
                       "border-color:rgb(231,60,60); border-width:1px;border-style:solid;}"
                       "QPushButton:hover{color:rgb(226,239,51);border-color:rgb(231,60,60);"
                       "border-width:1px; border-style:solid;}"
                       "QPushButton:checked{background-color:rgb(229,53,53);}"),
        rz, wv, recoloured(wv, {{"rgb(9,20,34)", "rgb(10,14,32)"}, {"rgb(157,120,39)", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_MarketFooterButton() const
{
    // Each of the four platforms has its own literal sheet here; only the RZ one is shared.
    return fromTable(
        QStringLiteral("QPushButton{background-color:rgb(30,33,38);color:rgb(255,255,255);"
                       "border-color:rgb(231,60,60);border-width:1px;border-style:solid;}"
                       "QPushButton:hover{color:rgb(226,239,51);border-color:rgb(231,60,60);"
                       "border-width:1px; border-style:solid;}"
                       "QPushButton:checked{background-color:rgb(229,53,53);}"),
        rzMarketFooterButton(),
        QStringLiteral("QPushButton{background-color:rgb(6,11,17);color:rgb(255,255,255);"
                       "border-color:rgb(157,120,39); border-width:1px; border-style:solid;}"
                       "QPushButton:checked{ background-color:rgb(157,120,39);}"),
        QStringLiteral("QPushButton{background-color:rgb(10,14,32);color:white;"
                       "border-color:rgb(37,81,132); border-width:1px; border-style:solid;}"
                       "QPushButton:checked{ background-color:rgb(55,126,198);}"));
}

QString RynServerConfig::getStyleOf_MarketOpenButton() const
{
    const QString tq = QStringLiteral(
        "QPushButton{border:1px groove gray;border-style: outset; border-top-left-radius:0px;"
        "border-bottom-left-radius:0px;border-top-right-radius:3px;border-bottom-right-radius:3px;"
        "border-image: url(:/icons/guidepage/arrow-tq-right.png);}"
        "QPushButton:checked{border-top-left-radius:3px;border-bottom-left-radius:3px;"
        "border-top-right-radius:0px;border-bottom-right-radius:0px;"
        "border-image: url(:/icons/guidepage/arrow-tq-left.png);}");
    // Turning every "3px" into "0px" squares all corners for WV and QH. For example,
    // "border-top-right-radius:3px" becomes "border-top-right-radius:0px"; the arrow images are
    // swapped too.
    const QString wv = recoloured(tq, {{"3px", "0px"},
                                       {":/icons/guidepage/arrow-tq-right.png", ":/icons/guidepage/arrow-wv-right.png"},
                                       {":/icons/guidepage/arrow-tq-left.png", ":/icons/guidepage/arrow-wv-left.png"}});
    // RZ turns the same radii into 4px and uses its own arrows. QH starts from `wv`, because its
    // path swaps match the WV arrow names that `wv` already contains.
    return fromTable(
        tq,
        recoloured(tq, {{"3px", "4px"},
                        {":/icons/guidepage/arrow-tq-right.png", ":/icons/guidepage/arrow_right.png"},
                        {":/icons/guidepage/arrow-tq-left.png", ":/icons/guidepage/arrow_left.png"}}),
        wv,
        recoloured(wv, {{":/icons/guidepage/arrow-wv-right.png", ":/icons/guidepage/arrow-qh-right.png"},
                        {":/icons/guidepage/arrow-wv-left.png", ":/icons/guidepage/arrow-qh-left.png"}}));
}

QString RynServerConfig::getStyleOf_RynGuideTabItemButtonEnable() const
{
    const QString tq = QStringLiteral(
        "QPushButton{color:white; border:1px groove gray;border-style: outset; "
        "border-top-right-radius:4px;border-bottom-right-radius:4px;background-color: #d93434;}"
        "QPushButton:hover{background-color: #d93434;}");
    const QString wv = QStringLiteral(
        "QPushButton{color:white; border:1px groove gray;border-style: outset; "
        "border-top-right-radius:4px;border-bottom-right-radius:4px;background-color:rgb(157,120,39);}");
    // In the TQ sheet the red appears in both the normal and hover rules, so RZ's single swap
    // recolours both. WV has no hover rule.
    return fromTable(tq, recoloured(tq, {{"#d93434", "#9e7c52"}}), wv,
                     recoloured(wv, {{"rgb(157,120,39)", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_RynGuideTabItemButtonDisable() const
{
    const QString tq = QStringLiteral(
        "QPushButton{color:white; border:1px groove gray;border-style: outset; "
        "border-top-right-radius:4px;border-bottom-right-radius:4px;background-color: #8e8e8e;}"
        "QPushButton:hover{background-color: #d93434;}");
    const QString wv = QStringLiteral(
        "QPushButton{color:white; border:1px groove gray;border-style: outset; "
        "border-top-right-radius:0px;border-bottom-right-radius:0px;background-color:rgb(132,131,125);}");
    // The disabled TQ sheet hovers in the enabled red. RZ swaps that hover colour, while WV and QH
    // have square corners and no hover rule.
    return fromTable(tq, recoloured(tq, {{"#d93434", "#9e7c52"}}), wv,
                     recoloured(wv, {{"rgb(132,131,125)", "rgb(53,56,62)"}}));
}

QString RynServerConfig::getStyleOf_MarketTableHeader() const
{
    const QString wv = QStringLiteral("white");
    // These are bare colour values, not style sheets, so the caller must apply them itself.
    return fromTable(QStringLiteral("#FFFFFF"), QStringLiteral("#bd9c5f"), wv, wv);
}

QString RynServerConfig::getStyleOf_MarketTableSelectRow() const
{
    const QString tq = QStringLiteral("#0d1748");
    return fromTable(tq, tq, QStringLiteral("#322710"), QStringLiteral("#041E3A"));
}

QString RynServerConfig::getStyleOf_DealBuyButton() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:#e73c3c;color:rgb(255,255,255);border-radius:2px;border-style:solid;}");
    // RZ shares TQ's red; only WV and QH replace it.
    return fromTable(tq, tq, recoloured(tq, {{"#e73c3c", "rgb(157,120,39)"}}),
                     recoloured(tq, {{"#e73c3c", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_DealSellButton() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:rgb(31,140,77);color:rgb(255,255,255);border-radius:2px;"
        "border-style:solid;}");
    const QString wv = QStringLiteral(
        "QPushButton{background-color:#4d8b52;color:rgb(255,255,255);border-radius:2px;border-style:solid;}");
    // WV and QH share one green, written separately from TQ's.
    return fromTable(tq, tq, wv, wv);
}

QString RynServerConfig::getStyleOf_DealGrayRoundButton() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:#1e2126;color:rgb(255,255,255);border-style:soli;}"
        "QPushButton:hover{background-color:#e73c3c;color:rgb(255,255,255);border-style:solid;}");
    return fromTable(tq, tq, recoloured(tq, {{"#e73c3c", "rgb(157,120,39)"}}),
                     recoloured(tq, {{"#e73c3c", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_DealLightButton() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:#e73c3c;color:rgb(255,255,255);border-width:1px;border-style:soli; "
        "border-radius:4px;}QPushButton:hover{color:rgb(244,244,1);border-width:1px;border-style:soli; "
        "border-radius:4px;}");
    return fromTable(tq, tq, recoloured(tq, {{"#e73c3c", "rgb(157,120,39)"}}),
                     recoloured(tq, {{"#e73c3c", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_DealDarkButton() const
{
    const QString all = QStringLiteral(
        "QPushButton{background-color:#1e2126;color:rgb(255,255,255);border-width:1px;border-style:soli; "
        "border-radius:4px;}QPushButton:hover{color:rgb(244,244,1);border-width:1px;border-style:soli; "
        "border-radius:4px;}");
    // The same sheet serves every platform, including Test.
    return fromTable(all, all, all, all);
}

QString RynServerConfig::getStyleOf_DealCheckButton() const
{
    // A push button shows a sheet's background only with a border rule of its own; without
    // the style's own frame the padding keeps the button's size.
    const QString tq = QStringLiteral(
        "QPushButton{background-color:#e73c3c;color:rgb(255,255,255);border:none;padding:4px 24px;}"
        "QPushButton:hover{color:rgb(244,244,1);}");
    // Only the fill is swapped; the hover text colour and padding stay the same on every platform.
    return fromTable(tq, tq, recoloured(tq, {{"#e73c3c", "rgb(157,120,39)"}}),
                     recoloured(tq, {{"#e73c3c", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_DealTypeButton() const
{
    const QString rz = QStringLiteral(
        "QPushButton{color:rgb(255,255,255); background-color:#121417; border:none}"
        "QPushButton:checked{color:#bd9c5f; background-color:#05050c;border-color:#bd9c5f; "
        "border-width:1px;border-style:solid;}");
    // WV swaps three colours of the RZ sheet: the normal fill, the checked accent (both its text
    // and border) and the checked fill.
    return fromTable(
        QStringLiteral("QPushButton{color:rgb(255,255,255);background-color:#121417;border:none}"
                       "QPushButton:checked{color:rgb(255,3,0);background-color:#05050c;"
                       "border-color:rgb(255,3,0);border-width:1px;border-style:solid;}"),
        rz,
        recoloured(rz, {{"#121417", "rgb(6,11,17)"}, {"#bd9c5f", "rgb(157,120,39)"}, {"#05050c", "rgb(1,2,4)"}}),
        QStringLiteral("QPushButton{color:rgb(255,255,255); background-color:rgb(7,12,28); border:none}"
                       "QPushButton:checked{color:white; background-color:rgb(7,12,28);"
                       "border-color:rgb(37,81,132); border-width:1px;border-style:solid;}"));
}

QString RynServerConfig::getStyleOf_DealSelectButton() const
{
    const QString rz = QStringLiteral(
        "QPushButton{color:rgb(255,255,255); background-color:#121417; border:none}"
        "QPushButton:checked{color:#bd9c5f; background-color:#1e2126;}");
    // QH swaps the RZ normal fill, turns the checked text white and swaps the checked fill.
    return fromTable(
        QStringLiteral("QPushButton{color:rgb(255,255,255);background-color:#121417;border:none}"
                       "QPushButton:checked{color:rgb(255,3,0);background-color:#1e2126;}"),
        rz, recoloured(rz, {{"#bd9c5f", "rgb(157,120,39)"}, {"#1e2126", "rgb(1,2,4)"}}),
        recoloured(rz, {{"#121417", "rgb(7,12,28)"}, {"#bd9c5f", "white"}, {"#1e2126", "rgb(20,40,80)"}}));
}

QString RynServerConfig::getStyleOf_DealOtherButton() const
{
    const QString tq = QStringLiteral(
        "QPushButton{background-color:#1e2126;color:rgb(255,255,255);border-style:soli;}"
        "QPushButton:checked{background-color:#e73c3c;color:rgb(255,255,255);border-style:solid;}");
    const QString wv = QStringLiteral(
        "QPushButton{background-color:rgb(12,30,51);color:white;border-style:soli;}"
        "QPushButton:checked{background-color:rgb(157,120,39);border-style:solid;}");
    // QH swaps both WV colours, its unchecked fill and its checked fill.
    return fromTable(tq, tq, wv,
                     recoloured(wv, {{"rgb(12,30,51)", "rgb(7,12,28)"}, {"rgb(157,120,39)", "rgb(55,126,198)"}}));
}

QString RynServerConfig::getStyleOf_DealPaletteShallowPanel() const
{
    const QString tq = QStringLiteral("QFrame#frame_buysellPanel{background-color:#16181c;}");
    const QString wv = QStringLiteral("QFrame#frame_buysellPanel{background-color:#091422;}");
    // The selector names one frame object, so only a QFrame with that object name is styled.
    return fromTable(tq, tq, wv, wv);
}

QString RynServerConfig::getStyleOf_DealPaletteShallowTop() const
{
    const QString all = QStringLiteral("QFrame#frame_buysellTop{background-color:#16181c;}");
    // Identical on every platform; kept as a getter like the others.
    return fromTable(all, all, all, all);
}

QString RynServerConfig::getStyleOf_DealPaletteDeep() const
{
    const QString tq = QStringLiteral("QFrame{background-color:#101114;}");
    const QString wv = QStringLiteral("QFrame{background-color:#010204;}");
    return fromTable(tq, tq, wv, wv);
}
