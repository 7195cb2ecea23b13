/*
 * Builds modal answerers that wait for a message box and read its title, content and visible
 * buttons. The box is then closed with its accept button, and either the plain text or the whole
 * record is handed back.
 */
#include "messageboxreader.h"

#include "widgetparts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

SeenMessageBox readAndAccept(QWidget *box)
{
    auto *content = box->findChild<QLabel *>(QStringLiteral("label_content"));
    auto *accept = box->findChild<QPushButton *>(QStringLiteral("pushButton_accept"));
    // The box is found through these child names, so any other modal widget stops the test
    // program.
    if (!content || !accept)
        qFatal("not a message box: %s", qPrintable(box->objectName()));
    SeenMessageBox seen;
    seen.title = box->windowTitle();
    seen.content = content->text();
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        // Buttons are listed in findChildren order, and buttons hidden within the box are left
        // out.
        if (button->isVisibleTo(box))
            seen.buttons.append(button->text());
    }
    // Everything is read before the click, since the click answers the box.
    QTest::mouseClick(accept, Qt::LeftButton);
    return seen;
}

} // namespace

QString SeenMessageBox::text() const
{
    return plainText(content);
}

std::unique_ptr<ModalAnswerer> readMessageBox(QString *text, int timeoutMs)
{
    // The pointer is written from the event loop later, so it must outlive the answerer.
    return std::make_unique<ModalAnswerer>(
        [text](QWidget *box) { *text = readAndAccept(box).text(); }, timeoutMs);
}

std::unique_ptr<ModalAnswerer> readMessageBox(SeenMessageBox *seen, int timeoutMs)
{
    return std::make_unique<ModalAnswerer>(
        [seen](QWidget *box) { *seen = readAndAccept(box); }, timeoutMs);
}
