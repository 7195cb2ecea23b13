/*
 * Tests the frameless message box: its texts and button layout, its size limits, the results exec
 * returns, the switch that enables and disables OK, the style sheets from LumoDialogStyle
 * providers, and alertMessage on the global function object. The style cases install providers
 * that return fixed sheets, then sample pixel colours from grabbed widgets. cleanup uninstalls the
 * providers, so every case starts without styles. The modal cases use ModalAnswerer, whose
 * callback gets the open modal widget, and check answered() once the call returns.
 */
#include "lumodialogstyle.h"
#include "lumoframlessmessagebox.h"
#include "lumoglobalfunction.h"
#include "modalanswerer.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QtTest>

namespace {

// Passed as a function pointer to installProviders; its background colour must match the colour
// that centreColour reads back from the frame.
QString testTitleStyle()
{
    return "color:white;background-color:rgb(229,53,53);";
}

// It has both an enabled and a disabled rule, so disabling OK changes the sampled colour from
// 211,59,51 to 170,170,170.
QString testButtonStyle()
{
    return "QPushButton#pushButton_accept:enabled{border:1px;background-color:rgb(211,59,51);"
           "color:white;}QPushButton#pushButton_accept:disabled{border:1px;"
           "background-color:rgb(170,170,170);color:white;}";
}

QPushButton *button(QWidget *box, const char *name)
{
    return box->findChild<QPushButton *>(name);
}

// Renders the widget and takes the pixel at the horizontal middle, 2 px below the top, where the
// style sheet's background is expected to show.
QColor centreColour(QWidget *w)
{
    return w->grab().toImage().pixelColor(w->width() / 2, 2);
}

} // namespace

class TestLumoFramlessMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Resetting to null keeps a style installed by one case out of the next, above all out of
    // withoutProvidersTheStylesAreEmpty.
    void cleanup() { LumoDialogStyle::installProviders(nullptr, nullptr); }

    void textsAndButtons_data()
    {
        QTest::addColumn<QString>("cancelText");
        QTest::newRow("ok only") << "";
        QTest::newRow("ok and cancel") << "取消";
    }
    void textsAndButtons()
    {
        QFETCH(QString, cancelText);
        // The last argument, 40, is the title height; the drag table in the moveable test expects
        // the same band for the box.
        LumoFramlessMessageBox box("<p align='center'>内容</p>", "确认", cancelText, "标题", 40);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QCOMPARE(box.windowTitle(), QString("标题"));
        QCOMPARE(box.findChild<QLabel *>("label_title")->text(), QString("标题"));
        QLabel *content = box.findChild<QLabel *>("label_content");
        QCOMPARE(content->text(), QString("<p align='center'>内容</p>"));
        QCOMPARE(content->font().pixelSize(), 16);
        QCOMPARE(box.findChild<QLabel *>("label_title")->font().pixelSize(), 16);

        QPushButton *ok = button(&box, "pushButton_accept");
        QPushButton *cancel = button(&box, "pushButton_reject");
        QCOMPARE(ok->text(), QString("确认"));
        QCOMPARE(cancel->text(), cancelText);
        QVERIFY(ok->isVisible());
        // OK's centre in box coordinates: alone, it must lie within 1 px of the box's middle; with
        // a cancel button, cancel must start at least 20 px right of OK's right edge.
        const int okCentre = ok->mapTo(&box, ok->rect().center()).x();
        if (cancelText.isEmpty()) {
            // An empty cancel text hides the whole widget_reject container, not just its button.
            QVERIFY(!box.findChild<QWidget *>("widget_reject")->isVisible());
            QVERIFY(qAbs(okCentre - box.width() / 2) <= 1);
        } else {
            QVERIFY(cancel->isVisible());
            const int cancelLeft = cancel->mapTo(&box, QPoint(0, 0)).x();
            QVERIFY(cancelLeft >= ok->mapTo(&box, QPoint(ok->width(), 0)).x() + 20);
        }
    }

    void sizeLimits()
    {
        LumoFramlessMessageBox box("c", "ok", "", "t", 40);
        // The default size is 440x281, and resizing is honoured down to a minimum of 300x200, so
        // asking for 100x100 gives 300x200.
        QCOMPARE(box.size(), QSize(440, 281));
        box.resize(350, 220);
        QCOMPARE(box.size(), QSize(350, 220));
        box.resize(100, 100);
        QCOMPARE(box.size(), QSize(300, 200));
    }

    // A plain frameless QDialog of its own, not one of the moveable dialogs.
    void isAFramelessPlainDialog()
    {
        LumoFramlessMessageBox box("c", "ok", "", "t", 40);
        QCOMPARE(box.metaObject()->superClass(), &QDialog::staticMetaObject);
        QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    void execResult_data()
    {
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << "取消" << "ok" << 1;
        QTest::newRow("ok alone") << "" << "ok" << 1;
        QTest::newRow("cancel") << "取消" << "cancel" << 0;
        QTest::newRow("esc") << "取消" << "esc" << 0;
        // Escape returns 0 even when no cancel button is shown.
        QTest::newRow("esc without cancel button") << "" << "esc" << 0;
    }
    void execResult()
    {
        QFETCH(QString, cancelText);
        QFETCH(QString, action);
        QFETCH(int, result);
        LumoFramlessMessageBox box("c", "确认", cancelText, "t", 40);
        ModalAnswerer answerer([&](QWidget *modal) {
            if (action == "ok")
                QTest::mouseClick(button(modal, "pushButton_accept"), Qt::LeftButton);
            else if (action == "cancel")
                QTest::mouseClick(button(modal, "pushButton_reject"), Qt::LeftButton);
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        // exec blocks until the answerer acts on the box; 1 and 0 are QDialog::Accepted and
        // QDialog::Rejected.
        QCOMPARE(box.exec(), result);
        QVERIFY(answerer.answered());
    }

    void disabledOkIgnoresClicks()
    {
        LumoFramlessMessageBox box("c", "确认", "取消", "t", 40);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QPushButton *ok = button(&box, "pushButton_accept");
        box.setOkButtonDisabled();
        QVERIFY(!ok->isEnabled());
        // A click on the disabled OK leaves the box open; after re-enabling, the same click
        // accepts and hides it.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(box.isVisible());
        box.setOkButtonEnabled();
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void installedStylesAreApplied()
    {
        LumoDialogStyle::installProviders(testTitleStyle, testButtonStyle);
        LumoFramlessMessageBox box("c", "确认", "", "t", 40);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *frame = box.findChild<QFrame *>("frame");
        QPushButton *ok = button(&box, "pushButton_accept");
        QCOMPARE(frame->styleSheet(), testTitleStyle());
        QCOMPARE(ok->styleSheet(), testButtonStyle());
        // Pixel colours prove the sheets were drawn and not only stored; disabling OK then
        // switches it to the :disabled rule.
        QCOMPARE(centreColour(frame), QColor(229, 53, 53));
        QCOMPARE(centreColour(ok), QColor(211, 59, 51));
        box.setOkButtonDisabled();
        QCOMPARE(centreColour(ok), QColor(170, 170, 170));
    }

    void withoutProvidersTheStylesAreEmpty()
    {
        LumoFramlessMessageBox box("c", "确认", "", "t", 40);
        // With no providers installed, both sheets stay empty rather than getting a default.
        QVERIFY(box.findChild<QFrame *>("frame")->styleSheet().isEmpty());
        QVERIFY(button(&box, "pushButton_accept")->styleSheet().isEmpty());
    }

    void alertMessageShowsPlainTextWithOkOnly()
    {
        bool checked = false;
        ModalAnswerer answerer([&](QWidget *modal) {
            QCOMPARE(modal->metaObject()->className(), "LumoFramlessMessageBox");
            QCOMPARE(modal->windowTitle(), QString("温馨提示"));
            // alertMessage treats its text as plain text: <, > and & come out as entities inside a
            // centred paragraph, so markup in a message shows as typed.
            QCOMPARE(modal->findChild<QLabel *>("label_content")->text(),
                     QString("<p align='center'>余额不足 &lt;b&gt;&amp;</p>"));
            QCOMPARE(button(modal, "pushButton_accept")->text(), QString("确认"));
            QVERIFY(!modal->findChild<QWidget *>("widget_reject")->isVisible());
            checked = true;
            QTest::mouseClick(button(modal, "pushButton_accept"), Qt::LeftButton);
        });
        getLumoGlobalFunciton()->alertMessage("余额不足 <b>&");
        QVERIFY(answerer.answered());
        QVERIFY(checked);
    }

    // Long server texts are read whole: laid out as the label lays them out, the text fits
    // inside the label, and the label inside the box.
    void longTextsFitInTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("result unknown")
            << "买结果未知（网络错误，请检查网络连接后重试），请先在当日委托中查看该委托是否已提交";
        QTest::newRow("many lines") << QString("服务器正在维护中，请稍后再试。").repeated(30);
        QTest::newRow("long words")
            << "Connection closed by the remote host before the answer arrived: "
               "https://example.invalid/trade/order.html?callback=jsonpCallbackWithALongName";
    }
    void longTextsFitInTheBox()
    {
        QFETCH(QString, text);
        bool checked = false;
        ModalAnswerer answerer([&](QWidget *modal) {
            auto *label = modal->findChild<QLabel *>("label_content");
            const QRect inLabel = label->contentsRect();
            // Redoes the label's layout in a QTextDocument with zero margin and the label's font,
            // wrap mode, HTML and contents width; an idealWidth above that width means a word
            // overflows, and a height above the label's means lines are cut off.
            QTextDocument laidOut;
            laidOut.setDocumentMargin(0);
            laidOut.setDefaultFont(label->font());
            QTextOption option = laidOut.defaultTextOption();
            option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
            laidOut.setDefaultTextOption(option);
            laidOut.setHtml(label->text());
            laidOut.setTextWidth(inLabel.width());
            // The measured sizes are printed only when a check fails.
            const QString sizes = QStringLiteral("text %1x%2, label %3x%4")
                                      .arg(laidOut.idealWidth()).arg(laidOut.size().height())
                                      .arg(inLabel.width()).arg(inLabel.height());
            QVERIFY2(laidOut.idealWidth() <= inLabel.width(), qPrintable(sizes));
            QVERIFY2(laidOut.size().height() <= inLabel.height(), qPrintable(sizes));
            // Both the label and OK must lie inside the box's rectangle, so a long text cannot
            // push the button off the box.
            QVERIFY(modal->rect().contains(label->geometry()));
            QPushButton *ok = button(modal, "pushButton_accept");
            QVERIFY(modal->rect().contains(QRect(ok->mapTo(modal, QPoint()), ok->size())));
            checked = true;
            QTest::mouseClick(button(modal, "pushButton_accept"), Qt::LeftButton);
        });
        getLumoGlobalFunciton()->alertMessage(text);
        QVERIFY(answerer.answered());
        QVERIFY(checked);
    }
};

QTEST_MAIN(TestLumoFramlessMessageBox)
#include "tst_lumoframlessmessagebox.moc"
