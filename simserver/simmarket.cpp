#include "simmarket.h"

SimMarket::SimMarket(const SimServerOptions& options, SimClock& clock)
    : m_options(options), m_clock(clock)
{
}
