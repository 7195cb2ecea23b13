/*
 * Declares the session handlers, which keep a reference to the shared account context; that
 * context must outlive them.
 */
#pragma once

#include "simaccountcall.h"
#include "simaccountcontext.h"

#include <QStringList>

// Login, registration, password change with their codes, and the account reply.
class SimSessionHandlers
{
public:
    explicit SimSessionHandlers(SimAccountContext &context);

    static QStringList paths();
    // Dispatches on call.path; any path outside paths() gets the account reply.
    QJsonObject answer(const SimAccountCall &call);

private:
    QJsonObject login(const SimAccountCall &call);
    QJsonObject sendCode(const SimAccountCall &call, bool forRegistration);
    QJsonObject registerAccount(const SimAccountCall &call);
    QJsonObject changePassword(const SimAccountCall &call);
    QJsonObject myAccount(const SimAccountCall &call);

    SimAccountContext &context;
};
