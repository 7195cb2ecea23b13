#pragma once

// A new user's sitting at the real main window against the stand-in server: the demo
// account holding three collections, the window shown and the engine running as the
// program starts it; the steps a user takes, as a user takes them.
#include "collection_tableview.h"
#include "completerpick.h"
#include "dealorderrules.h"
#include "logcapture.h"
#include "market_ktimewidget.h"
#include "market_tablewidget.h"
#include "oskelmainwindow.h"
#include "orderpanelfixture.h"
#include "rynplatformselectdialog.h"
#include "rynserveractionresult.h"
#include "simfault.h"
#include "statusbar.h"
#include "titlebar.h"
#include "transaction_lock.h"
#include "tradingmenu.h"
#include "transaction_widget.h"
#include "widgetparts.h"

#include <QElapsedTimer>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QWheelEvent>

#include <functional>

// Closes a modal widget as its close button would: a dialog's exec() ends with Rejected.
inline void closeModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// Runs one step on each modal widget that becomes the active one, in turn: a dialog that
// comes back after its box was closed gets the next step. A modal widget that comes when no
// step is left is closed, so nothing waits for a user, and spoils done().
class ModalScript
{
public:
    explicit ModalScript(QList<std::function<void(QWidget *)>> steps) : steps(std::move(steps))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == last)
                return;
            last = modal;
            std::function<void(QWidget *)> step = closeUnexpected();
            if (!this->steps.isEmpty())
                step = this->steps.takeFirst();
            // Run apart from this timer, which does not fire again while its slot runs.
            QTimer::singleShot(0, modal, [modal, step] { step(modal); });
        });
        timer.start();
    }

    // Every step ran, and no modal widget came beyond them.
    bool done() const { return steps.isEmpty() && unexpected.isEmpty(); }

    // The classes of the modal widgets that came beyond the steps.
    QStringList unexpected;

private:
    std::function<void(QWidget *)> closeUnexpected()
    {
        return [this](QWidget *modal) {
            unexpected << modal->metaObject()->className();
            closeModal(modal);
        };
    }

    QList<std::function<void(QWidget *)>> steps;
    QPointer<QWidget> last;
    QTimer timer;
};

// Closes a modal widget that stays the active one for 20 s, which only a journey gone wrong
// leaves unanswered: the program fails on what follows instead of waiting for CTest's limit.
class UnansweredModals
{
public:
    UnansweredModals()
    {
        timer.setInterval(500);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal != current) {
                current = modal;
                since.start();
                return;
            }
            if (!modal || since.elapsed() < 20000)
                return;
            closed << modal->metaObject()->className();
            closeModal(modal);
        });
        timer.start();
    }

    // The classes of the modal widgets closed.
    QStringList closed;

private:
    QPointer<QWidget> current;
    QElapsedTimer since;
    QTimer timer;
};

// A box's content as the user reads it.
inline QString plainText(QWidget *box)
{
    return plainText(box->findChild<QLabel *>("label_content")->text());
}

// The boxes that tell of the end of a login, as boxText() reads them.
const QString elsewhereBox = QStringLiteral("错误提示|您的账号已在别处登录，请重新登录");
const QString lostLoginBox = QStringLiteral("温馨提示|登录结果未知（网络错误），请重新登录");

// A box's title and words; another modal widget by its class.
inline QString boxText(QWidget *box)
{
    if (!box->findChild<QLabel *>("label_content"))
        return box->metaObject()->className();
    return box->windowTitle() + QLatin1Char('|') + plainText(box);
}

// A ModalScript step: the box read and confirmed; another modal widget closed.
inline std::function<void(QWidget *)> confirm(QStringList *seen)
{
    return [seen](QWidget *box) {
        *seen << boxText(box);
        if (auto *accept = box->findChild<QPushButton *>("pushButton_accept"))
            QTest::mouseClick(accept, Qt::LeftButton);
        else
            closeModal(box);
    };
}

class JourneyWindow
{
public:
    // The demo account's money, and how many items of each of its collections it holds, all
    // of them sellable.
    static constexpr double Money = 1000000.0;
    static constexpr int Held = 100;

    OrderPanelFixture f;
    UnansweredModals unanswered;
    std::unique_ptr<OskelMainWindow> window;
    Transaction_Widget *panel = nullptr;

    // The window shown, the engine started as the program starts it, the list in.
    void start()
    {
        QString error;
        QVERIFY2(f.startHolding(&error), qPrintable(error));
        openWindow();
    }

    void stop()
    {
        f.engine()->stopEngine();
        StandInServer::waitIdle();
        window.reset();
        f.standIn.stop();
        QCOMPARE(unanswered.closed, QStringList());
    }

    // Through the title bar's button and the login dialog, with the right password.
    void logInThroughDialog()
    {
        ModalScript script({logIn(f.standIn.password)});
        loginButton()->click();
        QVERIFY(script.done());
        QTRY_VERIFY(panel->isVisible());
    }

    // A second account of the stand-in, registered once as the server registers accounts.
    const QString OtherTel = QStringLiteral("13955550077");

    // The password of the second account, registered with the code the server logs.
    QString registerOtherAccount()
    {
        if (!otherAccountPassword.isEmpty())
            return otherAccountPassword;
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
        LogCapture log;
        QSignalSpy codeSent(actions, &RynServerActionResult::signal_register_sendCode_succeed);
        actions->sendRequest_register_sendCode(OtherTel);
        if (!QTest::qWaitFor([&codeSent] { return codeSent.size() == 1; }))
            return QString();
        const QString code = log.find("registration code for " + OtherTel + ": (\\d+)");
        QSignalSpy registered(actions, &RynServerActionResult::signal_register_succeed);
        actions->sendRequest_register(QString(), OtherTel, QStringLiteral("other-pass1"), code);
        if (!QTest::qWaitFor([&registered] { return registered.size() == 1; }))
            return QString();
        otherAccountPassword = QStringLiteral("other-pass1");
        return otherAccountPassword;
    }

    DealWidget_BuySell *orderPanel() { return window->findChild<DealWidget_BuySell *>(); }

    template <class Widget = QWidget>
    Widget *orderWidget(const QString &name)
    {
        Widget *found = orderPanel()->findChild<Widget *>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

    QString orderText(const QString &label) { return orderWidget<QLabel>(label)->text(); }

    QPushButton *loginButton() { return window->findChild<TitleBar *>()->findChildren<QPushButton *>().value(0); }

    std::function<void(QWidget *)> logIn(const QString &password, const QString &tel = SimDemoAccount::tel())
    {
        return [password, tel](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("lineEdit_login_phoneNumber")->setText(tel);
            dialog->findChild<QLineEdit *>("lineEdit_login_password")->setText(password);
            QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_login"), Qt::LeftButton);
        };
    }

    // As logInAs(), with the demo account.
    void logIn() { logInAs(SimDemoAccount::tel(), f.standIn.password); }

    // Every answer on its way has come, no fault is set, the server's record is empty; the
    // window is the active one.
    void settle()
    {
        f.standIn.server->clearFaults();
        QVERIFY(StandInServer::waitIdle());
        f.standIn.server->clearRequests();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Through 登录 or 重新登录 and the login dialog, with the account of `tel`; then the window
    // is the active one again and the panel has its room, as the user finds them.
    void logInAs(const QString &tel, const QString &password)
    {
        ModalScript script({logIn(password, tel)});
        loginButton()->click();
        QVERIFY(script.done());
        QTRY_VERIFY(panel->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(panel->height() > 0);
    }

    // The market list page shown and its footer button `text` clicked, as the user clicks it.
    void showList(const QString &text)
    {
        auto *list = window->findChild<Market_TableWidget *>();
        if (!list->isVisible())
            QTest::mouseClick(shownButton(QStringLiteral("行情列表")), Qt::LeftButton);
        QTRY_VERIFY(list->isVisible());
        QPushButton *button = shownButton(text, list);
        QVERIFY2(button, qPrintable(text));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
    }

    // The collections the market list shows, in the order it was handed them.
    QStringList shownFavourites() const
    {
        QStringList ids;
        const CollectionTableModel *rows = window->findChild<Market_TableWidget *>()->tableView()->collectionModel();
        for (int row = 0; row < rows->rowCount(); ++row)
            ids << rows->recordAt(row).collectionID;
        return ids;
    }

    // Where a market list row (as it stands on screen) is clicked.
    QPoint listRowPoint(int row) const
    {
        Collection_TableView *list = window->findChild<Market_TableWidget *>()->tableView();
        return list->visualRect(list->model()->index(row, 4)).center();
    }

    // The entry `text` of the menu of a market list row (as it stands on screen), chosen as
    // the user chooses it; the row's collection, or empty without the menu or the entry.
    QString chooseInRowMenu(int row, const QString &text) { return chooseInListMenuAt(listRowPoint(row), text); }

    // The market list's menu asked for by a right click at the point `at` of the list, as the
    // user asks for it; null when none opened.
    QMenu *openListMenuAt(const QPoint &at)
    {
        Collection_TableView *list = window->findChild<Market_TableWidget *>()->tableView();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
        return list->findChildren<QMenu *>().value(0);
    }

    // The menu of the market list's row of `code`, scrolled to and right-clicked.
    QMenu *openRowMenu(const QString &code) { return openListMenuAt(rowPointOf(code)); }

    // As chooseInRowMenu(), on the row of `code`.
    QString chooseInMenuOf(const QString &code, const QString &text)
    {
        return chooseInListMenuAt(rowPointOf(code), text);
    }

    // Where the market list's row of `code` is clicked, scrolled to.
    QPoint rowPointOf(const QString &code) const
    {
        Collection_TableView *list = window->findChild<Market_TableWidget *>()->tableView();
        const QModelIndex row = list->model()->index(rowTexts(list, {1}).indexOf(code), 4);
        list->scrollTo(row);
        return list->visualRect(row).center();
    }

    // As chooseInRowMenu(), with the menu asked for at the point `at` of the list.
    QString chooseInListMenuAt(const QPoint &at, const QString &text)
    {
        Collection_TableView *list = window->findChild<Market_TableWidget *>()->tableView();
        QMenu *menu = openListMenuAt(at);
        QString id;
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->text() == text && action->isEnabled()) {
                id = list->currentCollectionId();
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }
        }
        for (QMenu *open : list->findChildren<QMenu *>())
            open->close();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return QString();
        return id;
    }

    // The demo account logs in with an access manager of its own, as on another computer,
    // and the engine's polls find out. Every box until then is confirmed: "title|text" of
    // each, and whether the panel was still shown under it.
    QStringList logInElsewhere(QList<bool> *panelUnderBox)
    {
        QStringList seen;
        const auto confirm = [&](QWidget *box) {
            seen << box->windowTitle() + QLatin1Char('|') + plainText(box);
            *panelUnderBox << panel->isVisible();
            QTest::mouseClick(box->findChild<QPushButton *>("pushButton_accept"), Qt::LeftButton);
        };
        // A second box would be closed and told.
        ModalScript script({confirm});
        RynServerAccessManager elsewhere;
        elsewhere.setUrlPrefix(f.standIn.board());
        if (!elsewhere.sendSynchronizeRynRequest(URL_Request_Action_Login, f.standIn.loginJson(), {}).isAnswered())
            return {QStringLiteral("no login elsewhere")};
        if (!QTest::qWaitFor([this] { return !panel->isVisible(); }, 10000))
            seen << QStringLiteral("(the panel still shown after 10 s)");
        // Whatever was on its way has been answered, and any box it brought is seen.
        StandInServer::waitIdle();
        return seen + script.unexpected;
    }

    QWidget *statusBar() const { return window->findChild<StatusBar *>(); }

    // 买入 chosen on the panel, 卖一's price taken with a click and one entered, as the user
    // enters an order of one: the count field, where Return asks the order's question.
    QSpinBox *enterBuyOfOneAtSell1()
    {
        clickMenu(menuButton(panel, "买入"));
        QTest::mouseClick(orderWidget<QLabel>("label_sell1_price"), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return orderText(QStringLiteral("label_canBuySellValue")).toInt() >= 1; }))
            return nullptr;
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        count->setValue(1);
        return count;
    }

    // 锁定交易 pressed in the status bar, as the user presses it: the lock page's password
    // field once it has the focus, or null.
    QLineEdit *lockPanel()
    {
        QPushButton *lockButton = shownButton(QStringLiteral("锁定交易"), statusBar());
        if (!lockButton)
            return nullptr;
        QTest::mouseClick(lockButton, Qt::LeftButton);
        auto *password = panel->findChild<Transaction_Lock *>()->findChild<QLineEdit *>();
        return QTest::qWaitFor([password] { return password->hasFocus(); }) ? password : nullptr;
    }

    // The demo account logs in with an access manager of its own, as on another computer;
    // whether the server answered.
    bool logInElsewhere()
    {
        RynServerAccessManager elsewhere;
        elsewhere.setUrlPrefix(f.standIn.board());
        return elsewhere.sendSynchronizeRynRequest(URL_Request_Action_Login, f.standIn.loginJson(), {}).isAnswered();
    }

    // The code typed as a user types it: a digit to the window, the rest into the completer.
    void chooseByCompleter(const QString &code)
    {
        window->activateWindow();
        window->setFocus();
        pickByCompleter(window.get(), window.get(), code);
    }

    // The order panel's quote of `id`, as the engine polls it.
    void waitForQuote(const QString &id)
    {
        const SimQuote quote = f.quote(id);
        QTRY_COMPARE(orderText("label_upperLimitPrice_value"),
                     LumoGlobalFunction::float2Decimal(quote.upperLimit / 100.0));
    }

    // The request lines of `path` the stand-in received, as "path params", sorted.
    QStringList receivedOn(const QString &path) const
    {
        return f.standIn.received().filter(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(path) + QLatin1Char(' ')));
    }

    // The shown button of `text` under `in` (the window when none is named), or null.
    QPushButton *shownButton(const QString &text, QWidget *in = nullptr) const
    {
        for (QPushButton *button : (in ? in : window.get())->findChildren<QPushButton *>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }

    // A row of the market list clicked as a user clicks it, by its code: the list shown and
    // scrolled to the row.
    void clickListRow(const QString &code)
    {
        auto *list = window->findChild<Market_TableWidget *>();
        if (!list->isVisible())
            QTest::mouseClick(shownButton(QStringLiteral("行情列表")), Qt::LeftButton);
        QTRY_VERIFY(list->isVisible());
        // The list of all collections of the board.
        QPushButton *all = shownButton(QStringLiteral("行情"), list);
        QVERIFY(all);
        if (!all->isChecked())
            QTest::mouseClick(all, Qt::LeftButton);
        Collection_TableView *table = list->tableView();
        // The whole list is in once it holds the index row.
        QTRY_VERIFY2(rowTexts(table, {1}).contains(QStringLiteral("000001")) && rowTexts(table, {1}).contains(code),
                     qPrintable(rowTexts(table, {1}).join(',')));
        const QModelIndex at = table->model()->index(rowTexts(table, {1}).indexOf(code), 1);
        table->scrollTo(at);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(at).center());
    }

    // Whether a shown label under `in` reads `text`.
    static bool shownLabel(QWidget *in, const QString &text)
    {
        for (QLabel *label : in->findChildren<QLabel *>())
            if (label->text() == text && label->isVisible())
                return true;
        return false;
    }

    // Each row of a table as the texts of `columns` (all when none are named), joined by blanks.
    static QStringList rowTexts(const QTableView *table, QList<int> columns = {})
    {
        QStringList rows;
        if (columns.isEmpty())
            for (int column = 0; column < table->model()->columnCount(); ++column)
                columns << column;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column : columns)
                cells << table->model()->index(row, column).data().toString();
            rows << cells.join(QLatin1Char(' ')).trimmed();
        }
        return rows;
    }

    // Wheel notches of `delta` each over the middle of `widget`, as the window gets them
    // and hands them to the widget under the pointer (positive away from the user).
    void turnWheel(QWidget *widget, int delta, int notches)
    {
        const QPoint at = widget->mapTo(window.get(), widget->rect().center());
        for (int i = 0; i < notches; ++i) {
            QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(window->windowHandle(), &event);
        }
    }

    // The page of a trading menu button: 查询's sub-menu opened when the button is in it and
    // it is closed, the menu scrolled to the button, the button clicked.
    QWidget *openMenuPage(const QString &name)
    {
        QPushButton *button = menuButton(panel, name);
        if (!button->isVisible())
            openMenuPage(QStringLiteral("查询"));
        for (QWidget *outer = button->parentWidget(); outer; outer = outer->parentWidget()) {
            if (auto *menu = qobject_cast<QScrollArea *>(outer)) {
                menu->ensureWidgetVisible(button);
                break;
            }
        }
        clickMenu(button);
        return pageFrame(panel)->currentWidget();
    }

    // The 预埋 page with its table emptied of what an earlier step left, deleted as the user
    // deletes it; null when the table never showed or kept rows.
    QTableView *openEmptyParkedOrders()
    {
        clickMenu(menuButton(panel, "预埋"));
        auto *parked = orderWidget("widget_tableViewContainer_prepay")->findChild<QTableView *>();
        if (!parked || !QTest::qWaitFor([parked] { return parked->isVisible(); }))
            return nullptr;
        if (parked->model()->rowCount() > 0) {
            Boxes boxes;
            clickMenu(orderWidget("pushButton_selectAllPrePayItem"));
            clickMenu(orderWidget("pushButton_deletePrePayItem"));
        }
        return parked->model()->rowCount() == 0 ? parked : nullptr;
    }

    // The 卖出 page on `id`, opened as the user opens it, once its 买一 has a price; false if
    // it never has.
    bool openSellPageOn(const QString &id)
    {
        openMenuPage(QStringLiteral("卖出"));
        chooseByCompleter(f.quote(id).code);
        waitForQuote(id);
        return QTest::qWaitFor([this] { return orderText(QStringLiteral("label_buy1_price")).toDouble() > 0; });
    }

    // An order of `count` items of `id` parked on the emptied 预埋 page as parkAt() parks it;
    // the page's table, or null when it never showed empty.
    QTableView *parkOnEmptyPage(const QString &id, const char *sideButton, const QString &level, int count)
    {
        chooseByCompleter(f.quote(id).code);
        waitForQuote(id);
        QTableView *parked = openEmptyParkedOrders();
        if (parked)
            parkAt(sideButton, level, count);
        return parked;
    }

    // A sell parked so at its 涨停 price.
    QTableView *parkSellOnEmptyPage(const QString &id, int count)
    {
        return parkOnEmptyPage(id, "pushButton_out", QStringLiteral("label_upperLimitPrice_value"), count);
    }

    // Parks an order of `count` items at the price of `level` on the 预埋 page, on the side of
    // `sideButton` ("pushButton_enter" buys, "pushButton_out" sells), as a user parks it.
    void parkAt(const char *sideButton, const QString &level, int count)
    {
        clickMenu(orderWidget(sideButton));
        QTest::mouseClick(orderWidget<QLabel>(level), Qt::LeftButton);
        auto *box = orderWidget<QSpinBox>("spinBox_buysellNumber");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(count));
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Orders of one item at the price of a level (a click on "label_sell1_price" takes 卖一),
    // each confirmed; the boxes the user saw, two an order.
    QStringList orderOneAt(const QString &level, int times)
    {
        Boxes boxes;
        auto *count = orderWidget<QSpinBox>("spinBox_buysellNumber");
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(orderWidget<QLabel>(level), Qt::LeftButton);
            // As a user, once the panel shows the account lets one be bought or sold: right
            // after the login its money and holdings may still be on their way.
            if (!QTest::qWaitFor([this] { return orderText(QStringLiteral("label_canBuySellValue")).toInt() >= 1; }))
                return boxes.seen << QStringLiteral("(the panel offered none to order)");
            count->setValue(1);
            QTest::keyClick(count, Qt::Key_Return);
        }
        return boxes.seen;
    }

    QString otherAccountPassword;

    void openWindow()
    {
        window.reset(new OskelMainWindow);
        window->setGeometry(0, 0, 1400, 760);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        panel = window->findChild<Transaction_Widget *>();
        QVERIFY(panel);
        f.engine()->sendRequest_Market_Info();
        f.engine()->sendRequest_Collection_Type();
        f.engine()->sendRequest_Market_Collection();
        f.engine()->startEngine();
        QTRY_VERIFY(!f.cache()->getCurrentBriefInfo().getCodeList().isEmpty());
    }

    // As start(), on the platform whose button the user presses in the start-up dialog: the
    // window's panels read the platform when they are built.
    void startOnPlatform(const QString &button)
    {
        QString error;
        QVERIFY2(f.startHolding(&error), qPrintable(error));
        ModalScript pick({[button](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
        }});
        QCOMPARE(RynPlatformSelectDialog(nullptr).exec(), int(QDialog::Accepted));
        openWindow();
    }

    // The title bar's close button asks the platform's question `prompt`: 取消 keeps the
    // window, 确认 closes it.
    void closeAsks(const QString &prompt)
    {
        QPushButton *close = window->findChild<TitleBar *>()->findChildren<QPushButton *>().value(3);
        for (bool confirm : {false, true}) {
            Boxes boxes({confirm});
            QTest::mouseClick(close, Qt::LeftButton);
            QCOMPARE(boxes.seen, QStringList(QStringLiteral("温馨提示|<p style='font-size:16px' align='center'>%1</p>")
                                                 .arg(prompt)));
            QCOMPARE(window->isVisible(), !confirm);
        }
    }
};
