#include "shotregistry.h"

#include "logindialog.h"
#include "lumocompleterdialog.h"
#include "oskelmainwindow.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "status_message_scrollarea.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// A browser that cannot take any web page: the client gives the address instead.
class NoBrowser
{
public:
    NoBrowser()
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &refuser, "noSuchMethod");
    }
    ~NoBrowser()
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

private:
    QObject refuser;
};

// Saves the box that the next click opens, then closes it.
void saveNextBox(ShotContext &ctx, const QString &state)
{
    QTimer::singleShot(800, [&ctx, state] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            if (auto *accept = box->findChild<QPushButton *>(QStringLiteral("pushButton_accept"))) {
                ctx.save(box, state);
                accept->click();
            }
        }
    });
}

// Where the label's first link is: the pointer turns into a hand there.
QPoint linkPoint(QLabel *label)
{
    for (int y = 2; y < label->height(); y += 3)
        for (int x = 2; x < label->width(); x += 3) {
            QTest::mouseMove(label, QPoint(x, y));
            if (label->cursor().shape() == Qt::PointingHandCursor)
                return QPoint(x, y);
        }
    return QPoint(-1, -1);
}

} // namespace

// The address box of a notice's page and of a consent page where no browser opens, and the
// code completer opened again after the window was minimised and restored, digits typed fast.
RYN_SHOT_BEFORE_START(browseraddress)
{
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
    auto *window = new OskelMainWindow;
    ctx.startProgram();
    window->showMaximizedPinned();
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Message();
    ctx.settle(2000);
    NoBrowser browser;

    for (QLabel *label : window->findChild<Status_Message_ScrollArea *>()->findChildren<QLabel *>()) {
        if (!label->text().contains(QStringLiteral("<a ")))
            continue;
        saveNextBox(ctx, QStringLiteral("notice"));
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, linkPoint(label));
        ctx.settle(1500);
        break;
    }

    auto *dialog = new LoginDialog;
    dialog->show();
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_login_immediatelyRegister"))->click();
    ctx.settle(300);
    auto *consent = dialog->findChild<QLabel *>(QStringLiteral("label_register_contact"));
    saveNextBox(ctx, QStringLiteral("consent"));
    QTest::mouseClick(consent, Qt::LeftButton, Qt::NoModifier, linkPoint(consent));
    dialog->close();
    delete dialog;

    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    ctx.settle(300);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->activateWindow();
    ctx.settle(500);
    QWidget *list = window->findChild<QTableView *>();
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("600"));
    ctx.settle(300);
    ctx.save(window->findChild<LumoCompleterDialog *>(), QStringLiteral("completer"));
    ctx.save(window, QStringLiteral("window"));
}
