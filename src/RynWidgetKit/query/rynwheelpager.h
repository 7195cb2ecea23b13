#pragma once

#include "rynwidgetkit_global.h"

// Turns wheel deltas into page turns: a page turns once the deltas of one direction add up
// to more than 480 (the fifth notch of a common wheel); a delta of the other direction only
// clears the sum. Away from the user is the previous page, towards the user the next.
class RYNWIDGETKIT_EXPORT RynWheelPager
{
public:
    enum Turn { None, PageUp, PageDown };

    static constexpr int Threshold = 480;

    Turn add(int delta);
    int sum() const { return deltaSum; }

private:
    int deltaSum = 0;
};
