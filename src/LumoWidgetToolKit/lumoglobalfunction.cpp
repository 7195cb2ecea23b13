/*
 * Static helpers for fixed-decimal, rate and money text, an MD5 digest and Base64 of a text's
 * UTF-8 bytes, recursive folder removal and a modal OK-only notice; getLumoGlobalFunciton makes
 * its instance on first call, though no helper reads instance state.
 */
#include "lumoglobalfunction.h"

#include "lumoframlessmessagebox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

LumoGlobalFunction *LumoGlobalFunction::lumoGlobalFunctionSingleTon = nullptr;

LumoGlobalFunction::LumoGlobalFunction() = default;

LumoGlobalFunction *LumoGlobalFunction::getLumoGlobalFunciton()
{
    if (!lumoGlobalFunctionSingleTon)
        lumoGlobalFunctionSingleTon = new LumoGlobalFunction;
    return lumoGlobalFunctionSingleTon;
}

bool LumoGlobalFunction::greatThanZero(double x)
{
    return x > 0.001;
}

QString LumoGlobalFunction::double4Decimal(double x)
{
    return QString::number(x, 'f', 4);
}

QString LumoGlobalFunction::float2Decimal(double x)
{
    // Width 0 asks for no padding, so the fill character never shows: 12.5 gives "12.50", 3.14159
    // gives "3.14".
    return QString("%1").arg(x, 0, 'f', 2, QLatin1Char(' '));
}

QString LumoGlobalFunction::getRateString(double x)
{
    const QString number = float2Decimal(x);
    // Only positive rates get a plus, and a negative keeps its own minus: 1.5 gives "+1.50%", -2
    // gives "-2.00%", 0 gives "0.00%".
    return x > 0 ? QStringLiteral("+%1%").arg(number) : number + QLatin1Char('%');
}

void LumoGlobalFunction::getMoneyValue(double x, QString &value, QString &unit)
{
    // From 10000 up the value counts ten-thousands and comes with the unit character: 123456 gives
    // "12.35" and that unit, while 9999.5 gives "9999.50" with no unit.
    if (x >= 10000) {
        value = float2Decimal(x / 10000);
        unit = QStringLiteral("万");
    } else {
        value = float2Decimal(x);
        unit.clear();
    }
}

QString LumoGlobalFunction::getMoneyString(double x)
{
    QString value;
    QString unit;
    getMoneyValue(x, value, unit);
    return value + unit;
}

QString LumoGlobalFunction::decodeQStringWithMD5(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString LumoGlobalFunction::qstringToBase64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

namespace {

// Removes the folder's contents and the folder itself. A symbolic link is removed as a
// link and never followed, so nothing outside the tree can be touched.
bool removeTree(const QString &path)
{
    QDir dir(path);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        // A link to a folder also reports isDir, so the link check keeps the recursion out of its
        // target.
        if (entry.isDir() && !entry.isSymLink())
            removeTree(entry.absoluteFilePath());
        else
            dir.remove(entry.fileName());
    }
    // rmdir, not rmpath: the parent folders are not ours to remove.
    return dir.rmdir(dir.absolutePath());
}

} // namespace

bool LumoGlobalFunction::removeDirNotEmpty(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(QDir::cleanPath(path));
    if (info.isSymLink())
        return QFile::remove(info.absoluteFilePath());
    // A missing path or a plain file returns true without anything being removed.
    if (!info.isDir())
        return true;
    return removeTree(info.absoluteFilePath());
}

QString LumoGlobalFunction::alertContent(const QString &text)
{
    return QStringLiteral("<p align='center'>%1</p>").arg(text.toHtmlEscaped());
}

void LumoGlobalFunction::alertMessage(QString text)
{
    LumoFramlessMessageBox box(alertContent(text),
                               QStringLiteral("确认"), QString(), QStringLiteral("温馨提示"), 40,
                               nullptr);
    box.exec();
}
