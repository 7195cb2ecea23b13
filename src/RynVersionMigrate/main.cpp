/*
 * Entry of the migration program. It shows the window and expects exactly two arguments: the
 * update folder and the installation folder. With any other count it shows an error box and exits
 * with 1. Otherwise it starts the migration three seconds later, from the event loop.
 */
#include "lumofontsubstitutes.h"
#include "lumoframlessmessagebox.h"
#include "rynversionmigrate.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    lumoSetApplicationFont(QStringLiteral("微软雅黑"));

    const QStringList arguments = QCoreApplication::arguments();
    RynVersionMigrate window;
    window.show();
    // The program path sits at index 0, so three entries means exactly two real arguments.
    if (arguments.size() != 3) {
        qDebug().noquote() << "=============迁移参数错误==================";
        LumoFramlessMessageBox box(
            QStringLiteral("<p align='center'>在线升级迁移参数有误，请您卸载当前程序并重新下载安装！</p>"
                           "<p align='center'>对您带来的不便深表歉意!</p>"),
            QStringLiteral("确认"), QString(), QStringLiteral("错误提示"), 40, nullptr);
        box.exec();
        return 1;
    }
    window.setMigratePaths(arguments.at(1), arguments.at(2));
    // The updater that started us has ended by then.
    QTimer::singleShot(3000, &window, &RynVersionMigrate::startMigrate);
    return app.exec();
}
