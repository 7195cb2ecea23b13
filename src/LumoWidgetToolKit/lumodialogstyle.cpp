/*
 * Both providers are plain function pointers, null until installProviders runs; passing null
 * removes one again, making its accessor return empty.
 */
#include "lumodialogstyle.h"

namespace {
LumoDialogStyle::Provider g_titleStyle = nullptr;
LumoDialogStyle::Provider g_buttonStyle = nullptr;
} // namespace

namespace LumoDialogStyle {

void installProviders(Provider titleStyle, Provider buttonStyle)
{
    g_titleStyle = titleStyle;
    g_buttonStyle = buttonStyle;
}

QString titleStyle()
{
    return g_titleStyle ? g_titleStyle() : QString();
}

QString buttonStyle()
{
    return g_buttonStyle ? g_buttonStyle() : QString();
}

} // namespace LumoDialogStyle
