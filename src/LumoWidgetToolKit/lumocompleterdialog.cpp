#include "lumocompleterdialog.h"
#include "ui_lumocompleterdialog.h"

#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QStandardItemModel>

LumoCompleterDialog::LumoCompleterDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LumoCompleterDialog)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("键盘助手"));
    createConnections();
    applyStyle();
}

LumoCompleterDialog::~LumoCompleterDialog()
{
    delete ui;
}

void LumoCompleterDialog::createConnections()
{
    connect(ui->toolButton_hide, &QToolButton::clicked, this, &QWidget::hide);
    connect(ui->lineEdit, &QLineEdit::textChanged, this,
            &LumoCompleterDialog::slot_afterInputChanged);
    connect(ui->lineEdit, &LumoLineEdit::signal_keyClicked, ui->treeView,
            &LumoTreeView::slot_keyPress);
    connect(ui->lineEdit, &QLineEdit::returnPressed, this,
            &LumoCompleterDialog::slot_afterInputFinished);
}

void LumoCompleterDialog::applyStyle()
{
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayout->setSpacing(0);
    ui->treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->treeView->setFocusPolicy(Qt::NoFocus);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->widget_title->hide();
}

// The window system minimises the helper together with its window. Shown again in that
// state it would ask to be mapped minimised, which the window manager applies to the whole
// window group: the window below would be minimised at every digit.
void LumoCompleterDialog::setVisible(bool visible)
{
    if (visible && (windowState() & Qt::WindowMinimized))
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QDialog::setVisible(visible);
}

// Watched only while shown: every event of the program passes the filter.
void LumoCompleterDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    qApp->installEventFilter(this);
}

void LumoCompleterDialog::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// The user who clicks elsewhere in the window below, or minimises it, has left the code being
// typed; the helper would otherwise stay over that window. A minimised helper is of no use.
bool LumoCompleterDialog::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *below = parentWidget() ? parentWidget()->window() : nullptr;
    if (below && isVisible() && watched->isWidgetType()) {
        const QWidget *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::MouseButtonPress && widget->window() == below)
            hide();
        else if (event->type() == QEvent::WindowStateChange && (widget == below || widget == this)
                 && widget->isMinimized())
            hide();
    }
    return QDialog::eventFilter(watched, event);
}

void LumoCompleterDialog::setCodeNameList(QList<QPair<QString, QString> > list)
{
    if (!codeNameList.isSharedWith(list))
        codeNameList = list;
    setLineEditCompleter();
}

void LumoCompleterDialog::setLineEditCompleter()
{
    QAbstractItemModel *old = ui->treeView->model();
    ui->treeView->setModel(getModelFromCodeNameList());
    delete old;

    ui->treeView->setRootIsDecorated(false);
    ui->treeView->setHeaderHidden(true);
    QHeaderView *header = ui->treeView->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
}

QStandardItemModel *LumoCompleterDialog::getModelFromCodeNameList()
{
    auto *model = new QStandardItemModel(codeNameList.size(), 2, this);
    for (int row = 0; row < codeNameList.size(); ++row) {
        model->setData(model->index(row, 0), codeNameList.at(row).first);
        model->setData(model->index(row, 1), codeNameList.at(row).second);
    }
    return model;
}

void LumoCompleterDialog::setInitialNumber(QString text)
{
    ui->lineEdit->setText(text);
    // setText is silent when the text is unchanged; the filter must still run.
    emit ui->lineEdit->textChanged(text);
}

void LumoCompleterDialog::appendNumber(const QString &text)
{
    ui->lineEdit->end(false);
    ui->lineEdit->insert(text);
}

void LumoCompleterDialog::slot_afterInputChanged()
{
    const QString input = ui->lineEdit->text();
    if (input.isEmpty()) {
        hide();
        return;
    }
    QAbstractItemModel *model = ui->treeView->model();
    const int rows = model ? model->rowCount() : 0;
    if (rows == 0) {
        ui->treeView->clearSelection();
        return;
    }
    int first = -1;
    for (int row = 0; row < rows; ++row) {
        const QString code = model->index(row, 0).data().toString();
        const bool shown = code.startsWith(input, Qt::CaseSensitive);
        ui->treeView->setRowHidden(row, QModelIndex(), !shown);
        if (shown && first < 0)
            first = row;
    }
    if (first >= 0)
        ui->treeView->setCurrentIndex(model->index(first, 0));
    else
        ui->treeView->clearSelection();
}

void LumoCompleterDialog::slot_afterInputFinished()
{
    if (ui->lineEdit->text().isEmpty())
        return;
    const QModelIndexList selected = ui->treeView->selectionModel()
                                         ? ui->treeView->selectionModel()->selectedRows(0)
                                         : QModelIndexList();
    if (selected.isEmpty())
        return;
    const QString code = selected.first().data().toString();
    emit signal_codeSelected(code);
    hide();
    qDebug() << "selected code:" << code;
}
