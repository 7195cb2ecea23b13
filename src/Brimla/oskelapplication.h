#pragma once

#include <QApplication>

// The client's application object. Shortcut keys and the wheel over a chart are decided
// here for the whole program, before any widget sees them, and go to the signal hub.
class OskelApplication : public QApplication
{
public:
    OskelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // While held, the keys that open a window (the login dialog, the code completer, the
    // browser) do nothing: the start-up holds them until its picture is gone, since a
    // window opened meanwhile would lie under it, its handler run inside the start-up.
    static void holdWindowKeys(bool held);
};
