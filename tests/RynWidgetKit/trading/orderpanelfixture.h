#pragma once

// The order panel against the stand-in server: the demo account logged in, holding the
// first three collections of the first board, and the panel showing one collection with
// its quotes, capital and directory as the engine brings them.

#include "dealwidget_buysell.h"
#include "dealwidget_buysell_captableview.h"
#include "lumoglobalfunction.h"
#include "modalanswerer.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "standinserver.h"

#include "simmarket.h"
#include "simmarketquotes.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <memory>

// Answers every modal box in turn, OK unless told otherwise, and keeps what each showed
// as "title|content".
class Boxes
{
public:
    explicit Boxes(QList<bool> answers = {}) : answers(std::move(answers)) { arm(); }

    QStringList seen;

private:
    void arm()
    {
        answerer = std::make_unique<ModalAnswerer>(
            [this](QWidget *box) {
                seen << box->findChild<QLabel *>("label_title")->text() + QLatin1Char('|')
                            + box->findChild<QLabel *>("label_content")->text();
                const bool ok = answers.isEmpty() || answers.takeFirst();
                auto *dialog = qobject_cast<QDialog *>(box);
                ok ? dialog->accept() : dialog->reject();
                QTimer::singleShot(0, &guard, [this] { arm(); });
            },
            600000);
    }

    QList<bool> answers;
    QObject guard;
    std::unique_ptr<ModalAnswerer> answerer;
};

class OrderPanelFixture
{
public:
    StandInServer standIn;
    QStringList heldIds;
    std::unique_ptr<DealWidget_BuySell> panel;

    RynServerEngine *engine() { return RynServerEngine::getRynServerEngineInstance(); }
    RynServerCache *cache() { return RynServerCache::getRynServerCacheInstance(); }
    SimMarket &market() { return standIn.server->market(); }
    SimQuote quote(const QString &id) { return SimMarketQuotes::quote(market(), id); }

    // The server twice: once to learn the collections, then with the account holding three.
    bool startLoggedIn(QString *error)
    {
        if (!startHolding(error))
            return false;
        QSignalSpy loggedIn(RynServerActionResult::getRynServerActionResultInstance(),
                            &RynServerActionResult::signal_login_succeed);
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_login(SimDemoAccount::tel(),
                                                                                    standIn.password);
        if (loggedIn.isEmpty()) {
            *error = QStringLiteral("login failed");
            return false;
        }
        // Logged in as the program is after a login, without its polls.
        engine()->isLogged = true;
        return true;
    }

    // The stand-in on platform 1 with the demo account holding three collections, not logged in.
    bool startHolding(QString *error)
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        cache();
        engine();
        if (!standIn.startServer(error))
            return false;
        QMap<QString, double> prices;
        for (const SimInstrument *instrument : market().collections(0)) {
            if (prices.size() == 3)
                break;
            prices.insert(QString::number(instrument->id), quote(QString::number(instrument->id)).latest / 100.0);
        }
        heldIds = prices.keys();
        standIn.server.reset();
        if (!standIn.writeDemoAccount(error, prices) || !standIn.startServer(error))
            return false;
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(standIn.board());
        return true;
    }

    // A shown panel in `mode` trading `id`, with its directory, quotes and capital.
    void openPanel(int mode, const QString &id)
    {
        panel = std::make_unique<DealWidget_BuySell>();
        panel->resize(1369, 294);
        panel->setDealMode(mode);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        engine()->sendRequest_Market_Collection();
        QVERIFY(StandInServer::waitIdle());
        select(id);
    }

    // The collection as a table row's double click chooses it, then its quote and the capital.
    void select(const QString &id)
    {
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked(id);
        engine()->sendRequest_Collection_Trade_InBuySell(id);
        engine()->sendRequest_Cap();
        QVERIFY(StandInServer::waitIdle());
        // Platform 2 asks for no quotes.
        if (RynServerConfig::getRynServerConfigInstance()->getCurrentPlatform() != RynServerConfig::Platform_RZ)
            QCOMPARE(text("label_upperLimitPrice_value"), LumoGlobalFunction::float2Decimal(quote(id).upperLimit / 100.0));
    }

    template <class Widget = QWidget>
    Widget *widget(const QString &name)
    {
        Widget *found = panel->findChild<Widget *>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

    QString text(const QString &label) { return widget<QLabel>(label)->text(); }

    // How many of a collection the panel's holdings table shows; 0 when it has no row.
    int heldInTable(const QString &id)
    {
        const QAbstractItemModel *holdings = panel->findChild<DealWidget_BuySell_CapTableView *>()->model();
        for (int row = 0; row < holdings->rowCount(); ++row) {
            if (holdings->index(row, 10).data().toString() == id)
                return holdings->index(row, 2).data().toInt();
        }
        return 0;
    }

    void enter(double price, int count)
    {
        widget<QDoubleSpinBox>("doubleSpinBox_buysellPrice")->setValue(price);
        widget<QSpinBox>("spinBox_buysellNumber")->setValue(count);
    }

    // The order requests the server received, as "path params".
    QStringList orders() const
    {
        QStringList lines;
        for (const QString &line : standIn.received())
            if (line.startsWith(QLatin1String("trade/")))
                lines << line;
        return lines;
    }
};
