/*
 * Gives tests a fixed table that pairs each getter's name, as text, with a pointer to that member
 * function. A loop can call (config.*entry.get)() on every entry and report a failing one by its
 * name. The table is built from a macro, so each name always matches the member that is taken.
 */
#pragma once

#include "rynserverconfig.h"

#include <QString>
#include <QVector>

// The configuration's 40 getters by name, for the tests that walk all of them.
using Getter = QString (RynServerConfig::*)() const;

// One table entry. name points at a string literal produced by the macro, so it stays valid for
// the whole program.
struct NamedGetter
{
    const char *name;
    Getter get;
};

// The # operator turns the argument into its text. Assigning to Getter only compiles if the member
// is a const function taking nothing and returning QString, so any other member listed here stops
// the build.
#define RYN_GETTER(name) NamedGetter{#name, &RynServerConfig::name}

inline const QVector<NamedGetter> &allGetters()
{
    // A function-local static is built once, on the first call, with thread-safe initialisation.
    // Every later call returns the same vector by reference.
    static const QVector<NamedGetter> getters{
        RYN_GETTER(getWindowTitle), RYN_GETTER(getClosePrompt), RYN_GETTER(getDefaultHost),
        RYN_GETTER(getPathOf_zijingzonglanPNG), RYN_GETTER(getStyleOf_PixmapSplash),
        RYN_GETTER(getStyleOf_TotalDialog), RYN_GETTER(getStyleOf_ContactUrl),
        RYN_GETTER(getStyleOf_LumoDlgTitle), RYN_GETTER(getStyleOf_LumoDlgButton),
        RYN_GETTER(getStyleOf_TitleBarLabel), RYN_GETTER(getStyleOf_TitleBarButtonStyle),
        RYN_GETTER(getStyleOf_TitleBarPaletteColor), RYN_GETTER(getStyleOf_MarketTitlePaletteColor),
        RYN_GETTER(getStyleOf_StatusBarLoginButton), RYN_GETTER(getStyleOf_RynGuideTabItemButtonEnable),
        RYN_GETTER(getStyleOf_RynGuideTabItemButtonDisable), RYN_GETTER(getStyleOf_ThreeBigButton),
        RYN_GETTER(getStyleOf_TwoJumpButton), RYN_GETTER(getStyleOf_VertiCodeButton),
        RYN_GETTER(getStyleOf_LabelAndPrompt), RYN_GETTER(getStyleOf_LoginDlgCloseBtn),
        RYN_GETTER(getStyleOf_LoginDlgReturnBtn), RYN_GETTER(getStyleOf_MarketOpenButton),
        RYN_GETTER(getStyleOf_MarketFooterButton), RYN_GETTER(getStyleOf_MarketTitleMarketButton),
        RYN_GETTER(getStyleOf_MarketTitleKTimeButton), RYN_GETTER(getStyleOf_MarketTableHeader),
        RYN_GETTER(getStyleOf_MarketTableSelectRow), RYN_GETTER(getStyleOf_DealBuyButton),
        RYN_GETTER(getStyleOf_DealSellButton), RYN_GETTER(getStyleOf_DealGrayRoundButton),
        RYN_GETTER(getStyleOf_DealLightButton), RYN_GETTER(getStyleOf_DealDarkButton),
        RYN_GETTER(getStyleOf_DealCheckButton), RYN_GETTER(getStyleOf_DealTypeButton),
        RYN_GETTER(getStyleOf_DealSelectButton), RYN_GETTER(getStyleOf_DealOtherButton),
        RYN_GETTER(getStyleOf_DealPaletteShallowPanel), RYN_GETTER(getStyleOf_DealPaletteShallowTop),
        RYN_GETTER(getStyleOf_DealPaletteDeep),
    };
    return getters;
}

#undef RYN_GETTER
