/*
 * Builds the instrument list once from the options and seed, then serves one session per
 * instrument per day, created lazily and advanced to the clock. Every day-dependent call goes
 * through catchUp, which maps nowCst to a trading day and a count of finished ticks. It drops all
 * cached sessions when the day changes or the tick count goes back. sessionFor seeds a new session
 * with a previous close drawn for that instrument and day. The candle methods join that session
 * with history from SimHistory.
 */
#include "simmarket.h"

#include "simclock.h"
#include "simhistory.h"
#include "simrandom.h"

#include <QtMath>

namespace {

// Indexed by board. Board 0 has four types and board 1 has three; a type's id is its position plus
// one. itemNames runs parallel, so item i takes its name from the same position as its type.
const QStringList typeNames[2] = {
    {QStringLiteral("书画"), QStringLiteral("瓷器"), QStringLiteral("钱币"), QStringLiteral("邮票")},
    {QStringLiteral("玉器"), QStringLiteral("古籍"), QStringLiteral("紫砂")}};
const QStringList itemNames[2] = {
    {QStringLiteral("山水图"), QStringLiteral("青瓷瓶"), QStringLiteral("通宝"), QStringLiteral("纪念票")},
    {QStringLiteral("玉璧"), QStringLiteral("善本"), QStringLiteral("紫砂壶")}};
const QStringList eras = {QStringLiteral("宋"), QStringLiteral("元"), QStringLiteral("明"),
                          QStringLiteral("清"), QStringLiteral("汉"), QStringLiteral("唐"),
                          QStringLiteral("晋"), QStringLiteral("隋"), QStringLiteral("周")};

double round2(double value)
{
    // Rounds to cents, e.g. 12.3456 becomes 1234.56, then 1235, then 12.35.
    return std::round(value * 100.0) / 100.0;
}

} // namespace

SimMarket::SimMarket(const SimServerOptions& options, SimClock& clock)
    : m_options(options), m_clock(clock)
{
    build();
}

SimMarket::~SimMarket() = default;

void SimMarket::build()
{
    // At least two collections. The first board takes three fifths, rounded: total 10 gives
    // (30+4)/5 = 6 there and 4 on board 1, while total 2 gives 2 and 0.
    const int total = qMax(2, m_options.collections);
    const int firstBoard = qMax(1, (total * 3 + 4) / 5);
    // Collection ids run on from 1001 across both boards. The indexes take -1 and -2, so ids never
    // collide.
    int nextId = 1001;
    for (int board = 0; board < 2; ++board) {
        SimInstrument index;
        index.id = -(board + 1);
        index.code = board == 0 ? QStringLiteral("000001") : QStringLiteral("000002");
        index.name = board == 0 ? QStringLiteral("综合指数") : QStringLiteral("二板指数");
        index.board = board;
        index.isIndex = true;
        index.basePrice = 1000;
        m_instruments.append(index);
        const int count = board == 0 ? firstBoard : total - firstBoard;
        const int typeCount = typeNames[board].size();
        for (int i = 0; i < count; ++i) {
            // Each collection's draws are keyed by the seed and its own id, so the same seed
            // rebuilds the same shares and base prices.
            SimRandom random(SimRandom::key(m_options.seed, 99, quint64(nextId)));
            SimInstrument item;
            item.id = nextId++;
            item.board = board;
            // Types cycle through the board's list; with four types, i = 5 gets typeId 2.
            item.typeId = 1 + i % typeCount;
            item.code = QString::number((board == 0 ? 600001 : 300001) + i);
            // serial counts how often the type cycle has wrapped. It picks the era, and past the
            // nine eras it adds a number: on board 0, i = 40 gives serial 10, the second era, and
            // suffix 2.
            const int serial = i / typeCount;
            item.name = eras.at(serial % eras.size()) + itemNames[board].at(i % typeCount)
                        + (serial >= eras.size() ? QString::number(serial / eras.size() + 1) : QString());
            item.shares = 10000 + qint64(random.uniform() * 490000);
            // The base price is 5 plus up to 95 times the draw, rounded to cents.
            item.basePrice = round2(5.0 + random.uniform() * 95.0);
            m_instruments.append(item);
        }
    }
    // The id-to-position map is filled only after all appends. m_instruments is never changed
    // afterwards, so pointers from instrument() stay valid.
    for (int i = 0; i < m_instruments.size(); ++i)
        m_indexOfId.insert(m_instruments[i].id, i);
}

int SimMarket::boardCount() const
{
    return 2;
}

int SimMarket::boardOf(const QString& prefix) const
{
    const int board = m_options.boardPrefixes.indexOf(prefix);
    // Index 0, unknown prefixes (-1) and positions past the last board all map to board 0.
    return board > 0 && board < boardCount() ? board : 0;
}

QList<QPair<QString, int>> SimMarket::types(int board) const
{
    QList<QPair<QString, int>> list;
    const QStringList& names = typeNames[qBound(0, board, 1)];
    for (int i = 0; i < names.size(); ++i)
        list.append(qMakePair(names.at(i), i + 1));
    return list;
}

QString SimMarket::typeName(int board, int typeId) const
{
    // value() yields an empty string for an unknown typeId, including 0 on the indexes.
    return typeNames[qBound(0, board, 1)].value(typeId - 1);
}

QList<const SimInstrument*> SimMarket::collections(int board) const
{
    QList<const SimInstrument*> list;
    for (const SimInstrument& item : m_instruments) {
        if (item.board == board && !item.isIndex)
            list.append(&item);
    }
    return list;
}

const SimInstrument* SimMarket::instrument(int id) const
{
    const auto it = m_indexOfId.constFind(id);
    return it == m_indexOfId.constEnd() ? nullptr : &m_instruments[*it];
}

const SimInstrument& SimMarket::composite(int board) const
{
    // Relies on the index ids -1 and -2 given in build().
    return *instrument(-(qBound(0, board, 1) + 1));
}

bool SimMarket::isOpen() const
{
    return m_clock.isMarketOpen();
}

QDate SimMarket::sessionDay()
{
    catchUp();
    return m_sessionDay;
}

void SimMarket::catchUp()
{
    const QDateTime now = m_clock.nowCst();
    QDate day = now.date();
    int ticks = 0;
    // On a trading day, counts ticks finished by the current second. Otherwise it takes the latest
    // trading day with every tick done.
    if (SimClock::isTradingDay(day)) {
        ticks = SimSession::ticksDoneAt(now.time().msecsSinceStartOfDay() / 1000, m_options.tickSeconds);
    } else {
        day = SimClock::latestTradingDay(day);
        ticks = SimSession::tickCount(m_options.tickSeconds);
    }
    // A new trading day starts from its previous close; a clock set back replays the day.
    if (day != m_sessionDay || ticks < m_ticks)
        m_sessions.clear();
    m_sessionDay = day;
    m_ticks = ticks;
}

double SimMarket::previousCloseOf(const SimInstrument& instrument, const QDate& day) const
{
    // The draw is keyed by id, day and stream 3, so the same day always gets the same previous
    // close. The close moves by a factor of exp(0.12·normal) around basePrice and never falls
    // below 0.05.
    SimRandom random(SimRandom::key(m_options.seed, quint64(qint64(instrument.id)), quint64(day.toJulianDay()), 3));
    return qMax(0.05, round2(instrument.basePrice * std::exp(0.12 * random.normal())));
}

SimSession& SimMarket::sessionFor(int id)
{
    catchUp();
    auto it = m_sessions.find(id);
    if (it == m_sessions.end()) {
        // id must be known; instrument() is dereferenced without a check.
        const SimInstrument& item = *instrument(id);
        it = m_sessions.insert(id, std::make_shared<SimSession>(item, m_sessionDay, previousCloseOf(item, m_sessionDay),
                                                                m_options.seed, m_options.tickSeconds));
    }
    (*it)->advanceTo(m_ticks);
    return **it;
}

const SimSession& SimMarket::session(int id)
{
    return sessionFor(id);
}

bool SimMarket::addDeal(int id, double price, int qty, int type)
{
    // Unknown ids and non-positive prices or quantities book nothing.
    if (!instrument(id) || price <= 0 || qty <= 0)
        return false;
    SimSession& day = sessionFor(id);
    const int now = m_clock.nowCst().time().msecsSinceStartOfDay() / 1000;
    // Never stamps a deal before the day's last deal, so deal seconds stay non-decreasing.
    const int second = day.deals().isEmpty() ? now : qMax(now, day.deals().last().second);
    // A type of 2 is kept; any other value is booked as 1.
    day.addDeal(second, round2(price), qty, type == 2 ? 2 : 1);
    return true;
}

QDate SimMarket::listingDay()
{
    catchUp();
    if (m_listingFor != m_sessionDay) {
        // Cached per session day: the first of the historyCandles trading days (at least one)
        // before that day.
        m_listingDay = SimHistory::tradingDaysBefore(m_sessionDay, qMax(1, m_options.historyCandles)).first();
        m_listingFor = m_sessionDay;
    }
    return m_listingDay;
}

QVector<SimCandle> SimMarket::dayCandles(int id)
{
    // Called first so m_sessionDay is current before history is drawn. Today's candle is appended
    // only once it has a deal.
    const SimSession& today = sessionFor(id);
    QVector<SimCandle> candles = SimHistory::days(today.instrument(), m_options.seed, m_sessionDay,
                                                  today.previousClose(), m_options.historyCandles);
    if (today.hasDeals())
        candles.append(today.candle());
    return candles;
}

QVector<SimCandle> SimMarket::weekCandles(int id)
{
    // Weeks and months are grouped from the same day candles, so they end with today's partial
    // candle when there is one.
    return SimHistory::weeks(dayCandles(id));
}

QVector<SimCandle> SimMarket::monthCandles(int id)
{
    return SimHistory::months(dayCandles(id));
}
