#pragma once

#include <QString>
#include <QMap>

struct SimServerOptions;

// Writes the demo account into a data folder so that a fresh checkout has someone to log
// in as. Its password is new at every call and never stored in the clear: only its salted
// digest goes to the files, and the password is handed back to be printed once.
class SimDemoAccount
{
public:
    static QString tel() { return QStringLiteral("13800000000"); }

    // Creates the account in "accounts.json" when missing (with money and a holding of the
    // first few of `prices`, collection id to price), gives it a fresh password in the
    // settings and, when the saved state knows it, there too. Returns the password, or
    // empty on a write failure.
    static QString write(const QString &dataFolder, const QMap<QString, double> &prices,
                         QString *error);
    // The program's "--demo-account": writes the account for the market of `options`,
    // prints how to log in and answers the exit code.
    static int writeAndPrint(const SimServerOptions &options);
};
