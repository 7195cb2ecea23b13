#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QUrl>

class QLabel;

// Catches what would be opened in the desktop browser, for every scheme a page could name,
// so a test sees what was opened and nothing reaches the real desktop.
class BrowserCatcher : public QObject
{
    Q_OBJECT

public:
    BrowserCatcher();
    ~BrowserCatcher() override;

    QList<QUrl> opened;

    // Where a user would click the label's first link: found where the pointer turns into a
    // hand. (-1, -1) when the label shows no link.
    static QPoint linkPoint(QLabel *label);

public slots:
    void open(const QUrl &url);

private:
    static QStringList schemes();
};
