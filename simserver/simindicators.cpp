/*
 * Computes the indicator rows of a candle series in three passes over one row vector: moving
 * averages of closes and volumes with a running-sum window, MACD as exponential averages seeded
 * with the first close, and KDJ over a nine-candle high and low kept by two monotonic deques. Each
 * pass writes only its own fields, so their order does not change the result. There is one row per
 * candle.
 */
#include "simindicators.h"

#include <algorithm>
#include <deque>

const int SimIndicators::maPeriods[5] = {5, 10, 20, 30, 60};

namespace {

// Running sum over the last n values.
class Window
{
public:
    explicit Window(int n) : m_n(n) {}
    void add(const QVector<double>& values, int i)
    {
        // add must be called for i = 0, 1, 2 and so on in order: the value leaving the window is
        // subtracted, so with n = 5, index 5 drops values[0].
        m_sum += values[i];
        if (i >= m_n)
            m_sum -= values[i - m_n];
    }
    // MA5 becomes valid at index 4, the fifth candle.
    bool valid(int i) const { return i + 1 >= m_n; }
    double mean() const { return m_sum / m_n; }

private:
    int m_n;
    double m_sum = 0;
};

void movingAverages(const QVector<SimCandle>& candles, QVector<SimIndicatorRow>& rows)
{
    QVector<double> closes(candles.size()), volumes(candles.size());
    for (int i = 0; i < candles.size(); ++i) {
        closes[i] = candles[i].close;
        volumes[i] = double(candles[i].qty);
    }
    for (int m = 0; m < 5; ++m) {
        Window window(SimIndicators::maPeriods[m]);
        for (int i = 0; i < closes.size(); ++i) {
            window.add(closes, i);
            rows[i].maValid[m] = window.valid(i);
            rows[i].ma[m] = window.valid(i) ? window.mean() : 0;
        }
    }
    Window vol5(5), vol10(10);
    for (int i = 0; i < volumes.size(); ++i) {
        vol5.add(volumes, i);
        vol10.add(volumes, i);
        rows[i].vol5Valid = vol5.valid(i);
        rows[i].vol5 = vol5.valid(i) ? vol5.mean() : 0;
        rows[i].vol10Valid = vol10.valid(i);
        rows[i].vol10 = vol10.valid(i) ? vol10.mean() : 0;
    }
}

void macd(const QVector<SimCandle>& candles, QVector<SimIndicatorRow>& rows)
{
    double ema12 = 0, ema26 = 0, dea = 0;
    for (int i = 0; i < candles.size(); ++i) {
        const double close = candles[i].close;
        // Smoothing factors are 2 / (N + 1): 2/13 for 12 periods, 2/27 for 26 and 2/10 for the 9
        // of DEA.
        ema12 = i == 0 ? close : ema12 + 2.0 / 13.0 * (close - ema12);
        ema26 = i == 0 ? close : ema26 + 2.0 / 27.0 * (close - ema26);
        const double diff = ema12 - ema26;
        dea = i == 0 ? diff : dea + 2.0 / 10.0 * (diff - dea);
        rows[i].diff = diff;
        rows[i].dea = dea;
        rows[i].bar = 2.0 * (diff - dea);
    }
}

void kdj(const QVector<SimCandle>& candles, QVector<SimIndicatorRow>& rows)
{
    std::deque<int> highs, lows;   // monotonic windows of indexes over the last nine candles
    double k = 50, d = 50;
    for (int i = 0; i < candles.size(); ++i) {
        // The deque keeps falling highs, so its front is the highest of the window; each index is
        // pushed and popped once, which keeps the pass linear.
        while (!highs.empty() && candles[highs.back()].high <= candles[i].high)
            highs.pop_back();
        highs.push_back(i);
        while (!lows.empty() && candles[lows.back()].low >= candles[i].low)
            lows.pop_back();
        lows.push_back(i);
        // Indexes older than nine candles leave from the front: at i = 9 index 0 goes. Neither
        // deque ends up empty, since i was just pushed.
        while (highs.front() <= i - 9)
            highs.pop_front();
        while (lows.front() <= i - 9)
            lows.pop_front();
        const double high = candles[highs.front()].high;
        const double low = candles[lows.front()].low;
        // High 12, low 10 and close 11 give RSV 50.
        const double rsv = high > low ? (candles[i].close - low) / (high - low) * 100.0 : 50.0;
        // On the first candle this gives K = (100 + RSV) / 3.
        k = (2.0 * k + rsv) / 3.0;
        d = (2.0 * d + k) / 3.0;
        rows[i].k = k;
        rows[i].d = d;
        rows[i].j = 3.0 * k - 2.0 * d;
    }
}

} // namespace

QVector<SimIndicatorRow> SimIndicators::compute(const QVector<SimCandle>& candles)
{
    // Rows are sized once here; every pass indexes them by candle.
    QVector<SimIndicatorRow> rows(candles.size());
    movingAverages(candles, rows);
    macd(candles, rows);
    kdj(candles, rows);
    return rows;
}
