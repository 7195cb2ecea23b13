// The input prompts of the login, money and delivery dialogs at the client's own font (10 pt,
// weight 57): each prompt a user can bring up is shown whole, inside its label and its
// dialog; so is each field's placeholder, inside its field.
#include "moneyaccount.h"
#include "widgetparts.h"

#include "logindialog.h"
#include "lumofontsubstitutes.h"
#include "rynserverconfig.h"
#include "simdemoaccount.h"
#include "small_deliveryhandling_dialog.h"
#include "small_money_inout.h"
#include "transaction_lock.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// Puts "field=text" into each named field as a user types it; a spin box gets its value.
void fill(QWidget *dialog, const QStringList &fields)
{
    // Each entry is split at its first '=': "lineEdit_login_phoneNumber=138" types "138" into that
    // field. With no '=' the index is -1, so the whole entry becomes both the field name and the
    // typed text.
    for (const QString &field : fields) {
        const int at = field.indexOf(QLatin1Char('='));
        QWidget *widget = part<QWidget>(dialog, field.left(at));
        const QString text = field.mid(at + 1);
        // A spin box already shows a value, so it is selected and deleted first; otherwise the
        // keystrokes would be added to the text already there.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
            spin->selectAll();
            QTest::keyClick(spin, Qt::Key_Delete);
        }
        // The text goes in as one key event per character, so the field reacts as it would to a
        // user typing.
        QTest::keyClicks(widget, text);
    }
}

// Only "money" and "delivery" are matched; any other kind, "login" included, gives the login
// dialog.
std::unique_ptr<QDialog> makeDialog(const QString &kind)
{
    if (kind == QLatin1String("money")) {
        auto dialog = std::make_unique<Small_Money_InOut>();
        // Clearing delete-on-close leaves the dialog's deletion to the returned unique_ptr alone,
        // even if a row closes it.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog;
    }
    if (kind == QLatin1String("delivery")) {
        auto dialog = std::make_unique<Small_DeliveryHandling_Dialog>();
        // The delivery dialog is given a collection code, a name and 5 items available before it
        // is shown, so its quantity and contact checks have data to run against.
        dialog->setCollectionCode(QStringLiteral("600001"));
        dialog->setCollectionName(QStringLiteral("藏品"));
        dialog->setAvailableNumber(5);
        return dialog;
    }
    return std::make_unique<LoginDialog>();
}

// Whether the label shows its text whole: on one line, as wide as the text; wrapped, all
// its lines inside it; the label inside its parent, and no field or button over the text.
bool shownWhole(QLabel *label)
{
    // For one line the height is capped at the room's height, so an unwrapped label can fail on
    // width only, never because the font is taller than its contents rect.
    const QRect room = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    QSize text(metrics.horizontalAdvance(label->text()), qMin(metrics.height(), room.height()));
    // A wrapped label is measured by laying the text out at the room's width in a box 10000 pixels
    // tall: the width becomes the widest wrapped line and the height all lines together.
    if (label->wordWrap())
        text = metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text()).size();
    // The text must fit the contents rect both ways, and the label's own geometry must lie wholly
    // inside its parent's rect; a label pushed partly outside its parent fails even when its text
    // fits.
    if (text.width() > room.width() || text.height() > room.height()
        || !label->parentWidget()->rect().contains(label->geometry()))
        return false;
    // The text's first and last pixel columns are its glyphs' side bearings, which may touch a
    // neighbour.
    QWidget *dialog = label->window();
    // The text rectangle is placed in the room as the label aligns it, taking right-to-left layout
    // into account, then moved into window coordinates so it can be compared with controls nested
    // at any depth.
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room)
                            .translated(label->mapTo(dialog, QPoint()))
                            .adjusted(1, 0, -1, 0);
    // Only visible line edits, buttons and spin boxes count as covering the text; other labels and
    // plain containers may overlap it, and the label itself is never tested against itself.
    for (QWidget *other : dialog->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QLineEdit *>(other) || qobject_cast<QAbstractButton *>(other)
                             || qobject_cast<QAbstractSpinBox *>(other);
        if (control && other->isVisible()
            && QRect(other->mapTo(dialog, QPoint()), other->size()).intersects(drawn))
            return false;
    }
    return true;
}

// The room a field gives its text, as the field draws it: the style's contents rect less the
// text margins and the field's own two pixels a side.
QRect textRoom(QLineEdit *edit)
{
    // The frame option is filled as a line edit fills its own: the style's frame width when the
    // field has a frame, otherwise 0, and a sunken state, so the style returns the contents rect
    // the field paints into.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // For example, a 200-pixel contents rect with no text margins leaves 196 pixels for the text
    // once the two pixels a side are taken off.
    return contents.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
}

QString sizes(QLabel *label)
{
    return QStringLiteral("%1 in %2x%3, one line %4 wide")
        .arg(label->text())
        .arg(label->contentsRect().width())
        .arg(label->contentsRect().height())
        .arg(label->fontMetrics().horizontalAdvance(label->text()));
}

} // namespace

class TestPromptLabels : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;

private slots:
    void initTestCase()
    {
        QString error;
        // The order matters: the server must run before the platform is chosen and the account
        // logs in against it, and the application font is set last but before any dialog is built,
        // so every label is measured in that font.
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        QVERIFY(MoneyAccount::logIn(standIn));
        lumoSetApplicationFont(QStringLiteral("微软雅黑"));
    }

    void cleanupTestCase() { standIn.stop(); }

    // Each row opens a dialog, optionally clicks a button to reach a page, types into fields,
    // presses one button, and names the label that must then show the exact prompt text.
    void promptsAreShownWhole_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("page");       // the button that leads to the page, if any
        QTest::addColumn<QStringList>("fields"); // "field=typed"
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("prompt");

        // The demo account's phone number gets past the phone check, so the rows that fill it test
        // the prompts of the later fields.
        const QString tel = SimDemoAccount::tel();
        const QString login = "pushButton_login";
        QTest::newRow("login: empty phone") << "login" << "" << QStringList() << login
                                            << "label_login_phoneNumberPrompt" << "ⓘ手机号不能为空";
        QTest::newRow("login: short phone") << "login" << "" << QStringList{"lineEdit_login_phoneNumber=138"}
                                            << login << "label_login_phoneNumberPrompt" << "ⓘ手机号有误";
        QTest::newRow("login: empty password") << "login" << "" << QStringList{"lineEdit_login_phoneNumber=" + tel}
                                               << login << "label_login_passwordPrompt" << "ⓘ密码不能为空";
        QTest::newRow("login: short password")
            << "login" << "" << QStringList{"lineEdit_login_phoneNumber=" + tel, "lineEdit_login_password=abc"}
            << login << "label_login_passwordPrompt" << "ⓘ密码为6-20位";

        // The register rows first click the login page's register button; regPhone and regCode are
        // accepted values, typed only to reach the password checks.
        const QString reg = "pushButton_login_immediatelyRegister";
        const QString regButton = "pushButton_register";
        const QString regPhone = "lineEdit_register_PhoneNumber=" + tel;
        const QString regCode = "lineEdit_register_verificationCode=1234";
        QTest::newRow("register: referee") << "login" << reg
                                           << QStringList{"lineEdit_register_PhoneNumber_referee=138"}
                                           << regButton << "label_register_PhoneNumberPrompt_referee"
                                           << "ⓘ请输入0/11位手机号";
        QTest::newRow("register: empty phone") << "login" << reg << QStringList() << regButton
                                               << "label_register_PhoneNumberPrompt" << "ⓘ手机号不能为空";
        QTest::newRow("register: short phone")
            << "login" << reg << QStringList{"lineEdit_register_PhoneNumber=138"} << regButton
            << "label_register_PhoneNumberPrompt" << "ⓘ请输入11位手机号";
        // Pressing the get-code button with an empty phone field must bring up the phone prompt,
        // not the code prompt.
        QTest::newRow("register: code for a short phone")
            << "login" << reg << QStringList() << "pushButton_register_getVerificationCode"
            << "label_register_PhoneNumberPrompt" << "ⓘ请输入11位手机号";
        QTest::newRow("register: empty code") << "login" << reg << QStringList{regPhone} << regButton
                                              << "label_register_verificationCodePrompt" << "ⓘ校验码不能为空";
        QTest::newRow("register: short code")
            << "login" << reg << QStringList{regPhone, "lineEdit_register_verificationCode=12"} << regButton
            << "label_register_verificationCodePrompt" << "ⓘ校验码位4位";
        QTest::newRow("register: short password")
            << "login" << reg << QStringList{regPhone, regCode, "lineEdit_register_password=abc"} << regButton
            << "label_register_passwordPrompt" << "ⓘ密码为6-20位";
        QTest::newRow("register: confirmation differs")
            << "login" << reg
            << QStringList{regPhone, regCode, "lineEdit_register_password=secret12",
                           "lineEdit_register_confirmPassword=secret13"}
            << regButton << "label_register_confirmPasswordPrompt" << "ⓘ两次输入密码不一致";

        // The recovery rows mirror the register rows on the change-password page, with their own
        // button and field names.
        const QString recovery = "pushButton_login_immediatelyChange";
        const QString change = "pushButton_changePassword";
        const QString chPhone = "lineEdit_changePassword_PhoneNumber=" + tel;
        const QString chCode = "lineEdit_changePassword_verificationCode=1234";
        QTest::newRow("recovery: empty phone") << "login" << recovery << QStringList() << change
                                               << "label_changePassword_PhoneNumberPrompt" << "ⓘ手机号不能为空";
        QTest::newRow("recovery: short phone")
            << "login" << recovery << QStringList{"lineEdit_changePassword_PhoneNumber=138"} << change
            << "label_changePassword_PhoneNumberPrompt" << "ⓘ手机号错误";
        QTest::newRow("recovery: code for a short phone")
            << "login" << recovery << QStringList() << "pushButton_changePassword_getVerificationCode"
            << "label_changePassword_PhoneNumberPrompt" << "ⓘ请输入11位手机号";
        QTest::newRow("recovery: empty code") << "login" << recovery << QStringList{chPhone} << change
                                              << "label_changePassword_verificationCodePrompt" << "ⓘ校验码不能为空";
        QTest::newRow("recovery: short code")
            << "login" << recovery << QStringList{chPhone, "lineEdit_changePassword_verificationCode=12"}
            << change << "label_changePassword_verificationCodePrompt" << "ⓘ验证码为4位";
        QTest::newRow("recovery: empty password") << "login" << recovery << QStringList{chPhone, chCode}
                                                  << change << "label_changePassword_passwordPrompt"
                                                  << "ⓘ密码不能为空";
        QTest::newRow("recovery: short password")
            << "login" << recovery << QStringList{chPhone, chCode, "lineEdit_changePassword_password=abc"}
            << change << "label_changePassword_passwordPrompt" << "ⓘ请输入6-20位密码";
        QTest::newRow("recovery: confirmation differs")
            << "login" << recovery
            << QStringList{chPhone, chCode, "lineEdit_changePassword_password=secret12",
                           "lineEdit_changePassword_confirmPassword=secret13"}
            << change << "label_changePassword_confirmPasswordPrompt" << "ⓘ两次输入密码不一致";

        QTest::newRow("money: no amount") << "money" << "" << QStringList() << "pushButton_ok"
                                          << "label_moneyPrompt" << "ⓘ请输入正确金额";
        QTest::newRow("money: short code")
            << "money" << "" << QStringList{"doubleSpinBox_moneyValue=1", "lineEdit_validateCode_value=12345"}
            << "pushButton_ok" << "label_codePrompt" << "ⓘ请输入6位验证码";

        // Typing 0 into the quantity spin box first clears its current value, as fill does for
        // every spin box.
        QTest::newRow("delivery: no quantity") << "delivery" << "" << QStringList{"spinBox_num=0"}
                                               << "pushButton_ok" << "label_prompt" << "请输入有效的提货数量！";
        QTest::newRow("delivery: no name") << "delivery" << "" << QStringList() << "pushButton_ok"
                                           << "label_promptName" << "姓名为空！";
        QTest::newRow("delivery: wrong phone")
            << "delivery" << "" << QStringList{"lineEdit_userName=Li", "lineEdit_userPhone=138"}
            << "pushButton_ok" << "label_promptPhone" << "电话有误！";
        QTest::newRow("delivery: no address")
            << "delivery" << "" << QStringList{"lineEdit_userName=Li", "lineEdit_userPhone=13800000000"}
            << "pushButton_ok" << "label_promptAddr" << "地址为空！";
    }

    void promptsAreShownWhole()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        QFETCH(QString, pressed);
        QFETCH(QString, label);
        QFETCH(QString, prompt);

        // Waiting for the window to be exposed lets the layout settle before any click, so the
        // geometry that shownWhole measures is the one a user would see.
        std::unique_ptr<QDialog> shown = makeDialog(dialog);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        if (!page.isEmpty())
            QTest::mouseClick(part<QPushButton>(shown.get(), page), Qt::LeftButton);
        fill(shown.get(), fields);
        QTest::mouseClick(part<QPushButton>(shown.get(), pressed), Qt::LeftButton);

        auto *prompted = part<QLabel>(shown.get(), label);
        // The text is compared exactly, so a prompt that reads differently fails here even before
        // its fit is measured.
        QCOMPARE(prompted->text(), prompt);
        QVERIFY(prompted->isVisible());
        // On failure the label's sizes are printed, so the overflow shows without a debugger.
        QVERIFY2(shownWhole(prompted), qPrintable(sizes(prompted)));
    }

    // The captions beside the fields, on every page, are shown whole too.
    void captionsAreShownWhole_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("page");
        QTest::newRow("login") << "login" << "";
        QTest::newRow("register") << "login" << "pushButton_login_immediatelyRegister";
        QTest::newRow("recovery") << "login" << "pushButton_login_immediatelyChange";
        QTest::newRow("money") << "money" << "";
        QTest::newRow("delivery") << "delivery" << "";
    }
    void captionsAreShownWhole()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, page);
        std::unique_ptr<QDialog> shown = makeDialog(dialog);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        if (!page.isEmpty())
            QTest::mouseClick(part<QPushButton>(shown.get(), page), Qt::LeftButton);
        // Hidden and empty labels are skipped, and so are rich-text ones, because the font metrics
        // would measure the markup rather than the text drawn.
        int looked = 0;
        for (QLabel *label : shown->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
                continue;
            ++looked;
            QVERIFY2(shownWhole(label), qPrintable(label->objectName() + ": " + sizes(label)));
        }
        // A page showing fewer than three plain captions fails, rather than passing with almost
        // nothing checked.
        QVERIFY(looked >= 3);
    }

    // Every field of every page that shows a placeholder shows it whole, not cut short.
    void placeholdersFitTheirFields_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("page");
        // The count is exact, so a field that gains or loses a placeholder fails its row.
        QTest::addColumn<int>("fields"); // how many fields of the page show a placeholder
        QTest::newRow("login") << "login" << "" << 2;
        QTest::newRow("register") << "login" << "pushButton_login_immediatelyRegister" << 5;
        QTest::newRow("recovery") << "login" << "pushButton_login_immediatelyChange" << 4;
        QTest::newRow("money") << "money" << "" << 0;
        QTest::newRow("delivery") << "delivery" << "" << 0;
        // "lock" is not a makeDialog kind; the test builds that widget itself.
        QTest::newRow("lock page") << "lock" << "" << 1;
    }
    void placeholdersFitTheirFields()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, page);
        QFETCH(int, fields);
        std::unique_ptr<QWidget> shown;
        // The lock page is a plain widget, not a dialog, so it is built here at a fixed 400 by 300
        // size; the pointer is to QWidget to hold either kind.
        if (dialog == QLatin1String("lock")) {
            shown = std::make_unique<Transaction_Lock>();
            shown->resize(400, 300);
        } else {
            shown = makeDialog(dialog);
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        if (!page.isEmpty())
            QTest::mouseClick(part<QPushButton>(shown.get(), page), Qt::LeftButton);
        int looked = 0;
        // Only visible fields with a placeholder are measured and counted.
        for (QLineEdit *edit : shown->findChildren<QLineEdit *>()) {
            if (!edit->isVisible() || edit->placeholderText().isEmpty())
                continue;
            ++looked;
            const QString shownText = edit->placeholderText();
            const QRect room = textRoom(edit);
            // The placeholder's one-line width in the field's font must not exceed the room
            // textRoom computes.
            const int wide = edit->fontMetrics().horizontalAdvance(shownText);
            QVERIFY2(wide <= room.width(), qPrintable(QStringLiteral("%1: %2 is %3 wide in %4")
                                                          .arg(edit->objectName(), shownText)
                                                          .arg(wide)
                                                          .arg(room.width())));
            // The placeholder must also come back unchanged when elided at the room's width; a
            // text too wide would gain an ellipsis and fail this comparison.
            QCOMPARE(edit->fontMetrics().elidedText(shownText, Qt::ElideRight, room.width()), shownText);
        }
        QCOMPARE(looked, fields);
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPromptLabels)
#include "tst_promptlabels.moc"
