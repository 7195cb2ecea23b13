#pragma once

// A code button's countdown running out while the action it serves waits for its answer, as
// the login and money dialogs have it.

#include "codecountdown.h"
#include "messageboxreader.h"
#include "standinserver.h"
#include "widgetparts.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// The rest of the count of a running countdown, second by second as its timer fires.
inline void runOut(CodeCountdown *countdown)
{
    QTimer *timer = countdown->findChild<QTimer *>();
    for (int i = 0; i < CodeCountdown::seconds && countdown->isRunning(); ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

// `send` sends an action with a code the server never sent; the stand-in holds it back a
// second at `path`, and meanwhile the countdown runs out. Then the button reads 获取验证码 but
// is neither offered nor drawn as offered (`on`: drawn while offered); the refusal offers it
// again.
inline void countEndsWhileTheActionWaits(SimServer *server, const QString &path, CodeCountdown *countdown,
                                         QPushButton *codeButton, const QImage &on,
                                         const std::function<void()> &send)
{
    server->setFault(path, SimFault::delay(1000));
    QString textAtEnd;
    bool offered = true, greyed = false;
    WhenReceived meanwhile(server, path, [&] {
        runOut(countdown);
        textAtEnd = codeButton->text();
        offered = codeButton->isEnabled();
        greyed = drawnGreyed(drawnAs(codeButton), on);
    });
    QString boxText;
    const auto answerer = readMessageBox(&boxText, 15000);
    send();
    QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);

    QVERIFY(meanwhile.ran());
    QVERIFY(!countdown->isRunning());
    QCOMPARE(textAtEnd, QString("获取验证码"));
    QVERIFY(!offered);
    QVERIFY(greyed);
    QCOMPARE(boxText, QString("验证码错误或已过期"));
    QTRY_VERIFY(codeButton->isEnabled());
    QVERIFY(!drawnGreyed(drawnAs(codeButton), on));
}
