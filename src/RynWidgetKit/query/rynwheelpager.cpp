/*
 * Sums wheel deltas of one direction and turns a page once the sum passes Threshold; for example
 * four deltas of 120 reach only 480, and a fifth makes 600, which turns a page up.
 */
#include "rynwheelpager.h"

RynWheelPager::Turn RynWheelPager::add(int delta)
{
    if (delta < 0) {
        if (deltaSum > 0) {
            deltaSum = 0;
            return None;
        }
        deltaSum += delta;
        if (-deltaSum > Threshold) {
            deltaSum = 0;
            return PageDown;
        }
        return None;
    }
    if (deltaSum < 0) {
        deltaSum = 0;
        return None;
    }
    deltaSum += delta;
    if (deltaSum > Threshold) {
        deltaSum = 0;
        return PageUp;
    }
    return None;
}
