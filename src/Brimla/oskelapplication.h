#pragma once

#include <QApplication>

// The client's application object. Shortcut keys and the wheel over a chart are decided
// here for the whole program, before any widget sees them, and go to the signal hub.
class OskelApplication : public QApplication
{
public:
    OskelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
