/*
 * Resolves the program's server base addresses and the exchange time zone, each from a key of an
 * INI file or, failing that, from a compiled-in fallback. read opens the file afresh on every
 * lookup and hands back the key's trimmed text. address then checks that text as a base address,
 * logging and falling back when it is unusable, and settles its closing slash. The platform
 * getters look a name up in the default tables first, so the file is consulted only for platforms
 * those tables know.
 */
#include "rynserversettings.h"

#include "rynappfolder.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QUrl>

namespace {

// Built once, on first use. Its keys are the only platforms defaultHost answers for, and each
// value keeps its closing slash so it matches what address produces.
const QHash<QString, QString> &defaultHosts()
{
    static const QHash<QString, QString> hosts{
        {QStringLiteral("TQ"), QStringLiteral("http://127.0.0.1:18080/tq/")},
        {QStringLiteral("RZ"), QStringLiteral("http://127.0.0.1:18080/rz/")},
        {QStringLiteral("WV"), QStringLiteral("http://127.0.0.1:18080/wv/")},
        {QStringLiteral("QH"), QStringLiteral("http://127.0.0.1:18080/qh/")},
        {QStringLiteral("Test"), QStringLiteral("http://127.0.0.1:8080/")},
    };
    return hosts;
}

// China Standard Time; where the system has no zone database, its fixed offset (the zone
// has kept UTC+8 without daylight saving since 1991).
QTimeZone defaultExchangeTimeZone()
{
    const QTimeZone zone(QByteArrayLiteral("Asia/Shanghai"));
    return zone.isValid() ? zone : QTimeZone(8 * 3600);
}

const QHash<QString, QString> &defaultConsentSites()
{
    static const QHash<QString, QString> sites{
        {QStringLiteral("TQ"), QStringLiteral("http://127.0.0.1:18080/tq")},
        {QStringLiteral("RZ"), QStringLiteral("http://127.0.0.1:18080/rz")},
        {QStringLiteral("WV"), QStringLiteral("http://127.0.0.1:18080/wv")},
        {QStringLiteral("QH"), QStringLiteral("http://127.0.0.1:18080/qh")},
    };
    return sites;
}

// Only a plain http(s) base address can take request paths or link paths behind it.
bool isUsableBase(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

} // namespace

QString RynServerSettings::fileName()
{
    return QStringLiteral("ServerAddress.ini");
}

QString RynServerSettings::defaultFilePath()
{
    return rynApplicationFolder() + QLatin1Char('/') + fileName();
}

RynServerSettings::RynServerSettings(const QString &filePath)
    : m_filePath(filePath)
{
}

QString RynServerSettings::defaultHost(const QString &platform) const
{
    // A platform missing here answers empty even if the file names a host for it.
    if (!defaultHosts().contains(platform))
        return QString();
    return address(QStringLiteral("DefaultHost/") + platform, defaultHosts().value(platform), true);
}

QString RynServerSettings::consentSite(const QString &platform) const
{
    // "Test" has a host but no entry here, so consentSite("Test") is always empty.
    if (!defaultConsentSites().contains(platform))
        return QString();
    return address(QStringLiteral("ConsentSite/") + platform, defaultConsentSites().value(platform),
                   false);
}

QString RynServerSettings::updateServer() const
{
    return address(QStringLiteral("Update/Server"), QStringLiteral("http://127.0.0.1:18080/"), true);
}

QString RynServerSettings::bankPictureHost() const
{
    return address(QStringLiteral("BankCard/PictureHost"),
                   QStringLiteral("http://127.0.0.1:18080/images/"), true);
}

QString RynServerSettings::qrcodeService() const
{
    return address(QStringLiteral("QrCode/Service"), QStringLiteral("http://127.0.0.1:18080"), false);
}

QTimeZone RynServerSettings::exchangeTimeZone() const
{
    const QString key = QStringLiteral("Exchange/TimeZone");
    QString name;
    // A missing file or key falls back silently; only a value that is present but unusable is
    // logged.
    if (!read(key, &name))
        return defaultExchangeTimeZone();
    // An empty id would give the machine's own zone.
    const QTimeZone zone(name.toUtf8());
    if (!name.isEmpty() && zone.isValid())
        return zone;
    qWarning().noquote() << "=========" << m_filePath << key << "is not a known time zone:"
                         << name << "- using Asia/Shanghai =========";
    return defaultExchangeTimeZone();
}

bool RynServerSettings::read(const QString &key, QString *text) const
{
    // Without the file every key counts as absent, so every getter gives its default.
    if (!QFileInfo::exists(m_filePath))
        return false;
    const QSettings settings(m_filePath, QSettings::IniFormat);
    if (!settings.contains(key))
        return false;
    *text = settings.value(key).toString().trimmed();
    return true;
}

// Paths are appended to a base directly: a host gets its closing "/", a site loses it
// (its link paths begin with "/").
QString RynServerSettings::address(const QString &key, const QString &fallback,
                                   bool closingSlash) const
{
    QString text;
    if (!read(key, &text))
        return fallback;
    // StrictMode makes malformed text invalid instead of quietly repairing it, so such text falls
    // back rather than becoming an odd address.
    const QUrl url(text, QUrl::StrictMode);
    if (!isUsableBase(url)) {
        qWarning().noquote() << "=========" << m_filePath << key << "is not an http(s) base address:"
                             << text << "- using" << fallback << "=========";
        return fallback;
    }
    // Fully encoded, so request paths can be appended to the text as it stands.
    QString result = url.toString(QUrl::FullyEncoded);
    while (result.endsWith(QLatin1Char('/')) && !closingSlash)
        result.chop(1);
    if (closingSlash && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}
