#pragma once

// One deal of the trading day; second is seconds since midnight, China Standard Time.
struct SimDeal
{
    int second = 0;
    double price = 0;
    int qty = 0;
    int type = 1;            // 1 active buy, 2 active sell
};
