#include "lumoframlessmessagebox.h"
#include "ui_lumoframlessmessagebox.h"

#include "lumodialogstyle.h"

#include <QApplication>
#include <QDebug>
#include <QWindow>

namespace {

void setPixelSize16(QLabel *label)
{
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
}

} // namespace

LumoFramlessMessageBox::LumoFramlessMessageBox(QString content, QString okText,
                                               QString cancelText, QString title,
                                               int titleHeight, QWidget *parent)
    : QDialog(parent)
    , drag(titleHeight)
    , ui(new Ui::LumoFramlessMessageBox)
{
    ui->setupUi(this);
    setWindowTitle(title);
    applyStyle();

    ui->label_title->setText(title);
    ui->label_content->setText(content);
    ui->pushButton_accept->setText(okText);
    ui->pushButton_reject->setText(cancelText);

    connect(ui->pushButton_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButton_reject, &QPushButton::clicked, this, &QDialog::reject);

    setPixelSize16(ui->label_title);
    setPixelSize16(ui->label_content);
    // Wrapped lines keep clear of the box's edges.
    ui->label_content->setContentsMargins(12, 0, 12, 0);

    if (cancelText.isEmpty())
        ui->widget_reject->hide();

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMinimumSize(300, 200);
    growToContent();
}

LumoFramlessMessageBox::~LumoFramlessMessageBox()
{
    delete ui;
}

void LumoFramlessMessageBox::applyStyle()
{
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->frame->setStyleSheet(LumoDialogStyle::titleStyle());
    ui->pushButton_accept->setStyleSheet(LumoDialogStyle::buttonStyle());
}

// The explicit minimum size keeps the layout from growing the box, so a long text (a
// server's reason) would run past its edges: the box grows to hold the wrapped text and
// the longest word.
void LumoFramlessMessageBox::growToContent()
{
    QLayout *boxLayout = layout();
    boxLayout->activate();
    const int width = qMax(this->width(), boxLayout->totalMinimumSize().width());
    const int height = qMax(this->height(), boxLayout->totalHeightForWidth(width));
    resize(width, height);
}

QWidget *LumoFramlessMessageBox::ownerWindow(const QWidget *box)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != box && modal->isVisible())
        return modal->window();
    QWidget *shown = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // Pop-ups, tool windows, the splash screen and non-modal dialogs come and go.
        if (top == box || !top->isVisible() || top->windowType() != Qt::Window)
            continue;
        if (top->isActiveWindow())
            return top;
        if (!shown)
            shown = top;
    }
    return shown;
}

// Without a parent the window system would stack the box only over the program's hidden
// leader window, so a box from a background answer could end up under the main window and
// block it unseen. Being transient for its window keeps it above; unlike a parent widget,
// that leaves the box's looks and lifetime as they are.
void LumoFramlessMessageBox::setVisible(bool visible)
{
    if (visible && !parentWidget()) {
        QWidget *owner = ownerWindow(this);
        if (owner && owner->windowHandle()) {
            winId();
            windowHandle()->setTransientParent(owner->windowHandle());
        }
    }
    QDialog::setVisible(visible);
}

void LumoFramlessMessageBox::setOkButtonEnabled()
{
    qDebug() << "enable ok";
    ui->pushButton_accept->setEnabled(true);
}

void LumoFramlessMessageBox::setOkButtonDisabled()
{
    qDebug() << "disable ok";
    ui->pushButton_accept->setEnabled(false);
}

void LumoFramlessMessageBox::mousePressEvent(QMouseEvent *event)
{
    drag.press(event);
    QDialog::mousePressEvent(event);
}

void LumoFramlessMessageBox::mouseReleaseEvent(QMouseEvent *event)
{
    drag.release(event);
    QDialog::mouseReleaseEvent(event);
}

void LumoFramlessMessageBox::mouseMoveEvent(QMouseEvent *event)
{
    drag.move(this, event);
    QDialog::mouseMoveEvent(event);
}
