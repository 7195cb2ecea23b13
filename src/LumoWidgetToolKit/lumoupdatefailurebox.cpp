/*
 * Builds the fixed two-paragraph update-failure text and shows it in a parentless, OK-only message
 * box run modally.
 */
#include "lumoupdatefailurebox.h"

#include "lumoframlessmessagebox.h"

QString lumoUpdateFailureText()
{
    return QStringLiteral("<p align='center'>在线升级失败，请重试或前往官网下载最新版！</p>"
                          "<p align='center'>对您带来的不便深表歉意!</p>");
}

void lumoShowUpdateFailureBox()
{
    LumoFramlessMessageBox box(lumoUpdateFailureText(), QStringLiteral("确认"), QString(),
                               QStringLiteral("错误提示"), 40, nullptr);
    box.exec();
}
