/*
 * Builds the window's top strip, styles it from the server config singleton and turns its button
 * clicks and double clicks into signals. The constructor lays the widgets out first, then styles
 * them, then connects them. The shared signal hub can also press the login button, and login
 * events from the hub switch that button's caption.
 */
#include "titlebar.h"

#include "rynserverconfig.h"
#include "rynwidgetsignalslotpool.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// Each window button gets a fixed 45 by 30 size and no focus, so clicking it never takes keyboard
// focus from the window's content.
QPushButton *windowButton(const QString &icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setIcon(QIcon(icon));
    button->setFixedSize(45, 30);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TitleBar::TitleBar(QWidget *parent)
    : QWidget(parent),
      titleLabel(new QLabel(this)),
      loginButton(new QPushButton(tr("登录"), this)),
      minimizeButton(windowButton(QStringLiteral(":/icons/icon_mini_gray.png"), this)),
      normalButton(windowButton(QStringLiteral(":/icons/icon_narrow_gray.png"), this)),
      closeButton(windowButton(QStringLiteral(":/icons/icon_close_gray.png"), this))
{
    loginButton->setFixedHeight(30);
    loginButton->setFocusPolicy(Qt::NoFocus);
    setFixedHeight(35);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The fixed 208-pixel lead and the two equal stretches centre the title in the space between
    // that lead and the right-hand buttons.
    layout->addSpacing(208);
    layout->addStretch(1);
    layout->addWidget(titleLabel);
    layout->addStretch(1);
    layout->addWidget(loginButton);
    layout->addWidget(minimizeButton);
    layout->addWidget(normalButton);
    layout->addWidget(closeButton);

    applyStyle();
    createConnections();
}

void TitleBar::setTitle(QString title)
{
    titleLabel->setText(title);
}

void TitleBar::applyStyle()
{
    const RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    titleLabel->setStyleSheet(config->getStyleOf_TitleBarLabel());
    const QString buttonStyle = config->getStyleOf_TitleBarButtonStyle();
    for (QPushButton *button : {loginButton, minimizeButton, normalButton, closeButton})
        button->setStyleSheet(buttonStyle);
    // A widget-level sheet also cascades to the children, except where their own sheets set the
    // same properties.
    setStyleSheet(QStringLiteral("font-style: normal;font-size: 13pt;font-weight: bold;"));

    QPalette background(palette());
    background.setBrush(QPalette::Window, QBrush(QColor(config->getStyleOf_TitleBarPaletteColor())));
    // Without auto-fill, the Window brush set below would not be painted behind the children.
    setAutoFillBackground(true);
    setPalette(background);
}

void TitleBar::createConnections()
{
    connect(loginButton, &QPushButton::clicked, this, &TitleBar::signal_loginClicked);
    connect(minimizeButton, &QPushButton::clicked, this, &TitleBar::signal_minimizeClicked);
    connect(normalButton, &QPushButton::clicked, this, &TitleBar::signal_normalClicked);
    connect(closeButton, &QPushButton::clicked, this, &TitleBar::signal_exitClicked);

    // The status bar's login button and F12 reach the login dialog through this one button.
    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    // click() emits clicked, so a request from the hub ends in signal_loginClicked, just like a
    // mouse press.
    connect(hub, &RynWidgetSignalSLotPool::signal_statusLogin_clicked, loginButton, &QPushButton::click);
    connect(hub, &RynWidgetSignalSLotPool::signal_login_succeed, this, &TitleBar::slot_updateTitleWhenLoggedIn);
    connect(hub, &RynWidgetSignalSLotPool::signal_loggedOtherPlace, this,
            &TitleBar::slot_updateTitleWhenLoggedOut);
}

// After a successful login, the same button offers to log in again.
void TitleBar::slot_updateTitleWhenLoggedIn()
{
    loginButton->setText(tr("重新登录"));
}

// When the session is taken over elsewhere, the caption returns to the plain login text.
void TitleBar::slot_updateTitleWhenLoggedOut()
{
    loginButton->setText(tr("登录"));
}

// The bar only reports the double click; the reaction belongs to whoever connects to the signal.
void TitleBar::mouseDoubleClickEvent(QMouseEvent *)
{
    emit signal_doubleClicked();
}
