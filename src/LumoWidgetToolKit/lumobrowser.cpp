/*
 * Opens addresses in the desktop browser, refusing any that lumoIsWebUrl rejects. The second
 * function goes further when the user asked for the page: it shows the address in a modal box if
 * no browser took it.
 */
#include "lumobrowser.h"

#include "lumoframlessmessagebox.h"
#include "lumoweburl.h"

#include <QDebug>
#include <QDesktopServices>
#include <QLabel>

bool lumoOpenBrowser(const QUrl &url)
{
    if (!lumoIsWebUrl(url)) {
        // RemoveUserInfo keeps any user name or password in the address out of the log.
        qDebug() << "browser: refused to open" << url.toString(QUrl::RemoveUserInfo);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool lumoOpenBrowserOrShowAddress(const QUrl &url, QWidget *parent)
{
    // A refused address takes the plain path, so it is logged and returns false with no box shown.
    if (!lumoIsWebUrl(url))
        return lumoOpenBrowser(url);
    if (lumoOpenBrowser(url))
        return true;
    qDebug() << "browser: none opened" << url.toString(QUrl::RemoveUserInfo);
    // The address is HTML-escaped so that markup inside it is shown as text.
    const QString text = QStringLiteral("<p align='center'>无法打开浏览器，请在浏览器中打开以下网址：</p>"
                                        "<p align='center'>%1</p>")
                             .arg(url.toString().toHtmlEscaped());
    LumoFramlessMessageBox box(text, QStringLiteral("确认"), QString(), QStringLiteral("温馨提示"), 40, parent);
    // The address can be copied from the box.
    if (auto *content = box.findChild<QLabel *>(QStringLiteral("label_content")))
        content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
    return false;
}
