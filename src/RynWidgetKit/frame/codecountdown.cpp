/*
 * Runs the resend countdown on a one-second timer. start disables the button and shows 60; each
 * tick lowers the count, and the tick that reaches 0 stops the timer, restores the text and style
 * and emits ended, leaving the button disabled.
 */
#include "codecountdown.h"

#include <QPushButton>
#include <QTimer>

namespace {

QString resendText(int seconds)
{
    return QStringLiteral("重新发送(%1)").arg(seconds);
}

} // namespace

CodeCountdown::CodeCountdown(QPushButton *button, QObject *parent, const QString &normalStyle,
                             const QString &waitingStyle)
    : QObject(parent),
      button(button),
      timer(new QTimer(this)),
      normalStyle(normalStyle),
      waitingStyle(waitingStyle)
{
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &CodeCountdown::tick);
}

void CodeCountdown::start()
{
    button->setEnabled(false);
    if (!waitingStyle.isEmpty())
        button->setStyleSheet(waitingStyle);
    left = seconds;
    button->setText(resendText(left));
    timer->start();
}

void CodeCountdown::tick()
{
    // A tick while the timer is stopped does nothing, so a direct call after the end changes
    // nothing.
    if (!timer->isActive())
        return;
    // Example: from 60, the 59th tick shows 1 and the 60th reaches 0 and ends the count.
    if (--left > 0) {
        button->setText(resendText(left));
        return;
    }
    timer->stop();
    left = seconds;
    if (!normalStyle.isEmpty())
        button->setStyleSheet(normalStyle);
    button->setText(QStringLiteral("获取验证码"));
    emit ended();
}

bool CodeCountdown::isRunning() const
{
    return timer->isActive();
}
