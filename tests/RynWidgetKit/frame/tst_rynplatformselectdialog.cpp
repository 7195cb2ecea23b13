/*
 * Checks the platform selection dialog as the main program runs it. Each data row sets a starting
 * platform in the shared server config, runs the dialog modally, and answers it with a button
 * click, close or reject. It then compares the exec result and the platform left in the config.
 * Other cases check that every url(:/...) picture in the dialog's style sheets exists in the
 * resource tree, and that the dialog keeps one fixed size.
 */
#include "modalanswerer.h"
#include "rynplatformselectdialog.h"
#include "rynserverconfig.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QtTest>

// The platform choice as the main program runs it: a modal run answered by a click on one
// of the two picture buttons, or closed by the window system.
class TestRynPlatformSelectDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each click row starts from the other platform than the one its button picks, so a passing
    // row proves the click changed the config. The close and reject rows start at Platform_RZ and
    // expect it unchanged.
    void choice_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("platform");
        QTest::newRow("left button") << int(RynServerConfig::Platform_TQ) << "pushButton_RZ"
                                     << int(QDialog::Accepted) << int(RynServerConfig::Platform_RZ);
        QTest::newRow("right button") << int(RynServerConfig::Platform_RZ) << "pushButton_TQ"
                                      << int(QDialog::Accepted) << int(RynServerConfig::Platform_TQ);
        QTest::newRow("closed") << int(RynServerConfig::Platform_RZ) << "close" << int(QDialog::Rejected)
                                << int(RynServerConfig::Platform_RZ);
        QTest::newRow("rejected") << int(RynServerConfig::Platform_RZ) << "reject" << int(QDialog::Rejected)
                                  << int(RynServerConfig::Platform_RZ);
    }

    void choice()
    {
        QFETCH(int, before);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(int, platform);
        // The config is one process-wide instance, so the platform carries over between rows; each
        // row sets its own starting value first.
        RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
        config->setCurrentPlatform(RynServerConfig::Platform(before));

        RynPlatformSelectDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("交易平台选择"));
        QPushButton *left = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_RZ"));
        QPushButton *right = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_TQ"));
        QVERIFY(left && right);
        // The RZ button must lie left of the TQ button, as the row names say.
        QVERIFY(left->x() < right->x());

        // The callback must receive the dialog itself as the modal widget; for click rows the
        // answer column is the object name of the button to press.
        ModalAnswerer answerer([&](QWidget *modal) {
            QCOMPARE(modal, &dialog);
            if (answer == QLatin1String("close"))
                dialog.close();
            else if (answer == QLatin1String("reject"))
                dialog.reject();
            else
                QTest::mouseClick(dialog.findChild<QPushButton *>(answer), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), result);
        QVERIFY(answerer.answered());
        QCOMPARE(int(config->getCurrentPlatform()), platform);
    }

    void picturesInTheResourceTree()
    {
        RynPlatformSelectDialog dialog;
        QStringList sheets{dialog.styleSheet()};
        for (QWidget *child : dialog.findChildren<QWidget *>())
            sheets.append(child->styleSheet());
        const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
        int pictures = 0;
        for (const QString &sheet : qAsConst(sheets)) {
            // Each url() match in every sheet counts, so a picture named in two sheets counts
            // twice toward the expected 7.
            for (auto match = url.globalMatch(sheet); match.hasNext(); ++pictures) {
                const QString path = match.next().captured(1);
                QVERIFY2(QFile::exists(path), qPrintable(path));
            }
        }
        QCOMPARE(pictures, 7);
    }

    void fixedSize()
    {
        RynPlatformSelectDialog dialog;
        dialog.show();
        // Resizing to 1000 by 600 after show must still leave 801 by 433.
        dialog.resize(1000, 600);
        QCOMPARE(dialog.size(), QSize(801, 433));
    }
};

QTEST_MAIN(TestRynPlatformSelectDialog)
#include "tst_rynplatformselectdialog.moc"
