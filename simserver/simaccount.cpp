/*
 * Implements a trading account's password handling, record lookups and JSON conversions. `toState`
 * and `fromState` round-trip the whole account, with money kept as cents stored as JSON numbers.
 * `fromSettings` reads the form an operator writes: yuan amounts, a plain password or a stored
 * digest, and holdings with a buying price. Every sub-record list goes through its type's own
 * `toState`/`fromState` by way of two templates.
 */
#include "simaccount.h"

#include "simcents.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>

namespace {

// The digest is the hex SHA-256 of the salt followed by the password, in UTF-8.
QString digest(const QString &salt, const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash((salt + password).toUtf8(),
                                                        QCryptographicHash::Sha256).toHex());
}

// Accepts strings or numbers, so both "42" and 42 become "42". A value that is not an array gives
// an empty list.
QStringList texts(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << (v.isString() ? v.toString() : QString::number(v.toInt()));
    return list;
}

// `T` must offer a static `fromState(QJsonObject)`; entries that are not objects arrive as empty
// objects.
template<typename T>
QList<T> listFrom(const QJsonValue &value)
{
    QList<T> list;
    for (const QJsonValue &v : value.toArray())
        list << T::fromState(v.toObject());
    return list;
}

template<typename T>
QJsonArray arrayOf(const QList<T> &list)
{
    QJsonArray array;
    for (const T &item : list)
        array.append(item.toState());
    return array;
}

} // namespace

void SimAccount::setPassword(const QString &password)
{
    // Each call draws a fresh random 64-bit salt, so setting the same password twice gives two
    // different digests.
    salt = QString::number(QRandomGenerator::system()->generate64(), 16);
    passwordHash = digest(salt, password);
}

bool SimAccount::checkPassword(const QString &password) const
{
    // An account without a digest never passes, whatever password is given.
    return !passwordHash.isEmpty() && digest(salt, password) == passwordHash;
}

// The first access creates an empty holding, and its ID is stamped so the new entry carries its
// own key.
SimHolding &SimAccount::holding(const QString &collectionID)
{
    SimHolding &h = holdings[collectionID];
    h.collectionID = collectionID;
    return h;
}

// Linear search by ID. The pointer stays valid only until `entrusts` is changed.
SimEntrust *SimAccount::entrust(int id)
{
    for (SimEntrust &e : entrusts)
        if (e.id == id)
            return &e;
    return nullptr;
}

SimDelivery *SimAccount::delivery(const QString &takeID)
{
    for (SimDelivery &d : deliveries)
        if (d.takeID == takeID)
            return &d;
    return nullptr;
}

QJsonObject SimAccount::toState() const
{
    QJsonArray held;
    for (const SimHolding &h : holdings)
        held.append(h.toState());
    return {{"tel", tel}, {"name", name}, {"accountNo", accountNo}, {"salt", salt},
            {"passwordHash", passwordHash}, {"money", double(money)}, {"frozen", double(frozen)},
            {"banker", QJsonArray::fromStringList(banker)}, {"card", card}, {"bankImg", bankImg},
            {"holdings", held}, {"favourites", QJsonArray::fromStringList(favourites)},
            {"entrusts", arrayOf(entrusts)}, {"deals", arrayOf(deals)}, {"flows", arrayOf(flows)},
            {"deliveries", arrayOf(deliveries)}, {"applies", arrayOf(applies)}};
}

SimAccount SimAccount::fromState(const QJsonObject &json)
{
    SimAccount a;
    a.tel = json.value("tel").toString();
    a.name = json.value("name").toString();
    a.accountNo = json.value("accountNo").toString();
    a.salt = json.value("salt").toString();
    a.passwordHash = json.value("passwordHash").toString();
    // Cents are stored as doubles and cast back, so whole amounts return unchanged.
    a.money = qint64(json.value("money").toDouble());
    a.frozen = qint64(json.value("frozen").toDouble());
    a.banker = texts(json.value("banker"));
    a.card = json.value("card").toString();
    a.bankImg = json.value("bankImg").toString();
    // Holdings are keyed by their own `collectionID`; for a duplicate ID the later entry replaces
    // the earlier one.
    for (const SimHolding &h : listFrom<SimHolding>(json.value("holdings")))
        a.holdings.insert(h.collectionID, h);
    a.favourites = texts(json.value("favourites"));
    a.entrusts = listFrom<SimEntrust>(json.value("entrusts"));
    a.deals = listFrom<SimAccountDeal>(json.value("deals"));
    a.flows = listFrom<SimMoneyFlow>(json.value("flows"));
    a.deliveries = listFrom<SimDelivery>(json.value("deliveries"));
    a.applies = listFrom<SimApply>(json.value("applies"));
    return a;
}

SimAccount SimAccount::fromSettings(const QJsonObject &json)
{
    SimAccount a;
    a.tel = json.value("tel").toString();
    a.name = json.value("name").toString();
    // The settings file names this field "account", not "accountNo".
    a.accountNo = json.value("account").toString();
    // A stored digest wins over a plain password. With neither, the hash stays empty and no login
    // succeeds.
    if (json.contains("passwordHash")) {
        a.salt = json.value("salt").toString();
        a.passwordHash = json.value("passwordHash").toString();
    } else if (!json.value("password").toString().isEmpty()) {
        a.setPassword(json.value("password").toString());
    }
    // "money" is in yuan here and becomes cents.
    a.money = SimCents::fromDouble(json.value("money").toDouble());
    a.banker = texts(json.value("banker"));
    a.card = json.value("card").toString();
    a.bankImg = json.value("bankImg").toString();
    for (const QJsonValue &v : json.value("holdings").toArray()) {
        const QJsonObject o = v.toObject();
        const QString id = o.value("collectionID").isString()
                               ? o.value("collectionID").toString()
                               : QString::number(o.value("collectionID").toInt());
        SimHolding &h = a.holding(id);
        // A negative quantity is clamped to 0, and all of the quantity is marked as available to
        // sell. Cost is the price in cents times the quantity.
        h.qty = h.sale = qMax(0, o.value("qty").toInt());
        h.cost = SimCents::fromDouble(o.value("price").toDouble()) * h.qty;
    }
    a.favourites = texts(json.value("favourites"));
    // Of the activity lists only `applies` is read; entrusts, deals, flows and deliveries start
    // empty.
    a.applies = listFrom<SimApply>(json.value("applies"));
    return a;
}
