#pragma once

#include "simserveroptions.h"

class SimClock;

// The simulated market (filled in below).
class SimMarket
{
public:
    SimMarket(const SimServerOptions& options, SimClock& clock);

private:
    SimServerOptions m_options;
    SimClock& m_clock;
};
