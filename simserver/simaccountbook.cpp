#include "simaccountbook.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// A missing file counts as success and leaves `*object` untouched. An unreadable file, or one that
// is not a JSON object, is a failure with a message.
bool readObject(const QString &path, QJsonObject *object, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, parseError.errorString());
        return false;
    }
    *object = doc.object();
    return true;
}

} // namespace

SimAccountBook::SimAccountBook(const QString &dataFolder)
    : folder(dataFolder)
{
}

bool SimAccountBook::load(QString *error)
{
    // An empty folder means the accounts exist in memory only; `save` is then a no-op too.
    if (folder.isEmpty())
        return true;
    QJsonObject settings;
    QJsonObject state;
    if (!readObject(QDir(folder).filePath("accounts.json"), &settings, error)
        || !readObject(QDir(folder).filePath("accounts-state.json"), &state, error)) {
        loadFailed = true;
        return false;
    }
    // Settings accounts go through `add` to get a default account number and name. State accounts
    // are inserted as they are, replacing any settings account with the same phone.
    accounts.clear();
    for (const QJsonValue &v : settings.value("accounts").toArray()) {
        const SimAccount a = SimAccount::fromSettings(v.toObject());
        if (!a.tel.isEmpty())
            add(a);
    }
    applyList = settings.value("openApplies").toArray();
    for (const QJsonValue &v : state.value("accounts").toArray()) {
        const SimAccount a = SimAccount::fromState(v.toObject());
        if (!a.tel.isEmpty())
            accounts.insert(a.tel, a);
    }
    // `qMax` keeps the counters from dropping on a reload, so IDs already handed out are not given
    // again within this run.
    lastEntrustId = qMax(lastEntrustId, state.value("lastEntrustId").toInt());
    lastTakeId = qMax(lastTakeId, state.value("lastTakeId").toInt());
    return true;
}

bool SimAccountBook::save() const
{
    if (folder.isEmpty())
        return true;
    if (loadFailed)
        return false;
    QJsonArray list;
    for (const SimAccount &a : accounts)
        list.append(a.toState());
    const QJsonObject state{{"accounts", list}, {"lastEntrustId", lastEntrustId},
                            {"lastTakeId", lastTakeId}};
    // Creates the folder on the first save.
    QDir().mkpath(folder);
    // `QSaveFile` writes to a temporary file and replaces the old one only on `commit`, so a
    // failed write leaves the previous state intact.
    QSaveFile file(QDir(folder).filePath("accounts-state.json"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(state).toJson(QJsonDocument::Indented));
    // The state holds password digests: readable by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.commit();
}

SimAccount *SimAccountBook::find(const QString &tel)
{
    auto it = accounts.find(tel);
    return it == accounts.end() ? nullptr : &it.value();
}

// Default account number is "8" plus the phone's last eight characters: 13800001234 gives
// "800001234". An existing account with the same phone is replaced, and the pointer returned
// points into `accounts`.
SimAccount *SimAccountBook::add(const SimAccount &account)
{
    SimAccount a = account;
    if (a.accountNo.isEmpty())
        a.accountNo = QStringLiteral("8%1").arg(a.tel.right(8));
    if (a.name.isEmpty())
        a.name = a.tel;
    return &accounts.insert(a.tel, a).value();
}

QString SimAccountBook::openSession(const QString &tel)
{
    QString key;
    // Four 64-bit random values, each zero-padded to 16 hex digits, form a 64-digit key.
    for (int i = 0; i < 4; ++i)
        key += QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                        QLatin1Char('0'));
    // The old key stays in `keyOwner`, but `currentKey` now names the new one, so `check` reports
    // the old key as Superseded.
    keyOwner.insert(key, tel);
    currentKey.insert(tel, key);
    return key;
}

// An empty key is Missing; a key with no owner, or whose account is gone, is Unknown; an owned key
// that is not the latest is Superseded.
SimAccountBook::KeyState SimAccountBook::check(const QString &pcKey, SimAccount **account)
{
    *account = nullptr;
    if (pcKey.isEmpty())
        return KeyState::Missing;
    const QString tel = keyOwner.value(pcKey);
    SimAccount *owner = tel.isEmpty() ? nullptr : find(tel);
    if (!owner)
        return KeyState::Unknown;
    if (currentKey.value(tel) != pcKey)
        return KeyState::Superseded;
    *account = owner;
    return KeyState::Valid;
}
