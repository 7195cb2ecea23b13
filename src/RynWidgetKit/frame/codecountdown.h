#pragma once

#include "rynwidgetkit_global.h"

#include <QObject>
#include <QString>

class QPushButton;
class QTimer;

// The resend countdown of a get-code button: once the server has sent a code the button is
// disabled and counts down from 60 once a second, then reads "获取验证码" again. The end
// leaves the button off and says so (ended()): whoever offers the button turns it on, so it
// stays off while some action waits. A failed code request never starts it.
class RYNWIDGETKIT_EXPORT CodeCountdown : public QObject
{
    Q_OBJECT

public:
    static constexpr int seconds = 60;

    // The timer is a child of this object. With styles given, the button wears `waitingStyle`
    // while it counts and `normalStyle` afterwards; without, its style sheet is left alone.
    explicit CodeCountdown(QPushButton *button, QObject *parent = nullptr,
                           const QString &normalStyle = QString(),
                           const QString &waitingStyle = QString());

    // The server sent a code: (re)starts at 60.
    void start();
    // One second passed.
    void tick();

    int secondsLeft() const { return left; }
    bool isRunning() const;

Q_SIGNALS:
    // The count reached its end: the button may be offered again.
    void ended();

private:
    QPushButton *button;
    QTimer *timer;
    QString normalStyle;
    QString waitingStyle;
    int left = seconds;
};
