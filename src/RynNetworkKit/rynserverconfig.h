#pragma once

#include "rynnetworkkit_global.h"

#include <QObject>
#include <QString>

// The trading platform of the run and everything that differs between platforms: titles,
// prompts, server addresses, picture paths and style sheets. Each getter answers the
// current platform's entry of its table, and an empty text for a value outside the table.
class RYNNETWORKKIT_EXPORT RynServerConfig : public QObject
{
public:
    enum Platform {
        Platform_TQ = 1,
        Platform_RZ = 2,
        Platform_WV = 3,
        Platform_QH = 4,
        Platform_Test = 100,
    };

    static RynServerConfig *rynServerConfigSingleTon;
    static RynServerConfig *getRynServerConfigInstance();

    explicit RynServerConfig(QObject *parent = nullptr);
    ~RynServerConfig() override;

    void setCurrentPlatform(RynServerConfig::Platform platform);
    RynServerConfig::Platform getCurrentPlatform() const;

    QString getWindowTitle() const;
    QString getClosePrompt() const;
    QString getDefaultHost() const;
    QString getPathOf_zijingzonglanPNG() const;
    QString getStyleOf_PixmapSplash() const;
    QString getStyleOf_TotalDialog() const;
    QString getStyleOf_ContactUrl() const;

    QString getStyleOf_LumoDlgTitle() const;
    QString getStyleOf_LumoDlgButton() const;

    QString getStyleOf_TitleBarLabel() const;
    QString getStyleOf_TitleBarButtonStyle() const;
    QString getStyleOf_TitleBarPaletteColor() const;
    QString getStyleOf_StatusBarLoginButton() const;

    QString getStyleOf_ThreeBigButton() const;
    QString getStyleOf_TwoJumpButton() const;
    QString getStyleOf_VertiCodeButton() const;
    QString getStyleOf_LabelAndPrompt() const;
    QString getStyleOf_LoginDlgCloseBtn() const;
    QString getStyleOf_LoginDlgReturnBtn() const;

    QString getStyleOf_MarketTitlePaletteColor() const;
    QString getStyleOf_MarketTitleMarketButton() const;
    QString getStyleOf_MarketTitleKTimeButton() const;
    QString getStyleOf_MarketFooterButton() const;
    QString getStyleOf_MarketOpenButton() const;
    QString getStyleOf_RynGuideTabItemButtonEnable() const;
    QString getStyleOf_RynGuideTabItemButtonDisable() const;
    QString getStyleOf_MarketTableHeader() const;
    QString getStyleOf_MarketTableSelectRow() const;

    QString getStyleOf_DealBuyButton() const;
    QString getStyleOf_DealSellButton() const;
    QString getStyleOf_DealGrayRoundButton() const;
    QString getStyleOf_DealLightButton() const;
    QString getStyleOf_DealDarkButton() const;
    QString getStyleOf_DealCheckButton() const;
    QString getStyleOf_DealTypeButton() const;
    QString getStyleOf_DealSelectButton() const;
    QString getStyleOf_DealOtherButton() const;
    QString getStyleOf_DealPaletteShallowPanel() const;
    QString getStyleOf_DealPaletteShallowTop() const;
    QString getStyleOf_DealPaletteDeep() const;

private:
    // The entry of the current platform in the table {TQ, RZ, WV, QH, Test}.
    QString fromTable(const QString &tq, const QString &rz, const QString &wv, const QString &qh,
                      const QString &test) const;
    // The same where the test platform answers TQ's value.
    QString fromTable(const QString &tq, const QString &rz, const QString &wv,
                      const QString &qh) const;

    // Programs set the platform before reading; the updater reads the splash without
    // setting one, so the start value is the system default.
    int platform = Platform_RZ;
};
