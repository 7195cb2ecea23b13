#pragma once

#include "lumowidgettoolkit_global.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;

// A user action that waits for its answer. While it waits, the controls that would start it
// again are off, and every control it holds is drawn greyed whenever it is off, so a second
// request is never offered, asked and then dropped.
class LUMOWIDGETTOOLKIT_EXPORT LumoActionWait : public QObject
{
    Q_OBJECT

public:
    explicit LumoActionWait(QObject *parent = nullptr);

    // One wait for the whole program by name: for an action whose controls live in a dialog
    // built anew at each open, or in more than one window.
    static LumoActionWait *shared(const QString &action);

    // `control` is off while the action waits, and otherwise on as `offered` says (always
    // when not given). A control added while the action waits is off at once.
    void addControl(QWidget *control, std::function<bool()> offered = nullptr);
    void addControls(std::initializer_list<QWidget *> controls);

    bool isWaiting() const { return waiting; }

    // Draws `control` greyed while it is off, whoever turns it off.
    static void greyWhenOff(QWidget *control);

public Q_SLOTS:
    void begin();
    void end();
    // Applies the controls' own conditions again after one of them changed.
    void refresh();

Q_SIGNALS:
    void waitingChanged(bool waiting);

private:
    void setWaiting(bool on);

    struct Control
    {
        QPointer<QWidget> widget;
        std::function<bool()> offered;
    };
    QList<Control> controls;
    bool waiting = false;
};

// Marks an action as waiting from its construction to its end: for a request whose answer
// is handled before the call that sends it returns. The wait may outlive the scope's window.
class LUMOWIDGETTOOLKIT_EXPORT LumoActionWaitScope
{
public:
    explicit LumoActionWaitScope(LumoActionWait *wait);
    ~LumoActionWaitScope();
    LumoActionWaitScope(const LumoActionWaitScope &) = delete;
    LumoActionWaitScope &operator=(const LumoActionWaitScope &) = delete;

private:
    QPointer<LumoActionWait> wait;
};
