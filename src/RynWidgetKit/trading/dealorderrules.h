#pragma once

#include "rynwidgetkit_global.h"

#include <QString>

class RynQzBriefInfo;
class RynQzCapInfo;
class RynQzMyAcount;

// The order panel's arithmetic: how many units an order may carry and whether an order
// may go out. Prices are doubles so no cent is lost.
class RYNWIDGETKIT_EXPORT DealOrderRules
{
public:
    enum Mode { Buy = 0, Sell = 1, Park = 2 };

    struct Order
    {
        int mode = Buy;
        QString code;
        QString name;
        double price = 0;
        int count = 0;
        // False when the box holds no number (emptied, or mistyped): the value it still
        // holds is one the user no longer sees.
        bool priceEntered = true;
        bool countEntered = true;
    };

    struct Bounds
    {
        double lowerLimitPrice = 0;
        double upperLimitPrice = 0;
        int maxBuyCount = 0;
        int maxSellCount = 0;
        // False while the logged-in account's capital has not come: the maxima are none.
        bool capitalKnown = true;
    };

    // 1 plus the account's fee rate for the collection; 1.003 when no collection is chosen.
    static double feeFactor(const RynQzMyAcount &account, const QString &collectionID);
    // Units the money buys at the price with the fee, the unit cost raised to a whole cent;
    // negative when the money is. 0 for a price not above 0.
    static int maxBuyCount(double availableMoney, double price, double feeFactor);
    // Units of the collection the account may sell.
    static int maxSellCount(const RynQzCapInfo &capital, const QString &code);

    // The prompt for the first check the order fails, or empty when it may go out. The name
    // must be the directory's name of the code: the order goes to the code's collection. An
    // upper limit of 0 means the collection's quote has not come: no price can be checked.
    static QString orderProblem(const Order &order, const RynQzBriefInfo &directory, const Bounds &bounds);

    // Whole cents, so a price typed with two decimals compares exactly with a limit.
    static qint64 cents(double price);
};
