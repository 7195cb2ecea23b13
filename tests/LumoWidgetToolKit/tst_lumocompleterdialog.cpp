/*
 * Tests the completer dialog by loading a fixed list of code and name pairs, typing into its line
 * edit and reading back which rows of the tree view are hidden and which row is selected. Fixture
 * finds the dialog's children by object name, and shownRows and selectedRow turn the view into
 * plain row lists that the data tables compare against. The tables pin the rules: filtering looks
 * at codes only, case counts, the first shown row is selected, arrow keys move that selection, and
 * Return emits signal_codeSelected and hides the dialog only when a row is selected.
 */
#include "lumocompleterdialog.h"
#include "lumolineedit.h"
#include "lumotreeview.h"

#include <QSignalSpy>
#include <QtTest>

using CodeNames = QList<QPair<QString, QString> >;
using Keys = QList<int>;

class TestLumoCompleterDialog : public QObject
{
    Q_OBJECT

private:
    // Row 1's name carries digits so that a search of names would show up in the tables; rows 3
    // and 4 differ only in letter case.
    static CodeNames codes()
    {
        return {{"600001", "青花瓷瓶"}, {"601002", "紫砂壶600"}, {"600003", "玉璧"},
                {"AB10", "大写"},     {"ab20", "小写"}};
    }

    // Rows of the list that are not hidden, and the row of the selection (-1: none).
    static QList<int> shownRows(LumoTreeView *view)
    {
        QList<int> rows;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            if (!view->isRowHidden(row, QModelIndex()))
                rows << row;
        return rows;
    }
    static int selectedRow(LumoTreeView *view)
    {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // The list is set before the dialog is shown, and each test relies on the form's object names
    // lineEdit and treeView to reach the input and the view.
    struct Fixture
    {
        LumoCompleterDialog dialog;
        LumoLineEdit *input;
        LumoTreeView *view;
        Fixture(const CodeNames &list)
        {
            dialog.setCodeNameList(list);
            dialog.show();
            input = dialog.findChild<LumoLineEdit *>("lineEdit");
            view = dialog.findChild<LumoTreeView *>("treeView");
        }
    };

private Q_SLOTS:
    // The view takes no focus, so keys stay in the line edit; the title widget is hidden while the
    // window keeps its native frame.
    void formAndNames()
    {
        Fixture f(codes());
        QCOMPARE(f.dialog.metaObject()->className(), "LumoCompleterDialog");
        QCOMPARE(f.input->metaObject()->className(), "LumoLineEdit");
        QCOMPARE(f.view->metaObject()->className(), "LumoTreeView");
        QCOMPARE(f.dialog.windowTitle(), QString("键盘助手"));
        QVERIFY(!f.dialog.findChild<QWidget *>("widget_title")->isVisible());
        QVERIFY(!(f.dialog.windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(f.view->focusPolicy(), Qt::NoFocus);
        QCOMPARE(f.view->model()->columnCount(), 2);
        QCOMPARE(f.view->model()->index(1, 0).data().toString(), QString("601002"));
        QCOMPARE(f.view->model()->index(1, 1).data().toString(), QString("紫砂壶600"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QList<int> >("shown");
        QTest::addColumn<int>("selected");
        // Row 1's name holds "600": names are not searched.
        QTest::newRow("two of three") << "600" << QList<int>{0, 2} << 0;
        QTest::newRow("one") << "601" << QList<int>{1} << 1;
        QTest::newRow("no match") << "7" << QList<int>{} << -1;
        QTest::newRow("upper case") << "A" << QList<int>{3} << 3;
        QTest::newRow("lower case") << "a" << QList<int>{4} << 4;
        QTest::newRow("whole code") << "600003" << QList<int>{2} << 2;
        QTest::newRow("longer than code") << "6000011" << QList<int>{} << -1;
    }
    void filter()
    {
        QFETCH(QString, input);
        QFETCH(QList<int>, shown);
        QFETCH(int, selected);
        Fixture f(codes());
        // Start from a selection, which a later miss has to clear.
        f.dialog.setInitialNumber("6");
        QCOMPARE(selectedRow(f.view), 0);
        // Ctrl+A selects any text already in the field, so the typed keys replace it; the text
        // check that follows proves the field then holds only the table's input.
        QTest::keyClick(f.input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.input, input);
        QCOMPARE(f.input->text(), input);
        // Example: "600" shows rows 0 and 2 and selects row 0, the first shown row; "7" shows
        // nothing and clears the row 0 selection that "6" made.
        QCOMPARE(shownRows(f.view), shown);
        QCOMPARE(selectedRow(f.view), selected);
        QVERIFY(f.dialog.isVisible());
    }

    void keys_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("chosen"); // empty: nothing is chosen, the dialog stays
        QTest::newRow("first match") << "600" << Keys{} << "600001";
        QTest::newRow("down skips hidden") << "600" << Keys{Qt::Key_Down} << "600003";
        QTest::newRow("down stops at last") << "600" << Keys{Qt::Key_Down, Qt::Key_Down}
                                            << "600003";
        QTest::newRow("up on first stays") << "600" << Keys{Qt::Key_Up} << "600001";
        // "6" shows rows 0, 1 and 2 with row 0 selected; Down twice reaches row 2, then Up goes
        // back to row 1, 601002.
        QTest::newRow("down then up") << "6" << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                      << "601002";
        QTest::newRow("no match") << "9" << Keys{Qt::Key_Down} << "";
    }
    void keys()
    {
        QFETCH(QString, input);
        QFETCH(Keys, keys);
        QFETCH(QString, chosen);
        Fixture f(codes());
        QSignalSpy spy(&f.dialog, &LumoCompleterDialog::signal_codeSelected);
        QTest::keyClicks(f.input, input);
        for (int key : keys)
            QTest::keyClick(f.input, Qt::Key(key));
        // Arrow keys move only the selection and leave the typed text as it was.
        QCOMPARE(f.input->text(), input);
        QTest::keyClick(f.input, Qt::Key_Return);
        // With no match nothing is selected, so Return emits nothing and the dialog stays open.
        if (chosen.isEmpty()) {
            QCOMPARE(spy.count(), 0);
            QVERIFY(f.dialog.isVisible());
        } else {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.first().first().toString(), chosen);
            QVERIFY(!f.dialog.isVisible());
        }
    }

    void emptyingTheInputHides()
    {
        Fixture f(codes());
        QTest::keyClicks(f.input, "60");
        QTest::keyClick(f.input, Qt::Key_Backspace);
        QVERIFY(f.dialog.isVisible());
        // Removing one of two characters keeps the dialog; removing the last one hides it.
        QTest::keyClick(f.input, Qt::Key_Backspace);
        QVERIFY(!f.dialog.isVisible());
    }

    void escAndCloseButtonHide()
    {
        Fixture f(codes());
        QTest::keyClick(&f.dialog, Qt::Key_Escape);
        QVERIFY(!f.dialog.isVisible());
        f.dialog.show();
        // The button is clicked through the meta-object by its object name, with no cast to a
        // button type.
        QMetaObject::invokeMethod(f.dialog.findChild<QWidget *>("toolButton_hide"), "click");
        QVERIFY(!f.dialog.isVisible());
    }

    // A new list resets the filter, so the second call with the same "601" must filter again; it
    // now shows rows 1 and 5 and selects row 1.
    void initialNumberFiltersEvenWhenUnchanged()
    {
        Fixture f(codes());
        f.dialog.setInitialNumber("601");
        QCOMPARE(shownRows(f.view), QList<int>{1});
        f.dialog.setCodeNameList(codes() + CodeNames{{"601009", "新"}});
        QCOMPARE(shownRows(f.view).size(), 6); // a new model shows every row
        f.dialog.setInitialNumber("601");
        QCOMPARE(shownRows(f.view), (QList<int>{1, 5}));
        QCOMPARE(selectedRow(f.view), 1);
    }

    void emptyList()
    {
        // With no rows, typing selects nothing and Return emits nothing.
        Fixture f(CodeNames{});
        QSignalSpy spy(&f.dialog, &LumoCompleterDialog::signal_codeSelected);
        QCOMPARE(f.view->model()->rowCount(), 0);
        QTest::keyClicks(f.input, "6");
        QCOMPARE(selectedRow(f.view), -1);
        QTest::keyClick(f.input, Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
        QVERIFY(f.dialog.isVisible());
    }
};

QTEST_MAIN(TestLumoCompleterDialog)
#include "tst_lumocompleterdialog.moc"
