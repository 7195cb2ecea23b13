#pragma once

// Pictures of the windows. Each area adds one file shots_<area>.cpp with its shots:
//
//   RYN_SHOT(titlebar)
//   {
//       auto *bar = new TitleBar;
//       bar->resize(1280, 35);
//       ctx.save(bar, "loggedout");
//   }
//
// A shot runs in a process of its own against a fresh stand-in server, so singletons,
// the cache and the login start clean for every shot. Dialogs are shown, not run with exec().
// The server's clock stands still at 10:30 of a trading day; a shot that wants the market
// moving calls ctx.standIn().server->clock().setRunning(true).

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class StandInServer;

class ShotContext
{
public:
    ShotContext(const QString &name, const QString &outDir);
    ~ShotContext();

    // Started on port 0 at a trading-day morning with the market open, the demo account
    // present, the access manager pointed at its first board and the public key in place.
    // The engine has sent the first requests (boards, types, collections) and polls logged out.
    StandInServer &standIn();
    bool started() const;

    // Logs the demo account in through the real login request, starts the engine's
    // logged-in polling and tells the signal hub, as the login dialog does.
    bool login();

    // Runs the event loop for `ms` milliseconds, so polling fills the cache.
    void settle(int ms);

    // Shows the widget if needed, settles briefly, grabs it and writes
    // <outdir>/<shot name>[_<state>].png. The widget is deleted after the shot unless
    // something else deleted it first.
    void save(QWidget *widget, const QString &state = {});

    QString name() const;
    QStringList written() const;
    bool failed() const;

private:
    QString shotName;
    QString outFolder;
    std::unique_ptr<StandInServer> server;
    bool serverStarted = false;
    bool anyFailure = false;
    QByteArray previousKey;
    QStringList files;
    QList<QPointer<QWidget>> shown;
};

using ShotFunction = void (*)(ShotContext &ctx);

struct ShotEntry
{
    QString name;
    ShotFunction run;
};

// Every registered shot, sorted by name.
QList<ShotEntry> registeredShots();

struct ShotRegistration
{
    ShotRegistration(const char *name, ShotFunction run);
};

#define RYN_SHOT(name)                                                                     \
    static void rynShot_##name(ShotContext &ctx);                                          \
    static const ShotRegistration rynShotRegistration_##name(#name, &rynShot_##name);      \
    static void rynShot_##name([[maybe_unused]] ShotContext &ctx)
