#pragma once

// The trading menu as a user reaches it: its buttons by their words, clicked through the
// window so that the platform decides which widget gets the press and the release.

#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>
#include <QWindow>
#include <QtTest>

// The page frame beside the menu: the one widget in the place the menu keeps for it.
inline QStackedWidget *pageFrame(QWidget *area)
{
    return area->findChild<QFrame *>(QStringLiteral("frame_dealControl"))
        ->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

enum class MenuClick { Left, Right, ReleasedOutside, Space };

// The menu button under `area` whose text, without its leading blanks, is `text`; the pages
// beside the menu have buttons of the same words.
inline QPushButton *menuButton(QWidget *area, const QString &text)
{
    QWidget *menu = area->findChild<QFrame *>(QStringLiteral("frame_dealStyle"));
    for (QPushButton *button : menu->findChildren<QPushButton *>()) {
        if (button->text().trimmed() == text)
            return button;
    }
    qFatal("no menu button %s", qPrintable(text));
    return nullptr;
}

// The window sends the release to the widget that got the press, wherever the pointer is;
// released outside, the pointer is over the page frame, far right of the menu. Space goes
// to the button that has the focus, as after a Tab.
inline void clickMenu(QWidget *button, MenuClick how = MenuClick::Left)
{
    QWidget *top = button->window();
    QWindow *window = top->windowHandle();
    if (how == MenuClick::Space) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        return;
    }
    const QPoint at = button->mapTo(top, button->rect().center());
    const Qt::MouseButton mouse = how == MenuClick::Right ? Qt::RightButton : Qt::LeftButton;
    QTest::mousePress(window, mouse, Qt::NoModifier, at);
    QPoint release = at;
    if (how == MenuClick::ReleasedOutside) {
        release = QPoint(top->width() - 20, at.y());
        QTest::mouseMove(window, release);
    }
    QTest::mouseRelease(window, mouse, Qt::NoModifier, release);
}
