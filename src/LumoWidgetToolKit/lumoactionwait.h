#pragma once

#include "lumowidgettoolkit_global.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>

class QImage;
class QWidget;

// A user action that waits for its answer. One action waits at a time in the whole program:
// while any waits, the controls of every action are off, and every control a wait holds is
// drawn greyed whenever it is off, so a second request is never offered, asked and then
// dropped, and no answer waits below another action's local event loop.
class LUMOWIDGETTOOLKIT_EXPORT LumoActionWait : public QObject
{
    Q_OBJECT

public:
    explicit LumoActionWait(QObject *parent = nullptr);
    ~LumoActionWait() override;

    // One wait for the whole program by name: for an action whose controls live in a dialog
    // built anew at each open, or in more than one window.
    static LumoActionWait *shared(const QString &action);

    // `control` is off while the action waits, and otherwise on as `offered` says (always
    // when not given). A control added while the action waits is off at once.
    void addControl(QWidget *control, std::function<bool()> offered = nullptr);
    void addControls(std::initializer_list<QWidget *> controls);

    // This action waits.
    bool isWaiting() const { return waiting; }
    // Some action of the program waits, this one or another.
    static bool anyWaiting();
    // Whether a new action may start now; if not, the user is told why. For a request asked
    // for before another action began to wait (a question still open, a menu left open),
    // checked just before it is sent.
    static bool mayStart();
    // The notice of an action refused while another waits.
    static QString refusedNotice();
    // Counts the waits begun: a wait's end can tell whether it is still the wait it began.
    quint64 turn() const { return turns; }

    // Draws `control` greyed while it is off, whoever turns it off.
    static void greyWhenOff(QWidget *control);
    // The look of "off" laid over a picture of a control: grey, with half its contrast.
    static void greyOut(QImage *image);

public Q_SLOTS:
    void begin();
    void end();
    // Ends the wait only while it is still the one of `turn`: one ended meanwhile and begun
    // again by another request waits on.
    void endTurn(quint64 turn);
    // Applies the controls' own conditions again after one of them changed.
    void refresh();

Q_SIGNALS:
    void waitingChanged(bool waiting);
    // The program went from no action waiting to one waiting, or back; every wait tells.
    void anyWaitingChanged(bool anyWaiting);

private:
    void setWaiting(bool on);
    static void refreshAll(bool anyWaiting);

    struct Control
    {
        QPointer<QWidget> widget;
        std::function<bool()> offered;
    };
    QList<Control> controls;
    bool waiting = false;
    quint64 turns = 0;
};

// Marks an action as waiting from its construction to its end: for a request whose answer
// is handled before the call that sends it returns. The wait may outlive the scope's window.
// A scope ends only the wait it began: not one that already waited (its request is refused
// as a second one), nor one begun again after the answer ended its own, while a window
// opened in the request's local event loop still held the scope.
class LUMOWIDGETTOOLKIT_EXPORT LumoActionWaitScope
{
public:
    explicit LumoActionWaitScope(LumoActionWait *wait);
    ~LumoActionWaitScope();
    LumoActionWaitScope(const LumoActionWaitScope &) = delete;
    LumoActionWaitScope &operator=(const LumoActionWaitScope &) = delete;

private:
    QPointer<LumoActionWait> wait;
    bool began = false;
    quint64 turn = 0;
};
