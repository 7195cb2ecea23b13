/*
 * Reads the paging, type and date criteria of a record query and refuses any key sent in the wrong
 * form. It then clamps the page and limit, and cuts an already filtered list of rows down to the
 * asked page.
 */
#include "simpagequery.h"

namespace {

// A whole number sent as a JSON number, or as a decimal text where `asText`; absent gives
// `fallback`. The other form is refused: the client sends each key in one form only.
bool readInt(const QJsonObject &params, const QString &key, bool asText, int fallback, int *value)
{
    const QJsonValue v = params.value(key);
    if (v.isUndefined()) {
        *value = fallback;
        return true;
    }
    if (asText) {
        bool ok = false;
        *value = v.toString().trimmed().toInt(&ok);
        return v.isString() && ok;
    }
    // A number must be whole and within a billion either way: 2 is read, while 2.5 or the text "2"
    // is refused.
    const double d = v.toDouble();
    if (!v.isDouble() || d != double(qint64(d)) || d < -1e9 || d > 1e9)
        return false;
    *value = int(d);
    return true;
}

bool readDate(const QJsonObject &params, const QString &key, QDate *date)
{
    const QString text = params.value(key).toString().trimmed();
    // An empty or absent date leaves the bound invalid, which inDates treats as no bound.
    if (text.isEmpty())
        return true;
    *date = QDate::fromString(text, "yyyy/MM/dd");
    if (!date->isValid())
        *date = QDate::fromString(text, "yyyy-MM-dd");
    return date->isValid();
}

} // namespace

bool SimPageQuery::parse(const QJsonObject &params, Paging paging, QString *error)
{
    const bool asText = paging == Paging::Text;
    if (!readInt(params, "page", asText, 1, &page) || !readInt(params, "limit", asText, 10, &limit)) {
        *error = QStringLiteral("页码有误");
        return false;
    }
    if (!readInt(params, "typeID", false, 0, &typeID)) {
        *error = QStringLiteral("查询类型有误");
        return false;
    }
    if (!readDate(params, "start", &start) || !readDate(params, "end", &end)) {
        *error = QStringLiteral("查询日期有误");
        return false;
    }
    page = qMax(1, page);
    // A page below 1 becomes 1; a limit of 0 becomes 1 and a limit of 5000 becomes 1000.
    limit = qBound(1, limit, 1000);
    return true;
}

bool SimPageQuery::inDates(const QDate &date) const
{
    return (!start.isValid() || date >= start) && (!end.isValid() || date <= end);
}

QJsonArray SimPageQuery::pageOf(const QList<QJsonObject> &rows) const
{
    QJsonArray array;
    // Counted in 64 bits because page may reach a billion. Page 3 with limit 10 gives rows 20 to
    // 29, or fewer if the list ends sooner.
    const qint64 first = qint64(page - 1) * limit;
    for (qint64 i = first; i < rows.size() && i < first + limit; ++i)
        array.append(rows.at(int(i)));
    return array;
}
