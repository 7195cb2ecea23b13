#pragma once

// One minute of the time-share series.
struct SimMinute
{
    int minuteOfDay = 0;     // minutes since midnight, China Standard Time
    double price = 0;        // last deal price up to the end of the minute
    int qty = 0;             // volume in the minute
    double amount = 0;       // money traded in the minute
    double avg = 0;          // average price of the day up to the minute
    qint64 sum = 0;          // volume of the day up to the minute
};
