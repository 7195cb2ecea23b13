// Keys and the wheel as the client's application object routes them: to the signal hub or
// on to the widget, for real widgets of each kind the client shows.
#include "lumocombobox.h"
#include "lumodoublespinbox.h"
#include "lumolineedit.h"
#include "lumospinbox.h"
#include "oskeltestmain.h"
#include "rynwidgetsignalslotpool.h"
#include "signallog.h"
#include "candlechartview.h"
#include "timechartview.h"

#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Notes the keys and wheel turns that reach a widget's own handling.
class Arrivals : public QObject
{
public:
    // Installed on the widget itself, so it sees only events the application object lets through
    // to that widget; a key or wheel turn taken before delivery is never counted.
    explicit Arrivals(QObject *watched) { watched->installEventFilter(this); }
    // Counts every press of `key` seen so far, so a held, repeating key would count more than
    // once.
    int presses(int key) const { return keyPresses.count(key); }
    int releases(int key) const { return keyReleases.count(key); }
    int wheels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keyPresses.append(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::KeyRelease)
            keyReleases.append(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::Wheel)
            ++wheels;
        // Returning false passes every event on to the widget, so watching never changes what the
        // widget does with it.
        return false;
    }

private:
    QList<int> keyPresses;
    QList<int> keyReleases;
};

// Builds a new, unparented widget of the named kind; the caller owns it. The name must be one of
// the map's keys: the chart classes are built by wheel() itself before it falls back here.
QWidget *makeWidget(const QString &className)
{
    // Built once, on the first call, and shared by every later call.
    static const QMap<QString, std::function<QWidget *()>> makers = {
        {"QTableView", [] { return new QTableView; }},
        {"QPushButton", [] { return new QPushButton("OK"); }},
        {"QWidget", [] { return new QWidget; }},
        {"QLineEdit", [] { return new QLineEdit; }},
        {"LumoLineEdit", [] { return new LumoLineEdit; }},
        {"QSpinBox", [] { return new QSpinBox; }},
        {"QDoubleSpinBox", [] { return new QDoubleSpinBox; }},
        {"LumoSpinBox", [] { return new LumoSpinBox; }},
        {"LumoDoubleSpinBox", [] { return new LumoDoubleSpinBox; }},
        {"QDateEdit", [] { return new QDateEdit(QDate(2026, 12, 14)); }},
        {"QTextEdit", [] { return new QTextEdit; }},
        {"QPlainTextEdit", [] { return new QPlainTextEdit; }},
        {"LumoComboBox", [] { return new LumoComboBox; }},
        {"QTreeView", [] { return new QTreeView; }},
        {"QListView", [] { return new QListView; }},
    };
    return makers.value(className)();
}

} // namespace

class TestKeyRouting : public QObject
{
    Q_OBJECT

private:
    // The one hub every widget's routed keys and wheel turns are reported to; SignalLog records
    // what it emits.
    RynWidgetSignalSLotPool *hub() { return RynWidgetSignalSLotPool::getSignalSlotPoolInstance(); }

private slots:
    // Each row is a receiver class name, the key, its modifiers as an int, and the hub signals
    // expected as SignalLog writes them (an empty list means the key is the widget's).
    void keyPress_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("hubSignals");

        const QStringList plainWidgets = {"QTableView", "QPushButton", "QWidget"};
        const QStringList inputWidgets = {"QLineEdit", "LumoLineEdit", "QSpinBox", "QDoubleSpinBox",
                                          "LumoSpinBox", "LumoDoubleSpinBox", "QDateEdit",
                                          "QTextEdit", "QPlainTextEdit", "LumoComboBox",
                                          "QTreeView", "QListView"};
        // Each shortcut key paired with the hub signal it must raise, whatever widget has it.
        const QList<QPair<int, QString>> shortcuts = {
            {Qt::Key_Escape, "signal_escape_clicked()"},
            {Qt::Key_PageUp, "signal_pageup_clicked()"},
            {Qt::Key_PageDown, "signal_pagedown_clicked()"},
            {Qt::Key_F1, "signal_marketDeatil_clicked()"},
            {Qt::Key_F5, "signal_turnoverKTime_clicked()"},
            {Qt::Key_F6, "signal_turnoverOption_clicked()"},
            {Qt::Key_F10, "signal_showCollectionInfo_clicked()"},
            {Qt::Key_F12, "signal_statusLogin_clicked()"}};
        // The shortcuts are the hub's in every widget, input fields included.
        for (const QString &receiver : plainWidgets + inputWidgets) {
            for (const auto &shortcut : shortcuts) {
                // Row names come from the class name and the key's text, for example "QTableView
                // Esc"; with 15 receivers and 8 shortcuts this adds 120 rows.
                QTest::addRow("%s %s", qPrintable(receiver),
                              qPrintable(QKeySequence(shortcut.first).toString()))
                    << receiver << shortcut.first << 0 << QStringList{shortcut.second};
            }
        }
        // Digits call the code completer outside input fields only.
        for (const QString &receiver : plainWidgets) {
            // 0 and 9, the ends of the digit range, each report the digit itself as the signal's
            // argument.
            QTest::addRow("%s 0", qPrintable(receiver)) << receiver << int(Qt::Key_0) << 0
                                                        << QStringList{"signal_keyboardFairy_clicked(0)"};
            QTest::addRow("%s 9", qPrintable(receiver)) << receiver << int(Qt::Key_9) << 0
                                                        << QStringList{"signal_keyboardFairy_clicked(9)"};
        }
        // In an input field a digit raises nothing, so the press must reach the widget once.
        for (const QString &receiver : inputWidgets)
            QTest::addRow("%s 7", qPrintable(receiver)) << receiver << int(Qt::Key_7) << 0 << QStringList();
        // A keypad digit and a digit with Ctrl still count as digits; Shift turns 1 into
        // Key_Exclam, which is no digit and so stays the widget's.
        QTest::newRow("keypad digit") << "QTableView" << int(Qt::Key_3) << int(Qt::KeypadModifier)
                                      << QStringList{"signal_keyboardFairy_clicked(3)"};
        QTest::newRow("ctrl and digit") << "QTableView" << int(Qt::Key_4) << int(Qt::ControlModifier)
                                        << QStringList{"signal_keyboardFairy_clicked(4)"};
        QTest::newRow("shifted digit") << "QTableView" << int(Qt::Key_Exclam) << int(Qt::ShiftModifier)
                                       << QStringList();
        // Everything else is the widgets'.
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_A), int(Qt::Key_Up),
                        int(Qt::Key_F2), int(Qt::Key_Home)}) {
            // Keys the hub has no use for, tried on one plain widget and one input field.
            for (const QString &receiver : {QString("QTableView"), QString("LumoSpinBox")}) {
                QTest::addRow("%s %s", qPrintable(receiver), qPrintable(QKeySequence(key).toString()))
                    << receiver << key << 0 << QStringList();
            }
        }
    }
    void keyPress()
    {
        QFETCH(QString, receiver);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, hubSignals);

        // Shown but not made active: the press goes straight to the widget, through the
        // application object's routing.
        std::unique_ptr<QWidget> widget(makeWidget(receiver));
        QVERIFY(widget);
        widget->show();
        // The watcher and the log start after the widget is shown, so only the key under test is
        // counted.
        Arrivals arrivals(widget.get());
        SignalLog log(hub());
        // Press and release are sent apart, so the release can be counted on its own.
        QTest::keyPress(widget.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyRelease(widget.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(log.entries(), hubSignals);
        // A key the hub took never reaches the widget; any other key does. Releases always do.
        QCOMPARE(arrivals.presses(key), hubSignals.isEmpty() ? 1 : 0);
        QCOMPARE(arrivals.releases(key), 1);
    }

    // Each row gives the receiver, the keys typed, and the text the field must then show.
    void digitsAreTypedIntoInputFields_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line edit") << "QLineEdit" << "2025" << "2025";
        QTest::newRow("toolkit line edit") << "LumoLineEdit" << "2025" << "2025";
        QTest::newRow("text edit") << "QTextEdit" << "2025" << "2025";
        QTest::newRow("plain text edit") << "QPlainTextEdit" << "2025" << "2025";
        QTest::newRow("spin box") << "LumoSpinBox" << "42" << "42";
        QTest::newRow("date edit") << "QDateEdit" << "2025" << "2025/12/14";
    }
    // The window is made active and the field focused, as the user has it when typing.
    void digitsAreTypedIntoInputFields()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        std::unique_ptr<QWidget> widget(makeWidget(receiver));
        if (auto *date = qobject_cast<QDateEdit *>(widget.get()))
            date->setDisplayFormat("yyyy/MM/dd");
        widget->show();
        widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget.get()));
        widget->setFocus();
        // The selection decides what typing replaces: with the year section selected, 2025
        // replaces 2026 and 12/14 stay; a spin box's 0 is selected whole, so 42 shows as 42.
        if (auto *date = qobject_cast<QDateEdit *>(widget.get()))
            date->setSelectedSection(QDateTimeEdit::YearSection);
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget.get()))
            spin->selectAll();
        SignalLog log(hub());
        QTest::keyClicks(widget.get(), typed);
        // Digits typed into an input field raise nothing at the hub.
        QCOMPARE(log.entries(), QStringList());
        QCOMPARE(textOf(widget.get()), shown);
    }

    // The real road of a key: the window system's event reaches the window object first and
    // the focus widget through it; the hub hears the key once.
    void keysThroughTheWindowAreRoutedOnce()
    {
        // Unlike keyPress, the keys enter through the window handle, so they reach the focus
        // widget by the path a real key takes.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *table = new QTableView;
        auto *edit = new QLineEdit;
        layout->addWidget(table);
        layout->addWidget(edit);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        SignalLog log(hub());

        table->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_5);
        QTest::keyClick(window.windowHandle(), Qt::Key_PageDown);
        // take() returns the entries and empties the log, so the next check sees only the keys
        // sent while the line edit has focus.
        QCOMPARE(log.take(), QStringList({"signal_keyboardFairy_clicked(5)", "signal_pagedown_clicked()"}));

        edit->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_5);
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        // The digit goes into the line edit, yet Escape is still the hub's.
        QCOMPARE(log.take(), QStringList({"signal_escape_clicked()"}));
        QCOMPARE(edit->text(), QStringLiteral("5"));
    }

    void escapeDoesNotCloseADialog()
    {
        // A plain dialog, which would reject itself on Escape if the key reached it.
        QDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        SignalLog log(hub());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // result() starts at 0 and visibility shows no reject ran: the hub took Escape instead.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(log.entries(), QStringList({"signal_escape_clicked()"}));
    }

    // Each row gives the receiver, the wheel's angle delta, and the hub signals expected; chart
    // views report the delta, for example (-240, 0) sideways gives -240, while a table or spin box
    // keeps the turn.
    void wheel_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QStringList>("hubSignals");
        QTest::newRow("time-share chart, away") << "TimeChartView" << QPoint(0, 120)
                                                << QStringList{"signal_wheelOnChart_clicked(120)"};
        QTest::newRow("time-share chart, towards") << "TimeChartView" << QPoint(0, -120)
                                                   << QStringList{"signal_wheelOnChart_clicked(-120)"};
        QTest::newRow("time-share chart, fine wheel") << "TimeChartView" << QPoint(0, 15)
                                                      << QStringList{"signal_wheelOnChart_clicked(15)"};
        QTest::newRow("time-share chart, sideways") << "TimeChartView" << QPoint(-240, 0)
                                                    << QStringList{"signal_wheelOnChart_clicked(-240)"};
        QTest::newRow("K-line chart") << "CandleChartView" << QPoint(0, 120)
                                      << QStringList{"signal_wheelOnChart_clicked(120)"};
        QTest::newRow("plot") << "QCustomPlot" << QPoint(0, -120)
                              << QStringList{"signal_wheelOnChart_clicked(-120)"};
        QTest::newRow("table") << "QTableView" << QPoint(0, 120) << QStringList();
        QTest::newRow("spin box") << "LumoSpinBox" << QPoint(0, 120) << QStringList();
    }
    void wheel()
    {
        QFETCH(QString, receiver);
        QFETCH(QPoint, angle);
        QFETCH(QStringList, hubSignals);
        std::unique_ptr<QWidget> widget;
        // The chart classes are built here, as makeWidget does not know them.
        if (receiver == "TimeChartView")
            widget.reset(new TimeChartView);
        else if (receiver == "CandleChartView")
            widget.reset(new CandleChartView);
        else if (receiver == "QCustomPlot")
            widget.reset(new QCustomPlot);
        else
            widget.reset(makeWidget(receiver));
        // Sized so that the point (200, 150) used below lies at the widget's centre.
        widget->resize(400, 300);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        Arrivals arrivals(widget.get());
        SignalLog log(hub());
        const QPointF at(200, 150);
        // Angle delta only, no pixel delta, no buttons or modifiers, not inverted; sendEvent
        // passes it through the application object, so its routing applies as for a real wheel.
        QWheelEvent event(at, widget->mapToGlobal(at.toPoint()), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget.get(), &event);
        QCOMPARE(log.entries(), hubSignals);
        // As with keys: a turn the hub took never reaches the widget, any other does once.
        QCOMPARE(arrivals.wheels, hubSignals.isEmpty() ? 1 : 0);
    }

private:
    // A date edit is a QAbstractSpinBox, so its text is the date in its display format; a widget
    // of any other kind gives an empty string.
    static QString textOf(QWidget *widget)
    {
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            return line->text();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            return spin->text();
        if (auto *text = qobject_cast<QTextEdit *>(widget))
            return text->toPlainText();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            return plain->toPlainText();
        return QString();
    }
};

OSKEL_TEST_MAIN(TestKeyRouting)

#include "tst_keyrouting.moc"
