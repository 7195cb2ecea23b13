#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <sys/resource.h>

class QTableView;

// Rides along the client's own start-up in the benchmark's child process, as an event filter
// of the application: answers the platform dialog the moment it shows, notes when the main
// window shows and when the market list table first paints with its rows, and prints each
// moment (steady-clock nanoseconds) on standard output. For the idle figure it then logs in
// through the login dialog, lets the client settle and measures its own CPU time.
class ClientHarness : public QObject
{
public:
    struct Idle
    {
        QString phone;
        QString password;
        int settleSeconds = 10;
        int seconds = 60;
        // Counts paints and timer events by class in the window (costs a little itself).
        bool count = false;
        // Then measures as long again with the polling stopped, and once more with the
        // message ticker stopped too: what the rest costs.
        bool split = false;
    };

    // `idle` empty of a password: the start figure only; the process ends once the list shows.
    ClientHarness(qint64 mainNs, const Idle &idle);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answerPlatformDialog(QWidget *dialog);
    void mainWindowShown(QWidget *window);
    void listShown();
    void answerLoginDialog(QWidget *dialog);
    void logIn();
    void beginIdle(const QString &phase);
    void endIdle(const QString &phase);
    void countEvent(QObject *watched, QEvent *event);
    void quitSoon(int exitCode);
    static void fail(const QString &why);

    const qint64 mainNs;
    const Idle idle;
    qint64 dialogShownNs = 0;
    qint64 dialogAnsweredNs = 0;
    qint64 windowShownNs = 0;
    qint64 listStoredNs = 0;
    qint64 listShownNs = 0;
    QPointer<QWidget> window;
    QPointer<QTableView> table;
    bool loggingIn = false;
    bool counting = false;
    qint64 idleBeginNs = 0;
    rusage idleBegin{};
    QHash<QString, int> paints;
    QHash<QString, int> pixels;
    QHash<QString, int> timers;
};
