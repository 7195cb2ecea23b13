#pragma once

#include <QVector>

struct SimLevel
{
    double price = 0;
    int count = 0;
};

// Five levels a side at most: asks from the lowest up, bids from the highest down;
// the best bid is always below the best ask.
struct SimBook
{
    QVector<SimLevel> asks;
    QVector<SimLevel> bids;
};
