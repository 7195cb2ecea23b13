#pragma once

#include <QString>
#include <QStringList>

// What a record class tells a table about itself. Most records answer through
// headerListForModelUse()/displayDataForModelUse(); the entrust and delivery records through
// headerList()/displayData(); a record without dataCountForModelUse() has one column per
// header. The overloads pick whichever the record has.
namespace RynRecordCells {

namespace detail {
struct Fallback {};
struct Preferred : Fallback {};

template <class Record>
auto headers(Preferred) -> decltype(Record::headerListForModelUse())
{
    return Record::headerListForModelUse();
}
template <class Record>
auto headers(Fallback) -> decltype(Record::headerList())
{
    return Record::headerList();
}

template <class Record>
auto text(const Record &record, int column, Preferred) -> decltype(record.displayDataForModelUse(column))
{
    return record.displayDataForModelUse(column);
}
template <class Record>
auto text(const Record &record, int column, Fallback) -> decltype(record.displayData(column))
{
    return record.displayData(column);
}

template <class Record>
auto columns(Preferred) -> decltype(Record::dataCountForModelUse())
{
    return Record::dataCountForModelUse();
}
template <class Record>
int columns(Fallback)
{
    return headers<Record>(Preferred()).size();
}
} // namespace detail

template <class Record>
QStringList headers()
{
    return detail::headers<Record>(detail::Preferred());
}

template <class Record>
QString text(const Record &record, int column)
{
    return detail::text(record, column, detail::Preferred());
}

template <class Record>
int columns()
{
    return detail::columns<Record>(detail::Preferred());
}

} // namespace RynRecordCells
