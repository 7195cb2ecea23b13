#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>

// Number, money and rate formatting shared by every screen, the short notice box and a
// few small utilities. Reached through getLumoGlobalFunciton(); the operations are static.
class LUMOWIDGETTOOLKIT_EXPORT LumoGlobalFunction
{
public:
    LumoGlobalFunction();

    static LumoGlobalFunction *getLumoGlobalFunciton();
    static LumoGlobalFunction *lumoGlobalFunctionSingleTon;

    static bool greatThanZero(double x);
    static QString double4Decimal(double x);
    // Takes a double so that prices and amounts keep every cent (a float keeps ~7 digits).
    static QString float2Decimal(double x);
    static QString getRateString(double x);
    static void getMoneyValue(double x, QString &value, QString &unit);
    static QString getMoneyString(double x);

    static QString decodeQStringWithMD5(const QString &text);
    static QString qstringToBase64(const QString &text);
    static bool removeDirNotEmpty(const QString &path);

    // A short notice with only an OK button. The text is shown as plain text even though
    // the box is rich text: callers pass the server's own reasons.
    static void alertMessage(QString text);
    // That box's content: the text as plain words, centred.
    static QString alertContent(const QString &text);
};

inline LumoGlobalFunction *getLumoGlobalFunciton()
{
    return LumoGlobalFunction::getLumoGlobalFunciton();
}
