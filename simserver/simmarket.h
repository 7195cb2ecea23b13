#pragma once

#include "simbook.h"
#include "simcandle.h"
#include "siminstrument.h"
#include "simserveroptions.h"
#include "simsession.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVector>

#include <memory>

class SimClock;

// The simulated market: two boards of collections (3 or 4 types each) and a composite index per
// board, all a pure function of the seed and the simulated clock. The current trading day is
// today from 09:30 on a trading day (nothing dealt before the open), else the latest trading day
// seen whole. Every accessor first brings the day up to the clock. A new day starts from a
// previous close drawn for that day (not the close the server ran into overnight), and its
// history is drawn back from there; a clock set back replays the day without outside deals.
//
// For the trading side: session(id) gives the day's prices, limits and book of a collection;
// addDeal() books a deal made against it (volume, amount and latest price follow).
class SimMarket
{
public:
    SimMarket(const SimServerOptions& options, SimClock& clock);
    ~SimMarket();

    int boardCount() const;
    int boardOf(const QString& prefix) const;           // unknown prefixes serve the first board
    QList<QPair<QString, int>> types(int board) const;  // (name, typeID)
    QList<const SimInstrument*> collections(int board) const;
    const SimInstrument* instrument(int id) const;      // collections and indexes; null if unknown
    const SimInstrument& composite(int board) const;
    QString typeName(int board, int typeId) const;

    QDate sessionDay();
    bool isOpen() const;
    const SimSession& session(int id);                  // id must be known
    bool addDeal(int id, double price, int qty, int type);

    QVector<SimCandle> dayCandles(int id);
    QVector<SimCandle> weekCandles(int id);
    QVector<SimCandle> monthCandles(int id);
    QDate listingDay();                                 // first day of the history

private:
    void build();
    void catchUp();
    SimSession& sessionFor(int id);
    double previousCloseOf(const SimInstrument& instrument, const QDate& day) const;

    SimServerOptions m_options;
    SimClock& m_clock;
    QVector<SimInstrument> m_instruments;
    QHash<int, int> m_indexOfId;
    QDate m_sessionDay;
    QDate m_listingDay;
    QDate m_listingFor;
    int m_ticks = 0;
    QHash<int, std::shared_ptr<SimSession>> m_sessions;
};
