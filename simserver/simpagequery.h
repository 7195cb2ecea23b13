#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The criteria of a paged record query: "page" and "limit" (decimal texts on most paths, JSON
// numbers on some), "start" and "end" dates ("yyyy/MM/dd" or "yyyy-MM-dd", empty for no bound)
// and "typeID" (a number, 0 or absent for all).
class SimPageQuery
{
public:
    enum class Paging { Text, Number };

    // False with a reason the client can show when a criterion cannot be read.
    bool parse(const QJsonObject &params, Paging paging, QString *error);

    bool inDates(const QDate &date) const;
    bool typeMatches(int type) const { return typeID == 0 || typeID == type; }
    // The rows of the asked page; an empty array past the last page.
    QJsonArray pageOf(const QList<QJsonObject> &rows) const;

    int page = 1;
    int limit = 10;
    QDate start;
    QDate end;
    int typeID = 0;
};
