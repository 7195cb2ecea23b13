#pragma once

#include "simaccount.h"
#include "simverificationcodes.h"

#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QString>

// The accounts of the stand-in and their login keys. Accounts come from the settings file
// "accounts.json" of the data folder; what they did since is kept in "accounts-state.json"
// beside it, which wins over the settings for an account found in both.
class SimAccountBook
{
public:
    enum class KeyState { Valid, Missing, Unknown, Superseded };

    explicit SimAccountBook(const QString &dataFolder = QString());

    // A load that failed leaves the files alone for good: saving then would overwrite the
    // unreadable state with an empty one.
    bool load(QString *error = nullptr);
    bool save() const;
    QString dataFolder() const { return folder; }

    SimAccount *find(const QString &tel);
    SimAccount *add(const SimAccount &account);

    // A new hex key for the account; the account's earlier key is superseded.
    QString openSession(const QString &tel);
    KeyState check(const QString &pcKey, SimAccount **account);

    int nextEntrustId() { return ++lastEntrustId; }
    int nextTakeId() { return ++lastTakeId; }
    SimVerificationCodes &codes() { return verificationCodes; }
    // Collections open for subscription, from the settings file.
    QJsonArray openApplies() const { return applyList; }

private:
    QString folder;
    QMap<QString, SimAccount> accounts;
    QHash<QString, QString> keyOwner;   // key -> phone
    QHash<QString, QString> currentKey; // phone -> its latest key
    SimVerificationCodes verificationCodes;
    QJsonArray applyList;
    int lastEntrustId = 0;
    int lastTakeId = 0;
    bool loadFailed = false;
};
