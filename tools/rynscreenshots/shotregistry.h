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
//
// The program builds its main window before its first requests, so the window hears their
// replies. A shot of such a window (or one that changes the stand-in before the start) is
// declared with RYN_SHOT_BEFORE_START and calls ctx.startProgram() itself, once its window
// is built; every other shot runs after the start.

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
    StandInServer &standIn();
    bool started() const;

    // As the program goes on once its window is built: the connection test, which takes the
    // server's time, the first requests (boards, types, collections) and the engine polling
    // logged out. Only the first call does anything.
    void startProgram();

    // Sets the stand-in's clock to `time` of its trading day and lets the client take the
    // server's time through the connection test, so what is built afterwards reads that time.
    void setTimeOfDay(const QTime &time);

    // Logs the demo account in through the real login request, starts the engine's
    // logged-in polling and tells the signal hub, as the login dialog does.
    bool login();

    // Runs the event loop for `ms` milliseconds, so polling fills the cache.
    void settle(int ms);

    // Runs the event loop until `ready` holds, 15 s at most; whether it held.
    bool settleUntil(const std::function<bool()> &ready);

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
    bool programStarted = false;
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
    bool beforeStart = false; // the shot calls ctx.startProgram() itself
};

// Every registered shot, sorted by name.
QList<ShotEntry> registeredShots();

struct ShotRegistration
{
    ShotRegistration(const char *name, ShotFunction run, bool beforeStart = false);
};

#define RYN_SHOT(name)                                                                     \
    static void rynShot_##name(ShotContext &ctx);                                          \
    static const ShotRegistration rynShotRegistration_##name(#name, &rynShot_##name);      \
    static void rynShot_##name([[maybe_unused]] ShotContext &ctx)

#define RYN_SHOT_BEFORE_START(name)                                                        \
    static void rynShot_##name(ShotContext &ctx);                                          \
    static const ShotRegistration rynShotRegistration_##name(#name, &rynShot_##name, true); \
    static void rynShot_##name(ShotContext &ctx)
