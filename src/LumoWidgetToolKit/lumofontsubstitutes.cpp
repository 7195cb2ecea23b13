#include "lumofontsubstitutes.h"

#include <QFont>
#include <QApplication>

QStringList lumoSubstitutedFamilies()
{
    return {QStringLiteral("微软雅黑"), QStringLiteral("微软雅黑 Light"), QStringLiteral("宋体"),
            QStringLiteral("ADMUI3Lg")};
}

QString lumoSubstituteFamily()
{
    return QStringLiteral("WenQuanYi Micro Hei");
}

void lumoInstallFontSubstitutes()
{
    const QString target = lumoSubstituteFamily();
    for (const QString &family : lumoSubstitutedFamilies())
        QFont::insertSubstitution(family, target);
}

void lumoSetApplicationFont(const QString &family)
{
    lumoInstallFontSubstitutes();
    QFont font(family, 10);
    font.setWeight(57);
    font.setItalic(false);
    // The widgets' own call, which also drops any per-class font a style may have set.
    QApplication::setFont(font);
}
