// Another account logs in at the real main window while the first one's data are shown: from
// the moment the login succeeds, nothing of the account before shows or can be acted on,
// also while the server holds back the new account's first answers; the new account's data
// show as they come.
#include "journeywindow.h"
#include "oskeltestmain.h"
#include "rynwidgetsignalslotpool.h"
#include "simclock.h"
#include "simmarket.h"
#include "small_money_overview.h"
#include "statusbar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QToolButton>

namespace {

// The demo account as the stand-in numbers it: "8" and the last eight digits of its phone.
const QString DemoDealer = QStringLiteral("交易商：800000000");
const QString DemoName = QStringLiteral("演示账户");
const QString NoDealer = QStringLiteral("交易商：000000000000");

// The second account of the stand-in, as an operator writes it in its settings.
const QString OtherTel = QStringLiteral("13955550088");
const QString OtherPassword = QStringLiteral("other-pass2");
const QString OtherName = QStringLiteral("第二账户");
const QString OtherAccount = QStringLiteral("B0000088");
const QString OtherMoney = QStringLiteral("2345.67元");

} // namespace

class TestJourneysSwitch : public QObject, public JourneyWindow
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The second account's one favourite: the last collection of the first board, which
        // the demo account neither holds nor has among its favourites.
        SimClock clock;
        SimMarket market(f.standIn.options, clock);
        otherFavourite = QString::number(market.collections(0).last()->id);
        QString error;
        QVERIFY2(f.standIn.addAccount({{"tel", OtherTel}, {"password", OtherPassword}, {"name", OtherName},
                                       {"account", OtherAccount}, {"money", 2345.67},
                                       {"favourites", QJsonArray{otherFavourite}}},
                                      &error),
                 qPrintable(error));
        start();
        if (!QTest::currentTestFailed())
            logInThroughDialog();
    }
    void cleanupTestCase() { stop(); }

    // The demo account's dealer in the status bar, its money overview open and one favourite
    // under 自选. The user presses F12 over the overview and logs in as the second account,
    // whose account record and favourites the server holds back. From the moment the login
    // succeeds the dealer is none, the overview is gone and 自选 lists nothing; 删除自选 where
    // the favourite was sends nothing; the overview opened again shows the new account's
    // money beside no one's name. With the answers in, the new account's dealer, overview and
    // favourite show.
    void accountDataLeaveWithTheAccount()
    {
        showList(QStringLiteral("行情"));
        QVERIFY(StandInServer::waitIdle());
        const QString favourite = chooseInRowMenu(2, QStringLiteral("添加自选"));
        QVERIFY(!favourite.isEmpty());
        QVERIFY(favourite != otherFavourite);
        demoFavourite = favourite;
        showList(QStringLiteral("自选"));
        QTRY_COMPARE(shownFavourites(), QStringList(favourite));
        const QPoint favouriteAt = listRowPoint(0);
        QTRY_COMPARE(dealerText(), DemoDealer);
        QVERIFY(StandInServer::waitIdle());

        f.standIn.server->setFault(QStringLiteral("myaccount.html"), SimFault::of(SimFault::NoAnswer));
        f.standIn.server->setFault(URL_Request_Action_GetOptions, SimFault::of(SimFault::NoAnswer));
        QSignalSpy capital(f.cache(), &RynServerCache::signal_cache_CapInfo_changed);
        QStringList atLogin;
        QPointer<QWidget> overview;
        const QMetaObject::Connection moment = connect(
            RynWidgetSignalSLotPool::getSignalSlotPoolInstance(), &RynWidgetSignalSLotPool::signal_login_succeed,
            this, [&] {
                atLogin << dealerText() << (overview && overview->isVisible() ? "overview shown" : "no overview")
                        << shownFavourites().join(',');
                capital.clear();
            });
        QStringList demoOverview;
        {
            ModalScript script({[&](QWidget *dialog) {
                                    overview = dialog;
                                    demoOverview = overviewTexts(dialog);
                                    QTest::keyClick(dialog, Qt::Key_F12);
                                },
                                logIn(OtherPassword, OtherTel)});
            QTest::mouseClick(shownButton(QStringLiteral("资金总览")), Qt::LeftButton);
            disconnect(moment);
            QCOMPARE(script.unexpected, QStringList());
            QVERIFY(script.done());
        }
        QCOMPARE(demoOverview.mid(0, 3), (QStringList{DemoDealer.mid(4), DemoName, SimDemoAccount::tel()}));
        QCOMPARE(atLogin, (QStringList{NoDealer, QStringLiteral("no overview"), QString()}));
        QVERIFY(!overview);
        QCOMPARE(dealerText(), NoDealer);
        QCOMPARE(shownFavourites(), QStringList());
        removeSendsNothingAt(favouriteAt);

        // The new account's capital has come, its account record not.
        QTRY_VERIFY_WITH_TIMEOUT(!capital.isEmpty(), 15000);
        QCOMPARE(dealerText(), NoDealer);
        const QStringList unknownAccount{"--", "--", "--"};
        QCOMPARE(openOverview().mid(0, 4), unknownAccount + QStringList(OtherMoney));

        f.standIn.server->clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(dealerText(), QStringLiteral("交易商：") + OtherAccount, 40000);
        QCOMPARE(openOverview().mid(0, 4), (QStringList{OtherAccount, OtherName, OtherTel, OtherMoney}));
        QTRY_COMPARE_WITH_TIMEOUT(shownFavourites(), QStringList(otherFavourite), 40000);
    }

    // The demo account logs in again and its favourite shows under 自选; a login elsewhere
    // ends its login here. Then the second account logs in, its favourites held back: from
    // then on 自选 lists none of the demo account's, also once the polls' lists have come,
    // and 删除自选 where its row was sends nothing; the second account's favourite shows
    // once it comes.
    void favouritesOfALoginEndedMeanwhile()
    {
        QVERIFY2(!demoFavourite.isEmpty(), "runs after accountDataLeaveWithTheAccount");
        logInAs(SimDemoAccount::tel(), f.standIn.password);
        showList(QStringLiteral("自选"));
        QTRY_COMPARE_WITH_TIMEOUT(shownFavourites(), QStringList(demoFavourite), 15000);
        const QPoint favouriteAt = listRowPoint(0);
        QList<bool> panelUnderBox;
        QCOMPARE(logInElsewhere(&panelUnderBox).size(), 1);
        QCOMPARE(loginButton()->text(), QStringLiteral("登录"));
        // This client's own favourites: none.
        QTRY_COMPARE(shownFavourites(), QStringList());

        f.standIn.server->setFault(URL_Request_Action_GetOptions, SimFault::of(SimFault::NoAnswer));
        QSignalSpy lists(f.cache(), &RynServerCache::signal_cache_MarketList_changed);
        const QMetaObject::Connection moment =
            connect(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                    &RynWidgetSignalSLotPool::signal_login_succeed, this, [&lists] { lists.clear(); });
        logInAs(OtherTel, OtherPassword);
        disconnect(moment);
        QTRY_VERIFY_WITH_TIMEOUT(lists.size() >= 2, 15000);
        QCOMPARE(shownFavourites(), QStringList());
        removeSendsNothingAt(favouriteAt);

        f.standIn.server->clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(shownFavourites(), QStringList(otherFavourite), 40000);
    }

private:
    QString otherFavourite;
    // The demo account's favourite, added by the first case.
    QString demoFavourite;

    // 删除自选 asked for at `at` of the market list, where a favourite's row was: no menu
    // offers it, no box comes, nothing is sent.
    void removeSendsNothingAt(const QPoint &at)
    {
        f.standIn.server->clearRequests();
        Boxes boxes;
        QCOMPARE(chooseInListMenuAt(at, QStringLiteral("删除自选")), QString());
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(receivedOn(URL_Request_Action_RemoveOption), QStringList());
    }

    QString dealerText() const
    {
        for (QLabel *label : window->findChild<StatusBar *>()->findChildren<QLabel *>())
            if (label->text().startsWith(QStringLiteral("交易商：")) && label->isVisible())
                return label->text();
        return QString();
    }

    // The overview's dealer, name, phone, available funds, total assets, market value and
    // frozen funds as they stand.
    static QStringList overviewTexts(QWidget *overview)
    {
        QStringList texts;
        for (const char *name : {"label_account_value", "label_name_value", "label_phone_value",
                                 "label_money_available_value", "label_money_total_value",
                                 "label_money_hold_value", "label_money_freeze_value"})
            texts << overview->findChild<QLabel *>(name)->text();
        return texts;
    }

    // The money overview opened through its button and read, then closed.
    QStringList openOverview()
    {
        QStringList texts;
        ModalScript script({[&texts](QWidget *dialog) {
            texts = overviewTexts(dialog);
            QTest::mouseClick(dialog->findChild<QToolButton *>("toolButton_close"), Qt::LeftButton);
        }});
        QTest::mouseClick(shownButton(QStringLiteral("资金总览")), Qt::LeftButton);
        if (!script.done())
            return {QStringLiteral("(no overview)")};
        return texts;
    }
};

OSKEL_TEST_MAIN(TestJourneysSwitch)

#include "tst_journeys_switch.moc"
