// The trading menu and the page frame: what the user sees after each click, and the
// queries the pages send again.

#include "quietengine.h"
#include "standinserver.h"
#include "tradingmenu.h"

#include "dealwidget_allwidgets.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynserverconfig.h"
#include "simdemoaccount.h"
#include "transaction_deal.h"

#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

namespace {

// One click and what the menu and the frame show afterwards.
struct Step
{
    QString button;      // the button's text, without its leading blanks
    QStringList checked; // checked buttons, top to bottom
    bool subMenu;        // the select buttons shown
    int page;            // the frame's current index
    QString mode;        // what the order panel offers: 买入, 卖出 or 预埋
};

using Steps = QList<Step>;

} // namespace

// MenuClick and Steps must be registered as metatypes so that QTest::addColumn and QFETCH can
// carry them as row data.
Q_DECLARE_METATYPE(MenuClick)
Q_DECLARE_METATYPE(Steps)

namespace {

// The menu column's buttons from top to bottom, the sub-menu's in its place: the order a
// user reads them.
QList<QPushButton *> buttonsIn(QLayout *layout)
{
    // Collects depth first. A direct QPushButton is taken as it is, and any other child widget
    // with its own layout (the sub-menu frame) is descended into. Its buttons therefore land at
    // the position that frame holds in the column.
    QList<QPushButton *> buttons;
    for (int i = 0; i < layout->count(); ++i) {
        // A spacer or a plain nested layout item has no widget, so widget() returns null here and
        // neither branch takes it.
        QWidget *widget = layout->itemAt(i)->widget();
        if (auto *button = qobject_cast<QPushButton *>(widget))
            buttons << button;
        else if (widget && widget->layout())
            buttons << buttonsIn(widget->layout());
    }
    return buttons;
}

QList<QPushButton *> menuButtons(QWidget *area)
{
    // The column is found by the object name frame_dealStyle, so that name has to match the
    // form's.
    return buttonsIn(area->findChild<QFrame *>("frame_dealStyle")->layout());
}

// Texts are trimmed because the buttons carry leading blanks. The result keeps buttonsIn's order,
// so an open query branch reads as, for example, {"查询", "成交记录"}.
QStringList checkedButtons(QWidget *area)
{
    QStringList checked;
    for (QPushButton *button : menuButtons(area)) {
        if (button->isChecked())
            checked << button->text().trimmed();
    }
    return checked;
}

} // namespace

class TestTransactionMenu : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and stopped in cleanupTestCase. Its recorded requests are
    // cleared after each test, so one test's queries never count in the next.
    StandInServer standIn;

    static Step step(const QString &button, const QStringList &checked, bool subMenu, int page,
                     const QString &mode)
    {
        // The brace initialisation follows Step's field order, so the arguments must come in that
        // same order.
        return {button, checked, subMenu, page, mode};
    }

    // The order panel's mode as the user sees it: the parked-order page, or the words of
    // its order button.
    static QString dealMode(DealWidget_AllWidgets *frame)
    {
        // Index 0 holds the order panel whatever page is current, so the mode can still be read
        // while a query page is shown.
        QWidget *orders = frame->widget(0);
        auto *sides = orders->findChild<QStackedWidget *>("stackedWidget_buysell_prepay");
        // The parked page outranks the button's words: while page_prepay is current the mode is
        // 预埋, whatever pushButton_buysell says.
        if (sides->currentWidget()->objectName() == "page_prepay")
            return "预埋";
        return orders->findChild<QPushButton *>("pushButton_buysell")->text();
    }

    static void checkShown(Transaction_Deal *area, const Step &expected, const QString &where)
    {
        // The label is kept as UTF-8 in a local, so the const char* handed to each QVERIFY2 below
        // stays valid.
        const QByteArray at = where.toUtf8();
        // On failure QCOMPARE returns from checkShown, not from its caller. That is why
        // clickSequences tests currentTestFailed after each call.
        QCOMPARE(checkedButtons(area), expected.checked);
        QVERIFY2(area->findChild<QFrame *>("frame_select")->isVisible() == expected.subMenu,
                 at.constData());
        auto *frame = static_cast<DealWidget_AllWidgets *>(pageFrame(area));
        QVERIFY2(frame->currentIndex() == expected.page,
                 qPrintable(where + QStringLiteral(": page %1").arg(frame->currentIndex())));
        // The page has to be really visible, not only current, so a hidden frame fails here.
        QVERIFY2(frame->currentWidget()->isVisible(), at.constData());
        // The message carries the mode actually read, for example "step 2 提货: 买入", next to the
        // expected one in the row.
        QVERIFY2(dealMode(frame) == expected.mode, qPrintable(where + ": " + dealMode(frame)));
    }

private slots:
    void initTestCase()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        // The spy is attached before the login is sent. Its size is checked straight after the
        // call with no wait, so signal_login_succeed has to have fired by the time
        // sendRequest_login returns.
        QSignalSpy in(RynServerActionResult::getRynServerActionResultInstance(),
                      &RynServerActionResult::signal_login_succeed);
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_login(
            SimDemoAccount::tel(), standIn.password);
        QCOMPARE(in.size(), 1);
    }

    void cleanup()
    {
        // Pending replies are settled before the requests are cleared, so a late answer cannot be
        // recorded into the next test.
        QVERIFY(settleReplies());
        standIn.server->clearRequests();
    }

    void cleanupTestCase() { standIn.stop(); }

    void clickSequences_data()
    {
        // Each row pairs one kind of click with a list of steps, and every step in that row is
        // clicked that way.
        QTest::addColumn<MenuClick>("how");
        QTest::addColumn<Steps>("steps");

        QTest::newRow("sell and back to buy")
            << MenuClick::Left
            << Steps{step("卖出", {"卖出"}, false, 0, "卖出"), step("买入", {"买入"}, false, 0, "买入")};
        QTest::newRow("parked orders, revoke, delivery")
            << MenuClick::Left
            << Steps{step("预埋", {"预埋"}, false, 0, "预埋"), step("撤单", {"撤单"}, false, 1, "预埋"),
                     step("提货", {"提货"}, false, 2, "预埋")};
        // Pressing 查询 while it is checked only toggles frame_select. The page stays 3 and both
        // buttons stay checked across all three presses.
        QTest::newRow("query opens on the remembered deals, again closes it")
            << MenuClick::Left
            << Steps{step("查询", {"查询", "成交记录"}, true, 3, "买入"),
                     step("查询", {"查询", "成交记录"}, false, 3, "买入"),
                     step("查询", {"查询", "成交记录"}, true, 3, "买入")};
        QTest::newRow("each query page")
            << MenuClick::Left
            << Steps{step("查询", {"查询", "成交记录"}, true, 3, "买入"),
                     step("当日委托", {"查询", "当日委托"}, true, 4, "买入"),
                     step("历史委托", {"查询", "历史委托"}, true, 5, "买入"),
                     step("申购记录", {"查询", "申购记录"}, true, 6, "买入"),
                     step("提货记录", {"查询", "提货记录"}, true, 7, "买入"),
                     step("出入金记录", {"查询", "出入金记录"}, true, 8, "买入"),
                     step("成交记录", {"查询", "成交记录"}, true, 3, "买入")};
        // Leaving the query branch and coming back reopens on the last chosen entry (历史委托, page
        // 5), not on 成交记录.
        QTest::newRow("the chosen query page is remembered")
            << MenuClick::Left
            << Steps{step("查询", {"查询", "成交记录"}, true, 3, "买入"),
                     step("历史委托", {"查询", "历史委托"}, true, 5, "买入"),
                     step("买入", {"买入"}, false, 0, "买入"),
                     step("查询", {"查询", "历史委托"}, true, 5, "买入"),
                     step("撤单", {"撤单"}, false, 1, "买入"),
                     step("查询", {"查询", "历史委托"}, true, 5, "买入"),
                     step("查询", {"查询", "历史委托"}, false, 5, "买入")};
        QTest::newRow("a choice with the same button again keeps it")
            << MenuClick::Left
            << Steps{step("查询", {"查询", "成交记录"}, true, 3, "买入"),
                     step("申购记录", {"查询", "申购记录"}, true, 6, "买入"),
                     step("申购记录", {"查询", "申购记录"}, true, 6, "买入"),
                     step("卖出", {"卖出"}, false, 0, "卖出"), step("卖出", {"卖出"}, false, 0, "卖出")};
        // The order mode carries across non-order pages: 卖出 stays the mode on pages 1, 3 and 7
        // until 预埋 or 买入 changes it.
        QTest::newRow("right button")
            << MenuClick::Right
            << Steps{step("卖出", {"卖出"}, false, 0, "卖出"), step("撤单", {"撤单"}, false, 1, "卖出"),
                     step("查询", {"查询", "成交记录"}, true, 3, "卖出"),
                     step("提货记录", {"查询", "提货记录"}, true, 7, "卖出"),
                     step("预埋", {"预埋"}, false, 0, "预埋"), step("买入", {"买入"}, false, 0, "买入")};
        QTest::newRow("Space on the focused button")
            << MenuClick::Space
            << Steps{step("卖出", {"卖出"}, false, 0, "卖出"), step("卖出", {"卖出"}, false, 0, "卖出"),
                     step("查询", {"查询", "成交记录"}, true, 3, "卖出"),
                     step("当日委托", {"查询", "当日委托"}, true, 4, "卖出"),
                     step("当日委托", {"查询", "当日委托"}, true, 4, "卖出"),
                     step("查询", {"查询", "当日委托"}, false, 4, "卖出"),
                     step("买入", {"买入"}, false, 0, "买入")};
        // The expected steps show that a press released outside still moves the menu as a full
        // click would.
        QTest::newRow("pressed, released outside")
            << MenuClick::ReleasedOutside
            << Steps{step("预埋", {"预埋"}, false, 0, "预埋"), step("提货", {"提货"}, false, 2, "预埋"),
                     step("查询", {"查询", "成交记录"}, true, 3, "预埋"),
                     step("出入金记录", {"查询", "出入金记录"}, true, 8, "预埋"),
                     step("查询", {"查询", "出入金记录"}, false, 8, "预埋"),
                     step("卖出", {"卖出"}, false, 0, "卖出")};
    }

    void clickSequences()
    {
        QFETCH(MenuClick, how);
        QFETCH(Steps, steps);

        // A fresh area for each row, so no checked state or remembered query page carries over
        // between rows.
        Transaction_Deal area;
        area.resize(900, 480);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Right after start-up: buy, with the deal history remembered and the menu closed.
        checkShown(&area, step("", {"买入", "成交记录"}, false, 0, "买入"), "start");
        // A sub-menu button is not visible while the menu starts closed.
        QVERIFY(!menuButton(&area, "当日成交")->isVisible());

        for (int i = 0; i < steps.size(); ++i) {
            clickMenu(menuButton(&area, steps.at(i).button), how);
            // The label names the step index and the button, for example "step 1 历史委托", so a
            // failure points at the click that caused it.
            checkShown(&area, steps.at(i), QStringLiteral("step %1 %2").arg(i).arg(steps.at(i).button));
            // Stops at the first failing step, because checkShown's own early return leaves this
            // loop running.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The button never toggles itself: no click changes its state behind the menu's back;
    // the menu column is one fixed width.
    void buttonsAndColumn()
    {
        Transaction_Deal area;
        area.resize(900, 480);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The column's width stays 124 pixels at this 900x480 size.
        QCOMPARE(area.findChild<QScrollArea *>("scrollArea")->width(), 124);
        const QList<QPushButton *> buttons = menuButtons(&area);
        // buttonsIn walks layouts, not visibility, so the hidden sub-menu buttons are counted too.
        QCOMPARE(buttons.size(), 13);
        for (QPushButton *button : buttons) {
            QVERIFY(button->isCheckable());
            QVERIFY(button->minimumHeight() >= 25);
            // Only shown buttons have a laid-out height; hidden ones are checked by their minimum
            // height alone.
            if (button->isVisibleTo(&area))
                QVERIFY(button->height() >= 25);
        }
        for (const QString &text : QStringList{"买入", "卖出", "撤单", "查询", "预埋", "提货"})
            QVERIFY2(!menuButton(&area, text)->icon().pixmap(16, 16).isNull(), qPrintable(text));
        // A click that leaves clicked unemitted (count 0) while the button ends up checked shows
        // that the state was set by the menu, not by the button toggling itself.
        QSignalSpy clicked(menuButton(&area, "卖出"), &QPushButton::clicked);
        clickMenu(menuButton(&area, "卖出"), MenuClick::Left);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(menuButton(&area, "卖出")->isChecked());
    }

    // Each switch of the frame shows its page; the deal page with or without its query bar.
    void pageSwitches_data()
    {
        QTest::addColumn<QString>("pageSwitch");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<QString>("mode");

        QTest::newRow("sell") << "changeToPage_sell" << 0 << false << "卖出";
        QTest::newRow("parked") << "changeToPage_prePay" << 0 << false << "预埋";
        QTest::newRow("buy") << "changeToPage_buy" << 0 << false << "买入";
        QTest::newRow("revoke") << "changeToPage_revoke" << 1 << false << "预埋";
        QTest::newRow("delivery") << "changeToPage_delivery" << 2 << false << "预埋";
        QTest::newRow("today's deals") << "changeToPage_currentDeal" << 3 << false << "预埋";
        // Both deal switches land on page 3. Only the history switch shows the query bar
        // frame_recordPanel, which is why the bar column exists.
        QTest::newRow("deal history") << "changeToPage_historyDeal" << 3 << true << "预埋";
        QTest::newRow("today's entrusts") << "changeToPage_currentDelegate" << 4 << false << "预埋";
        QTest::newRow("entrust history") << "changeToPage_historyDelegate" << 5 << false << "预埋";
        QTest::newRow("subscriptions") << "changeToPage_purchaseApplyRecord" << 6 << false << "预埋";
        QTest::newRow("delivery records") << "changeToPage_deliveryRecord" << 7 << false << "预埋";
        QTest::newRow("money flow") << "changeToPage_inputOutputRecord" << 8 << false << "预埋";
    }

    void pageSwitches()
    {
        QFETCH(QString, pageSwitch);
        QFETCH(int, index);
        QFETCH(bool, bar);
        QFETCH(QString, mode);

        using Switch = void (DealWidget_AllWidgets::*)();
        // QMap::value gives a null member pointer for an unknown key, so every pageSwitch name in
        // the data has to be a key here.
        const QMap<QString, Switch> switches{
            {"changeToPage_buy", &DealWidget_AllWidgets::changeToPage_buy},
            {"changeToPage_sell", &DealWidget_AllWidgets::changeToPage_sell},
            {"changeToPage_prePay", &DealWidget_AllWidgets::changeToPage_prePay},
            {"changeToPage_revoke", &DealWidget_AllWidgets::changeToPage_revoke},
            {"changeToPage_delivery", &DealWidget_AllWidgets::changeToPage_delivery},
            {"changeToPage_currentDeal", &DealWidget_AllWidgets::changeToPage_currentDeal},
            {"changeToPage_historyDeal", &DealWidget_AllWidgets::changeToPage_historyDeal},
            {"changeToPage_currentDelegate", &DealWidget_AllWidgets::changeToPage_currentDelegate},
            {"changeToPage_historyDelegate", &DealWidget_AllWidgets::changeToPage_historyDelegate},
            {"changeToPage_purchaseApplyRecord",
             &DealWidget_AllWidgets::changeToPage_purchaseApplyRecord},
            {"changeToPage_deliveryRecord", &DealWidget_AllWidgets::changeToPage_deliveryRecord},
            {"changeToPage_inputOutputRecord",
             &DealWidget_AllWidgets::changeToPage_inputOutputRecord},
        };
        DealWidget_AllWidgets frame;
        frame.resize(800, 400);
        frame.show();
        // A fresh frame starts on page 0, the order panel.
        QCOMPARE(frame.currentIndex(), 0);
        // From the parked mode (or sell, to reach it), so each order switch has to change the
        // mode and every other switch has to leave it.
        frame.changeToPage_prePay();
        // Switching from parked to parked would show no change, so the prePay row goes to sell
        // first.
        if (pageSwitch == "changeToPage_prePay")
            frame.changeToPage_sell();
        (frame.*switches.value(pageSwitch))();
        QCOMPARE(frame.currentIndex(), index);
        QCOMPARE(dealMode(&frame), mode);
        // Only page 3 is reached by two switches, so the bar's visibility is checked only there.
        if (index == 3)
            QCOMPARE(frame.currentWidget()->findChild<QFrame *>("frame_recordPanel")->isVisible(), bar);
    }

    // The revoke page and the six query pages ask for page 1 again; the order panel and the
    // delivery page send nothing.
    void refreshAllPagesSendsSevenQueries()
    {
        // The area is built but never shown; refreshAllPages is called directly.
        Transaction_Deal area;
        // Waiting idle and then clearing drops whatever the constructor sent, so only the
        // refresh's own requests are counted.
        QVERIFY(StandInServer::waitIdle());
        standIn.server->clearRequests();
        area.refreshAllPages();
        QVERIFY(StandInServer::waitIdle());
        // Each asks for page 1 of its own query.
        QStringList paths;
        for (const SimRequest &request : standIn.server->requests()) {
            // Sync and MyAccount requests are left out, so only query paths are compared.
            if (request.path == URL_Request_Sync || request.path == URL_Request_MyAccount)
                continue;
            paths << request.path;
            // Every remaining request must ask for page "1", as a string parameter.
            QCOMPARE(request.params.value("page").toString(), QString("1"));
        }
        // Sorting removes the arrival order, so the comparison does not depend on which reply came
        // first.
        std::sort(paths.begin(), paths.end());
        QCOMPARE(paths, (QStringList{URL_Request_Select_DelegateToday, URL_Request_Select_DelegateRecord,
                                     URL_Request_Select_ApplyRecord, URL_Request_Select_DeliveryRecord,
                                     URL_Request_Select_DealRecord, URL_Request_Select_MoneyFlow,
                                     URL_Request_RevokeList}));
    }
};

// QTEST_MAIN builds the application and runs each private slot. The moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestTransactionMenu)
#include "tst_transactionmenu.moc"
