#pragma once

#include <QtGlobal>

#include <cmath>

// Counter-based randomness: every draw of the market is a pure function of the seed and of what
// is drawn (collection, day, tick), so the same seed replays the same market at any speed.
class SimRandom
{
public:
    explicit SimRandom(quint64 state) : m_state(state) {}

    static quint64 mix(quint64 x)
    {
        x += Q_UINT64_C(0x9e3779b97f4a7c15);
        x = (x ^ (x >> 30)) * Q_UINT64_C(0xbf58476d1ce4e5b9);
        x = (x ^ (x >> 27)) * Q_UINT64_C(0x94d049bb133111eb);
        return x ^ (x >> 31);
    }

    static quint64 key(quint64 a, quint64 b, quint64 c = 0, quint64 d = 0)
    {
        return mix(mix(mix(mix(a) ^ b) ^ c) ^ d);
    }

    quint64 next()
    {
        m_state += Q_UINT64_C(0x9e3779b97f4a7c15);
        return mix(m_state);
    }

    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    // Roughly standard normal: the sum of four uniforms, rescaled.
    double normal() { return (uniform() + uniform() + uniform() + uniform() - 2.0) * std::sqrt(3.0); }

    int range(int low, int high) { return low + int(next() % quint64(high - low + 1)); }

private:
    quint64 m_state;
};
