// One user action at a time in the whole program, at the real main window against the
// stand-in server: while a buy waits for its late answer, no other action is offered
// anywhere (the revoke page, 预埋, a delivery dialog opened meanwhile, the favourites menu,
// the lock page's unlock) and nothing else reaches the server; once the buy is answered, each
// is offered again and goes out.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "collection_tableview.h"
#include "market_tablewidget.h"
#include "rynserveraccessmanager.h"
#include "statusbar.h"
#include "transaction_lock.h"

#include <QMenu>

namespace {

const QString Bought = QStringLiteral("温馨提示|买入委托成功");

// A click of the left button on `at` in `widget`, through its window as the pointer gives it.
void clickAt(QWidget *widget, const QPoint &at)
{
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

// The user at the screen: every box is read ("title|words") and confirmed; a dialog is
// handed to `onDialog`, or closed when there is none.
class User
{
public:
    User()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }

    QStringList boxes;
    std::function<void(QDialog *)> onDialog;

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || handled.contains(modal))
            return;
        handled << modal;
        if (auto *content = modal->findChild<QLabel *>(QStringLiteral("label_content"))) {
            boxes << modal->findChild<QLabel *>(QStringLiteral("label_title"))->text() + QLatin1Char('|')
                         + plainText(content->text()).trimmed();
            auto *accept = modal->findChild<QPushButton *>(QStringLiteral("pushButton_accept"));
            QTimer::singleShot(0, accept, [accept] { accept->click(); });
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(modal);
        const std::function<void(QDialog *)> handle = onDialog;
        QTimer::singleShot(0, dialog, [dialog, handle] {
            if (handle)
                handle(dialog);
            else
                dialog->reject();
        });
    }

    QList<QPointer<QWidget>> handled;
    QTimer timer;
};

} // namespace

class TestJourneysWaits : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    // The favourites menu of the market list's row of `code`, as a right click opens it, and
    // its 添加自选; the menu is closed again by the caller.
    QAction *addFavouriteOffer(const QString &code, QMenu **opened)
    {
        *opened = openRowMenu(code);
        if (!*opened)
            return nullptr;
        for (QAction *action : (*opened)->actions())
            if (action->text() == QStringLiteral("添加自选"))
                return action;
        return nullptr;
    }

    void closeMenus()
    {
        for (QMenu *open : window->findChildren<QMenu *>())
            open->close();
        window->activateWindow();
    }

    // The delivery page's 提货 of its first row clicked; the dialog it opens goes to `user`.
    void openDeliveryDialog()
    {
        QWidget *page = openMenuPage(QStringLiteral("提货"));
        QTableView *view = page->findChild<QTableView *>();
        QTRY_VERIFY(view->model()->rowCount() > 0);
        const QModelIndex button = view->model()->index(0, 11);
        view->scrollTo(button);
        clickAt(view->viewport(), view->visualRect(button).center());
    }

    static void fillDelivery(QDialog *dialog)
    {
        dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_num"))->setValue(1);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userName"))->setText(QStringLiteral("张三"));
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userPhone"))->setText(QStringLiteral("13800000000"));
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userAddr"))->setText(QStringLiteral("北京"));
    }

    // A buy of one at 卖一 of `id` on the 买入 page, its question confirmed by `user`, the
    // server answering `lateMs` late. `meanwhile` runs once the server holds the request.
    void buyWaiting(User *user, const QString &id, int lateMs, const std::function<void()> &meanwhile)
    {
        clickListRow(f.quote(id).code);
        clickMenu(menuButton(panel, "买入"));
        QTRY_VERIFY(orderPanel()->isVisible());
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), f.quote(id).code);
        waitForQuote(id);
        QTRY_VERIFY(orderText("label_sell1_price") != QStringLiteral("--"));
        QTest::mouseClick(orderWidget<QLabel>("label_sell1_price"), Qt::LeftButton);
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        count->setValue(1);
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(60000);
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::delay(lateMs));
        WhenReceived held(f.standIn.server.get(), URL_Request_Action_Trade_Buy, meanwhile);
        // The lock of an order before, a second long, shows only as a Return that asks nothing;
        // a Return that asks returns once the buy has been confirmed and sent.
        QVERIFY(QTest::qWaitFor([&] {
            QTest::keyClick(count, Qt::Key_Return);
            return !user->boxes.isEmpty();
        }));
        QVERIFY(held.ran());
    }

    void settle()
    {
        f.standIn.server->clearFaults();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(
            RynServerAccessManager::defaultRequestTimeoutMs);
        QVERIFY(StandInServer::waitIdle());
    }

private slots:
    void initTestCase()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        logInThroughDialog();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(panel->height() > 0);
    }
    void cleanupTestCase() { stop(); }
    void cleanup() { settle(); }

    // While a buy waits: the revoke page's four buttons (drawn greyed), 预埋 and its 发送,
    // the favourites menu's 添加自选 and the 确定 of a delivery dialog opened meanwhile are
    // off and send nothing. The buy's answer is told once it comes; then each is
    // offered again and goes out.
    void nothingElseIsOfferedWhileABuyWaits()
    {
        User user;
        const QString id = f.heldIds.at(0);
        const QString code = f.quote(id).code;
        clickListRow(code);

        // A parked buy, ticked, and how the buttons look while offered.
        clickMenu(menuButton(panel, "预埋"));
        QTRY_VERIFY(orderPanel()->isVisible());
        clickMenu(orderWidget("pushButton_enter"));
        QTRY_COMPARE(orderWidget<QComboBox>("comboBox_goodsCode")->currentText(), code);
        waitForQuote(id);
        QTest::mouseClick(orderWidget<QLabel>("label_upperLimitPrice_value"), Qt::LeftButton);
        orderWidget<QSpinBox>("spinBox_buysellNumber")->setValue(1);
        clickMenu(orderWidget("pushButton_buysell"));
        auto *parkedTable = orderWidget("widget_tableViewContainer_prepay")->findChild<QTableView *>();
        QTRY_COMPARE(parkedTable->model()->rowCount(), 1);
        clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
        QCOMPARE(parkedTable->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        const QStringList parkButtons{"pushButton_buysell", "pushButton_sendPrePayItem"};

        QWidget *revokePage = openMenuPage(QStringLiteral("撤单"));
        const QStringList revokeButtons{"pushButton_withdrawal", "pushButton_withdrawalBuy",
                                        "pushButton_withdrawalSell", "pushButton_withdrawalLast"};
        QList<QImage> revokeOn;
        for (const QString &name : revokeButtons)
            revokeOn << drawnAs(part<QPushButton>(revokePage, name));
        QCOMPARE(user.boxes, QStringList());

        QStringList offered;   // what was offered while the buy waited
        QStringList notGreyed; // an off button that still looked on
        bool deliveryOkOffered = true;
        bool favouriteOffered = true;
        bool answeredMeanwhile = true;
        buyWaiting(&user, id, 8000, [&] {
            revokePage = openMenuPage(QStringLiteral("撤单"));
            for (int i = 0; i < revokeButtons.size(); ++i) {
                auto *button = part<QPushButton>(revokePage, revokeButtons.at(i));
                if (button->isEnabled())
                    offered << revokeButtons.at(i);
                if (!drawnGreyed(drawnAs(button), revokeOn.at(i)))
                    notGreyed << revokeButtons.at(i);
                clickMenu(button);
            }
            clickMenu(menuButton(panel, "预埋"));
            for (const QString &name : parkButtons) {
                QWidget *button = orderWidget(name);
                if (button->isEnabled())
                    offered << name;
                clickMenu(button);
            }
            QMenu *menu = nullptr;
            QAction *add = addFavouriteOffer(code, &menu);
            favouriteOffered = !add || add->isEnabled();
            if (add)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center());
            closeMenus();
            user.onDialog = [&](QDialog *dialog) {
                auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_ok"));
                deliveryOkOffered = ok->isEnabled();
                fillDelivery(dialog);
                QTest::mouseClick(ok, Qt::LeftButton);
                dialog->reject();
            };
            openDeliveryDialog();
            user.onDialog = nullptr;
            answeredMeanwhile = user.boxes.contains(Bought);
        });
        QVERIFY2(!answeredMeanwhile, "the buy was answered before the user was done");
        QCOMPARE(offered, QStringList());
        QVERIFY2(notGreyed.isEmpty(), qPrintable(notGreyed.join(QLatin1Char(','))));
        QVERIFY(!deliveryOkOffered);
        QVERIFY(!favouriteOffered);
        // Told as soon as it comes, and nothing else went out meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(user.boxes.contains(Bought), 30000);
        QCOMPARE(user.boxes.size(), 2);
        QVERIFY(user.boxes.at(0).startsWith(QStringLiteral("买前信息确认|")));
        QCOMPARE(f.orders().size(), 1);
        for (const QString &path : {URL_Request_Action_Trade_Revoke, URL_Request_Action_Delivery,
                                    URL_Request_Action_AddOption})
            QVERIFY2(f.standIn.server->requestsOf(path).isEmpty(), qPrintable(path));
        settle();

        // Answered: each is offered again and goes out.
        revokePage = openMenuPage(QStringLiteral("撤单"));
        for (const QString &name : revokeButtons)
            QVERIFY2(part<QPushButton>(revokePage, name)->isEnabled(), qPrintable(name));

        user.boxes.clear();
        clickMenu(menuButton(panel, "预埋"));
        for (const QString &name : parkButtons)
            QVERIFY2(orderWidget(name)->isEnabled(), qPrintable(name));
        auto *parked = orderWidget("widget_tableViewContainer_prepay")->findChild<QTableView *>();
        QCOMPARE(parked->model()->rowCount(), 1);
        if (parked->model()->index(0, 0).data(Qt::CheckStateRole).toInt() != Qt::Checked)
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
        QCOMPARE(parked->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        f.standIn.server->clearRequests();
        clickMenu(orderWidget("pushButton_sendPrePayItem"));
        QCOMPARE(user.boxes, QStringList(QStringLiteral("信息确认|发送选中的预埋单？")));
        QCOMPARE(f.orders().size(), 1);

        QMenu *menu = nullptr;
        QAction *add = addFavouriteOffer(code, &menu);
        QVERIFY(add);
        QVERIFY(add->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center());
        QTRY_COMPARE(f.standIn.server->requestsOf(URL_Request_Action_AddOption).size(), 1);
        closeMenus();
        // Taken: the favourites are read again.
        QTRY_VERIFY(!f.standIn.server->requestsOf(URL_Request_Action_GetOptions).isEmpty());

        deliveryOkOffered = false;
        user.onDialog = [&](QDialog *dialog) {
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_ok"));
            deliveryOkOffered = ok->isEnabled();
            fillDelivery(dialog);
            QTest::mouseClick(ok, Qt::LeftButton);
        };
        user.boxes.clear();
        openDeliveryDialog();
        user.onDialog = nullptr;
        QVERIFY(deliveryOkOffered);
        QTRY_COMPARE(user.boxes, QStringList(QStringLiteral("温馨提示|提货申请成功！")));
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Delivery).size(), 1);
    }

    // While a buy waits the lock page offers no unlock: its button is off, and neither a
    // click on it nor Return in the password field sends anything. Once the buy is answered,
    // the unlock goes out and the trading area comes back.
    void noUnlockWhileABuyWaits()
    {
        User user;
        QPushButton *lockButton = shownButton(QStringLiteral("锁定交易"), window->findChild<StatusBar *>());
        QVERIFY(lockButton);
        auto *lock = panel->findChild<Transaction_Lock *>();
        auto *password = lock->findChild<QLineEdit *>();
        auto *unlock = lock->findChild<QPushButton *>();
        bool unlockOffered = true;
        QStringList boxesMeanwhile;
        int loginsMeanwhile = -1;
        buyWaiting(&user, f.heldIds.at(1), 6000, [&] {
            QTest::mouseClick(lockButton, Qt::LeftButton);
            QVERIFY(lock->isVisible());
            unlockOffered = unlock->isEnabled();
            QTest::keyClicks(password, f.standIn.password);
            QTest::mouseClick(unlock, Qt::LeftButton);
            QTest::keyClick(password, Qt::Key_Return);
            loginsMeanwhile = f.standIn.server->requestsOf(URL_Request_Action_Login).size();
            boxesMeanwhile = user.boxes;
        });
        QVERIFY(!unlockOffered);
        QCOMPARE(loginsMeanwhile, 0);
        QCOMPARE(boxesMeanwhile.size(), 1);
        QVERIFY(boxesMeanwhile.at(0).startsWith(QStringLiteral("买前信息确认|")));
        QTRY_VERIFY_WITH_TIMEOUT(user.boxes.contains(Bought), 30000);
        QCOMPARE(user.boxes.size(), 2);
        QVERIFY(lock->isVisible());
        QTRY_VERIFY(unlock->isEnabled());

        password->clear();
        QTest::keyClicks(password, f.standIn.password);
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY(orderPanel()->isVisible());
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
        QCOMPARE(user.boxes.size(), 2);
    }
};

OSKEL_TEST_MAIN(TestJourneysWaits)

#include "tst_journeys_waits.moc"
