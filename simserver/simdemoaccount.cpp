/*
 * Creates or refreshes the demo account in the two JSON files of a data folder. writeAndPrint
 * builds a market for the options, rounds each collection's base price to cents, passes these to
 * write, then prints either the fresh password or the error. write reads "accounts.json" and
 * "accounts-state.json", adds the demo entry to the settings when its phone is absent, and
 * replaces its password by a salted digest in the settings and, only when the state already lists
 * it, in the state. A file that cannot be read stops the call before anything is written.
 */
#include "simdemoaccount.h"

#include "simaccount.h"
#include "simclock.h"
#include "simmarket.h"
#include "simserveroptions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Ten characters, each drawn from the 31-character alphabet by the system generator.
QString newPassword()
{
    static const QString letters = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 10; ++i)
        password += letters.at(QRandomGenerator::system()->bounded(letters.size()));
    return password;
}

// A missing file reads as an empty object; one that cannot be read as an object is an
// error, so that an operator's file is never replaced by the demo alone.
bool readObject(const QString &path, QJsonObject *object)
{
    QFile file(path);
    // `object` is left untouched here, so the caller's empty object stands in for the missing
    // file.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // `object` is assigned even on failure; an array or unparsable text gives false.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    *object = doc.object();
    return doc.isObject();
}

bool writeObject(const QString &path, const QJsonObject &object)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.commit();
}

QJsonObject demoEntry(const QMap<QString, double> &prices)
{
    QJsonArray holdings;
    // QMap walks its keys in ascending string order, so the first three ids in that order get 100
    // items each at their price; "10" sorts before "9".
    for (auto it = prices.cbegin(); it != prices.cend() && holdings.size() < 3; ++it)
        holdings.append(QJsonObject{{"collectionID", it.key()}, {"qty", 100}, {"price", it.value()}});
    return {{"tel", SimDemoAccount::tel()}, {"name", QStringLiteral("演示账户")},
            {"money", 1000000.0}, {"card", "8888"}, {"bankImg", "bank"},
            {"holdings", holdings}};
}

// Replaces the password of the account `tel` in an "accounts" array; false when absent.
bool setPassword(QJsonObject *root, const QString &tel, const SimAccount &digest)
{
    QJsonArray list = root->value("accounts").toArray();
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject entry = list.at(i).toObject();
        if (entry.value("tel").toString() != tel)
            continue;
        // Any clear-text "password" key is dropped, so only the salt and the digest stay in the
        // file.
        entry.remove("password");
        entry.insert("salt", digest.salt);
        entry.insert("passwordHash", digest.passwordHash);
        // JSON objects and arrays are values here, so the changed entry goes back into the list
        // and the list back into the root.
        list.replace(i, entry);
        root->insert("accounts", list);
        return true;
    }
    return false;
}

} // namespace

QString SimDemoAccount::write(const QString &dataFolder, const QMap<QString, double> &prices,
                              QString *error)
{
    QDir().mkpath(dataFolder);
    const QString settingsPath = QDir(dataFolder).filePath("accounts.json");
    const QString statePath = QDir(dataFolder).filePath("accounts-state.json");
    const QString password = newPassword();
    SimAccount digest;
    digest.setPassword(password);

    QJsonObject settings;
    QJsonObject state;
    if (!readObject(settingsPath, &settings) || !readObject(statePath, &state)) {
        *error = QStringLiteral("cannot read the accounts in %1").arg(dataFolder);
        return QString();
    }
    // A freshly appended entry carries no salt or digest, so setPassword runs again and now finds
    // it.
    if (!setPassword(&settings, tel(), digest)) {
        QJsonArray list = settings.value("accounts").toArray();
        list.append(demoEntry(prices));
        settings.insert("accounts", list);
        setPassword(&settings, tel(), digest);
    }
    // When the state does not list the account, the state file is not written at all.
    const bool inState = setPassword(&state, tel(), digest);
    // The settings are committed before the state, so a failure on the state leaves the new digest
    // in the settings only.
    if (!writeObject(settingsPath, settings) || (inState && !writeObject(statePath, state))) {
        *error = QStringLiteral("cannot write the demo account into %1").arg(dataFolder);
        return QString();
    }
    // An empty return is the failure signal; a successful call never returns empty, since the
    // password always has ten characters.
    return password;
}

int SimDemoAccount::writeAndPrint(const SimServerOptions &options)
{
    SimClock clock;
    SimMarket market(options, clock);
    QMap<QString, double> prices;
    for (const SimInstrument *instrument : market.collections(0))
        prices.insert(QString::number(instrument->id), qRound(instrument->basePrice * 100) / 100.0);
    QString error;
    const QString password = write(options.dataFolder, prices, &error);
    if (password.isEmpty()) {
        // The error goes to stderr, and 1 becomes the exit code.
        QTextStream(stderr) << "simserver: " << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Demo account in " << QDir(options.dataFolder).absolutePath()
                        << ": log in with phone " << tel() << " and password " << password
                        << " (a new password at every run)" << Qt::endl;
    return 0;
}
