// Order entry of the order panel: the maximum quantity, the checks before an order, buying
// and selling through the stand-in server, the one-second lock, and the quote area.

#include "orderpanelfixture.h"

#include "dealorderrules.h"
#include "dealwidget_prepay_tableview.h"
#include "dealwidget_select_delegatetoday.h"
#include "quietengine.h"
#include "rynqzbriefinfo.h"
#include "rynqzcapinfo.h"
#include "rynqzmyacount.h"
#include "rynsyncoutcome.h"

#include "simfault.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

#include <cmath>

namespace {

// Builds the directory the order checks look codes and names up in: 600001 is 宋山水图 with id 11, and
// 600002 is 宋青瓷瓶 with id 12. A code or a name not found in this list, such as 600009 or 无名, is
// refused by the checks.
RynQzBriefInfo directory()
{
    RynQzBriefInfo brief;
    brief.read(QJsonObject{{"list", QJsonArray{QJsonObject{{"code", "600001"}, {"name", "宋山水图"}, {"collectionID", "11"}},
                                              QJsonObject{{"code", "600002"}, {"name", "宋青瓷瓶"}, {"collectionID", "12"}}}}});
    return brief;
}

// The sheet quoteColours expects on a quote label, with `colour` put in its colour slot. QCOMPARE
// checks styleSheet() character for character, so this text must match what the panel sets, spaces
// included.
QString style(const char *colour)
{
    return QStringLiteral("QLabel{color:%1;border-color:#16181c; border-width:1px; border-style:soli;}"
                          "QLabel:hover{border-color:#e73f1e; border-width:1px; border-style:solid;}")
        .arg(QLatin1String(colour));
}

// One order-book level in the form a quote reply carries it, with both fields as text; level(20.0,
// 7) gives {"price":"20.00","count":"7"}.
QJsonObject level(double price, int count)
{
    return {{"price", QString::number(price, 'f', 2)}, {"count", QString::number(count)}};
}

// 当日委托 shown, and its 查询 pressed once and answered: the page's one table with a model.
QTableView *showTodaysEntrusts(DealWidget_Select_DelegateToday &today)
{
    // Gives the page a fixed size before showing it, so its tables are laid out before the clicks
    // below.
    today.resize(1000, 300);
    today.show();
    if (!QTest::qWaitForWindowExposed(&today))
        return nullptr;
    // Keeps the last table that has a model. The callers then watch that model's row 0 to see the
    // newest entrust.
    QTableView *entrusts = nullptr;
    for (QTableView *table : today.findChildren<QTableView *>()) {
        if (table->model())
            entrusts = table;
    }
    // The first query is sent here and answered before the caller changes any server fault, so
    // later reloads can be compared with this first list.
    QTest::mouseClick(today.findChild<QPushButton *>(QStringLiteral("pushButton_select")), Qt::LeftButton);
    // waitIdle only shows the server has answered. processEvents then lets the reply reach the
    // model. A null return (window never exposed, or server never idle) is caught by the caller's
    // QVERIFY.
    if (!StandInServer::waitIdle())
        return nullptr;
    QCoreApplication::processEvents();
    return entrusts;
}

} // namespace

// All test functions share one fixture and one logged-in session, and QtTest runs them in
// declaration order. Each test opens its own panel, and cleanup takes it down, so no panel
// outlives a test. Server-side state does carry over between tests, such as the sale in
// sellRefusedByTheServerShowsItsReason.
class TestOrderEntry : public QObject
{
    Q_OBJECT

private:
    // Logged in once in initTestCase. It keeps the server, the held ids and the current panel for
    // every test.
    OrderPanelFixture f;
    QString tradable;   // a collection whose limits hold 12.50
    // The smallest id, as text, of the three held collections, because heldIds comes from
    // QMap::keys(). The panel shows 100 of it sellable, and sellRefusedByTheServerShowsItsReason
    // sells those 100, so later tests pick from the other held ids.
    QString held;

    // The panel's collection gets this quote, as a reply of the order panel's own request.
    void feedQuote(const QString &id, double before, const QList<double> &asks, const QList<double> &bids,
                   double latest, double rate)
    {
        // Asks all get quantity 7 and bids quantity 9, so clickToFill can tell which level's
        // quantity a click copied.
        QJsonArray sellTop, buyTop;
        for (double price : asks)
            sellTop << level(price, 7);
        for (double price : bids)
            buyTop << level(price, 9);
        // The limits come from the previous close: with before 20.0 they are 18.00 and 22.00, the
        // values quoteColours and clickToFill expect. Fields left out of the lists, such as a
        // fourth ask, become "--" on the panel.
        const QJsonObject reply{{"status", 1}, {"collectionID", id}, {"code", "C"}, {"name", "N"},
                                {"sell_top", sellTop}, {"buy_top", buyTop}, {"latest", latest},
                                {"rate", rate}, {"priceLimit", before * 0.9}, {"upperLimitPrice", before * 1.1},
                                {"beforePrice", before}, {"FromSellBuy", true},
                                {"serverPrefix", f.standIn.board()}};
        // Hands the reply straight to the cache as if the quote request had returned. The panel
        // updates with no server round trip and no waitIdle.
        f.cache()->receivedJson(URL_Request_Collection_Trade,
                                QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    }

    // A real mouse click, because the price and quantity labels fill the boxes on click rather
    // than through a slot this test could call.
    void clickLabel(const QString &name)
    {
        QTest::mouseClick(f.widget<QLabel>(name), Qt::LeftButton);
    }

private Q_SLOTS:
    // Logs in once for the whole run. On failure the error text from the fixture becomes the
    // failure message.
    void initTestCase()
    {
        QString error;
        QVERIFY2(f.startLoggedIn(&error), qPrintable(error));
        held = f.heldIds.first();
        // Quote prices are in cents: a collection qualifies when 1250 lies within its limits. For
        // example, limits 1125 to 1375 qualify, and the first such collection on board 0 becomes
        // `tradable`.
        for (const SimInstrument *instrument : f.market().collections(0)) {
            const SimQuote quote = f.quote(QString::number(instrument->id));
            if (quote.lowerLimit <= 1250 && quote.upperLimit >= 1250) {
                tradable = quote.collectionID;
                break;
            }
        }
        // Every test that trades at 12.50 relies on this, so the whole run stops here if no
        // collection fits.
        QVERIFY2(!tradable.isEmpty(), "no collection trades at 12.50");
    }

    // The steps undo what single tests change. The panel is destroyed first so late replies find
    // no panel. Faults are cleared, the prefix that orderResolvesOnTheCurrentBoard moves is reset,
    // and the platform that platformTwoSendsNothing switches is restored.
    void cleanup()
    {
        f.panel.reset();
        f.standIn.server->clearFaults();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(f.standIn.board());
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        QVERIFY(settleReplies());
    }

    // Stops the server only after every test has run, since all of them share it.
    void cleanupTestCase() { f.standIn.stop(); }

    // Each row gives money, a price and a fee rate. The expected count is money divided by the
    // unit cost, which is the price times (1 + fee) rounded up to the next cent, then cut toward
    // zero. Negative fee rates mark a fee-free collection.
    void maxQuantity_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<double>("feeRate");
        QTest::addColumn<QString>("collectionID");
        QTest::addColumn<double>("money");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("expected");
        // 10.00 × 1.003 = 10.03, and 1000 / 10.03 = 99.7, so the count is 99.
        QTest::newRow("fee 0.003, 10.00 costs 10.03") << "buy" << 0.003 << "11" << 1000.0 << 10.0 << 99;
        // 9.99 × 1.003 = 10.01997, which rounds up to 10.02. Then 1001.998 / 10.02 = 99.9998 gives
        // 99; dividing by the unrounded 10.01997 would have given 100.
        QTest::newRow("unit raised to the next cent") << "buy" << 0.003 << "11" << 1001.998 << 9.99 << 99;
        // 1003 / 10.03 is exactly 100.
        QTest::newRow("a whole cent stays") << "buy" << 0.003 << "11" << 1003.0 << 10.0 << 100;
        // With no fee the unit is the price itself: 1000 / 3.33 = 300.3, so 300.
        QTest::newRow("fee 0: money over price") << "buy" << 0.0 << "11" << 1000.0 << 3.33 << 300;
        // Money for exactly so many units buys them all, though the double quotient falls short.
        QTest::newRow("exact money, unit 1.09 with the fee") << "buy" << 0.003 << "11" << 109.0 << 1.08 << 100;
        // 10.09 × 1.003 = 10.12027, which rounds up to 10.13, and 1013 / 10.13 = 100.
        QTest::newRow("exact money, unit 10.13 with the fee") << "buy" << 0.003 << "11" << 1013.0 << 10.09 << 100;
        QTest::newRow("exact money, fee 0") << "buy" << 0.0 << "11" << 0.29 << 0.01 << 29;
        // Fee -1 gives rate 0 and the banker mark, and 1.14 / 0.01 = 114 must come out whole.
        QTest::newRow("exact money, fee-free collection") << "buy" << -1.0 << "11" << 1.14 << 0.01 << 114;
        QTest::newRow("fee-free collection") << "buy" << -1.0 << "11" << 1000.0 << 10.0 << 100;
        // The fee rate is 0, but the expected 99 equals 1000 / 10.03, so an empty collection id is
        // charged at 0.003.
        QTest::newRow("empty directory takes 0.003") << "buy" << 0.0 << "" << 1000.0 << 10.0 << 99;
        QTest::newRow("price 0") << "buy" << 0.003 << "11" << 1000.0 << 0.0 << 0;
        // -50 / 10.03 = -4.98, cut toward zero to -4. A negative balance is passed through, not
        // clamped to 0.
        QTest::newRow("money below zero") << "buy" << 0.003 << "11" << -50.0 << 10.0 << -4;
        // 1e12 / 0.01 = 1e14 does not fit an int, and the result is held at INT_MAX.
        QTest::newRow("a fortune stays an int") << "buy" << 0.0 << "11" << 1e12 << 0.01 << 2147483647;
        // The capital row in maxQuantity holds 100 with 40 for sale, so the sellable count is the
        // sale field and not the quantity.
        QTest::newRow("sell: the sellable quantity") << "sell" << 0.0 << "600001" << 0.0 << 10.0 << 40;
        QTest::newRow("sell: not held") << "sell" << 0.0 << "600009" << 0.0 << 10.0 << 0;
    }
    void maxQuantity()
    {
        QFETCH(QString, side);
        QFETCH(double, feeRate);
        QFETCH(QString, collectionID);
        QFETCH(double, money);
        QFETCH(double, price);
        QFETCH(int, expected);
        // Sell rows test maxSellCount against a one-row capital; their money and price columns are
        // not used.
        if (side == QLatin1String("sell")) {
            RynQzCapInfo capital;
            capital.read(QJsonObject{{"list", QJsonArray{QJsonObject{{"code", "600001"}, {"qty", "100"}, {"sale", "40"}}}}});
            QCOMPARE(DealOrderRules::maxSellCount(capital, collectionID), expected);
            return;
        }
        RynQzMyAcount account;
        // qMax makes a -1 row a rate of 0. The banker list on the next line is what makes such a
        // row fee-free.
        account.setPoundageRage(qMax(0.0, feeRate));
        if (feeRate < 0)
            account.setBanker({collectionID});
        QCOMPARE(DealOrderRules::maxBuyCount(money, price, DealOrderRules::feeFactor(account, collectionID)),
                 expected);
    }

    // Modes are 0 buy, 1 sell and 2 park, as the row names show. The checks run code, name, price,
    // count in that order, and only the first problem found is returned.
    void orderChecks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("prompt");
        const QString code = QStringLiteral("请输入正确的商品代码!");
        const QString name = QStringLiteral("请输入正确的商品名称!");
        const QString price = QStringLiteral("请输入正确的商品价格!");
        const QString count = QStringLiteral("请输入正确的商品数量!");
        // Limits 9.00 to 11.00, 50 buyable, 20 sellable.
        QTest::newRow("buy passes") << 0 << "600001" << "宋山水图" << 10.0 << 50 << "";
        QTest::newRow("sell passes") << 1 << "600002" << "宋青瓷瓶" << 11.0 << 20 << "";
        QTest::newRow("code unknown") << 0 << "600009" << "宋山水图" << 10.0 << 1 << code;
        // The code is matched against the directory as a whole string, so a prefixed 600001 is
        // unknown.
        QTest::newRow("code case differs") << 0 << "a600001" << "宋山水图" << 10.0 << 1 << code;
        // Every field is wrong here, and only the code prompt comes back, which shows the code is
        // checked first.
        QTest::newRow("code wins over name") << 0 << "600009" << "无名" << 0.0 << 0 << code;
        QTest::newRow("name unknown") << 0 << "600001" << "无名" << 10.0 << 1 << name;
        QTest::newRow("name of another collection") << 0 << "600001" << "宋青瓷瓶" << 10.0 << 1 << name;
        QTest::newRow("price above the limit") << 0 << "600001" << "宋山水图" << 11.01 << 1 << price;
        QTest::newRow("price below the limit") << 1 << "600001" << "宋山水图" << 8.99 << 1 << price;
        // A zero price is refused in park mode too, even though a parked count has no maximum.
        QTest::newRow("price 0") << 2 << "600001" << "宋山水图" << 0.0 << 1 << price;
        // The lower limit itself is allowed; 8.99 in the row above is refused.
        QTest::newRow("price at the lower limit") << 0 << "600001" << "宋山水图" << 9.0 << 1 << "";
        QTest::newRow("buy 0") << 0 << "600001" << "宋山水图" << 10.0 << 0 << count;
        QTest::newRow("buy above the maximum") << 0 << "600001" << "宋山水图" << 10.0 << 51 << count;
        QTest::newRow("sell above the maximum") << 1 << "600001" << "宋山水图" << 10.0 << 21 << count;
        QTest::newRow("park 0") << 2 << "600001" << "宋山水图" << 10.0 << 0 << count;
        // 5000 is far past both maximums and is still taken: a parked order's count is only
        // checked for being above 0.
        QTest::newRow("park above the maximum") << 2 << "600001" << "宋山水图" << 10.0 << 5000 << "";
    }
    void orderChecks()
    {
        QFETCH(int, mode);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(double, price);
        QFETCH(int, count);
        QFETCH(QString, prompt);
        // The limits tuple is lower price, upper price, buy maximum and sell maximum. Its fifth
        // field is left out here, so it takes its default; capitalNotYetCome passes false there.
        const DealOrderRules::Order order{mode, code, name, price, count};
        QCOMPARE(DealOrderRules::orderProblem(order, directory(), {9.0, 11.0, 50, 20}), prompt);
    }

    // Before the collection's quote has come its limits read 0: every mode is refused with
    // the notice that says so, after the code and name checks.
    void limitsNotYetCome()
    {
        // Limits of 0 and 0 stand for a quote not yet received. The notice replaces the price
        // check for all three modes, parking included.
        const QString notice = QStringLiteral("该藏品的行情尚未获取，无法核对价格，请稍后再下单");
        for (int mode : {0, 1, 2}) {
            const DealOrderRules::Order order{mode, "600001", "宋山水图", 10.0, 1};
            QCOMPARE(DealOrderRules::orderProblem(order, directory(), {0.0, 0.0, 50, 20}), notice);
        }
        // The code check still comes first: an unknown code gets the code prompt, not the quote
        // notice.
        const DealOrderRules::Order unknown{0, "600009", "宋山水图", 10.0, 1};
        QCOMPARE(DealOrderRules::orderProblem(unknown, directory(), {0.0, 0.0, 50, 20}),
                 QStringLiteral("请输入正确的商品代码!"));
    }

    // Before the logged-in account's capital has come, a buy or sell is refused with the
    // notice that says so, after the code, name and price checks; a parked order has no
    // maximum and is taken.
    void capitalNotYetCome_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("prompt");
        const QString notice = QStringLiteral("账户的资金和持仓尚未获取，请稍后再下单");
        QTest::newRow("buy") << 0 << 10.0 << notice;
        QTest::newRow("sell") << 1 << 10.0 << notice;
        // A parked order has no maximum, so it needs no capital and passes.
        QTest::newRow("park") << 2 << 10.0 << "";
        // 11.01 is above the upper limit of 11.00, and the price prompt comes before the capital
        // notice.
        QTest::newRow("price first") << 1 << 11.01 << "请输入正确的商品价格!";
    }
    void capitalNotYetCome()
    {
        QFETCH(int, mode);
        QFETCH(double, price);
        QFETCH(QString, prompt);
        const DealOrderRules::Order order{mode, "600001", "宋山水图", price, 1};
        QCOMPARE(DealOrderRules::orderProblem(order, directory(), {9.0, 11.0, 50, 20, false}), prompt);
    }

    // A price of many digits is compared to the cent: no float rounds it onto a limit.
    void bigPricesKeepTheirCents()
    {
        // 300000.01 is only one cent above 300000.00. A float comparison could round the two
        // values together, so the test checks that the cent still decides.
        const DealOrderRules::Order order{0, "600001", "宋山水图", 300000.01, 1};
        QCOMPARE(DealOrderRules::orderProblem(order, directory(), {1.0, 300000.00, 5, 5}),
                 QStringLiteral("请输入正确的商品价格!"));
        QCOMPARE(DealOrderRules::orderProblem(order, directory(), {1.0, 300000.01, 5, 5}), QString());
    }

    // The + button raises the price by one cent, from 12.49 to 12.50, and then recomputes the
    // maximum. The recomputed maximum uses the cache's remaining money and the factor 1.003.
    void buyGoesOutWithItsPriceText()
    {
        f.openPanel(0, tradable);
        f.enter(12.49, 3);
        f.widget<QPushButton>("pushButton_price_add")->click();
        QCOMPARE(f.text("label_canBuySellValue").toInt(),
                 DealOrderRules::maxBuyCount(f.cache()->capInfo.remaider, 12.50, 1.003));
        f.standIn.server->clearRequests();
        Boxes boxes;
        f.widget<QPushButton>("pushButton_buysell")->click();
        // The order goes out with the price as text with two decimals ("12.50") and the count as a
        // number, while the confirmation below shows the price as 12.5.
        QCOMPARE(f.orders(), QStringList{QStringLiteral("trade/buy.html {\"collectionID\":\"%1\",\"count\":3,\"price\":\"12.50\"}")
                                             .arg(tradable)});
        const SimQuote quote = f.quote(tradable);
        // A default Boxes accepts every box, so two are seen: the confirmation with the server's
        // code and name, then the success notice.
        QCOMPARE(boxes.seen, QStringList({QStringLiteral("买前信息确认|<p align='center'>商品ID:&nbsp;&nbsp;&nbsp;&nbsp;%1</p>"
                                                         "<p align='center'>%2</p><p align='center'>价格:12.5"
                                                         "&nbsp;&nbsp;&nbsp;&nbsp;数量：3</p>")
                                              .arg(quote.code, quote.name),
                                          QStringLiteral("温馨提示|<p align='center'>买入委托成功</p>")}));
    }

    // Typing a price moves no maximum; the order checks one of that price, not the last shown.
    void typedPriceMeetsAFreshMaximum()
    {
        f.openPanel(0, tradable);
        f.enter(12.50, 2);
        // enter() sets the values without a fresh maximum, so the maximum label still reads "--".
        QCOMPARE(f.text("label_canBuySellValue"), QStringLiteral("--"));
        f.standIn.server->clearRequests();
        Boxes boxes;
        // Return in the quantity box places the order. One order and two boxes show that the
        // maximum checked was one computed for 12.50 when the order was placed.
        QTest::keyClick(f.widget("spinBox_buysellNumber"), Qt::Key_Return);
        QCOMPARE(f.orders().size(), 1);
        QCOMPARE(boxes.seen.size(), 2);
    }

    // The buyable maximum follows the price the box holds as the next quote comes: a box
    // emptied or holding no number ("12,5") shows "--", not the maximum of the number it
    // held before; a readable price again shows its maximum again.
    void maximumOfThePriceTheBoxHolds_data()
    {
        // Each row types a text into the price box after a good 12.50, then types 12.50 again, and
        // checks the maximum after each quote.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shownCents"); // the price whose maximum shows; 0 for "--"
        QTest::newRow("emptied") << "" << 0;
        QTest::newRow("group separator") << "12,5" << 0;
        QTest::newRow("separator and cents") << "1,2.49" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("another price") << "9.99" << 999;
        QTest::newRow("the same price again") << "12.5" << 1250;
    }
    void maximumOfThePriceTheBoxHolds()
    {
        QFETCH(QString, typed);
        QFETCH(int, shownCents);
        f.openPanel(0, tradable);
        // The window must be active for the mouse clicks in `type` to give the box focus;
        // QTRY_VERIFY waits until it has focus.
        f.panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        auto *price = f.widget<QDoubleSpinBox>("doubleSpinBox_buysellPrice");
        // Money is kept in whole cents so the maximum below uses integer division, as the panel's
        // count does.
        const qint64 money = qRound64(f.text("label_availableMoneyValue").toDouble() * 100);
        QVERIFY(money > 0);
        // Units the money buys with the stand-in's fee, the unit cost up to the next cent.
        const double fee = f.standIn.server->options().feeRate;
        auto maximum = [money, fee](int cents) {
            // The unit cost is raised to a whole cent. With money 100000 and fee 0.003 at 1250:
            // 1253.75 rounds up to 1254, and 100000 / 1254 = 79. The -1e-9 keeps a product such as
            // 1000 × 1.003 from being raised to 1004 by a tiny error in the double.
            return QString::number(money / qint64(std::ceil(cents * (1 + fee) - 1e-9)));
        };
        // Typed as a user types, then the next quote the engine polls.
        auto type = [this, price](const QString &text) {
            QTest::mouseClick(price, Qt::LeftButton);
            QTRY_VERIFY(price->hasFocus());
            // Ctrl+A selects the whole box, so the typed text replaces what was there instead of
            // being added to it.
            QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
            if (text.isEmpty())
                QTest::keyClick(price, Qt::Key_Delete);
            else
                QTest::keyClicks(price, text);
            // Shows the box really holds the typed text, even an unreadable one like "12,5",
            // before the quote arrives.
            QCOMPARE(price->text(), text);
            // The maximum is recomputed when a quote arrives, so a quote is requested and answered
            // after each typing.
            f.engine()->sendRequest_Collection_Trade_InBuySell(tradable);
            QVERIFY(StandInServer::waitIdle());
        };

        // Typing starts and ends at 12.50, so a "--" in between cannot be left over from the
        // start.
        type(QStringLiteral("12.50"));
        QCOMPARE(f.text("label_canBuySellValue"), maximum(1250));
        type(typed);
        QCOMPARE(f.text("label_canBuySellValue"), shownCents > 0 ? maximum(shownCents) : QStringLiteral("--"));
        type(QStringLiteral("12.50"));
        QCOMPARE(f.text("label_canBuySellValue"), maximum(1250));
    }

    // What the user left in the price or quantity box is what is checked, in every mode: an
    // emptied box, or a number with a group separator ("1,8" is not 18), is refused with the
    // box's message, whether Return is pressed in it or the order button clicked; the box
    // keeps what was typed, nothing is asked, sent or parked.
    void typedPriceAndQuantityAreTheOnesChecked_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entry");   // "emptied", or "comma": a number with a separator
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<QString>("message");
        const QString price = QStringLiteral("请输入正确的商品价格!");
        const QString count = QStringLiteral("请输入正确的商品数量!");
        // Six rows for each of the three modes, plus a buy row with the price emptied and the
        // button, so 19 rows in all.
        for (int mode : {0, 1, 2}) {
            const QString side = QStringList({"买入", "卖出", "预埋"}).at(mode);
            QTest::addRow("%s, price emptied", qPrintable(side)) << mode << "price" << "emptied" << true << price;
            QTest::addRow("%s, quantity emptied", qPrintable(side)) << mode << "count" << "emptied" << true << count;
            QTest::addRow("%s, price with a comma", qPrintable(side)) << mode << "price" << "comma" << true << price;
            QTest::addRow("%s, quantity with a comma", qPrintable(side)) << mode << "count" << "comma" << true << count;
            QTest::addRow("%s, quantity emptied, button", qPrintable(side)) << mode << "count" << "emptied" << false << count;
            QTest::addRow("%s, price with a comma, button", qPrintable(side)) << mode << "price" << "comma" << false << price;
        }
        QTest::newRow("买入, price emptied, button") << 0 << "price" << "emptied" << false << price;
    }

    void typedPriceAndQuantityAreTheOnesChecked()
    {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(QString, entry);
        QFETCH(bool, byReturn);
        QFETCH(QString, message);

        // A held collection (not the one sold elsewhere) with a whole price of two digits
        // or more within its limits, so that the price read without its comma passes them.
        QString id;
        int whole = 0;
        for (const QString &candidate : f.heldIds.mid(1)) {
            const SimQuote quote = f.quote(candidate);
            // Rounds the lower limit up to whole units: a lower limit of 1034 cents gives 11, and
            // 1100 must not pass the upper limit.
            const int lowest = int((quote.lowerLimit + 99) / 100);
            if (lowest >= 10 && lowest * 100 <= quote.upperLimit) {
                id = candidate;
                whole = lowest;
                break;
            }
        }
        QVERIFY2(!id.isEmpty(), "no held collection with a whole price of two digits within its limits");
        // From a whole price of 11 this makes "1,1". Read without the comma it is 11, within the
        // limits, so only the comma can cause the refusal.
        QString commaPrice = QString::number(whole);
        commaPrice.insert(1, QLatin1Char(','));

        f.openPanel(mode, id);
        f.panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        auto *price = f.widget<QDoubleSpinBox>("doubleSpinBox_buysellPrice");
        auto *count = f.widget<QSpinBox>("spinBox_buysellNumber");
        QAbstractSpinBox *target = field == QLatin1String("price") ? static_cast<QAbstractSpinBox *>(price) : count;
        // For the count, "1,0" would be 10 without its comma.
        const QString typed = entry == QLatin1String("emptied") ? QString()
                              : target == price                 ? commaPrice
                                                                : QStringLiteral("1,0");
        // A good price and quantity typed and left with Tab, then the one box typed again.
        const QList<QPair<QAbstractSpinBox *, QString>> keys{
            {price, QString::number(whole)}, {count, QStringLiteral("7")}, {target, typed}};
        // Each box gets focus, has everything selected and replaced, then is left with Tab. The
        // last step is not left, so the target keeps focus and Return goes to it.
        for (const auto &step : keys) {
            QTest::mouseClick(step.first, Qt::LeftButton);
            QTRY_VERIFY(step.first->hasFocus());
            QTest::keyClick(step.first, Qt::Key_A, Qt::ControlModifier);
            if (step.second.isEmpty())
                QTest::keyClick(step.first, Qt::Key_Delete);
            else
                QTest::keyClicks(step.first, step.second);
            // The addresses are compared because the loop walks the list's own elements by
            // reference.
            if (&step != &keys.last())
                QTest::keyClick(step.first, Qt::Key_Tab);
        }
        QCOMPARE(target->text(), typed);

        f.standIn.server->clearRequests();
        // The first box is refused, so if a confirmation showed, nothing would be sent, and the
        // extra box would still fail the compare below.
        Boxes boxes({false});
        if (byReturn)
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::mouseClick(f.widget<QPushButton>("pushButton_buysell"), Qt::LeftButton);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(boxes.seen, QStringList(QStringLiteral("错误提示|<p align='center'>%1</p>").arg(message)));
        // The refusal must not rewrite or clear the box: it still holds the typed text.
        QCOMPARE(target->text(), typed);
        QVERIFY(f.orders().isEmpty());
        // For park mode this shows that nothing was parked; in the other modes the parked table is
        // empty anyway.
        QCOMPARE(f.panel->findChild<DealWidget_PrePay_TableView *>()->model()->rowCount(), 0);
    }

    void sellRefusedByTheServerShowsItsReason()
    {
        f.openPanel(1, held);
        const SimQuote quote = f.quote(held);
        // The demo account holds 100 of `held` for sale, and the label reads the sell wording in
        // mode 1.
        QCOMPARE(f.text("label_canBuySellValue"), QStringLiteral("100"));
        QCOMPARE(f.text("label_canBuySell"), QStringLiteral("可卖数量："));
        Boxes boxes;
        // Elsewhere the account sells its hundred; the panel's maximum is still 100.
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_trade_sell(held, quote.upperLimit / 100.0, 100);
        f.enter(quote.upperLimit / 100.0, 100);
        f.widget<QPushButton>("pushButton_buysell")->click();
        // Three boxes in order: the direct sale's success, the panel's confirmation, then the
        // server's refusal text shown as the notice.
        QCOMPARE(boxes.seen.size(), 3);
        QCOMPARE(boxes.seen.at(0), QStringLiteral("温馨提示|<p align='center'>卖出委托成功</p>"));
        QVERIFY(boxes.seen.at(1).startsWith(QStringLiteral("卖前信息确认|")));
        QCOMPARE(boxes.seen.at(2), QStringLiteral("温馨提示|<p align='center'>可卖数量不足</p>"));
    }

    void nameOfAnotherCollectionIsRefused()
    {
        f.openPanel(0, tradable);
        f.enter(12.50, 1);
        auto *name = f.widget<QComboBox>("comboBox_goodsName");
        const QString other = f.quote(held).name;
        QVERIFY(other != name->currentText());
        // Only the name box is changed; the code still belongs to `tradable`, so the name check
        // refuses it.
        name->setEditText(other);
        f.standIn.server->clearRequests();
        Boxes boxes;
        f.widget<QPushButton>("pushButton_buysell")->click();
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("错误提示|<p align='center'>请输入正确的商品名称!</p>")});
        QVERIFY(f.orders().isEmpty());
    }

    // Names come from the server: the confirmation shows them as text.
    void confirmationEscapesTheServersNames()
    {
        f.openPanel(0, tradable);
        const SimQuote quote = f.quote(tradable);
        // A directory reply whose name holds markup and an ampersand, for the collection the panel
        // shows.
        const QJsonObject reply{{"status", 1}, {"serverPrefix", f.standIn.board()},
                                {"list", QJsonArray{QJsonObject{{"code", quote.code}, {"name", "<b>宋</b>&"},
                                                                {"collectionID", quote.collectionID}}}}};
        f.cache()->receivedJson(URL_Request_Market_Collection,
                                QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        f.enter(12.50, 1);
        f.standIn.server->clearRequests();
        // The confirmation is refused, so it is the only box and no order leaves.
        Boxes boxes({false});
        f.widget<QPushButton>("pushButton_buysell")->click();
        QCOMPARE(boxes.seen.size(), 1);
        // The name must appear escaped (&lt;, &gt;, &amp;) inside the confirmation's rich text.
        QVERIFY2(boxes.seen.first().contains(QStringLiteral("<p align='center'>&lt;b&gt;宋&lt;/b&gt;&amp;</p>")),
                 qPrintable(boxes.seen.first()));
        QVERIFY(f.orders().isEmpty());
    }

    // The old board's directory, come late, fills the boxes; an order goes to the current
    // board and finds its code only in that board's directory, not yet in.
    void orderResolvesOnTheCurrentBoard()
    {
        f.openPanel(0, tradable);
        f.enter(12.50, 1);
        // The access prefix now points at the board rz2, while the directory reply below still
        // names the old board.
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(f.standIn.board("rz2"));
        const SimQuote quote = f.quote(tradable);
        const QJsonObject reply{{"status", 1}, {"serverPrefix", f.standIn.board()},
                                {"list", QJsonArray{QJsonObject{{"code", quote.code}, {"name", quote.name},
                                                                {"collectionID", quote.collectionID}}}}};
        f.cache()->receivedJson(URL_Request_Market_Collection,
                                QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        // The late reply still fills the code box, though it names the old board.
        QCOMPARE(f.widget<QComboBox>("comboBox_goodsCode")->currentText(), quote.code);
        f.standIn.server->clearRequests();
        Boxes boxes;
        f.widget<QPushButton>("pushButton_buysell")->click();
        // The order looks its code up in rz2's directory, which has not arrived, so the code
        // prompt is shown and nothing is sent.
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("错误提示|<p align='center'>请输入正确的商品代码!</p>")});
        QVERIFY(f.orders().isEmpty());
    }

    // The quote refresh after a deal drops only stale quote requests.
    void quoteRefreshLeavesOtherRequests()
    {
        f.openPanel(0, tradable);
        // Delays the summary request so it is still in flight when the refresh runs.
        f.standIn.server->setFault(URL_Request_Gather, SimFault::delay(300));
        QSignalSpy summary(f.cache(), &RynServerCache::signal_cache_GatherInfo_changed);
        f.engine()->sendRequest_Gather();
        // Calls the refresh a deal triggers by its slot name, while the summary is pending.
        QMetaObject::invokeMethod(f.panel.get(), "flushTopFive");
        QVERIFY(StandInServer::waitIdle());
        // Exactly one summary signal shows the pending summary request was neither dropped nor
        // sent twice.
        QCOMPARE(summary.count(), 1);
    }

    // The server dealt the buy but its answer was lost: the outcome is told as unknown, with
    // what went wrong but no invitation to retry, and the holdings come again from the server
    // with the bought item.
    void lostOrderTellsItsOutcomeIsUnknown_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("notice");
        const QString notice = QStringLiteral("温馨提示|<p align='center'>买入委托结果未知（%1），"
                                              "请先在当日委托中查看该委托是否已提交</p>");
        // Hang-up and HTTP error share the network wording; unreadable replies and timeouts each
        // have their own.
        QTest::newRow("hung up") << int(SimFault::HangUp) << notice.arg(QStringLiteral("网络错误"));
        QTest::newRow("server error") << int(SimFault::HttpError) << notice.arg(QStringLiteral("网络错误"));
        QTest::newRow("garbled") << int(SimFault::Garbage) << notice.arg(QStringLiteral("服务器应答无法识别"));
        QTest::newRow("no answer") << int(SimFault::NoAnswer) << notice.arg(QStringLiteral("服务器响应超时"));
    }

    void lostOrderTellsItsOutcomeIsUnknown()
    {
        QFETCH(int, fault);
        QFETCH(QString, notice);
        f.openPanel(0, tradable);
        const int before = f.heldInTable(tradable);
        // Buys one at the upper limit, a price within the limits.
        f.enter(f.quote(tradable).upperLimit / 100.0, 1);
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == SimFault::NoAnswer)
            access->setRequestTimeout(1500);
        // The guard restores the default timeout even when a QCOMPARE returns early.
        const auto restore = qScopeGuard(
            [access] { access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs); });
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::of(SimFault::Kind(fault)));
        f.standIn.server->clearRequests();
        Boxes boxes;
        QTest::mouseClick(f.widget<QPushButton>("pushButton_buysell"), Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1), notice);
        // One request only: a lost answer is never sent again.
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).size(), 1);
        // QTRY polls until the holdings reload shows the item the server dealt.
        QTRY_COMPARE(f.heldInTable(tradable), before + 1);
    }

    // The stand-in is stopped, so the order never leaves: the user reads that it failed and
    // was not sent, nothing reaches the server, and once the server is back the same order
    // goes out with one click.
    void orderThatNeverLeftSaysSo()
    {
        f.openPanel(0, tradable);
        f.enter(f.quote(tradable).upperLimit / 100.0, 1);
        f.standIn.server->clearRequests();
        // If a check fails early the guard restarts the server, so later tests still have it.
        const auto restore = qScopeGuard([this] { f.standIn.server->start(); });
        f.standIn.server->stop();
        {
            Boxes boxes;
            QTest::mouseClick(f.widget<QPushButton>("pushButton_buysell"), Qt::LeftButton);
            QVERIFY2(boxes.seen.size() == 2, qPrintable(boxes.seen.join('\n')));
            QCOMPARE(boxes.seen.at(1), QStringLiteral("温馨提示|<p align='center'>买入委托失败（无法连接服务器），"
                                                      "委托未发出，请检查网络连接后重试</p>"));
        }
        QString error;
        // The server is restarted explicitly with an error message; the guard still runs when the
        // test ends.
        QVERIFY2(f.standIn.server->start(&error), qPrintable(error));
        QVERIFY(f.orders().isEmpty());

        Boxes boxes;
        // The boxes still hold the same price and count, so one click sends the same order.
        QTest::mouseClick(f.widget<QPushButton>("pushButton_buysell"), Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1), QStringLiteral("温馨提示|<p align='center'>买入委托成功</p>"));
        QCOMPARE(f.orders().size(), 1);
    }

    // The server dealt the buy, then hung up, and stays away for a few reloads: the holdings
    // and today's entrusts, where the user is sent to look, are asked again until the server
    // answers, and end showing the bought item and the new entrust.
    void lostOrderIsReloadedUntilAnswered()
    {
        f.openPanel(0, tradable);
        const int before = f.heldInTable(tradable);
        DealWidget_Select_DelegateToday today;
        QTableView *entrusts = showTodaysEntrusts(today);
        QVERIFY(entrusts);
        const QAbstractItemModel *listed = entrusts->model();
        const QString newestBefore = listed->rowCount() ? listed->index(0, 1).data().toString() : QString();

        f.enter(f.quote(tradable).upperLimit / 100.0, 1);
        // The buy is dealt, then its connection is hung up. The next two reload paths fail three
        // times each, so the fourth request of each is answered.
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::of(SimFault::HangUp));
        for (const QString &path : {URL_Request_Cap, URL_Request_Select_DelegateToday}) {
            SimFault down = SimFault::of(SimFault::HttpError);
            down.times = 3;
            f.standIn.server->setFault(path, down);
        }
        f.standIn.server->clearRequests();
        Boxes boxes;
        QTest::mouseClick(f.widget<QPushButton>("pushButton_buysell"), Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).size(), 1);
        // Long timeouts leave room for three failed reloads before the answered one.
        QTRY_COMPARE_WITH_TIMEOUT(f.heldInTable(tradable), before + 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(listed->rowCount() > 0 && listed->index(0, 1).data().toString() != newestBefore,
                                 30000);
        QCOMPARE(listed->index(0, 2).data().toString(), f.quote(tradable).code);
        // Four requests each, counted from clearRequests: three failures and the answered one. A
        // fifth would mean the reloads kept going after an answer.
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Cap).size(), 4);
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Select_DelegateToday).size(), 4);
        QCOMPARE(boxes.seen.size(), 2);
    }

    // 当日委托 is shown and the user presses 查询 on a slow line; the holdings' poll is slow too.
    // Meanwhile the user confirms a buy, which the server deals before it hangs up. Both slow
    // answers were made before the buy: neither ends the reloads the lost answer starts, so,
    // without another 查询, the list shows the new entrust and the holdings the bought item,
    // from requests the server received after the buy.
    void lostOrderShownThoughSlowQueriesWereInFlight()
    {
        f.openPanel(0, tradable);
        const int before = f.heldInTable(tradable);
        DealWidget_Select_DelegateToday today;
        QTableView *entrusts = showTodaysEntrusts(today);
        QVERIFY(entrusts);
        auto *select = today.findChild<QPushButton *>(QStringLiteral("pushButton_select"));
        const QAbstractItemModel *listed = entrusts->model();
        const QString newestBefore = listed->rowCount() ? listed->index(0, 1).data().toString() : QString();

        f.enter(f.quote(tradable).upperLimit / 100.0, 1);
        f.standIn.server->clearRequests();
        for (const QString &path : {URL_Request_Cap, URL_Request_Select_DelegateToday}) {
            // One slow answer per path, made before the buy and arriving about five seconds later.
            SimFault slow = SimFault::delay(5000);
            slow.times = 1;
            f.standIn.server->setFault(path, slow);
        }
        // The holdings' poll, as its timer sends it.
        f.engine()->sendRequest_Cap();
        QTest::mouseClick(select, Qt::LeftButton);
        // Waits until the server holds both slow requests; only then is the buy, with its hang-up
        // fault, sent.
        QTRY_VERIFY(!f.standIn.server->requestsOf(URL_Request_Cap).isEmpty()
                    && !f.standIn.server->requestsOf(URL_Request_Select_DelegateToday).isEmpty());
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::of(SimFault::HangUp));
        Boxes boxes;
        QTest::mouseClick(f.widget<QPushButton>("pushButton_buysell"), Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1), QStringLiteral("温馨提示|<p align='center'>买入委托结果未知（网络错误），"
                                                  "请先在当日委托中查看该委托是否已提交</p>"));
        QCOMPARE(f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).size(), 1);

        // The new entrust and the bought item have to come from reloads after the buy, not from
        // the slow answers.
        QTRY_VERIFY_WITH_TIMEOUT(listed->rowCount() > 0 && listed->index(0, 1).data().toString() != newestBefore,
                                 30000);
        QTRY_COMPARE_WITH_TIMEOUT(f.heldInTable(tradable), before + 1, 30000);
        // Nothing older comes after.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QVERIFY(listed->index(0, 1).data().toString() != newestBefore);
        QCOMPARE(listed->index(0, 2).data().toString(), f.quote(tradable).code);
        QCOMPARE(f.heldInTable(tradable), before + 1);
        const QStringList paths = f.standIn.receivedPaths();
        // Both reload paths must have a request after the buy, so the shown lists come from
        // requests made after the deal.
        const int buy = paths.indexOf(URL_Request_Action_Trade_Buy);
        QVERIFY(paths.lastIndexOf(URL_Request_Select_DelegateToday) > buy);
        QVERIFY(paths.lastIndexOf(URL_Request_Cap) > buy);
        // The 查询's own request was given up, not failed: no notice of it.
        QCOMPARE(boxes.seen.size(), 2);
    }

    // While an order waits for its answer, neither a second click nor the end of the
    // second sends anything more.
    void noSecondOrderWhileTheFirstWaits()
    {
        f.openPanel(0, tradable);
        f.enter(12.50, 1);
        f.standIn.server->clearRequests();
        // The 1.5-second delay on the buy leaves time to try again while the answer is pending.
        f.standIn.server->setFault(URL_Request_Action_Trade_Buy, SimFault::delay(1500));
        QPushButton *button = f.widget<QPushButton>("pushButton_buysell");
        int attempts = 0;
        bool offeredWhileWaiting = true;
        QTimer whileWaiting;
        // Every 5 ms, until the server has the buy request, then once: it notes whether the button
        // is enabled, clicks it, releases the one-second lock, and presses Return.
        connect(&whileWaiting, &QTimer::timeout, this, [&] {
            if (f.standIn.server->requestsOf(URL_Request_Action_Trade_Buy).isEmpty())
                return;
            whileWaiting.stop();
            offeredWhileWaiting = button->isEnabled();
            button->click();
            ++attempts;
            // As the lock's timer does after one second.
            QMetaObject::invokeMethod(f.panel.get(), "unlockBuysellLimit");
            QTest::keyClick(f.widget("spinBox_buysellNumber"), Qt::Key_Return);
            ++attempts;
        });
        whileWaiting.start(5);
        Boxes boxes;
        // The click runs the modal boxes, so the timer's attempts happen inside it, before it
        // returns.
        button->click();
        // Two attempts were made, yet only one order left and only the first order's two boxes
        // showed.
        QCOMPARE(attempts, 2);
        QVERIFY(!offeredWhileWaiting);
        QCOMPARE(f.orders().size(), 1);
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1), QStringLiteral("温馨提示|<p align='center'>买入委托成功</p>"));
        // Answered: the next order goes out.
        button->click();
        QCOMPARE(f.orders().size(), 2);
    }

    void platformTwoSendsNothing()
    {
        // On platform 2 the panel is opened with no quotes requested, as select() in the fixture
        // skips its limit check there.
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
        f.openPanel(0, tradable);
        f.enter(12.50, 1);
        f.standIn.server->clearRequests();
        Boxes boxes;
        // The button is disabled, and Return or Enter in either box must not send either.
        QVERIFY(!f.widget("pushButton_buysell")->isEnabled());
        QTest::keyClick(f.widget("doubleSpinBox_buysellPrice"), Qt::Key_Return);
        QTest::keyClick(f.widget("spinBox_buysellNumber"), Qt::Key_Enter);
        QVERIFY(StandInServer::waitIdle());
        // Not even a confirmation or an error box is shown.
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(f.orders().isEmpty());
    }

    void quoteColours_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sheet");
        // Previous close 20.00; asks 20.01, 20.00, 19.99; bids 20.00, 19.99; latest 20.50.
        QTest::newRow("ask above the close") << "label_sell1_price" << "20.01" << style("#ea3835");
        QTest::newRow("ask at the close") << "label_sell2_price" << "20.00" << style("#ffffff");
        QTest::newRow("ask below the close") << "label_sell3_price" << "19.99" << style("#4bff57");
        QTest::newRow("missing ask") << "label_sell4_price" << "--" << style("#ffffff");
        QTest::newRow("missing ask's quantity") << "label_sell4_qty" << "--" << style("#ffffff");
        QTest::newRow("quantity") << "label_sell1_qty" << "7" << style("#f4f401");
        QTest::newRow("bid at the close") << "label_buy1_price" << "20.00" << style("#ffffff");
        QTest::newRow("bid a cent below") << "label_buy2_price" << "19.99" << style("#4bff57");
        QTest::newRow("missing bid") << "label_buy5_price" << "--" << style("#ffffff");
        QTest::newRow("latest above") << "label_latest_value" << "20.50" << style("#ea3835");
        // The rate is shown with two decimals and a percent sign, in green when negative.
        QTest::newRow("rate falling") << "label_rate_value" << "-1.25%" << style("#4bff57");
        // The lower limit's sheet is compared as the literal below, without the spaces that
        // style() puts in.
        QTest::newRow("lower limit keeps its colour") << "label_priceLimit_value" << "18.00"
                                                      << QStringLiteral("QLabel{color:#4bff57;border-color:#16181c;"
                                                                        "border-width:1px;border-style:soli;}QLabel:hover{"
                                                                        "border-color:#e73f1e;border-width:1px;"
                                                                        "border-style:solid;}");
    }
    void quoteColours()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, sheet);
        f.openPanel(0, tradable);
        // The previous close is 20.00, with three asks and two bids, so the fourth and fifth asks
        // and the third to fifth bids are missing.
        feedQuote(tradable, 20.0, {20.01, 20.00, 19.99}, {20.00, 19.99}, 20.50, -1.25);
        QCOMPARE(f.text(label), text);
        QCOMPARE(f.widget<QLabel>(label)->styleSheet(), sheet);
    }

    void unchangedRateIsWhite()
    {
        f.openPanel(0, tradable);
        feedQuote(tradable, 20.0, {20.01}, {20.00}, 20.00, 0);
        // A rate of 0 is shown as 0.00% in white, neither rising nor falling.
        QCOMPARE(f.text("label_rate_value"), QStringLiteral("0.00%"));
        QCOMPARE(f.widget<QLabel>("label_rate_value")->styleSheet(), style("#ffffff"));
    }

    void quoteOfAnotherCollectionIsIgnored()
    {
        f.openPanel(0, tradable);
        const QString before = f.text("label_sell1_price");
        // Even with the engine's global trade collection set to `held`, the panel keeps showing
        // `tradable`.
        f.engine()->setGlobalTradeCollectionID(held);
        feedQuote(held, 20.0, {20.01}, {20.00}, 20.00, 0);
        // The ask and the limit still show `tradable`'s quote, so a quote for another id changed
        // nothing.
        QCOMPARE(f.text("label_sell1_price"), before);
        QCOMPARE(f.text("label_upperLimitPrice_value"),
                 LumoGlobalFunction::float2Decimal(f.quote(tradable).upperLimit / 100.0));
    }

    void clickToFill_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("count");
        // The quote of the table above; the boxes start at 5.55 and 4.
        QTest::newRow("upper limit") << "label_upperLimitPrice_value" << 22.0 << 4;
        QTest::newRow("latest") << "label_latest_value" << 20.5 << 4;
        QTest::newRow("ask") << "label_sell3_price" << 19.99 << 4;
        // A missing level's price reads "--", so a click leaves 5.55 in the box.
        QTest::newRow("missing ask changes nothing") << "label_sell5_price" << 5.55 << 4;
        QTest::newRow("quantity") << "label_buy1_qty" << 5.55 << 9;
        // A missing quantity reads "--", and clicking it sets the count to 0.
        QTest::newRow("missing quantity reads 0") << "label_buy4_qty" << 5.55 << 0;
    }
    void clickToFill()
    {
        QFETCH(QString, label);
        QFETCH(double, price);
        QFETCH(int, count);
        f.openPanel(0, tradable);
        feedQuote(tradable, 20.0, {20.01, 20.00, 19.99}, {20.00, 19.99}, 20.50, -1.25);
        f.enter(5.55, 4);
        clickLabel(label);
        QCOMPARE(f.widget<QDoubleSpinBox>("doubleSpinBox_buysellPrice")->value(), price);
        QCOMPARE(f.widget<QSpinBox>("spinBox_buysellNumber")->value(), count);
    }

    void clickOnTheMaximumFillsTheQuantity()
    {
        f.openPanel(0, tradable);
        f.enter(12.50, 1);
        // The + click recomputes the maximum for 12.51, so the label holds a number rather than
        // "--".
        f.widget<QPushButton>("pushButton_price_add")->click();
        const int most = f.text("label_canBuySellValue").toInt();
        QVERIFY(most > 0);
        clickLabel("label_canBuySellValue");
        QCOMPARE(f.widget<QSpinBox>("spinBox_buysellNumber")->value(), most);
    }

    void levelsFollowTheMainWindowHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fiveLevels");
        // 780 shows three levels on each side and 781 shows five, so the cut is between these two
        // heights.
        QTest::newRow("780") << 780 << false;
        QTest::newRow("781") << 781 << true;
    }
    void levelsFollowTheMainWindowHeight()
    {
        QFETCH(int, height);
        QFETCH(bool, fiveLevels);
        f.openPanel(0, tradable);
        // Sends the size change through the pool as a main window resize would.
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_adjustSize(QSize(1920, height));
        for (const char *name : {"label_buy4", "label_buy5_price", "label_sell4_qty", "label_sell5"})
            QCOMPARE(f.widget(name)->isVisible(), fiveLevels);
        // Levels 1 to 3 show at both heights, and the label_hide labels never do.
        for (const char *name : {"label_buy3", "label_sell3_price", "label_hide1", "label_hide10"})
            QCOMPARE(f.widget(name)->isVisible(), QByteArray(name).startsWith("label_hide") ? false : true);
    }
};

// Creates the application the widgets need and runs the private slots in declaration order, which
// matters because the tests share server state.
QTEST_MAIN(TestOrderEntry)
#include "tst_orderentry.moc"
