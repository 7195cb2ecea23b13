// A user at the real main window's query pages against the stand-in server, logged in: the
// pages' buttons in their colours, and dates picked in the calendar pop-up with the keys.
#include "journeywindow.h"
#include "oskeltestmain.h"

#include "statusbar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHash>

namespace {

// The colour most of the widget's pixels have: a button's background under its text.
QColor mostPixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int highest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > highest) {
            highest = it.value();
            most = it.key();
        }
    }
    return QColor(most);
}

} // namespace

class TestJourneysPages : public QObject, public JourneyWindow
{
    Q_OBJECT

private:
    // Whatever of the code completer shows.
    bool completerShown() const
    {
        for (LumoCompleterDialog *completer : window->findChildren<LumoCompleterDialog *>())
            if (completer->isVisible())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // The calendar reads a typed date in the order of the C locale: the day first.
        QLocale::setDefault(QLocale::c());
        start();
        logInThroughDialog();
        // Room for the whole menu and the pages.
        window->resize(1920, 1080);
        QTRY_VERIFY(panel->height() > 300);
    }

    // Nothing left open for the next test.
    void cleanup()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (LumoCompleterDialog *completer : window->findChildren<LumoCompleterDialog *>())
            completer->hide();
    }

    void cleanupTestCase() { stop(); }

    // 查询 and 刷新 show the red of platform 1's sheet behind their white text.
    void selectButtonsShowTheirColour_data()
    {
        QTest::addColumn<QString>("menu");
        for (const char *menu : {"撤单", "成交记录", "当日委托", "历史委托", "申购记录", "提货记录", "出入金记录"})
            QTest::newRow(menu) << QString::fromUtf8(menu);
    }
    void selectButtonsShowTheirColour()
    {
        QFETCH(QString, menu);
        QWidget *page = openMenuPage(menu);
        auto *button = page->findChild<QPushButton *>(QStringLiteral("pushButton_select"));
        QVERIFY(button && button->isVisible());
        QCOMPARE(mostPixels(button), QColor(QStringLiteral("#e73c3c")));
    }

    // The buttons of the title bar and the status bar show their sheet's colour too.
    void frameButtonsShowTheirColour()
    {
        QList<QPushButton *> buttons;
        for (QWidget *bar : {static_cast<QWidget *>(window->findChild<TitleBar *>()),
                             static_cast<QWidget *>(window->findChild<StatusBar *>())}) {
            for (QPushButton *button : bar->findChildren<QPushButton *>()) {
                if (button->isVisible() && button->styleSheet().contains(QStringLiteral("rgb(22,25,34)")))
                    buttons << button;
            }
        }
        // The login, minimise, maximise and close; hide and lock the trading.
        QCOMPARE(buttons.size(), 6);
        for (QPushButton *button : buttons)
            QCOMPARE(mostPixels(button), QColor(22, 25, 34));
    }

    // Digits typed into the open calendar of a date stay in the calendar: it stays open and
    // the code completer does not come; Return takes the day typed.
    void digitsStayInTheOpenCalendar_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("start") << "dateEdit_startDate";
        QTest::newRow("stop") << "dateEdit_stopDate";
    }
    void digitsStayInTheOpenCalendar()
    {
        QFETCH(QString, edit);
        QWidget *page = openMenuPage(QStringLiteral("成交记录"));
        auto *date = page->findChild<QDateEdit *>(edit);
        QVERIFY(date && date->calendarPopup());
        const QDate before = date->date();
        const int day = before.day() % 28 + 1;
        // The arrow at the right end of the field opens the calendar.
        const QPoint arrow = date->mapTo(window.get(), QPoint(date->width() - 6, date->height() / 2));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, arrow);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup->findChild<QCalendarWidget *>());

        for (const QChar digit : QString::number(day))
            QTest::keyClick(popup->windowHandle(), Qt::Key(Qt::Key_0 + digit.digitValue()));
        QCoreApplication::processEvents();
        QVERIFY(popup->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), popup);
        QVERIFY(!completerShown());

        QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(date->date(), QDate(before.year(), before.month(), day));
    }
};

OSKEL_TEST_MAIN(TestJourneysPages)

#include "tst_journeys_pages.moc"
