#include "lumobrowser.h"

#include "lumoweburl.h"

#include <QDebug>
#include <QDesktopServices>

bool lumoOpenBrowser(const QUrl &url)
{
    if (!lumoIsWebUrl(url)) {
        qDebug() << "browser: refused to open" << url.toString(QUrl::RemoveUserInfo);
        return false;
    }
    return QDesktopServices::openUrl(url);
}
