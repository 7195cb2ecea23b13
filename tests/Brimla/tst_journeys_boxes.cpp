// A user at the real main window, logged in, against the stand-in server, meeting the
// program's boxes: digits typed while a box holds the program stay in it, and every page the
// client opens in the browser gives its address in a box where no browser opens.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "browsercatcher.h"
#include "collection_tableview.h"
#include "logindialog.h"
#include "market_tablewidget.h"
#include "messageboxreader.h"
#include "rynserversettings.h"
#include "simmoneyhandlers.h"
#include "status_message_scrollarea.h"
#include "statusbar.h"

#include <QDesktopServices>
#include <QWindow>

namespace {

// What a user's browser does with the pages of the web: none is there, or the one there
// cannot take the page.
class Browser
{
public:
    // With refuses false nothing is installed and the platform's own opening of pages stays in
    // place. With true, both web schemes are routed to a plain QObject under a method name it does
    // not have, so a page handed to it is not opened.
    explicit Browser(bool refuses)
    {
        if (!refuses)
            return;
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &refuser, "noSuchMethod");
        // Set only after both schemes are registered, so the destructor unsets only what this
        // object installed.
        installed = true;
    }
    // Unsetting before the members are destroyed drops both handlers while refuser still exists,
    // so the next row starts with no handler left behind.
    ~Browser()
    {
        if (!installed)
            return;
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

private:
    QObject refuser;
    bool installed = false;
};

// The address box as the user met it.
struct AddressBox
{
    SeenMessageBox seen;
    // Whether the user can select the address with the mouse to copy it.
    bool selectable = false;
    // Compared, never used: the login dialog's window is gone once the dialog is closed.
    const QWindow *above = nullptr;
};

} // namespace

class TestJourneysBoxes : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    LumoCompleterDialog *completer() { return window->findChild<LumoCompleterDialog *>(); }

    Collection_TableView *list() { return window->findChild<Market_TableWidget *>()->tableView(); }

    // The market list shown, a row of it clicked as a user clicks it; the stand-in's id of
    // the row's collection.
    QString clickAListRow()
    {
        // The list button is clicked only when the page is hidden; clicking it when shown is not
        // needed.
        auto *page = window->findChild<Market_TableWidget *>();
        if (!page->isVisible())
            QTest::mouseClick(shownButton(QStringLiteral("行情列表")), Qt::LeftButton);
        // Waits up to 10 s for at least three rows, since row 2 is clicked. On timeout it returns
        // an empty id, which callers verify.
        if (!QTest::qWaitFor([this] { return list()->isVisible() && list()->model()->rowCount() > 2; }, 10000))
            return QString();
        // Column 1 of the third row; its text is matched against the collections' codes below to
        // find the id.
        const QModelIndex at = list()->model()->index(2, 1);
        // Scrolled into view first, so visualRect gives a point inside the viewport that the click
        // can reach.
        list()->scrollTo(at);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualRect(at).center());
        for (const SimInstrument *instrument : f.market().collections(0))
            if (instrument->code == at.data().toString())
                return QString::number(instrument->id);
        return QString();
    }

    // Reads the next box, as AddressBox, and closes it with its button.
    std::function<void(QWidget *)> readAddressBox(AddressBox *box)
    {
        // The lambda keeps only the pointer, so the AddressBox must outlive the answerer that
        // calls it. Both tests declare it before their reader.
        return [box](QWidget *shown) {
            auto *content = shown->findChild<QLabel *>(QStringLiteral("label_content"));
            box->seen.title = shown->windowTitle();
            box->seen.content = content->text();
            box->selectable = content->textInteractionFlags() & Qt::TextSelectableByMouse;
            // Read while the box is still shown, because its window handle may be gone after it
            // closes. It is null when the box has no native window.
            box->above = shown->windowHandle() ? shown->windowHandle()->transientParent() : nullptr;
            // Closing the box is what lets the waiting test go on past its answered() or done()
            // check.
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("pushButton_accept")), Qt::LeftButton);
        };
    }

private slots:
    void initTestCase()
    {
        start();
        logInThroughDialog();
    }

    void cleanup()
    {
        // Hides any completer left open, so the next row's visibility checks start from a hidden
        // completer.
        for (LumoCompleterDialog *shown : window->findChildren<LumoCompleterDialog *>())
            shown->hide();
    }

    void cleanupTestCase() { stop(); }

    // Digits typed while a box holds the program are the box's: no code completer opens
    // beside it, nor stays once it is answered. The next digit on the list opens the
    // completer over the window, with that digit alone.
    void digitsTypedInABoxStayThere_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("错误提示 of an order without a quantity") << "order";
        QTest::newRow("the close question") << "close";
    }
    void digitsTypedInABoxStayThere()
    {
        QFETCH(QString, box);
        QString title;
        // Starts true, so a box whose handler never ran cannot pass the check against it.
        bool completerBesideTheBox = true;
        ModalAnswerer user([&](QWidget *shown) {
            title = shown->windowTitle();
            // Keys go where the box's focus is, or to the box itself if nothing in it has focus.
            QWidget *keys = shown->focusWidget() ? shown->focusWidget() : shown;
            QTest::keyClicks(keys, QStringLiteral("600005"));
            // Gives a completer that the digits might open the chance to show before its
            // visibility is read.
            QCoreApplication::processEvents();
            completerBesideTheBox = completer()->isVisible();
            auto *cancel = shown->findChild<QPushButton *>(QStringLiteral("pushButton_reject"));
            // Cancel is preferred when the box shows one; otherwise the accept button answers it.
            QTest::mouseClick(cancel && cancel->isVisible()
                                  ? cancel
                                  : shown->findChild<QPushButton *>(QStringLiteral("pushButton_accept")),
                              Qt::LeftButton);
        });
        if (box == QLatin1String("order")) {
            const QString id = f.heldIds.first();
            chooseByCompleter(f.quote(id).code);
            waitForQuote(id);
            // A zero quantity makes the buy button raise the error box instead of an order.
            orderWidget<QSpinBox>("spinBox_buysellNumber")->setValue(0);
            // Requests are cleared here, so the buy check below sees only what this click sent.
            f.standIn.server->clearRequests();
            QTest::mouseClick(orderWidget<QPushButton>("pushButton_buysell"), Qt::LeftButton);
        } else {
            // The fourth push button of the title bar; this row expects the close question from
            // it.
            QTest::mouseClick(window->findChild<TitleBar *>()->findChildren<QPushButton *>().value(3),
                              Qt::LeftButton);
        }
        QTRY_VERIFY(user.answered());
        QCOMPARE(title, QString::fromUtf8(box == QLatin1String("order") ? "错误提示" : "温馨提示"));
        QVERIFY(!completerBesideTheBox);
        QVERIFY(window->isVisible());
        // Leaves time for a completer that opens late, after the box is answered, to become
        // visible.
        QTest::qWait(100);
        QVERIFY(!completer()->isVisible());
        if (box == QLatin1String("order"))
            QCOMPARE(receivedOn(URL_Request_Action_Trade_Buy), QStringList());

        QVERIFY(!clickAListRow().isEmpty());
        // A single digit on the list must open the completer holding just "6", not the digits
        // typed into the box.
        QTest::keyClick(list(), Qt::Key_6);
        QTRY_VERIFY(completer()->isVisible());
        QCOMPARE(completer()->findChild<QLineEdit *>()->text(), QStringLiteral("6"));
        QCOMPARE(completer()->windowHandle()->transientParent(), window->windowHandle());
        QVERIFY(!window->isMinimized());
    }

    // Every page the client opens in the browser, where none opens, gives its address in a
    // box above the window the user clicked in, to be copied.
    void pagesWithoutABrowserGiveTheirAddress_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("refuses");
        // Five pages, each with no browser and with a refusing one: ten rows.
        for (const char *page : {"藏品介绍", "公告", "注册协议", "入金", "出金"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no browser").arg(QString::fromUtf8(page))))
                << QString::fromUtf8(page) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, browser refuses").arg(QString::fromUtf8(page))))
                << QString::fromUtf8(page) << true;
        }
    }
    void pagesWithoutABrowserGiveTheirAddress()
    {
        QFETCH(QString, page);
        QFETCH(bool, refuses);
        // Lives until the end of the row, so the handlers are restored even when a check fails.
        Browser browser(refuses);
        AddressBox box;
        QStringList addresses;
        // Defaults to the main window; the registration row replaces it with the login dialog's
        // window.
        const QWindow *clickedIn = window->windowHandle();

        if (page == QStringLiteral("藏品介绍")) {
            const QString id = clickAListRow();
            QVERIFY(!id.isEmpty());
            addresses << f.standIn.server->baseUrl() + QStringLiteral("intro/%1.html").arg(id);
            ModalAnswerer reader(readAddressBox(&box));
            QTest::mouseClick(shownButton(page), Qt::LeftButton);
            QTRY_VERIFY(reader.answered());
        } else if (page == QStringLiteral("公告")) {
            f.engine()->sendRequest_Message();
            auto *ticker = window->findChild<Status_Message_ScrollArea *>();
            const auto firstNotice = [ticker]() -> QLabel * {
                for (QLabel *label : ticker->findChildren<QLabel *>())
                    if (label->text().contains(QStringLiteral("<a ")))
                        return label;
                return nullptr;
            };
            QTRY_VERIFY(firstNotice());
            QLabel *first = firstNotice();
            addresses << f.standIn.board() + QStringLiteral("notice/1.html");
            QVERIFY2(first->text().contains(addresses.first()), qPrintable(first->text()));
            // A negative x means no link point was found in the label.
            const QPoint link = BrowserCatcher::linkPoint(first);
            QVERIFY(link.x() >= 0);
            ModalAnswerer reader(readAddressBox(&box));
            QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, link);
            QTRY_VERIFY(reader.answered());
        } else if (page == QStringLiteral("注册协议")) {
            const QString site = RynServerSettings().consentSite(QStringLiteral("TQ"));
            // Any of the three consent pages is accepted, since the check below only needs the
            // box's address to be one of them.
            addresses << site + QStringLiteral("/index/team.html") << site + QStringLiteral("/index/risk-warning.html")
                      << site + QStringLiteral("/index/agreement.html");
            // The steps run in order, one per box. First the login dialog, where the register
            // button is clicked and then the consent link. Second the address box. Third the
            // dialog is closed.
            ModalScript user({[&](QWidget *dialog) {
                                  clickedIn = dialog->windowHandle();
                                  QTest::mouseClick(dialog->findChild<QPushButton *>(
                                                        QStringLiteral("pushButton_login_immediatelyRegister")),
                                                    Qt::LeftButton);
                                  auto *consent = dialog->findChild<QLabel *>(QStringLiteral("label_register_contact"));
                                  const QPoint link = BrowserCatcher::linkPoint(consent);
                                  QVERIFY(link.x() >= 0);
                                  QTest::mouseClick(consent, Qt::LeftButton, Qt::NoModifier, link);
                              },
                              readAddressBox(&box),
                              [](QWidget *dialog) {
                                  QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_close")),
                                                    Qt::LeftButton);
                              }});
            loginButton()->click();
            QTRY_VERIFY(user.done());
            // Waits for the login dialog to be gone, so later rows meet only the main window.
            QTRY_VERIFY(window->findChildren<LoginDialog *>().isEmpty());
        } else {
            const bool in = page == QStringLiteral("入金");
            // Waits for the cached money page address, because clicking the button before it
            // arrives would have nothing to open.
            QTRY_VERIFY(!(in ? f.cache()->payUrl : f.cache()->cashUrl).isEmpty());
            addresses << f.standIn.server->baseUrl() + (in ? SimMoneyHandlers::moneyInPage() : SimMoneyHandlers::moneyOutPage());
            ModalAnswerer reader(readAddressBox(&box));
            QTest::mouseClick(shownButton(page), Qt::LeftButton);
            QTRY_VERIFY(reader.answered());
        }
        QCOMPARE(box.seen.title, QStringLiteral("温馨提示"));
        const QString prefix = QStringLiteral("无法打开浏览器，请在浏览器中打开以下网址：\n");
        QVERIFY2(box.seen.text().startsWith(prefix), qPrintable(box.seen.text()));
        // After the fixed prefix is stripped, the rest must equal one expected address exactly,
        // with nothing added.
        QVERIFY2(addresses.contains(box.seen.text().mid(prefix.size())),
                 qPrintable(box.seen.text() + QLatin1String(" not in ") + addresses.join(QLatin1Char(','))));
        QVERIFY(box.selectable);
        QVERIFY(box.above);
        // The box must sit above the window that was clicked: the main window, or the login dialog
        // in the registration row.
        QCOMPARE(box.above, clickedIn);
    }
};

OSKEL_TEST_MAIN(TestJourneysBoxes)

#include "tst_journeys_boxes.moc"
