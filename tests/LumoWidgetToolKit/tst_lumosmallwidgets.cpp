/*
 * Tests for the small widget subclasses: two spin boxes that emit signal_returnClicked on Return
 * or keypad Enter, a combo box whose edit line moves its cursor on focus changes, and a line frame
 * coloured through its style sheet. Focus tests show a real window with a second widget and wait
 * for it to be exposed and active. They then move focus by mouse clicks, Tab or setFocus and poll
 * with QTRY_VERIFY, since focus changes arrive through the event loop.
 */
#include "lumocombobox.h"
#include "lumodoublespinbox.h"
#include "lumolayoutline.h"
#include "lumospinbox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

class TestLumoSmallWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Temporaries are enough here. The class name shows each subclass carries its own meta-object,
    // which the qobject_cast further down depends on.
    void classNames()
    {
        QCOMPARE(LumoComboBox().metaObject()->className(), "LumoComboBox");
        QCOMPARE(LumoSpinBox().metaObject()->className(), "LumoSpinBox");
        QCOMPARE(LumoDoubleSpinBox().metaObject()->className(), "LumoDoubleSpinBox");
        QCOMPARE(LumoLayoutLine(QFrame::HLine).metaObject()->className(), "LumoLayoutLine");
    }

    // Return and keypad Enter each emit the signal once and leave 12 untouched; Up and Down step
    // by one without emitting.
    void spinBoxKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("returns");
        QTest::addColumn<int>("value");
        QTest::newRow("return") << int(Qt::Key_Return) << 1 << 12;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 1 << 12;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 13;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 11;
    }
    void spinBoxKeys()
    {
        QFETCH(int, key);
        QFETCH(int, returns);
        QFETCH(int, value);

        LumoSpinBox spin;
        spin.setRange(0, 1000);
        spin.setValue(12);
        QSignalSpy spinSpy(&spin, &LumoSpinBox::signal_returnClicked);
        QTest::keyClick(&spin, Qt::Key(key));
        QCOMPARE(spinSpy.count(), returns);
        QCOMPARE(spin.value(), value);

        // The double box must behave the same for every key, with the value compared as a double,
        // e.g. 12.0.
        LumoDoubleSpinBox price;
        price.setRange(0, 1000);
        price.setValue(12.0);
        QSignalSpy priceSpy(&price, &LumoDoubleSpinBox::signal_returnClicked);
        QTest::keyClick(&price, Qt::Key(key));
        QCOMPARE(priceSpy.count(), returns);
        QCOMPARE(price.value(), double(value));
    }

    void returnDoesNotReadTheTypedText()
    {
        LumoSpinBox spin;
        spin.setRange(0, 1000);
        spin.setValue(5);
        QSignalSpy spy(&spin, &LumoSpinBox::signal_returnClicked);
        // Ctrl+A selects the whole text, so the typed digits replace it.
        QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&spin, "42");
        QTest::keyClick(&spin, Qt::Key_Return);
        // Return emits once while the text is still the typed 42.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spin.text(), QString("42")); // typed, still being edited
    }

    // A box shows what the user typed: an emptied box, or a number with a group separator,
    // is kept as typed, also when the box is left, and is no acceptable input (so no number
    // the form may take) until corrected; a good number is taken as before.
    void typedTextIsKept_data()
    {
        QTest::addColumn<bool>("price");
        QTest::addColumn<QString>("typed");   // empty: the text deleted
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<QString>("left");    // the text once the box is left

        QTest::newRow("quantity emptied") << false << "" << false << "";
        QTest::newRow("quantity 1,000") << false << "1,000" << false << "1,000";
        QTest::newRow("quantity 1,8") << false << "1,8" << false << "1,8";
        QTest::newRow("quantity 42") << false << "42" << true << "42";
        QTest::newRow("price emptied") << true << "" << false << "";
        QTest::newRow("price 39,5") << true << "39,5" << false << "39,5";
        QTest::newRow("price 1,8") << true << "1,8" << false << "1,8";
        QTest::newRow("price 39.5") << true << "39.5" << true << "39.50";
    }
    void typedTextIsKept()
    {
        QFETCH(bool, price);
        QFETCH(QString, typed);
        QFETCH(bool, acceptable);
        QFETCH(QString, left);

        // The second line edit gives Tab somewhere to move focus, so the box is really left.
        QWidget window;
        // The cast gives both branches of the conditional one type.
        QAbstractSpinBox *box = price ? static_cast<QAbstractSpinBox *>(new LumoDoubleSpinBox(&window))
                                      : new LumoSpinBox(&window);
        if (auto *spin = qobject_cast<LumoSpinBox *>(box)) {
            // A range up to 100000000 keeps 1000 inside it, so refusing 1,000 comes from the comma
            // and not from the range.
            spin->setRange(0, 100000000);
            spin->setValue(7);
        } else {
            auto *doubleSpin = static_cast<LumoDoubleSpinBox *>(box);
            doubleSpin->setRange(0, 100000000);
            doubleSpin->setValue(75.0);
        }
        auto *other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        // Keyboard focus works only in an exposed, active window, so both waits come first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // An emptied box is made by deleting the selection, since typing an empty string sends no
        // keys.
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), typed);
        QCOMPARE(box->hasAcceptableInput(), acceptable);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        // 39.5 comes back as 39.50 after leaving, while rejected text stays exactly as typed.
        QCOMPARE(box->text(), left);
        QCOMPARE(box->hasAcceptableInput(), acceptable);
        // Typed again, the box takes a number as ever.
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "12");
        QVERIFY(box->hasAcceptableInput());
        // Both classes expose value as a property, so one line reads either box as a double.
        QCOMPARE(box->property("value").toDouble(), 12.0);
    }

    // In a 60-pixel-wide box, the long text shows its start only if the cursor is at position 0
    // once focus leaves.
    void comboShowsTheStartWhenLeft()
    {
        QWidget window;
        auto *combo = new LumoComboBox(&window);
        auto *other = new QLineEdit(&window);
        combo->setEditable(true);
        combo->setFixedWidth(60);
        combo->setEditText("一段很长很长很长很长很长的藏品名称");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        // The cursor is set to 3 while the box is unfocused, so the move to the end on focus-in is
        // visible.
        combo->lineEdit()->setCursorPosition(3);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        // On focus-in, the cursor jumps to the end of the text.
        QCOMPARE(combo->lineEdit()->cursorPosition(), combo->currentText().size());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(combo->lineEdit()->cursorPosition(), 0);
    }

    // setColor stores the text after "color:" as the whole style sheet, even when that text is
    // empty.
    void layoutLine_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("name") << int(QFrame::HLine) << "red" << "color:red";
        QTest::newRow("rgb") << int(QFrame::VLine) << "rgb(22, 25, 34)" << "color:rgb(22, 25, 34)";
        QTest::newRow("empty") << int(QFrame::HLine) << "" << "color:";
    }
    void layoutLine()
    {
        QFETCH(int, shape);
        QFETCH(QString, colour);
        QFETCH(QString, styleSheet);
        // Braces, because with parentheses this line would declare a function named line.
        LumoLayoutLine line{QFrame::Shape(shape)};
        QCOMPARE(line.frameShape(), QFrame::Shape(shape));
        // A new line is plain with width 1, whatever its shape.
        QCOMPARE(line.frameShadow(), QFrame::Plain);
        QCOMPARE(line.lineWidth(), 1);
        line.setColor(colour);
        QCOMPARE(line.styleSheet(), styleSheet);
    }
};

QTEST_MAIN(TestLumoSmallWidgets)
#include "tst_lumosmallwidgets.moc"
