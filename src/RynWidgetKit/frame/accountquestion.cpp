#include "accountquestion.h"

#include "lumoframlessmessagebox.h"
#include "lumoglobalfunction.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynwidgetsignalslotpool.h"

#include <QDialog>

int execForThisAccount(QDialog &dialog)
{
    QObject::connect(RynServerActionResult::getRynServerActionResultInstance(),
                     &RynServerActionResult::signal_account_switched, &dialog, &QDialog::reject,
                     Qt::UniqueConnection);
    // The login it was asked under ends: the server says the account logged in elsewhere (at
    // once, before its box is confirmed), a login or unlock whose result is unknown logs the
    // client out, or the windows log out.
    QObject::connect(RynServerCache::getRynServerCacheInstance(),
                     &RynServerCache::signal_cache_LoggedOtherPlace, &dialog, &QDialog::reject,
                     Qt::UniqueConnection);
    QObject::connect(RynServerAccessManager::getRynServerAccessManagerInstance(),
                     &RynServerAccessManager::signal_loginEnded, &dialog, &QDialog::reject,
                     Qt::UniqueConnection);
    QObject::connect(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                     &RynWidgetSignalSLotPool::signal_loggedOtherPlace, &dialog, &QDialog::reject,
                     Qt::UniqueConnection);
    return dialog.exec();
}

bool execForThisLogin(QDialog &dialog)
{
    bool overtaken = false;
    const QMetaObject::Connection login =
        QObject::connect(RynServerActionResult::getRynServerActionResultInstance(),
                         &RynServerActionResult::signal_login_succeed, &dialog, [&] {
                             overtaken = true;
                             dialog.reject();
                         });
    dialog.exec();
    QObject::disconnect(login);
    return !overtaken;
}

bool alertForThisLogin(const QString &text)
{
    LumoFramlessMessageBox box(LumoGlobalFunction::alertContent(text), QStringLiteral("确认"),
                               QString(), QStringLiteral("温馨提示"), 40, nullptr);
    return execForThisLogin(box);
}
