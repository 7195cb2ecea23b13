// The delivery page, the delivery request dialog and the delivery records with their
// cancellation, against the stand-in server.

#include "boxanswers.h"
#include "widgetparts.h"
#include "tradedaccount.h"

#include "dealwidget_delivery.h"
#include "dealwidget_delivery_tableview.h"
#include "dealwidget_select_deliveryrecord.h"
#include "dealwidget_select_deliveryrecord_tableview.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynsyncoutcome.h"
#include "simfault.h"
#include "small_deliveryhandling_dialog.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QToolButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

namespace {

const QString TakePath = QStringLiteral("myaccount/take.html");
const QString ListPath = QStringLiteral("myaccount/take-list.html");
const QString CancelPath = QStringLiteral("trade/take.html");

QString labelText(QWidget *parent, const char *name)
{
    return part<QLabel>(parent, name)->text();
}

// The four prompts of the dialog, joined by "|".
QString prompts(QWidget *dialog)
{
    return QStringList({labelText(dialog, "label_prompt"), labelText(dialog, "label_promptName"),
                        labelText(dialog, "label_promptPhone"), labelText(dialog, "label_promptAddr")})
        .join(QLatin1Char('|'));
}

void fill(QWidget *dialog, int count, const QString &name, const QString &phone,
          const QString &addr)
{
    part<QSpinBox>(dialog, "spinBox_num")->setValue(count);
    part<QLineEdit>(dialog, "lineEdit_userName")->setText(name);
    part<QLineEdit>(dialog, "lineEdit_userPhone")->setText(phone);
    part<QLineEdit>(dialog, "lineEdit_userAddr")->setText(addr);
}

QStringList column(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The text in `column` of the row whose `keyColumn` reads `key`.
QString cellOf(const QAbstractItemModel *model, int keyColumn, const QString &key, int column)
{
    const int row = ::column(model, keyColumn).indexOf(key);
    return row < 0 ? QString() : model->index(row, column).data().toString();
}

// The row of a delivery request, by its internal number; -1 when not listed.
int rowOfTake(const DealWidget_Select_DeliveryRecord_Model *model, const QString &takeID)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->takeIdAt(row) == takeID)
            return row;
    }
    return -1;
}

// The status a delivery request shows.
QString statusOf(const DealWidget_Select_DeliveryRecord_Model *model, const QString &takeID)
{
    const int row = rowOfTake(model, takeID);
    return row < 0 ? QString() : model->index(row, 4).data().toString();
}

// A release in the middle of a row's button.
void clickButton(QTableView *view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// The wheel turned to the next page of the records: the internal numbers of its rows, none when
// the rows shown did not change.
QStringList turnToNextPage(QTableView *view)
{
    const QStringList before = column(view->model(), 9);
    turnWheel(view->viewport(), -120, 5);
    if (!QTest::qWaitFor([&] { return column(view->model(), 9) != before; }))
        return {};
    return column(view->model(), 9);
}

// A fault for the next answer of its path only.
SimFault once(SimFault fault)
{
    fault.times = 1;
    return fault;
}

// The cause a notice names for a lost answer, as the user reads it.
QString lostReason(int fault)
{
    return fault == SimFault::NoAnswer ? QStringLiteral("服务器响应超时") : QStringLiteral("网络错误");
}

} // namespace

class TestDelivery : public QObject
{
    Q_OBJECT

private:
    TradedAccount account;

    // A dialog for a held collection, as the delivery page fills it.
    std::unique_ptr<Small_DeliveryHandling_Dialog> dialogFor(const QString &id, int available)
    {
        auto dialog = std::make_unique<Small_DeliveryHandling_Dialog>();
        dialog->setCollectionID(id);
        dialog->setCollectionCode(account.quote(id).code);
        dialog->setCollectionName(account.quote(id).name);
        dialog->setAvailableNumber(available);
        return dialog;
    }

    void refreshCapital()
    {
        QSignalSpy capital(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_CapInfo_changed);
        RynServerEngine::getRynServerEngineInstance()->sendRequest_Cap();
        QTRY_COMPARE(capital.size(), 1);
    }

    // The page shown with its holdings, painted once so that the buttons exist; null when
    // it never showed.
    DealWidget_Delivery_TableView *showHoldings(DealWidget_Delivery &page)
    {
        page.resize(1300, 200);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return nullptr;
        auto *view = page.findChild<DealWidget_Delivery_TableView *>();
        view->setColumnWidth(11, 160);
        refreshCapital();
        QCoreApplication::processEvents();
        return view;
    }

    // A delivery request of one item, made without the dialog.
    void requestDelivery(const QString &id)
    {
        QSignalSpy ok(TradedAccount::actions(), &RynServerActionResult::signal_delivery_succeed);
        TradedAccount::actions()->sendRequest_delivery(id, 1, QStringLiteral("李四"), QStringLiteral("13912345678"),
                                                       QStringLiteral("上海"));
        QCOMPARE(ok.size(), 1);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(account.start(&error), qPrintable(error));
        // The second holding is offered for sale whole: nothing of it can be delivered.
        QVERIFY(account.sellResting(account.heldIds.at(1), 100));
    }

    void cleanupTestCase()
    {
        account.standIn.stop();
    }

    void init()
    {
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
    }

    void cleanup()
    {
        account.standIn.server->clearFaults();
        RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(
            RynServerAccessManager::defaultRequestTimeoutMs);
        QVERIFY(StandInServer::waitIdle());
    }

    // The record page shown with its list in and painted, the server's record cleared.
    DealWidget_Select_DeliveryRecord_TableView *showRecords(DealWidget_Select_DeliveryRecord &page, int rows)
    {
        page.resize(1800, 300);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return nullptr;
        auto *view = page.findChild<DealWidget_Select_DeliveryRecord_TableView *>();
        if (!QTest::qWaitFor([view, rows] { return view->model()->rowCount() >= rows; }))
            return nullptr;
        QCoreApplication::processEvents();
        if (!StandInServer::waitIdle())
            return nullptr;
        account.standIn.server->clearRequests();
        return view;
    }

    // The record page shown with more than a page of records, the newest `requests` of them
    // made now and pending; null when it never showed.
    DealWidget_Select_DeliveryRecord_TableView *showMoreThanAPage(DealWidget_Select_DeliveryRecord &page,
                                                                  int requests)
    {
        for (int i = 0; i < requests; ++i)
            requestDelivery(account.heldIds.at(2));
        return QTest::currentTestFailed() ? nullptr : showRecords(page, 10);
    }

    // A notice box shown: its words are read and it is accepted, as the user clicks 确认.
    static bool acceptNotice(QWidget *modal, QStringList *seen)
    {
        auto *content = modal->findChild<QLabel *>(QStringLiteral("label_content"));
        if (!content)
            return false;
        *seen << plainText(content->text()).trimmed();
        auto *accept = part<QPushButton>(modal, "pushButton_accept");
        QTimer::singleShot(0, accept, [accept] { accept->click(); });
        return true;
    }

    // Two requests of one holding, both pending, on the records page.
    DealWidget_Select_DeliveryRecord_TableView *showTwoPending(DealWidget_Select_DeliveryRecord &page)
    {
        requestDelivery(account.heldIds.at(2));
        requestDelivery(account.heldIds.at(2));
        return showRecords(page, 2);
    }

    static QString cancelQuestion(const DealWidget_Select_DeliveryRecord_Model *model, int row)
    {
        return QStringLiteral("单号：%1\n名称：%2\n数量：%3\n确定取消提货？")
            .arg(model->orderAt(row), model->nameAt(row), model->quantityAt(row));
    }

    // 取消 of the first row, confirmed; the server cancels it, then hangs up. The user read the
    // question, then that the outcome is unknown; the cancellation went out once. `boxes`
    // goes on collecting what the user reads after.
    void cancelFirstRowLosingTheAnswer(QTableView *view, const DealWidget_Select_DeliveryRecord_Model *model,
                                       BoxAnswers &boxes)
    {
        const QString takeID = model->takeIdAt(0);
        const QString question = cancelQuestion(model, 0);
        account.standIn.server->setFault(CancelPath, SimFault::of(SimFault::HangUp));
        clickButton(view, 0, 13);
        QCOMPARE(boxes.texts,
                 QStringList({question, QStringLiteral("取消提货结果未知（网络错误），请在重新载入的提货记录中查看")}));
        QCOMPARE(account.sent(CancelPath), QStringList(CancelPath + QStringLiteral(R"( {"takeID":"%1"})").arg(takeID)));
    }

    // The page lists the holdings with something to sell, in the capital record's order.
    void deliveryPageListsSellableHoldings()
    {
        DealWidget_Delivery page;
        const QAbstractItemModel *model = page.findChild<DealWidget_Delivery_TableView *>()->model();
        QCOMPARE(model->rowCount(), 0);
        refreshCapital();
        QStringList expected;
        for (const RynQzCapItem &holding : RynServerCache::getRynServerCacheInstance()->capInfo.list) {
            if (holding.sale >= 1)
                expected << holding.collectionID;
        }
        QCOMPARE(expected.size(), 2);
        QVERIFY(!expected.contains(account.heldIds.at(1)));
        QCOMPARE(column(model, 10), expected);
        QCOMPARE(model->headerData(11, Qt::Horizontal).toString(), QStringLiteral("操作"));
        QCOMPARE(model->index(0, 11).data().toString(), QString());
        QVERIFY(page.findChild<DealWidget_Delivery_TableView *>()->isColumnHidden(10));
    }

    // Where a release on the operation cell opens the dialog, filled from its row.
    void releaseOnTheButtonOpensTheDialog_data()
    {
        QTest::addColumn<int>("dx");  // from the cell's left edge; negative: from its right edge
        QTest::addColumn<int>("dy");  // from the cell's top
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");

        QTest::newRow("middle, left button") << 60 << 12 << int(Qt::LeftButton) << true;
        QTest::newRow("middle, right button") << 60 << 12 << int(Qt::RightButton) << true;
        QTest::newRow("20 pixels in from the left") << 20 << 12 << int(Qt::LeftButton) << true;
        QTest::newRow("within 20 pixels of the left") << 15 << 12 << int(Qt::LeftButton) << false;
        QTest::newRow("within 20 pixels of the right") << -15 << 12 << int(Qt::LeftButton) << false;
        QTest::newRow("2 pixels below the top: painted, not hit") << 60 << 2 << int(Qt::LeftButton) << false;
    }

    void releaseOnTheButtonOpensTheDialog()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, button);
        QFETCH(bool, opens);

        DealWidget_Delivery page;
        DealWidget_Delivery_TableView *view = showHoldings(page);
        QVERIFY(view);
        const QModelIndex cell = view->model()->index(1, 11);
        const QRect rect = view->visualRect(cell);
        const QPoint at(dx >= 0 ? rect.left() + dx : rect.right() + dx, rect.top() + dy);

        QStringList shown;
        ModalAnswerer answerer([&shown](QWidget *modal) {
            shown << modal->objectName() << labelText(modal, "label_code_value")
                  << labelText(modal, "label_name_value") << labelText(modal, "label_availableNum_value")
                  << QString::number(part<QSpinBox>(modal, "spinBox_num")->value());
            static_cast<QDialog *>(modal)->reject();
        });
        QTest::mouseClick(view->viewport(), Qt::MouseButton(button), Qt::NoModifier, at);
        QCOMPARE(answerer.answered(), opens);
        if (opens) {
            const QAbstractItemModel *model = view->model();
            QCOMPARE(shown, QStringList({"Small_DeliveryHandling_Dialog", model->index(1, 0).data().toString(),
                                         model->index(1, 1).data().toString(), model->index(1, 3).data().toString(),
                                         model->index(1, 3).data().toString()}));
        }
    }

    // A press on a button that is never released on it leaves no pressed button behind,
    // neither after the rows are replaced nor after a release on another cell.
    void pressLeavesNoPressedButton_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("rows replaced after the press") << true;
        QTest::newRow("released on another cell") << false;
    }

    void pressLeavesNoPressedButton()
    {
        QFETCH(bool, reset);

        DealWidget_Delivery page;
        DealWidget_Delivery_TableView *view = showHoldings(page);
        QVERIFY(view);
        const QRect button = view->visualRect(view->model()->index(0, 11));
        const QImage before = view->viewport()->grab(button).toImage();

        const QPoint other = view->visualRect(view->model()->index(1, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
        if (reset) {
            page.slot_updateCapInfo();
            QCOMPARE(view->model()->rowCount(), 2);
        } else {
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, other);
        }
        const QImage after = view->viewport()->grab(button).toImage();
        if (reset)
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, other);
        QCOMPARE(after, before);
    }

    // The checks run in order; the first that fails shows its prompt and nothing is sent.
    void dialogChecksInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QString>("prompts");

        QTest::newRow("no quantity, nothing else") << 0 << "" << "" << "" << "请输入有效的提货数量！|||";
        QTest::newRow("no name and no address") << 1 << "" << "13800000000" << "" << "|姓名为空！||";
        QTest::newRow("ten digits") << 1 << "张三" << "1380000000" << "北京" << "||电话有误！|";
        QTest::newRow("no phone") << 1 << "张三" << "" << "" << "||电话有误！|";
        QTest::newRow("no address") << 1 << "张三" << "13800000000" << "" << "|||地址为空！";
    }

    void dialogChecksInOrder()
    {
        QFETCH(int, count);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, addr);
        QFETCH(QString, prompts);

        auto dialog = dialogFor(account.heldIds.at(0), 5);
        // A prompt of an earlier attempt goes at the next press.
        fill(dialog.get(), 0, QString(), QString(), QString());
        part<QPushButton>(dialog.get(), "pushButton_ok")->click();
        fill(dialog.get(), count, name, phone, addr);
        part<QPushButton>(dialog.get(), "pushButton_ok")->click();
        QCOMPARE(::prompts(dialog.get()), prompts);
        QVERIFY(account.standIn.server->requestsOf(TakePath).isEmpty());
    }

    // The quantity as the user leaves it is the one checked: an emptied box, or one with a
    // group separator, is no quantity, whether the user presses Return in it or clicks OK;
    // it keeps what was typed and nothing goes out. A typed quantity goes out.
    void typedQuantityIsTheOneChecked_data()
    {
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<QString>("sentCount");   // empty: nothing sent

        QTest::newRow("emptied, Return") << true << "" << true << "";
        QTest::newRow("emptied, OK clicked") << true << "" << false << "";
        QTest::newRow("9,9, Return") << false << "9,9" << true << "";
        QTest::newRow("9,9, OK clicked") << false << "9,9" << false << "";
        QTest::newRow("1,0, Return") << false << "1,0" << true << "";
        QTest::newRow("2, Return") << false << "2" << true << "2";
    }

    void typedQuantityIsTheOneChecked()
    {
        QFETCH(bool, emptied);
        QFETCH(QString, typed);
        QFETCH(bool, byReturn);
        QFETCH(QString, sentCount);

        const QString id = account.heldIds.at(2);
        auto dialog = dialogFor(id, 99);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        const QList<QPair<const char *, QString>> consignee{{"lineEdit_userName", QStringLiteral("张三")},
                                                            {"lineEdit_userPhone", QStringLiteral("13800000000")},
                                                            {"lineEdit_userAddr", QStringLiteral("北京")}};
        for (const auto &field : consignee) {
            auto *edit = part<QLineEdit>(dialog.get(), field.first);
            QTest::mouseClick(edit, Qt::LeftButton);
            // Chinese comes through the input method, digits from the keys.
            if (field.second.at(0).unicode() < 128) {
                QTest::keyClicks(edit, field.second);
            } else {
                QInputMethodEvent typed;
                typed.setCommitString(field.second);
                QApplication::sendEvent(edit, &typed);
            }
            QCOMPARE(edit->text(), field.second);
        }
        auto *quantity = part<QSpinBox>(dialog.get(), "spinBox_num");
        QTest::mouseClick(quantity, Qt::LeftButton);
        QTRY_VERIFY(quantity->hasFocus());
        QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
        if (emptied)
            QTest::keyClick(quantity, Qt::Key_Delete);
        else
            QTest::keyClicks(quantity, typed);
        QCOMPARE(quantity->text(), typed);

        BoxAnswers boxes;
        if (byReturn)
            QTest::keyClick(quantity, Qt::Key_Return);
        else
            QTest::mouseClick(part<QPushButton>(dialog.get(), "pushButton_ok"), Qt::LeftButton);
        QVERIFY(StandInServer::waitIdle());
        if (sentCount.isEmpty()) {
            QCOMPARE(::prompts(dialog.get()), QStringLiteral("请输入有效的提货数量！|||"));
            QCOMPARE(quantity->text(), typed);
            QVERIFY(boxes.texts.isEmpty());
            QVERIFY(dialog->isVisible());
            QVERIFY(account.standIn.server->requestsOf(TakePath).isEmpty());
        } else {
            QCOMPARE(boxes.texts, QStringList("提货申请成功！"));
            QCOMPARE(account.sent(TakePath),
                     QStringList(TakePath + QStringLiteral(R"( {"addr":"北京","collectionID":"%1","count":%2,)"
                                                           R"("name":"张三","phone":"13800000000"})")
                                                .arg(id, sentCount)));
        }
    }

    // The collection's names come from the server: shown as text, never as markup.
    void dialogShowsNamesAsText()
    {
        Small_DeliveryHandling_Dialog dialog;
        dialog.setCollectionCode(QStringLiteral("<i>600001</i>"));
        dialog.setCollectionName(QStringLiteral("<img src=x>藏品"));
        dialog.setAvailableNumber(7);
        for (const char *name : {"label_code_value", "label_name_value"})
            QCOMPARE(part<QLabel>(&dialog, name)->textFormat(), Qt::PlainText);
        QCOMPARE(labelText(&dialog, "label_name_value"), QStringLiteral("<img src=x>藏品"));
        QCOMPARE(part<QSpinBox>(&dialog, "spinBox_num")->maximum(), 7);
        QCOMPARE(part<QSpinBox>(&dialog, "spinBox_num")->value(), 7);
    }

    // The phone field takes only the beginning of a mobile number.
    void phoneFieldTakesMobileNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a number") << "13800000000" << "13800000000";
        QTest::newRow("no twelfth digit") << "138000000001" << "13800000000";
        QTest::newRow("first digit not 1") << "23800000000" << "";
        QTest::newRow("second digit 2 refused") << "12" << "1";
        QTest::newRow("a bar is no digit") << "1|" << "1";
        QTest::newRow("letters refused") << "13a8" << "138";
    }

    void phoneFieldTakesMobileNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto dialog = dialogFor(account.heldIds.at(0), 5);
        auto *phone = part<QLineEdit>(dialog.get(), "lineEdit_userPhone");
        QTest::keyClicks(phone, typed);
        QCOMPARE(phone->text(), shown);
    }

    // A good request: the quantity as a number, the id as text; the success box, then the
    // dialog closes accepted.
    void deliverySucceeds()
    {
        const QString id = account.heldIds.at(0);
        auto dialog = dialogFor(id, 5);
        dialog->show();
        fill(dialog.get(), 2, QStringLiteral("  "), QStringLiteral("13800000000"), QStringLiteral("北京 朝阳"));
        BoxAnswers boxes;
        part<QPushButton>(dialog.get(), "pushButton_ok")->click();
        QCOMPARE(boxes.texts, QStringList("提货申请成功！"));
        QCOMPARE(boxes.titles, QStringList("温馨提示"));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(account.sent(TakePath),
                 QStringList(TakePath + QStringLiteral(R"( {"addr":"北京 朝阳","collectionID":"%1","count":2,)"
                                                       R"("name":"  ","phone":"13800000000"})").arg(id)));
    }

    // Refused by the server (status 0): its reason in a box, the dialog open with the values.
    void deliveryRefusedKeepsTheDialog()
    {
        auto dialog = dialogFor(account.heldIds.at(2), 1000);
        dialog->show();
        fill(dialog.get(), 1000, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
        BoxAnswers boxes;
        part<QPushButton>(dialog.get(), "pushButton_ok")->click();
        QCOMPARE(boxes.texts, QStringList("可提数量不足"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(part<QLineEdit>(dialog.get(), "lineEdit_userName")->text(), QStringLiteral("张三"));
        QCOMPARE(account.standIn.server->requestsOf(TakePath).size(), 1);
    }

    // Replies of the other statuses to the dialog's request: status 0 shows the server's text
    // as text, any other status shows nothing.
    void deliveryReplyStatuses_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("status 0 with markup") << R"({"status":0,"msg":"<b>地址</b>不对"})"
                                              << QStringList("<b>地址</b>不对");
        QTest::newRow("status 2") << R"({"status":2,"msg":"请重新登录"})" << QStringList();
    }

    void deliveryReplyStatuses()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, boxes);
        auto dialog = dialogFor(account.heldIds.at(2), 3);
        dialog->show();
        fill(dialog.get(), 1, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
        account.standIn.server->setFault(TakePath, SimFault::raw(TakePath.toUtf8() + '(' + reply.toUtf8() + ')'));
        BoxAnswers answers;
        QTest::mouseClick(part<QPushButton>(dialog.get(), "pushButton_ok"), Qt::LeftButton);
        QCOMPARE(answers.texts, boxes);
        QVERIFY(dialog->isVisible());
        QCOMPARE(account.standIn.server->requestsOf(TakePath).size(), 1);
    }

    // An address too long for one encrypted block is refused with a clear message before
    // anything goes out.
    void longAddressRefusedBeforeSending()
    {
        auto dialog = dialogFor(account.heldIds.at(2), 3);
        dialog->show();
        fill(dialog.get(), 1, QStringLiteral("张三"), QStringLiteral("13800000000"),
             QStringLiteral("北京市朝阳区建国门外大街某某小区十二号楼三单元一千二百零一室请放在门口"));
        BoxAnswers boxes;
        part<QPushButton>(dialog.get(), "pushButton_ok")->click();
        QCOMPARE(boxes.texts, QStringList("收货信息过长，请缩短姓名或地址后重试"));
        QVERIFY(dialog->isVisible());
        QVERIFY(TradedAccount::nothingPending());
        QVERIFY(account.standIn.server->requestsOf(TakePath).isEmpty());
    }

    // A consignee and an address typed with parentheses go out as typed; the server's list
    // carries the consignee back with its parentheses as they are, and the records read it.
    void parenthesesComeBackAsTyped()
    {
        const QString consignee = QStringLiteral("李(代)");
        const QString address = QStringLiteral("京(东)");
        auto dialog = dialogFor(account.heldIds.at(2), 3);
        dialog->show();
        fill(dialog.get(), 1, consignee, QStringLiteral("13912345678"), address);
        BoxAnswers boxes;
        QTest::mouseClick(part<QPushButton>(dialog.get(), "pushButton_ok"), Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList("提货申请成功！"));
        const QList<SimRequest> sent = account.standIn.server->requestsOf(TakePath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().params.value("name").toString(), consignee);
        QCOMPARE(sent.first().params.value("addr").toString(), address);

        QList<QByteArray> listBodies;
        const QMetaObject::Connection tap = connect(
            account.standIn.server.get(), &SimServer::answerSent, this,
            [&listBodies](const SimRequest &request, const QByteArray &body) {
                if (request.path == ListPath)
                    listBodies << body;
            });
        DealWidget_Select_DeliveryRecord page;
        auto *view = showRecords(page, 1);
        disconnect(tap);
        QVERIFY(view);
        QCOMPARE(listBodies.size(), 1);
        QVERIFY2(listBodies.first().contains(QStringLiteral("\"to\":\"%1\"").arg(consignee).toUtf8()),
                 listBodies.first().constData());
        QCOMPARE(cellOf(view->model(), 9, view->recordModel()->takeIdAt(0), 7), consignee);
    }

    // The record page: every show asks for page 1 without dates; the select button applies
    // the bar's dates.
    void recordPageQueries()
    {
        DealWidget_Select_DeliveryRecord page;
        page.findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"))->setDate(QDate(2026, 12, 1));
        page.findChild<QDateEdit *>(QStringLiteral("dateEdit_stopDate"))->setDate(QDate(2026, 12, 31));
        page.show();
        QTRY_COMPARE(account.sent(ListPath).size(), 1);
        QVERIFY(StandInServer::waitIdle());
        page.slot_selectButton_clicked();
        QTRY_COMPARE(account.sent(ListPath).size(), 2);
        QCOMPARE(account.sent(ListPath),
                 QStringList({ListPath + R"( {"end":"","page":"1","start":""})",
                              ListPath + R"( {"end":"2026/12/31","page":"1","start":"2026/12/01"})"}));
        QVERIFY(StandInServer::waitIdle());
        page.findChild<DealWidget_Select_DeliveryRecord_TableView *>()->requestPageDown();
        QTRY_COMPARE(account.sent(ListPath).size(), 3);
        QCOMPARE(account.sent(ListPath).last(), ListPath + R"( {"end":"2026/12/31","page":"2","start":"2026/12/01"})");
    }

    // A pending request shows "取消"; OK on the question sends its takeID, then page 1 is
    // loaded again without dates and the success notice shows.
    void cancelPendingRequest()
    {
        requestDelivery(account.heldIds.at(2));
        DealWidget_Select_DeliveryRecord page;
        page.findChild<QDateEdit *>(QStringLiteral("dateEdit_startDate"))->setDate(QDate(2026, 12, 1));
        page.resize(1800, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *view = page.findChild<DealWidget_Select_DeliveryRecord_TableView *>();
        QTRY_VERIFY(view->model()->rowCount() >= 1);
        QCOMPARE(view->model()->index(0, 4).data().toString(), QStringLiteral("待审核"));
        QCoreApplication::processEvents();
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        const QString takeID = model->takeIdAt(0);
        const QString question = QStringLiteral("单号：%1\n名称：%2\n数量：%3\n确定取消提货？")
                                     .arg(model->orderAt(0), model->nameAt(0), model->quantityAt(0));
        QVERIFY(takeID != model->orderAt(0));

        BoxAnswers boxes;
        const QRect cell = view->visualRect(model->index(0, 13));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(boxes.texts, QStringList({question, "取消提货成功"}));
        QCOMPARE(account.sent(CancelPath), QStringList(CancelPath + QStringLiteral(R"( {"takeID":"%1"})").arg(takeID)));
        QTRY_COMPARE(account.sent(ListPath).size(), 1);
        QCOMPARE(account.sent(ListPath).first(), ListPath + R"( {"end":"","page":"1","start":""})");
        QTRY_COMPARE(view->model()->index(0, 4).data().toString(), QStringLiteral("已取消"));
        QCOMPARE(view->paging().currentPage, 1);
    }

    // The cancellation waits for its slow answer when the login ends (as the windows end it
    // when the server says the account logged in elsewhere). Its success is still told, but
    // the records are not asked for again under the ended login.
    void cancellationAnsweredAfterTheLoginEnded()
    {
        requestDelivery(account.heldIds.at(2));
        DealWidget_Select_DeliveryRecord page;
        auto *view = showRecords(page, 1);
        QVERIFY(view);
        const QString question = cancelQuestion(view->recordModel(), 0);
        account.standIn.server->setFault(CancelPath, SimFault::delay(1500));
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        const auto loggedInAgain = qScopeGuard([engine] {
            engine->stopEngine();
            engine->isLogged = true;
        });
        QObject guard;
        QTimer::singleShot(300, &guard, [engine] { engine->endLogin(); });

        BoxAnswers boxes;
        clickButton(view, 0, 13);
        QCOMPARE(boxes.texts, QStringList({question, QStringLiteral("取消提货成功")}));
        QCOMPARE(account.sent(CancelPath).size(), 1);
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(account.sent(ListPath), QStringList());
    }

    // Only a pending row has a button; a cancelled question sends nothing; a release just
    // inside the painted button but outside the hit area does nothing.
    void cancelButtonOnlyWherePending()
    {
        requestDelivery(account.heldIds.at(2));
        DealWidget_Select_DeliveryRecord page;
        page.resize(1800, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *view = page.findChild<DealWidget_Select_DeliveryRecord_TableView *>();
        QTRY_VERIFY(view->model()->rowCount() >= 2);
        QCoreApplication::processEvents();
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();
        QCOMPARE(view->model()->index(1, 4).data().toString(), QStringLiteral("已取消"));

        const QRect pending = view->visualRect(view->model()->index(0, 13));
        const QRect cancelled = view->visualRect(view->model()->index(1, 13));
        {
            ModalAnswerer none([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cancelled.center());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pending.center() - QPoint(0, pending.height() / 2 - 2));
            QVERIFY(!none.answered());
        }
        BoxAnswers boxes({BoxAnswers::cancel()});
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, pending.center());
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(account.standIn.server->requestsOf(CancelPath).isEmpty());
    }

    // A refused cancellation tells the reason, or a text of its own; the table stays.
    void cancelRefused()
    {
        DealWidget_Select_DeliveryRecord_TableView view;
        BoxAnswers boxes;
        emit TradedAccount::actions()->signal_cancelDelivery_failed(QStringLiteral("已发货"));
        emit TradedAccount::actions()->signal_cancelDelivery_failed(QString());
        QCOMPARE(boxes.texts, QStringList({"已发货", "取消提货失败"}));
        QVERIFY(account.standIn.server->requestsOf(ListPath).isEmpty());
    }

    // While one cancellation waits for its late answer no other is offered: a click on the
    // second request's button asks nothing, then or later. Once answered, it is offered again.
    void secondCancellationNotOfferedWhileTheFirstWaits()
    {
        DealWidget_Select_DeliveryRecord page;
        auto *view = showTwoPending(page);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        QCOMPARE(column(model, 4).mid(0, 2), QStringList({"待审核", "待审核"}));
        const QString first = model->takeIdAt(0);
        const QString second = model->takeIdAt(1);
        const QString firstQuestion = cancelQuestion(model, 0);
        const QString secondQuestion = cancelQuestion(model, 1);

        account.standIn.server->setFault(CancelPath, SimFault::delay(700));
        WhenReceived meanwhile(account.standIn.server.get(), CancelPath, [&] { clickButton(view, 1, 13); });
        {
            BoxAnswers boxes;
            clickButton(view, 0, 13);
            QVERIFY(meanwhile.ran());
            QCOMPARE(boxes.texts, QStringList({firstQuestion, "取消提货成功"}));
        }
        QCOMPARE(account.sent(CancelPath), QStringList(CancelPath + QStringLiteral(R"( {"takeID":"%1"})").arg(first)));
        QTRY_COMPARE(statusOf(model, first), QStringLiteral("已取消"));
        QCOMPARE(statusOf(model, second), QStringLiteral("待审核"));

        QCoreApplication::processEvents();
        BoxAnswers again({BoxAnswers::cancel()});
        clickButton(view, rowOfTake(model, second), 13);
        QCOMPARE(again.texts, QStringList(secondQuestion));
        QCOMPARE(account.standIn.server->requestsOf(CancelPath).size(), 1);
    }

    // While a cancellation waits, the 取消 of every pending row is still drawn, greyed as every
    // control that is off, and takes no click; once answered it looks as before.
    void cancelButtonsDrawnOffWhileACancellationWaits()
    {
        DealWidget_Select_DeliveryRecord page;
        auto *view = showTwoPending(page);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        QCOMPARE(column(model, 4).mid(0, 2), QStringList({"待审核", "待审核"}));
        const QString second = model->takeIdAt(1);
        // The button as painted in its cell: 1 pixel in from top and bottom, 20 from the sides.
        const auto drawnButton = [view, model, second] {
            const QRect cell = view->visualRect(view->model()->index(rowOfTake(model, second), 13));
            return view->viewport()->grab(cell.marginsRemoved(QMargins(20, 1, 20, 1))).toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage on = drawnButton();
        const auto blank = [](const QImage &image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return false;
            return true;
        };
        QVERIFY(!blank(on));

        account.standIn.server->setFault(CancelPath, SimFault::delay(700));
        QImage off;
        WhenReceived meanwhile(account.standIn.server.get(), CancelPath, [&] {
            view->viewport()->repaint();
            off = drawnButton();
            clickButton(view, rowOfTake(model, second), 13);
        });
        {
            BoxAnswers boxes;
            clickButton(view, 0, 13);
            QVERIFY(meanwhile.ran());
            QCOMPARE(boxes.texts.size(), 2);
            QCOMPARE(boxes.texts.at(1), QStringLiteral("取消提货成功"));
        }
        QVERIFY2(!blank(off), "the button vanished");
        QVERIFY(drawnGreyed(off, on));
        QCOMPARE(account.standIn.server->requestsOf(CancelPath).size(), 1);
        QTRY_COMPARE(statusOf(model, second), QStringLiteral("待审核"));
        QTRY_VERIFY(drawnButton() == on);
    }

    // The server cancelled the request but its answer was lost: the user is told the outcome
    // is unknown, and the records come again from the server.
    void lostCancellationReloadsTheRecords_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("server error") << int(SimFault::HttpError);
        QTest::newRow("no answer") << int(SimFault::NoAnswer);
    }

    void lostCancellationReloadsTheRecords()
    {
        QFETCH(int, fault);
        requestDelivery(account.heldIds.at(2));
        DealWidget_Select_DeliveryRecord page;
        auto *view = showRecords(page, 1);
        QVERIFY(view);
        const QString takeID = view->recordModel()->takeIdAt(0);
        const QString question = cancelQuestion(view->recordModel(), 0);
        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == SimFault::NoAnswer)
            RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(1000);
        account.standIn.server->setFault(CancelPath, SimFault::of(SimFault::Kind(fault)));

        BoxAnswers boxes;
        clickButton(view, 0, 13);
        QCOMPARE(boxes.texts,
                 QStringList({question, QStringLiteral("取消提货结果未知（%1），请在重新载入的提货记录中查看")
                                            .arg(lostReason(fault))}));
        QCOMPARE(account.sent(CancelPath), QStringList(CancelPath + QStringLiteral(R"( {"takeID":"%1"})").arg(takeID)));
        QTRY_COMPARE(statusOf(view->recordModel(), takeID), QStringLiteral("已取消"));
        QCOMPARE(account.sent(ListPath), QStringList(ListPath + R"( {"end":"","page":"1","start":""})"));
    }

    // The server cancelled the request and its answer was lost; the server then stays away for
    // a few reloads of the records. The reload is asked again until the server answers: the
    // list ends with the request cancelled and no 取消 offered for it, and the user read one
    // notice.
    void lostCancellationIsReloadedUntilAnswered_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("reloadFault");
        QTest::addColumn<int>("failedReloads");
        QTest::newRow("hung up after cancelling; reloads refused by server errors")
            << int(SimFault::HangUp) << int(SimFault::HttpError) << 3;
        QTest::newRow("no answer; reloads unanswered") << int(SimFault::NoAnswer) << int(SimFault::NoAnswer) << 2;
    }

    void lostCancellationIsReloadedUntilAnswered()
    {
        QFETCH(int, fault);
        QFETCH(int, reloadFault);
        QFETCH(int, failedReloads);
        requestDelivery(account.heldIds.at(2));
        DealWidget_Select_DeliveryRecord page;
        auto *view = showRecords(page, 1);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        const QString takeID = model->takeIdAt(0);
        QCOMPARE(statusOf(model, takeID), QStringLiteral("待审核"));
        const QString question = cancelQuestion(model, 0);
        // Short only for answers that never come: the others are not cut off however slow
        // the machine.
        if (fault == SimFault::NoAnswer || reloadFault == SimFault::NoAnswer)
            RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(1000);
        account.standIn.server->setFault(CancelPath, SimFault::of(SimFault::Kind(fault)));
        SimFault down = SimFault::of(SimFault::Kind(reloadFault));
        down.times = failedReloads;
        account.standIn.server->setFault(ListPath, down);

        BoxAnswers boxes;
        clickButton(view, 0, 13);
        QCOMPARE(account.sent(CancelPath), QStringList(CancelPath + QStringLiteral(R"( {"takeID":"%1"})").arg(takeID)));
        QTRY_VERIFY_WITH_TIMEOUT(account.sent(ListPath).size() == failedReloads + 1, 30000);
        QTRY_COMPARE(statusOf(model, takeID), QStringLiteral("已取消"));
        QCOMPARE(boxes.texts,
                 QStringList({question, QStringLiteral("取消提货结果未知（%1），请在重新载入的提货记录中查看")
                                            .arg(lostReason(fault == SimFault::HangUp ? SimFault::HttpError : fault))}));
        for (const QString &sent : account.sent(ListPath))
            QCOMPARE(sent, ListPath + R"( {"end":"","page":"1","start":""})");

        // Its row offers nothing more.
        ModalAnswerer none([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        QCoreApplication::processEvents();
        clickButton(view, rowOfTake(model, takeID), 13);
        QVERIFY(!none.answered());
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(account.sent(ListPath).size(), failedReloads + 1);
    }

    // The user turns the records to page 2 on a slow line and, before it comes, cancels the
    // newest request of page 1; the server cancels it, then hangs up. Page 2 was asked before
    // the cancellation and does not answer for the reload: the records show page 1 as the
    // server has it now, and the next turn asks for page 2.
    void lostCancellationWithAPageTurnInFlight()
    {
        DealWidget_Select_DeliveryRecord page;
        auto *view = showMoreThanAPage(page, 11);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        QStringList pageOne;
        for (int row = 0; row < model->rowCount(); ++row)
            pageOne << model->takeIdAt(row);
        const QString takeID = model->takeIdAt(0);
        QStringList statuses = column(model, 4);
        QCOMPARE(statuses.first(), QStringLiteral("待审核"));
        statuses.first() = QStringLiteral("已取消");
        account.standIn.server->setFault(ListPath, once(SimFault::delay(5000)));

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(ListPath), QStringList(ListPath + R"( {"end":"","page":"2","start":""})"));
        BoxAnswers boxes;
        cancelFirstRowLosingTheAnswer(view, model, boxes);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(statusOf(model, takeID), QStringLiteral("已取消"), 30000);
        // Nothing older comes after.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->takeIdAt(row);
        QCOMPARE(shown, pageOne);
        QCOMPARE(column(model, 4), statuses);
        QCOMPARE(account.sent(ListPath).last(), ListPath + R"( {"end":"","page":"1","start":""})");
        QCOMPARE(boxes.texts.size(), 2);

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(ListPath).last(), ListPath + R"( {"end":"","page":"2","start":""})");
        QVERIFY(StandInServer::waitIdle());
    }

    // A cancellation's answer is lost and the reload of page 1 is slow; before it comes the user
    // turns to page 2. The reload was asked for page 1: the records show page 2 under page 2,
    // nothing older comes after, and page 1 shows the request cancelled.
    void pageTurnWhileTheReloadIsOnItsWay()
    {
        DealWidget_Select_DeliveryRecord page;
        auto *view = showMoreThanAPage(page, 11);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        const auto shownTakes = [model] { return column(model, 9); };
        const QStringList pageOne = shownTakes();
        const QStringList pageTwo = turnToNextPage(view);
        QVERIFY(!pageTwo.isEmpty());
        turnWheel(view->viewport(), 120, 5);
        QTRY_COMPARE(shownTakes(), pageOne);
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        const QString takeID = model->takeIdAt(0);
        account.standIn.server->setFault(ListPath, once(SimFault::delay(5000)));
        BoxAnswers boxes;
        cancelFirstRowLosingTheAnswer(view, model, boxes);
        if (QTest::currentTestFailed())
            return;
        const QString askedForPage = ListPath + R"( {"end":"","page":"%1","start":""})";
        QTRY_COMPARE(account.sent(ListPath), QStringList(askedForPage.arg(1)));

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(shownTakes(), pageTwo);
        QCOMPARE(view->paging().currentPage, 2);
        // Nothing older comes after.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(shownTakes(), pageTwo);
        QCOMPARE(view->paging().currentPage, 2);
        QCOMPARE(account.sent(ListPath), QStringList({askedForPage.arg(1), askedForPage.arg(2)}));
        QCOMPARE(boxes.texts.size(), 2);

        turnWheel(view->viewport(), 120, 5);
        QTRY_COMPARE(statusOf(model, takeID), QStringLiteral("已取消"));
        QCOMPARE(shownTakes(), pageOne);
    }

    // The user turns the records to page 2 and cancels a request there; the server cancels it,
    // then hangs up. The reload asks for the page the user was looking at, so the request shows
    // cancelled where it was, and the next turn goes on from that page. Should the server list
    // that page empty by then, the page before shows. A turn back to page 1 still on its way
    // when the cancellation went out does not count: page 2 was shown.
    void lostCancellationReloadsThePageInView_data()
    {
        QTest::addColumn<bool>("pageTwoGone");     // the server lists page 2 empty at the reload
        QTest::addColumn<bool>("turnUpOnItsWay");
        QTest::addColumn<QStringList>("pagesAsked");   // the list requests from the cancellation on
        QTest::addColumn<int>("pageShown");
        QTest::addColumn<QString>("nextDownAsks");

        QTest::newRow("page 2 as it was") << false << false << QStringList{"2"} << 2 << "3";
        QTest::newRow("page 2 gone") << true << false << QStringList{"2", "1"} << 1 << "2";
        QTest::newRow("a turn up on its way") << false << true << QStringList{"1", "2"} << 2 << "3";
    }

    void lostCancellationReloadsThePageInView()
    {
        QFETCH(bool, pageTwoGone);
        QFETCH(bool, turnUpOnItsWay);
        QFETCH(QStringList, pagesAsked);
        QFETCH(int, pageShown);
        QFETCH(QString, nextDownAsks);
        // The newest twelve are pending: two of them begin page 2.
        DealWidget_Select_DeliveryRecord page;
        auto *view = showMoreThanAPage(page, 12);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        const auto shownTakes = [model] { return column(model, 9); };
        const QStringList pageOne = shownTakes();
        const QStringList pageOneStatuses = column(model, 4);
        const QStringList pageTwo = turnToNextPage(view);
        QVERIFY(!pageTwo.isEmpty());
        QStringList pageTwoStatuses = column(model, 4);
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        QCOMPARE(pageTwoStatuses.first(), QStringLiteral("待审核"));
        pageTwoStatuses.first() = QStringLiteral("已取消");
        if (turnUpOnItsWay) {
            account.standIn.server->setFault(ListPath, once(SimFault::delay(5000)));
            turnWheel(view->viewport(), 120, 5);
            QTRY_COMPARE(account.sent(ListPath).size(), 1);
        }
        if (pageTwoGone)
            account.standIn.server->setFault(ListPath, once(SimFault::raw(ListPath.toUtf8() + R"(({"status":1,"list":[]}))")));
        BoxAnswers boxes;
        cancelFirstRowLosingTheAnswer(view, model, boxes);
        if (QTest::currentTestFailed())
            return;

        const QString askedForPage = ListPath + R"( {"end":"","page":"%1","start":""})";
        QStringList asked;
        for (const QString &number : pagesAsked)
            asked << askedForPage.arg(number);
        const QStringList takesShown = pageShown == 2 ? pageTwo : pageOne;
        const QStringList statusesShown = pageShown == 2 ? pageTwoStatuses : pageOneStatuses;
        QTRY_VERIFY_WITH_TIMEOUT(shownTakes() == takesShown && column(model, 4) == statusesShown, 30000);
        // Nothing older comes after.
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(shownTakes(), takesShown);
        QCOMPARE(column(model, 4), statusesShown);
        QCOMPARE(account.sent(ListPath), asked);
        QCOMPARE(boxes.texts.size(), 2);

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(ListPath).size(), asked.size() + 1);
        QCOMPARE(account.sent(ListPath).last(), askedForPage.arg(nextDownAsks));
        QVERIFY(StandInServer::waitIdle());
    }

    // 取消 on a record, confirmed; while the cancellation waits the user sets 2016/01/01 to
    // 2016/01/01 and presses 查询 (nothing that day); then its answer is lost. The reload asks
    // under the dates the bar shows: the table lists that day's records, none, and the next turn
    // asks under them too.
    void queryWhileACancellationWaitsIsWhatReloads()
    {
        requestDelivery(account.heldIds.at(2));
        DealWidget_Select_DeliveryRecord page;
        auto *view = showRecords(page, 1);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        const QString question = cancelQuestion(model, 0);
        SimFault lost = SimFault::of(SimFault::HangUp);
        lost.delayMs = 1000;
        account.standIn.server->setFault(CancelPath, lost);
        const QDate day(2016, 1, 1);
        WhenReceived meanwhile(account.standIn.server.get(), CancelPath, [&page, day] {
            part<QDateEdit>(&page, "dateEdit_startDate")->setDate(day);
            part<QDateEdit>(&page, "dateEdit_stopDate")->setDate(day);
            QTest::mouseClick(part<QPushButton>(&page, "pushButton_select"), Qt::LeftButton);
        });

        BoxAnswers boxes;
        clickButton(view, 0, 13);
        QVERIFY(meanwhile.ran());
        QCOMPARE(boxes.texts,
                 QStringList({question, QStringLiteral("取消提货结果未知（网络错误），请在重新载入的提货记录中查看")}));
        const QString onTheDay = ListPath + R"( {"end":"2016/01/01","page":"%1","start":"2016/01/01"})";
        QTRY_COMPARE(account.sent(ListPath), QStringList({onTheDay.arg(1), onTheDay.arg(1)}));
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(part<QDateEdit>(&page, "dateEdit_startDate")->date(), day);
        QCOMPARE(part<QDateEdit>(&page, "dateEdit_stopDate")->date(), day);

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(ListPath).size(), 3);
        QCOMPARE(account.sent(ListPath).last(), onTheDay.arg(2));
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(boxes.texts.size(), 2);
    }

    // The user cancels the first request of page 2 and its answer is lost; the reload finds
    // page 2 empty, and the server refuses the page before. The user reads the server's words;
    // page 2's rows stay under their number, so the next turn asks for page 3.
    void refusedStepBackKeepsThePageShown()
    {
        DealWidget_Select_DeliveryRecord page;
        auto *view = showMoreThanAPage(page, 12);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        const QStringList pageTwo = turnToNextPage(view);
        QVERIFY(!pageTwo.isEmpty());
        const QStringList pageTwoStatuses = column(model, 4);
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        SimFault gone = once(SimFault::raw(ListPath.toUtf8() + R"(({"status":1,"list":[]}))"));
        gone.delayMs = 500;
        account.standIn.server->setFault(ListPath, gone);
        // Set while the empty answer is on its way, for the request that follows it.
        WhenReceived refuseNext(account.standIn.server.get(), ListPath, [this] {
            account.standIn.server->setFault(
                ListPath, once(SimFault::raw(ListPath.toUtf8() + R"(({"status":0,"msg":"系统繁忙"}))")));
        });
        BoxAnswers boxes;
        cancelFirstRowLosingTheAnswer(view, model, boxes);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 3, 15000);
        QCOMPARE(boxes.texts.last(), QStringLiteral("重新载入失败（系统繁忙），列表未更新，请稍后重新查询"));
        const QString askedForPage = ListPath + R"( {"end":"","page":"%1","start":""})";
        QCOMPARE(account.sent(ListPath), QStringList({askedForPage.arg(2), askedForPage.arg(1)}));
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(column(model, 9), pageTwo);
        QCOMPARE(column(model, 4), pageTwoStatuses);
        QCOMPARE(view->paging().currentPage, 2);

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(ListPath).size(), 3);
        QCOMPARE(account.sent(ListPath).last(), askedForPage.arg(3));
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(boxes.texts.size(), 3);
    }

    // Page 2 of the records shown. The user cancels its first request; the answer is lost and
    // the reload of page 2 is slow. Before it comes the user turns on to page 3, which the
    // server lists empty, so page 2 is asked again, and that request fails. The turn took the
    // reload's place: a lost one is asked again until page 2 comes, with the request cancelled;
    // a refused one is told with the server's words, page 2's rows staying under their number.
    void turnOnWhileTheReloadIsOnItsWay_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("page 2 lost") << false;
        QTest::newRow("page 2 refused") << true;
    }

    void turnOnWhileTheReloadIsOnItsWay()
    {
        QFETCH(bool, refused);
        DealWidget_Select_DeliveryRecord page;
        auto *view = showMoreThanAPage(page, 12);
        QVERIFY(view);
        const DealWidget_Select_DeliveryRecord_Model *model = view->recordModel();
        const QStringList pageTwo = turnToNextPage(view);
        QVERIFY(!pageTwo.isEmpty());
        const QString takeID = model->takeIdAt(0);
        QStringList statuses = column(model, 4);
        QCOMPARE(statuses.first(), QStringLiteral("待审核"));
        QVERIFY(StandInServer::waitIdle());
        account.standIn.server->clearRequests();

        const QString askedForPage = ListPath + R"( {"end":"","page":"%1","start":""})";
        account.standIn.server->setFault(ListPath, once(SimFault::delay(5000)));
        BoxAnswers boxes;
        cancelFirstRowLosingTheAnswer(view, model, boxes);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(account.sent(ListPath), QStringList(askedForPage.arg(2)));
        account.standIn.server->clearRequests();
        // Page 3 comes empty, a little later; the request after it fails.
        SimFault gone = once(SimFault::raw(ListPath.toUtf8() + R"(({"status":1,"list":[]}))"));
        gone.delayMs = 500;
        account.standIn.server->setFault(ListPath, gone);
        const SimFault fails = refused ? SimFault::raw(ListPath.toUtf8() + R"(({"status":0,"msg":"系统繁忙"}))")
                                       : SimFault::of(SimFault::HttpError);
        WhenReceived failNext(account.standIn.server.get(), ListPath,
                              [this, fails] { account.standIn.server->setFault(ListPath, once(fails)); });
        turnWheel(view->viewport(), -120, 5);

        QStringList asked({askedForPage.arg(3), askedForPage.arg(2)});
        if (refused) {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 3, 15000);
            QCOMPARE(boxes.texts.last(), QStringLiteral("重新载入失败（系统繁忙），列表未更新，请稍后重新查询"));
        } else {
            statuses.first() = QStringLiteral("已取消");
            asked << askedForPage.arg(2);
            QTRY_COMPARE_WITH_TIMEOUT(statusOf(model, takeID), QStringLiteral("已取消"), 30000);
        }
        QVERIFY(StandInServer::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(account.sent(ListPath), asked);
        QCOMPARE(column(model, 9), pageTwo);
        QCOMPARE(column(model, 4), statuses);
        QCOMPARE(view->paging().currentPage, 2);
        QCOMPARE(boxes.texts.size(), refused ? 3 : 2);

        turnWheel(view->viewport(), -120, 5);
        QTRY_COMPARE(account.sent(ListPath).size(), asked.size() + 1);
        QCOMPARE(account.sent(ListPath).last(), askedForPage.arg(3));
        QVERIFY(StandInServer::waitIdle());
    }

    // While the request waits for its late answer the dialog's OK is not offered (off and
    // drawn greyed): a second press sends nothing; one request reaches the server and one notice shows.
    void noSecondDeliveryWhileTheFirstWaits()
    {
        auto dialog = dialogFor(account.heldIds.at(0), 5);
        dialog->show();
        fill(dialog.get(), 1, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
        auto *ok = part<QPushButton>(dialog.get(), "pushButton_ok");
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QImage on = drawnAs(ok);
        account.standIn.server->setFault(TakePath, SimFault::delay(700));
        bool offeredWhileWaiting = true;
        bool greyed = false;
        WhenReceived meanwhile(account.standIn.server.get(), TakePath, [&] {
            offeredWhileWaiting = ok->isEnabled();
            greyed = drawnGreyed(drawnAs(ok), on);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        BoxAnswers boxes;
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(meanwhile.ran());
        QVERIFY(StandInServer::waitIdle());
        QVERIFY(!offeredWhileWaiting);
        QVERIFY(greyed);
        QCOMPARE(boxes.texts, QStringList("提货申请成功！"));
        QCOMPARE(account.standIn.server->requestsOf(TakePath).size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // A request waits; the user closes its dialog and opens the dialog of another holding.
    // That one offers no 确定 (a press sends nothing), and hears nothing of the first request:
    // its answer, or the loss of it, is told once, as it comes, while the second dialog is
    // still open, which then offers 确定 again.
    void secondDialogOpenedWhileARequestWaits_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("answered late") << int(SimFault::None) << QStringLiteral("提货申请成功！");
        QTest::newRow("time limit") << int(SimFault::NoAnswer)
                                    << QStringLiteral("提货申请结果未知（服务器响应超时），请先在提货记录中查看该申请是否已提交");
    }

    void secondDialogOpenedWhileARequestWaits()
    {
        QFETCH(int, fault);
        QFETCH(QString, told);
        DealWidget_Delivery page;
        DealWidget_Delivery_TableView *view = showHoldings(page);
        QVERIFY(view);
        QVERIFY(view->model()->rowCount() >= 2);
        if (fault == SimFault::None) {
            account.standIn.server->setFault(TakePath, SimFault::delay(2500));
        } else {
            RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(2500);
            account.standIn.server->setFault(TakePath, SimFault::of(SimFault::NoAnswer));
        }

        QStringList seen;                 // the boxes, and "closed" when the second dialog closes
        bool secondOffered = true;        // its 确定 as it opened
        bool secondOfferedAfter = false;  // and once the first request was told
        QList<QPointer<QDialog>> dialogs;
        QPointer<QWidget> last;
        QElapsedTimer secondOpen;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // Left waiting for an answer that does not come while it is open: closed.
            if (dialogs.size() == 2 && dialogs.at(1) && dialogs.at(1)->isVisible() && secondOpen.elapsed() > 15000) {
                seen << QStringLiteral("closed");
                dialogs.at(1)->reject();
                return;
            }
            if (!modal || modal == last)
                return;
            last = modal;
            if (acceptNotice(modal, &seen))
                return;
            auto *dialog = static_cast<QDialog *>(modal);
            auto *ok = part<QPushButton>(dialog, "pushButton_ok");
            if (dialogs.contains(dialog)) {
                // Active again once the notice closed.
                secondOfferedAfter = ok->isEnabled();
                seen << QStringLiteral("closed");
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
                return;
            }
            dialogs << dialog;
            fill(dialog, 1, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
            if (dialogs.size() == 2) {
                secondOpen.start();
                secondOffered = ok->isEnabled();
            }
            QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
        });
        user.start(10);
        // The first dialog closed with its ×, the second opened from the page.
        WhenReceived meanwhile(account.standIn.server.get(), TakePath, [&] {
            QTest::mouseClick(part<QToolButton>(dialogs.first(), "toolButton_close"), Qt::LeftButton);
            clickButton(view, 1, 11);
        });
        clickButton(view, 0, 11);
        QVERIFY(meanwhile.ran());
        QCOMPARE(dialogs.size(), 2);
        QVERIFY(!secondOffered);
        QCOMPARE(seen, QStringList({told, QStringLiteral("closed")}));
        QVERIFY(secondOfferedAfter);
        QCOMPARE(account.standIn.server->requestsOf(TakePath).size(), 1);
        QCOMPARE(account.sent(TakePath).first().contains(
                     QStringLiteral("\"collectionID\":\"%1\"").arg(view->model()->index(0, 10).data().toString())),
                 true);
    }

    // A refusal of the server is shown in its own words even when they read like a network
    // failure: the dialog goes by how the request ended, not by the text.
    void refusalWordedLikeANetworkFailureIsARefusal()
    {
        auto dialog = dialogFor(account.heldIds.at(0), 5);
        dialog->show();
        fill(dialog.get(), 1, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
        const QString words = RynSyncOutcome(RynSyncOutcome::NetworkError).reason();
        const QJsonObject refusal{{"status", 0}, {"msg", words}};
        account.standIn.server->setFault(
            TakePath, SimFault::raw(TakePath.toUtf8() + '(' + QJsonDocument(refusal).toJson(QJsonDocument::Compact) + ')'));
        BoxAnswers boxes;
        QTest::mouseClick(part<QPushButton>(dialog.get(), "pushButton_ok"), Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList(words));
        QVERIFY(dialog->isVisible());
    }

    // The server took the request but its answer was lost: the user is told the outcome is
    // unknown, the dialog, whose quantity may be gone, closes, and the delivery page's
    // holdings come again from the server, less the items taken. A new request starts from
    // the quantity the server holds now.
    void lostDeliveryReloadsTheHoldings_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("hung up after taking it") << int(SimFault::HangUp);
        QTest::newRow("server error") << int(SimFault::HttpError);
        QTest::newRow("no answer") << int(SimFault::NoAnswer);
    }

    void lostDeliveryReloadsTheHoldings()
    {
        QFETCH(int, fault);
        DealWidget_Delivery page;
        DealWidget_Delivery_TableView *view = showHoldings(page);
        QVERIFY(view);
        const QString id = view->model()->index(0, 10).data().toString();
        const int available = view->model()->index(0, 3).data().toInt();
        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == SimFault::NoAnswer)
            RynServerAccessManager::getRynServerAccessManagerInstance()->setRequestTimeout(1000);
        account.standIn.server->setFault(TakePath, SimFault::of(SimFault::Kind(fault)));

        // Each modal window as the user meets it: the dialog is filled and sent the first
        // time and closed after that, a notice is read and confirmed.
        QStringList seen;
        QStringList offered;   // the quantity each dialog offers
        QList<QPointer<QDialog>> dialogs;
        QPointer<QWidget> last;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == last)
                return;
            last = modal;
            if (acceptNotice(modal, &seen))
                return;
            auto *dialog = static_cast<QDialog *>(modal);
            if (dialogs.contains(dialog)) {
                // Active again once its notice closed: counted when it is still open by the
                // time the user could act, and closed.
                QTimer::singleShot(0, dialog, [&seen, dialog] {
                    if (!dialog->isVisible())
                        return;
                    seen << QStringLiteral("still open");
                    dialog->reject();
                });
                return;
            }
            dialogs << dialog;
            seen << modal->objectName();
            offered << labelText(modal, "label_availableNum_value");
            if (offered.size() > 1) {
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
                return;
            }
            fill(dialog, 2, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
            auto *ok = part<QPushButton>(dialog, "pushButton_ok");
            QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
        });
        user.start(10);
        clickButton(view, 0, 11);
        QCOMPARE(account.standIn.server->requestsOf(TakePath).size(), 1);
        QTRY_COMPARE(cellOf(view->model(), 10, id, 3), QString::number(available - 2));
        clickButton(view, column(view->model(), 10).indexOf(id), 11);
        const QString dialog = QStringLiteral("Small_DeliveryHandling_Dialog");
        QCOMPARE(seen, QStringList({dialog,
                                    QStringLiteral("提货申请结果未知（%1），请先在提货记录中查看该申请是否已提交")
                                        .arg(lostReason(fault)),
                                    dialog}));
        QCOMPARE(offered, QStringList({QString::number(available), QString::number(available - 2)}));
        QCOMPARE(account.standIn.server->requestsOf(TakePath).size(), 1);
    }
};

QTEST_MAIN(TestDelivery)
#include "tst_delivery.moc"
