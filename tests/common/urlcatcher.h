#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Catches what would go to the desktop browser (QDesktopServices::setUrlHandler(scheme,
// &catcher, "open")).
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};
