/*
 * Serves the update check and the package download from the settings file in the data folder,
 * which is read again on every call, so an edit takes effect at once. versionReply builds the
 * package's address, and fetch later answers a GET of that address with the file's bytes, a
 * redirect to the plain package address, or missing. Every package name must pass plainFileName
 * before it becomes a path.
 */
#include "simupdateservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// A package is named by a plain file name: no folder part, no hidden file, nothing that
// could step out of the package folder.
bool plainFileName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    // Example: "app-2.zip" passes; ".cfg" fails on its first character, "a/b.zip" has a character
    // outside the set, and "a..zip" fails the second test.
    return form.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

} // namespace

SimUpdateService::SimUpdateService(const QString &dataFolder)
    : folder(dataFolder)
{
}

QJsonObject SimUpdateService::settings() const
{
    QFile file(QDir(folder).filePath("update.json"));
    // An unset data folder, an unreadable file or a file that is not a JSON object all give empty
    // settings, and so the fallback reply.
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString SimUpdateService::packageFolder(const QJsonObject &settings) const
{
    return QDir(folder).filePath(settings.value("folder").toString("updates"));
}

QJsonObject SimUpdateService::versionReply(const QString &serverBase,
                                           const QString &fallbackVersion,
                                           const QString &fallbackUrl) const
{
    const QJsonObject s = settings();
    const QString version = s.value("version").toString();
    const QString package = s.value("package").toString();
    if (version.isEmpty() || !plainFileName(package))
        return {{"status", 1}, {"v", fallbackVersion}, {"url", fallbackUrl}};
    const QString prefix = s.value("redirect").toBool() ? redirectPrefix() : packagePrefix();
    return {{"status", 1}, {"v", version}, {"url", serverBase + prefix + package}};
}

SimUpdateService::Outcome SimUpdateService::fetch(const QString &path, const QString &serverBase,
                                                  QByteArray *body, QString *location) const
{
    // Checked first: a redirect path also starts with the package prefix, and read as a package
    // its name would hold a slash and be missing.
    if (path.startsWith(redirectPrefix())) {
        const QString name = path.mid(redirectPrefix().size());
        if (!plainFileName(name))
            return Outcome::Missing;
        *location = serverBase + packagePrefix() + name;
        return Outcome::Redirect;
    }
    if (!path.startsWith(packagePrefix()))
        return Outcome::NotMine;
    const QString name = path.mid(packagePrefix().size());
    if (!plainFileName(name))
        return Outcome::Missing;
    QFile file(QDir(packageFolder(settings())).filePath(name));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return Outcome::Missing;
    *body = file.readAll();
    return Outcome::Found;
}
