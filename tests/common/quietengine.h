#pragma once

// The end of a case that used the client's server access against the stand-in server, so
// that nothing of it reaches the next case. For tests that link the network library and have
// the stand-in fixture (tests/RynNetworkKit) on their include path.

#include "rynserveraccessmanager.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

// Every reply still on its way has come, or after ten seconds is given up. A modal box one
// of them brings, which no step of the case was there to answer, is closed. False when
// something was given up or closed.
inline bool settleReplies()
{
    bool boxClosed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxClosed] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        boxClosed = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    closer.start(50);
    const bool idle = StandInServer::waitIdle();
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearAllRequest();
    return idle && !boxClosed;
}

// The engine's polls stopped as well (its page flags cleared), then the replies settled.
inline bool quietEngine()
{
    RynServerEngine::getRynServerEngineInstance()->stopEngine();
    return settleReplies();
}
