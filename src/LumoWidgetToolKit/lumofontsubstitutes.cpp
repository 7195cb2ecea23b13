#include "lumofontsubstitutes.h"

#include <QFont>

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
