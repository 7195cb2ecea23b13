#include "shotregistry.h"

#include "standinserver.h"

#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "simdemoaccount.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

QList<ShotEntry> &registry()
{
    // A function-local static is built on first use, so registrations made by other files' static
    // initialisers find it ready whatever the initialisation order.
    static QList<ShotEntry> shots;
    return shots;
}

} // namespace

ShotRegistration::ShotRegistration(const char *name, ShotFunction run, bool beforeStart)
{
    registry().append({QString::fromLatin1(name), run, beforeStart});
}

QList<ShotEntry> registeredShots()
{
    // Sorts a copy; the registry keeps its append order. Equal names are both kept, and runOneShot
    // runs only the first it meets.
    QList<ShotEntry> shots = registry();
    std::sort(shots.begin(), shots.end(),
              [](const ShotEntry &a, const ShotEntry &b) { return a.name < b.name; });
    return shots;
}

ShotContext::ShotContext(const QString &name, const QString &outDir)
    : shotName(name), outFolder(outDir), server(std::make_unique<StandInServer>())
{
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
    // The stand-in writes its key where the client reads it; a key of scripts/run is put back.
    QFile previous(StandInServer::keyFile());
    // With no key file or none readable, previousKey stays empty and the destructor writes nothing
    // back.
    if (previous.open(QIODevice::ReadOnly))
        previousKey = previous.readAll();
    QString error;
    serverStarted = server->start(&error);
    // On failure started() reports false, the shot body is skipped, and the run counts as failed.
    if (!serverStarted) {
        qWarning().noquote() << "stand-in server:" << error;
        anyFailure = true;
        return;
    }
}

void ShotContext::startProgram()
{
    // Checked against both flags: a failed server never sets programStarted, and a second call
    // returns at once.
    if (programStarted || !serverStarted)
        return;
    programStarted = true;
    // The program's windows have created the reply cache by now.
    RynServerCache::getRynServerCacheInstance();
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    if (!engine->isEngineConnected())
        qWarning().noquote() << "no connection to the stand-in server";
    engine->sendRequest_Market_Info();
    engine->sendRequest_Collection_Type();
    engine->sendRequest_Market_Collection();
    engine->startEngine();
    StandInServer::waitIdle();
}

void ShotContext::setTimeOfDay(const QTime &time)
{
    SimClock &clock = server->server->clock();
    clock.setNow(SimClock::cstDateTime(clock.nowCst().date(), time));
    RynServerEngine::getRynServerEngineInstance()->isEngineConnected();
}

ShotContext::~ShotContext()
{
    // A QPointer reads null once its widget is gone elsewhere, and deleting null does nothing.
    for (const QPointer<QWidget> &widget : qAsConst(shown))
        delete widget.data();
    RynServerEngine::getRynServerEngineInstance()->stopEngine();
    server->stop();
    if (previousKey.isEmpty())
        return;
    QDir().mkpath(QFileInfo(StandInServer::keyFile()).absolutePath());
    QFile key(StandInServer::keyFile());
    // Comparing the bytes written with the key's size also catches a short write.
    if (!key.open(QIODevice::WriteOnly) || key.write(previousKey) != previousKey.size())
        qWarning().noquote() << "could not put back" << key.fileName();
}

StandInServer &ShotContext::standIn()
{
    return *server;
}

bool ShotContext::started() const
{
    return serverStarted;
}

bool ShotContext::login()
{
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    // The spy is read without waiting, so login counts as succeeded only if the signal fires
    // during sendRequest_login itself.
    QSignalSpy succeeded(actions, &RynServerActionResult::signal_login_succeed);
    actions->sendRequest_login(SimDemoAccount::tel(), server->password);
    if (succeeded.isEmpty()) {
        qWarning().noquote() << shotName << ": the demo account's login failed";
        anyFailure = true;
        return false;
    }
    RynServerEngine::getRynServerEngineInstance()->startLoggedEngine();
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_login_succeed();
    StandInServer::waitIdle();
    return true;
}

void ShotContext::settle(int ms)
{
    QEventLoop loop;
    // A nested event loop that quits after ms milliseconds, so timers, replies and repaints are
    // handled meanwhile.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ShotContext::settleUntil(const std::function<bool()> &ready)
{
    QElapsedTimer waited;
    waited.start();
    // Checks about every 100 ms for at most 15000 ms. The final check means a condition that turns
    // true during the last wait still counts.
    while (!ready() && waited.elapsed() < 15000)
        settle(100);
    return ready();
}

void ShotContext::save(QWidget *widget, const QString &state)
{
    // Each widget is recorded once, so the destructor deletes it once.
    if (!shown.contains(widget))
        shown.append(widget);
    if (!widget->isVisible())
        widget->show();
    settle(300);
    // Shot "titlebar" with state "loggedout" gives titlebar_loggedout.png; an empty state gives
    // titlebar.png.
    const QString file = QDir(outFolder).filePath(
        state.isEmpty() ? shotName + QStringLiteral(".png")
                        : QStringLiteral("%1_%2.png").arg(shotName, state));
    // A picture that cannot be saved marks the shot as failed and is left out of written().
    if (!widget->grab().save(file)) {
        qWarning().noquote() << "could not write" << file;
        anyFailure = true;
        return;
    }
    files.append(file);
}

QString ShotContext::name() const
{
    return shotName;
}

QStringList ShotContext::written() const
{
    return files;
}

bool ShotContext::failed() const
{
    return anyFailure;
}
