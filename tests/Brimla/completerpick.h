#pragma once

#include "lumocompleterdialog.h"

#include <QLineEdit>
#include <QtTest>

// A code picked as a user picks it: its first digit typed into `target` opens the code
// completer of `window`, the rest is typed into the completer, and Return picks it.
inline void pickByCompleter(QWidget *window, QWidget *target, const QString &code)
{
    QTest::keyClick(target, Qt::Key(Qt::Key_0 + code.left(1).toInt()));
    auto *completer = window->findChild<LumoCompleterDialog *>();
    QTRY_VERIFY(completer->isVisible());
    QLineEdit *input = completer->findChild<QLineEdit *>();
    QTest::keyClicks(input, code.mid(1));
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_VERIFY(!completer->isVisible());
}
