#pragma once

#include <QString>

// One listed collection, or the composite index of a board (negative id, no order book).
struct SimInstrument
{
    int id = 0;
    QString code;
    QString name;
    int board = 0;
    int typeId = 0;          // 0 for the index
    bool isIndex = false;
    qint64 shares = 0;       // units in circulation (turnover, market value)
    double basePrice = 0;    // level the prices wander around
};
