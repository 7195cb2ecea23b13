#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The update server's side: the version reply and the package download. Both come from
// "update.json" in the data folder: {"version": "2.1.9", "package": "<zip file name>",
// "folder": "<folder of packages, relative to the data folder>", "redirect": false}.
// Packages are fetched by plain GET under "update/"; with "redirect" the reply's address
// answers with a redirect to the package.
class SimUpdateService
{
public:
    explicit SimUpdateService(const QString &dataFolder);

    // Without a configured version the reply carries the fallbacks (the server's options).
    QJsonObject versionReply(const QString &serverBase, const QString &fallbackVersion,
                             const QString &fallbackUrl) const;

    enum class Outcome { NotMine, Found, Redirect, Missing };
    // Answers a plain GET of `path` (no leading "/"): the package bytes, or where to go.
    Outcome fetch(const QString &path, const QString &serverBase, QByteArray *body,
                  QString *location) const;

    static QString packagePrefix() { return QStringLiteral("update/"); }
    static QString redirectPrefix() { return QStringLiteral("update/go/"); }

private:
    QJsonObject settings() const;
    QString packageFolder(const QJsonObject &settings) const;

    QString folder;
};
