#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Settings of one server run; the program fills them from its command line, tests set them directly.
struct SimServerOptions
{
    quint16 port = 18080;                 // 0 lets the system choose (tests)
    QString dataFolder;                   // keys live here; never committed
    int keyBits = 2048;                   // size of a newly generated key
    QString publicKeyPath;                // when set, the public key PEM is written there
    quint64 seed = 1;                     // the simulated market is a function of the seed and the clock
    QDateTime startTime;                  // simulated clock start; invalid means the wall clock
    int collections = 24;                 // collections over both boards
    int historyCandles = 300;             // day candles before the current trading day
    int tickSeconds = 5;                  // trading seconds between two market ticks
    double feeRate = 0.003;               // "poundage_rate" of the market check
    QStringList boardPrefixes = {QStringLiteral("rz"), QStringLiteral("rz2")};
    QStringList boardNames = {QStringLiteral("一号市场"), QStringLiteral("二号市场")};
    QString appVersion = QStringLiteral("1.0.0");
    QString packageUrl;                   // "url" of the version reply
    int requestRecordLimit = 10000;       // requests kept for reading back (a running program polls forever)
    QVariantMap moduleSettings;           // free settings for modules plugged into the registry
};
