#include "messageboxreader.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

std::unique_ptr<ModalAnswerer> readMessageBox(QString *text, int timeoutMs)
{
    return std::make_unique<ModalAnswerer>(
        [text](QWidget *box) {
            auto *content = box->findChild<QLabel *>(QStringLiteral("label_content"));
            auto *accept = box->findChild<QPushButton *>(QStringLiteral("pushButton_accept"));
            if (!content || !accept)
                qFatal("not a message box: %s", qPrintable(box->objectName()));
            QTextDocument document;
            document.setHtml(content->text());
            *text = document.toPlainText();
            QTest::mouseClick(accept, Qt::LeftButton);
        },
        timeoutMs);
}
