#include "rynpagedtableview.h"

#include <QDebug>
#include <QTime>
#include <QWheelEvent>

RynPagedTableView::RynPagedTableView(QWidget *parent)
    : RynRecordTableView(parent)
{
}

void RynPagedTableView::beginSelect(int page)
{
    sendPage(state.select(page));
}

void RynPagedTableView::requestPageUp()
{
    state.pageUp();
    logPageTurn(" ==> Up");
    sendPage(state.requestedPage);
}

void RynPagedTableView::requestPageDown()
{
    state.pageDown();
    logPageTurn(" ==> Down");
    sendPage(state.requestedPage);
}

void RynPagedTableView::setPageTurnsLogged(bool logged)
{
    pageTurnsLogged = logged;
}

void RynPagedTableView::logPageTurn(const char *direction) const
{
    if (!pageTurnsLogged)
        return;
    const QString now = QTime::currentTime().toString(QStringLiteral("hh:ss:zzz"));
    qDebug().noquote() << now + QLatin1String(direction);
    qDebug().noquote() << now + QStringLiteral(" ==> RequestPage: ") + QString::number(state.requestedPage);
}

void RynPagedTableView::wheelEvent(QWheelEvent *event)
{
    switch (wheel.add(event->angleDelta().y())) {
    case RynWheelPager::PageUp:
        requestPageUp();
        break;
    case RynWheelPager::PageDown:
        requestPageDown();
        break;
    case RynWheelPager::None:
        break;
    }
    event->accept();
}
