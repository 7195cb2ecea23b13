// The menu of a market list row at the real main window, logged in, against the stand-in
// server. F6 reaches the window while the menu is open and turns the list under it to the
// first collection type, whose first row the list then selects; whatever the user chooses
// in the menu afterwards acts on the row the menu was opened on, or on nothing, never on
// another collection.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "browsercatcher.h"
#include "collection_tableview.h"
#include "market_ktimewidget.h"
#include "market_tablewidget.h"

#include <QMenu>

class TestJourneysRowMenu : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    Market_TableWidget *listPage() { return window->findChild<Market_TableWidget *>(); }

    // The collections the requests of `path` the stand-in received name.
    QStringList collectionsAsked(const QString &path) const
    {
        QStringList ids;
        for (const SimRequest &request : f.standIn.server->requestsOf(path))
            ids << request.params.value(QStringLiteral("collectionID")).toVariant().toString();
        return ids;
    }

private slots:
    void initTestCase()
    {
        start();
        logInThroughDialog();
    }

    void cleanupTestCase() { stop(); }

    // Each entry of the menu, with what it asks of the server (the browser for 藏品介绍).
    void menuActsOnItsRowWhenTheListTurns_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("path");
        QTest::newRow("添加自选") << "添加自选" << "myaccount/append.html";
        QTest::newRow("分时图") << "分时图" << "market/jit.html";
        QTest::newRow("日K图") << "日K图" << "market/day.html";
        QTest::newRow("藏品介绍") << "藏品介绍" << QString();
    }
    void menuActsOnItsRowWhenTheListTurns()
    {
        QFETCH(QString, entry);
        QFETCH(QString, path);
        const QString id = QStringLiteral("1004");
        const QString code = f.quote(id).code;
        QCOMPARE(code, QStringLiteral("600004"));
        showList(QStringLiteral("行情"));
        Collection_TableView *list = listPage()->tableView();
        QTRY_VERIFY(rowTexts(list, {1}).contains(code));
        QVERIFY(StandInServer::waitIdle());
        const QStringList favouritesBefore = f.cache()->getMarketListOption(QString());
        QVERIFY(!favouritesBefore.contains(id));

        // The right click on the row of 600004: it becomes current, and its menu opens.
        const int row = rowTexts(list, {1}).indexOf(code);
        QPointer<QMenu> menu = openRowMenu(code);
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(list->currentCollectionId(), id);
        const QString introduction = list->model()->index(row, Collection_TableView::UrlColumn).data().toString();
        QVERIFY(introduction.endsWith(QStringLiteral("/1004.html")));

        // F6 on the keyboard, which the open menu holds: the list turns to 书画 and selects
        // its first row, another collection.
        BrowserCatcher browser;
        f.standIn.server->clearRequests();
        QTest::keyClick(window->windowHandle(), Qt::Key_F6);
        QTRY_VERIFY(shownButton(QStringLiteral("书画"), listPage())->isChecked());
        QTRY_VERIFY(!list->currentCollectionId().isEmpty());
        QVERIFY(list->currentCollectionId() != id);
        QVERIFY(!rowTexts(list, {1}).contains(code));

        // The entry clicked in the menu, if it is still open.
        bool chosen = false;
        if (menu && menu->isVisible()) {
            for (QAction *action : menu->actions()) {
                if (action->text() == entry && action->isEnabled()) {
                    chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    break;
                }
            }
        }
        if (chosen && path.isEmpty())
            QTRY_VERIFY(!browser.opened.isEmpty());
        else if (chosen)
            QTRY_VERIFY(!f.standIn.server->requestsOf(path).isEmpty());
        QVERIFY(StandInServer::waitIdle());

        // 600004 or nothing; never another collection.
        for (const QUrl &opened : qAsConst(browser.opened))
            QCOMPARE(opened.toString(), introduction);
        if (!path.isEmpty()) {
            for (const QString &asked : collectionsAsked(path))
                QCOMPARE(asked, id);
        }
        const QStringList favourites = f.cache()->getMarketListOption(QString());
        for (const QString &favourite : favourites)
            QVERIFY2(favouritesBefore.contains(favourite) || favourite == id, qPrintable(favourites.join(',')));

        for (QMenu *open : list->findChildren<QMenu *>())
            open->close();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // A favourite added goes again, so the next entry starts as this one did.
        if (favourites.contains(id)) {
            showList(QStringLiteral("自选"));
            QTRY_COMPARE(shownFavourites(), favourites);
            QCOMPARE(chooseInRowMenu(rowTexts(list, {1}).indexOf(code), QStringLiteral("删除自选")), id);
            QTRY_COMPARE(f.cache()->getMarketListOption(QString()), favouritesBefore);
        }
    }
};

OSKEL_TEST_MAIN(TestJourneysRowMenu)

#include "tst_journeys_rowmenu.moc"
