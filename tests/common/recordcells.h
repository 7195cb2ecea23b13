#pragma once

#include <QStringList>

// A record's table row as its model shows it: the texts of columns 0 to columns - 1.
template <typename Record>
QStringList modelCells(const Record &record, int columns)
{
    QStringList texts;
    for (int column = 0; column < columns; ++column)
        texts << record.displayDataForModelUse(column);
    return texts;
}

// The same for the records that show themselves through displayData().
template <typename Record>
QStringList displayCells(const Record &record, int columns)
{
    QStringList texts;
    for (int column = 0; column < columns; ++column)
        texts << record.displayData(column);
    return texts;
}
