/*
 * A narrow button for one board shows the board's name as a vertical column of ideographs and
 * keeps the board's server prefix, which it emits when clicked. A timer fills a progress bar in
 * ten steps of 10 spread over the set duration, then resets the bar and hides it. The board page
 * enables or disables the button and swaps between two style sheets from the server config.
 */
#include "rynguidetabitem.h"
#include "ui_rynguidetabitem.h"

#include "rynserverconfig.h"

#include <QTimer>

namespace {

// The common CJK ideographs; other characters would not stack into a vertical column.
bool isCommonIdeograph(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

const RynServerConfig *config()
{
    return RynServerConfig::getRynServerConfigInstance();
}

} // namespace

RynGuideTabItem::RynGuideTabItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::RynGuideTabItem), progressTimer(new QTimer(this))
{
    // The name is set before setupUi, and setupUi sets its own name only when none is set, so this
    // one is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RynGuideTabItem"));
    ui->setupUi(this);
    // The bar stays hidden until startProgress shows it.
    ui->progressBar->hide();
    applyStyle();
    createConnections();
}

RynGuideTabItem::~RynGuideTabItem()
{
    delete ui;
}

void RynGuideTabItem::applyStyle()
{
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout->setSpacing(0);
    ui->pushButton->setText(QString());
    ui->progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar {border: 1px solid grey;}QProgressBar::chunk{background-color: #41cd52; height: 1px;}"));
    // At 28 pixels the button has room for only one character per line, which is why setBoardName
    // stacks the name.
    setFixedWidth(28);
}

void RynGuideTabItem::createConnections()
{
    connect(progressTimer, &QTimer::timeout, this, &RynGuideTabItem::slot_timerProgressTimeout);
    connect(ui->pushButton, &QPushButton::clicked, this, &RynGuideTabItem::slot_clickedOnButton);
}

void RynGuideTabItem::setProgressDuration(int milliseconds)
{
    progressDuration = milliseconds;
}

void RynGuideTabItem::setServerPrefix(QString serverPrefix)
{
    boardServerPrefix = serverPrefix;
}

QString RynGuideTabItem::serverPrefix() const
{
    return boardServerPrefix;
}

// The button is narrow: one ideograph per line, larger when the name has only two.
void RynGuideTabItem::setBoardName(QString name)
{
    QString text;
    // The newline test uses the position in name, not in text, and the font-size test counts every
    // character of name, skipped ones included.
    for (int i = 0; i < name.size(); ++i) {
        if (!isCommonIdeograph(name.at(i)))
            continue;
        text.append(name.at(i));
        if (i != name.size() - 1)
            text.append(QLatin1Char('\n'));
    }
    ui->pushButton->setText(text);
    QFont font = ui->pushButton->font();
    font.setPixelSize(name.size() == 2 ? 12 : 10);
    ui->pushButton->setFont(font);
}

void RynGuideTabItem::applyEnableStyle()
{
    ui->pushButton->setStyleSheet(config()->getStyleOf_RynGuideTabItemButtonEnable());
}

void RynGuideTabItem::applyDisableStyle()
{
    ui->pushButton->setStyleSheet(config()->getStyleOf_RynGuideTabItemButtonDisable());
}

void RynGuideTabItem::startProgress()
{
    // Ten ticks take the bar from 0 to 100, so each tick gets a tenth of the duration; for
    // example, 3000 ms gives a tick every 300 ms. A duration of 0 gives a zero interval.
    progressTimer->start(progressDuration / 10);
    ui->progressBar->show();
}

void RynGuideTabItem::stopProgress()
{
    progressTimer->stop();
    ui->progressBar->hide();
}

void RynGuideTabItem::enableButton()
{
    ui->pushButton->setEnabled(true);
}

void RynGuideTabItem::disableButton()
{
    ui->pushButton->setEnabled(false);
}

void RynGuideTabItem::slot_clickedOnButton()
{
    // The signal carries the prefix set by setServerPrefix, which is empty if that was never
    // called.
    emit signal_ServerButtonClicked(boardServerPrefix);
}

void RynGuideTabItem::slot_timerProgressTimeout()
{
    const int next = ui->progressBar->value() + 10;
    // The tenth tick reaches 100: the bar goes back to 0 and hides, so the next startProgress
    // starts from empty.
    if (next >= 100) {
        ui->progressBar->setValue(0);
        stopProgress();
        return;
    }
    ui->progressBar->setValue(next);
}
