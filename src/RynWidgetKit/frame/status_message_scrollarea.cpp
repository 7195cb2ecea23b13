/*
 * Runs a horizontal ticker in which a 100 ms timer moves the hidden horizontal scroll bar 5 pixels
 * per tick and wraps to the start once it reaches the bar's maximum. slot_updateMassage rebuilds
 * one link label per cached notice. Every rebuild, every show and the construction itself restart
 * the run from zero. slot_adjustSize has to follow resizes so that the two blank labels stay as
 * wide as the view.
 */
#include "status_message_scrollarea.h"
#include "ui_status_message_scrollarea.h"

#include "lumobrowser.h"
#include "rynservercache.h"

#include <QScrollBar>
#include <QTimer>
#include <QUrl>

Status_Message_ScrollArea::Status_Message_ScrollArea(QWidget *parent)
    : QScrollArea(parent),
      ui(new Ui::Status_Message_ScrollArea)
{
    ui->setupUi(this);
    setMaximumHeight(30);
    timer = new QTimer(this);
    // The bar is only hidden; horizontalScrollBar() still holds the position the timer drives.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->label_start->clear();
    ui->label_stop->clear();
    connect(timer, &QTimer::timeout, this, &Status_Message_ScrollArea::slot_stepBarByStep);
    // Starts the timer right away, so the ticker scrolls even before any notice has arrived.
    restartScroll();
}

Status_Message_ScrollArea::~Status_Message_ScrollArea()
{
    delete ui;
}

QString Status_Message_ScrollArea::noticeText(const QString &title, const QString &address)
{
    // %1 takes the escaped address and %2 the escaped title. The two-argument arg fills both in a
    // single pass, so a title that contains "%1" is not substituted a second time.
    return QStringLiteral("<a style='color: #FFFF00; text-decoration: none;'; font-size: 12px;  "
                          "href=\"%1\">%2</a>")
        .arg(address.toHtmlEscaped(), title.toHtmlEscaped());
}

void Status_Message_ScrollArea::slot_updateMassage()
{
    // Only labels made here are kept in messageLabels, so the blank start and stop labels from the
    // form are never deleted.
    for (QLabel *label : qAsConst(messageLabels)) {
        ui->horizontalLayout_content->removeWidget(label);
        delete label;
    }
    messageLabels.clear();

    const QList<QPair<QString, QString>> notices =
        RynServerCache::getRynServerCacheInstance()->messageList;
    for (int i = 0; i < notices.size(); ++i) {
        auto *label = new QLabel(noticeText(notices.at(i).first, notices.at(i).second));
        // Notice pages come from the server: the launcher opens only web pages. Queued: the
        // address box waits for the user, and new notices meanwhile replace the clicked label.
        label->setOpenExternalLinks(false);
        connect(
            label, &QLabel::linkActivated, this,
            [this](const QString &link) { lumoOpenBrowserOrShowAddress(QUrl(link), window()); },
            Qt::QueuedConnection);
        messageLabels.append(label);
        // Index i + 1 skips the layout's first item and keeps the notices in the cache's order.
        ui->horizontalLayout_content->insertWidget(i + 1, label);
    }
    restartScroll();
}

void Status_Message_ScrollArea::slot_adjustSize()
{
    ui->label_start->setFixedWidth(width() - 2);
    ui->label_stop->setFixedWidth(width() - 2);
}

void Status_Message_ScrollArea::slot_stepBarByStep()
{
    // For example, with a maximum of 300 the position runs 5, 10, and so on up to 295; the tick
    // that reaches 300 resets it to 0.
    scrollPosition += 5;
    if (scrollPosition < horizontalScrollBar()->maximum()) {
        horizontalScrollBar()->setValue(scrollPosition);
    } else {
        scrollPosition = 0;
        horizontalScrollBar()->setValue(0);
    }
}

void Status_Message_ScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    restartScroll();
}

void Status_Message_ScrollArea::restartScroll()
{
    scrollPosition = 0;
    horizontalScrollBar()->setValue(0);
    // Calling start on a timer that is already running restarts its interval, so a rebuild never
    // shortens the next step.
    timer->start(100);
}
