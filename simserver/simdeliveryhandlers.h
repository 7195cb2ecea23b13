/*
 * Splits the delivery paths into a request and a cancel for the account the shared context says is
 * logged in.
 */
#pragma once

#include "simaccountcall.h"
#include "simaccountcontext.h"

#include <QStringList>

// Delivery requests of held items and their cancellation.
class SimDeliveryHandlers
{
public:
    explicit SimDeliveryHandlers(SimAccountContext &context);

    static QStringList paths();
    QJsonObject answer(const SimAccountCall &call);

private:
    QJsonObject request(SimAccount &account, const QJsonObject &params);
    QJsonObject cancel(SimAccount &account, const QJsonObject &params);

    // Only a reference is kept, so the context must outlive this object.
    SimAccountContext &context;
};
