#pragma once

#include "rynqzcapinfo.h"
#include "rynqzmyacount.h"
#include "rynwidgetkit_global.h"

#include <QObject>

// The reply cache's account record and capital, as far as they are the logged-in account's.
// After a login for another account the cache may still hold the account before's until the
// new one's own answers are stored: until then neither is handed out here. Made by the status
// bar with the main window, so it has heard of every login since.
class RYNWIDGETKIT_EXPORT AccountRecords : public QObject
{
    Q_OBJECT

public:
    static AccountRecords *instance();

    bool hasAccount() const { return accountKnown; }
    bool hasCapital() const { return capitalKnown; }
    // The stored record, or an empty one while it is not the logged-in account's.
    RynQzMyAcount account() const;
    RynQzCapInfo capital() const;

private:
    explicit AccountRecords(QObject *parent);

    bool accountKnown = true;
    bool capitalKnown = true;
};
