/*
 * Checks that lumoShowUpdateFailureBox shows its box modally with no parent, the expected title
 * and text, and only the accept button visible. ModalAnswerer's callback inspects the box by
 * object name and clicks accept, so the call returns.
 */
#include "lumoupdatefailurebox.h"
#include "modalanswerer.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestLumoUpdateFailureBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Run modally without parent, OK only; closing it returns to the caller, who ends its program.
    void boxTellsTheUpdateFailedWithOkOnly()
    {
        QString title, content;
        // These start opposite to the expected values, so a callback that never runs cannot pass.
        bool cancelShown = true;
        bool hasParent = true;
        ModalAnswerer answerer([&](QWidget *box) {
            hasParent = box->parentWidget() != nullptr;
            title = box->findChild<QLabel *>("label_title")->text();
            content = box->findChild<QLabel *>("label_content")->text();
            cancelShown = box->findChild<QPushButton *>("pushButton_reject")->isVisible();
            box->findChild<QPushButton *>("pushButton_accept")->click();
        });
        lumoShowUpdateFailureBox();
        QVERIFY(answerer.answered());
        QVERIFY(!hasParent);
        QCOMPARE(title, QStringLiteral("错误提示"));
        QCOMPARE(content, QStringLiteral("<p align='center'>在线升级失败，请重试或前往官网下载最新版！</p>"
                                         "<p align='center'>对您带来的不便深表歉意!</p>"));
        QVERIFY(!cancelShown);
    }
};

QTEST_MAIN(TestLumoUpdateFailureBox)
#include "tst_lumoupdatefailurebox.moc"
