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
    void classNames()
    {
        QCOMPARE(LumoComboBox().metaObject()->className(), "LumoComboBox");
        QCOMPARE(LumoSpinBox().metaObject()->className(), "LumoSpinBox");
        QCOMPARE(LumoDoubleSpinBox().metaObject()->className(), "LumoDoubleSpinBox");
        QCOMPARE(LumoLayoutLine(QFrame::HLine).metaObject()->className(), "LumoLayoutLine");
    }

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
        QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&spin, "42");
        QTest::keyClick(&spin, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spin.text(), QString("42")); // typed, still being edited
    }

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
        combo->lineEdit()->setCursorPosition(3);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QCOMPARE(combo->lineEdit()->cursorPosition(), combo->currentText().size());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(combo->lineEdit()->cursorPosition(), 0);
    }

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
        LumoLayoutLine line{QFrame::Shape(shape)};
        QCOMPARE(line.frameShape(), QFrame::Shape(shape));
        QCOMPARE(line.frameShadow(), QFrame::Plain);
        QCOMPARE(line.lineWidth(), 1);
        line.setColor(colour);
        QCOMPARE(line.styleSheet(), styleSheet);
    }
};

QTEST_MAIN(TestLumoSmallWidgets)
#include "tst_lumosmallwidgets.moc"
