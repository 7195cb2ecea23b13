/*
 * Fills the quote panel's labels from the server cache. Top-five replies set the levels, the name,
 * the code and the price fields, and pro-item replies set the day's figures. The embedded compact
 * deal table refreshes itself from the cache's latest deals. After each top-five update, the
 * prices are recoloured against the previous price. Resizes and showing schedule a
 * half-second-late measurement of how many deal rows fit, a number also given to the engine. The
 * hub's size signal hides the deeper levels on short windows.
 */
#include "collection_detailwidget.h"
#include "ui_collection_detailwidget.h"

#include "collection_dealhistory_view.h"
#include "lumostylesheet.h"
#include "quotepanelmath.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTextDocument>
#include <QTimer>

namespace {

const QString yellow = QStringLiteral("QLabel{color:#ffff00}");
const QString yellowRule = QStringLiteral("QLabel{color:#ffff00;}");

// Every label in the list gets the same sheet and font.
void styleLabels(const QList<QLabel *> &labels, const QString &styleSheet, const QFont &font)
{
    for (QLabel *label : labels) {
        label->setStyleSheet(styleSheet);
        label->setFont(font);
    }
}

} // namespace

Collection_DetailWidget::Collection_DetailWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::CollectionDetailWidget), dealHistoryView(nullptr)
{
    ui->setupUi(this);
    // The table is created without a parent; applyStyle adds it to a layout, which reparents it to
    // the placeholder widget. It must exist before createConnections connects to it.
    dealHistoryView = new Collection_DealHistory_View;
    createConnections();
    applyStyle();
    // Colours the labels once, before any reply, against a reference price of 50. The first
    // top-five reply replaces that reference with the previous price.
    updateLabelColors(50.0f);
}

Collection_DetailWidget::~Collection_DetailWidget()
{
    // Only the form object is deleted here; the labels and the laid-out deal table go with their
    // Qt parents.
    delete ui;
}

void Collection_DetailWidget::createConnections()
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    connect(cache, &RynServerCache::signal_cache_CollectionItem_changed, this,
            &Collection_DetailWidget::slot_updateCollectionProItem);
    // Trade and sell-buy replies both refresh the levels; the slot ignores ids other than the
    // engine's current collection.
    connect(cache, &RynServerCache::signal_cache_CollectionTrade_changed, this,
            &Collection_DetailWidget::slot_updateCollectionTradeTop5);
    connect(cache, &RynServerCache::signal_cache_SellbuyTrade_changed, this,
            &Collection_DetailWidget::slot_updateCollectionTradeTop5);
    // Deal updates go straight to the table with their collection id; nothing here filters them.
    connect(cache, &RynServerCache::signal_cache_CollectionLatestDeal_changed, dealHistoryView,
            &Collection_DealHistory_View::updateFromCache);
    connect(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(), &RynWidgetSignalSLotPool::signal_adjustSize,
            this, &Collection_DetailWidget::slot_adjustSize);
}

void Collection_DetailWidget::applyStyle()
{
    setMaximumWidth(325);
    ui->gridLayout_total->setSpacing(0);
    ui->gridLayout_total->setContentsMargins(0, 0, 0, 0);
    // The layouts were drawn for that font's own line spacing.
    const int levelSpacing = ui->label_buy1->font().family() == QStringLiteral("微软雅黑") ? 0 : 3;
    for (QGridLayout *grid : {ui->gridLayout_vol, ui->gridLayout_buy, ui->gridLayout_sell, ui->gridLayout_pro})
        grid->setVerticalSpacing(levelSpacing);

    // The placeholder widget's layout holds only the deal table, edge to edge.
    auto *dealLayout = new QHBoxLayout(ui->widget_dealDetailHistory);
    dealLayout->setSpacing(0);
    dealLayout->setContentsMargins(0, 0, 0, 0);
    dealLayout->addWidget(dealHistoryView);

    QFont titleFont = ui->label_collectionName->font();
    titleFont.setWeight(75);
    for (QLabel *label : {ui->label_collectionName, ui->label_collectionCode}) {
        label->setFixedHeight(32);
        label->setStyleSheet(yellowRule);
        label->setFont(titleFont);
    }

    ui->label_amount_value->setStyleSheet(yellowRule);
    ui->label_entrustRate_value->setStyleSheet(yellowRule);
    ui->label_turnover_value->setStyleSheet(yellow);
    ui->label_qty_value->setStyleSheet(yellow);
    ui->label_beforePrice_value->setStyleSheet(QStringLiteral("QLabel{color:#ffffff}"));
    ui->label_outvol_value->setStyleSheet(QStringLiteral("QLabel{color:#ff3c38;}"));
    ui->label_invol_value->setStyleSheet(QStringLiteral("QLabel{color:#4bff57;}"));
    for (QFrame *line : {ui->line_1, ui->line_2, ui->line_3, ui->line_4, ui->line_5})
        line->setStyleSheet(QStringLiteral("color:gray;"));

    QFont small = ui->label_invol->font();
    small.setPixelSize(14);
    styleLabels(levelCaptions() + quoteCaptions(), QStringLiteral("QLabel{color:#ffffff;}"), small);
    // The spacers only take room: their text has the background's colour.
    for (QLabel *label : spacers())
        label->setStyleSheet(QStringLiteral("color:#16181c;"));
    // These are starting colours only; updateLabelColors restyles each price from its own text.
    styleLabels(levelPrices(), QStringLiteral("QLabel{color:#ff3c38;}"), small);
    styleLabels(levelQuantities(), yellow, small);
    for (QLabel *label : quoteValues())
        label->setFont(small);

    // The compact look is what lets a double click here open the market detail page.
    dealHistoryView->applyCompactStyle();
}

void Collection_DetailWidget::updateLabelColors(float referencePrice)
{
    // Each price is styled from its current text, so the new texts must already be set when this
    // runs.
    const QList<QLabel *> prices = levelPrices() + QList<QLabel *>{
        ui->label_frist_value, ui->label_avg_value, ui->label_uppeLimitPrice_value,
        ui->label_latest_value, ui->label_priceLimit_value, ui->label_max_value, ui->label_min_value,
    };
    for (QLabel *label : prices)
        lumoSetStyleSheet(label, QuotePanelMath::priceStyle(label->text(), referencePrice));
    // Change and rate share one style, taken from the sign of the change text alone.
    const QString sign = QuotePanelMath::signStyle(ui->label_chgValue->text());
    lumoSetStyleSheet(ui->label_chgValue, sign);
    lumoSetStyleSheet(ui->label_rate_value, sign);
}

Collection_DealHistory_View *Collection_DetailWidget::dealHistory() const
{
    return dealHistoryView;
}

void Collection_DetailWidget::slot_updateCollectionTradeTop5(QString collectionID)
{
    // A trade reply of the traded collection only counts when it is also the one shown.
    if (collectionID != RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID())
        return;
    // The property indices below map the reply's fields to labels; the level loops compute theirs.
    const RynQzTopFive quote = RynServerCache::getRynServerCacheInstance()->getTopFive(collectionID);
    ui->label_uppeLimitPrice_value->setText(quote.getPropertyString(27));
    ui->label_beforePrice_value->setText(quote.getPropertyString(23));
    ui->label_priceLimit_value->setText(quote.getPropertyString(28));
    ui->label_latest_value->setText(quote.getPropertyString(24));
    ui->label_rate_value->setText(quote.getPropertyString(26));
    ui->label_chgValue->setText(quote.getPropertyString(25));
    ui->label_collectionCode->setText(quote.getPropertyString(1));

    const QString name = quote.getPropertyString(0);
    QLabel *nameLabel = ui->label_collectionName;
    // The label shows the name cut to its current width. An empty name clears the tool tip.
    nameLabel->setText(QFontMetrics(nameLabel->font()).elidedText(name, Qt::ElideRight, nameLabel->width()));
    // Tool tips render rich text on a guess; the server's name is shown as it is.
    nameLabel->setToolTip(name.isEmpty() ? QString() : Qt::convertFromPlainText(name, Qt::WhiteSpaceNoWrap));

    const QList<QLabel *> prices = levelPrices();
    const QList<QLabel *> quantities = levelQuantities();
    // levelPrices() runs bid 1..5, then ask 1..5.
    for (int k = 1; k <= 5; ++k) {
        // Bids: k = 1 reads price 13 and quantity 14, and k = 5 reads 21 and 22.
        prices[k - 1]->setText(quote.getPropertyString(11 + 2 * k));
        quantities[k - 1]->setText(quote.getPropertyString(12 + 2 * k));
    }
    for (int k = 1; k <= 5; ++k) {
        // Asks run the other way: k = 1 fills index 5 from 11 and 12, and k = 5 fills index 9 from
        // 3 and 4.
        prices[4 + k]->setText(quote.getPropertyString(13 - 2 * k));
        quantities[4 + k]->setText(quote.getPropertyString(14 - 2 * k));
    }
    // Recolouring comes last, after all the texts it reads are in place.
    updateLabelColors(float(quote.beforePrice));
}

// Copies ten pro-item fields into the day's labels. Their colours wait for the next top-five
// update.
void Collection_DetailWidget::slot_updateCollectionProItem(QString collectionID)
{
    const RynQzProItem item = RynServerCache::getRynServerCacheInstance()->getProItem(collectionID);
    ui->label_frist_value->setText(item.getPropertyString(2));
    ui->label_max_value->setText(item.getPropertyString(4));
    ui->label_min_value->setText(item.getPropertyString(6));
    ui->label_avg_value->setText(item.getPropertyString(0));
    ui->label_qty_value->setText(item.getPropertyString(3));
    ui->label_amount_value->setText(item.getPropertyString(7));
    ui->label_turnover_value->setText(item.getPropertyString(1));
    ui->label_entrustRate_value->setText(item.getPropertyString(5));
    ui->label_invol_value->setText(item.getPropertyString(9));
    ui->label_outvol_value->setText(item.getPropertyString(8));
}

void Collection_DetailWidget::slot_adjustSize(QSize mainSize)
{
    // Levels 4 and 5 on both sides, with their captions, prices and quantities, show or hide
    // together, as the main window's height decides.
    const bool deep = QuotePanelMath::showsDeepLevels(mainSize.height());
    const QList<QLabel *> deepLevels = {
        ui->label_buy5, ui->label_buy5_Price, ui->label_buy5_qty,
        ui->label_buy4, ui->label_buy4_Price, ui->label_buy4_qty,
        ui->label_sell5, ui->label_sell5_price, ui->label_sell5_qty,
        ui->label_sell4, ui->label_sell4_price, ui->label_sell4_qty,
    };
    for (QLabel *label : deepLevels)
        label->setVisible(deep);
    // These four spacers are hidden on every call, whatever the height.
    for (QLabel *spacer : {ui->label_hide10, ui->label_hide9, ui->label_hide1, ui->label_hide2})
        spacer->hide();
}

void Collection_DetailWidget::slot_adjustDealLatestLimit()
{
    // The row count comes from the table's height less its header, divided among rows of the
    // default height. The engine gets the same number as the table.
    const int limit = QuotePanelMath::dealLatestLimit(dealHistoryView->height(),
                                                      dealHistoryView->horizontalHeader()->height(),
                                                      dealHistoryView->verticalHeader()->defaultSectionSize());
    dealHistoryView->setRowLimit(limit);
    RynServerEngine::getRynServerEngineInstance()->setDealLatestLimit(limit);
}

// The table's height settles only after the layout has run: measure a little later.
void Collection_DetailWidget::resizeEvent(QResizeEvent *)
{
    // Each event schedules its own run. Every run measures the current height, so the last one
    // decides.
    adjustDealLatestLimitSoon();
}

void Collection_DetailWidget::showEvent(QShowEvent *)
{
    adjustDealLatestLimitSoon();
}

void Collection_DetailWidget::adjustDealLatestLimitSoon()
{
    // The timer is tied to this widget, so it does not fire after the widget is gone.
    QTimer::singleShot(500, this, &Collection_DetailWidget::slot_adjustDealLatestLimit);
}

// Listed top to bottom as shown, sells then buys; this list is only styled, so its order matters
// nowhere.
QList<QLabel *> Collection_DetailWidget::levelCaptions() const
{
    return { ui->label_sell5, ui->label_sell4, ui->label_sell3, ui->label_sell2, ui->label_sell1,
             ui->label_buy1, ui->label_buy2, ui->label_buy3, ui->label_buy4, ui->label_buy5 };
}

// The top-five slot indexes this list: positions 0 to 4 are bids and 5 to 9 are asks. Reordering
// it mixes up the levels.
QList<QLabel *> Collection_DetailWidget::levelPrices() const
{
    return { ui->label_buy1_Price, ui->label_buy2_Price, ui->label_buy3_Price, ui->label_buy4_Price,
             ui->label_buy5_Price, ui->label_sell1_price, ui->label_sell2_price, ui->label_sell3_price,
             ui->label_sell4_price, ui->label_sell5_price };
}

// Must match levelPrices index by index, since both are filled in the same loop.
QList<QLabel *> Collection_DetailWidget::levelQuantities() const
{
    return { ui->label_buy1_qty, ui->label_buy2_qty, ui->label_buy3_qty, ui->label_buy4_qty,
             ui->label_buy5_qty, ui->label_sell1_qty, ui->label_sell2_qty, ui->label_sell3_qty,
             ui->label_sell4_qty, ui->label_sell5_qty };
}

// All ten spacers, coloured like the background in applyStyle.
QList<QLabel *> Collection_DetailWidget::spacers() const
{
    return { ui->label_hide1, ui->label_hide2, ui->label_hide3, ui->label_hide4, ui->label_hide5,
             ui->label_hide6, ui->label_hide7, ui->label_hide8, ui->label_hide9, ui->label_hide10 };
}

// These captions pair with quoteValues in the same order; both lists are only styled.
QList<QLabel *> Collection_DetailWidget::quoteCaptions() const
{
    return { ui->label_latest, ui->label_avg, ui->label_chg, ui->label_turnover, ui->label_rate,
             ui->label_frist, ui->label_qty, ui->label_max, ui->label_entrustRate, ui->label_min,
             ui->label_amount, ui->label_beforePrice, ui->label_upperLimitPrice, ui->label_priceLimit,
             ui->label_outvol, ui->label_invol };
}

// The values get only the small font here; their colours are set in applyStyle and
// updateLabelColors.
QList<QLabel *> Collection_DetailWidget::quoteValues() const
{
    return { ui->label_latest_value, ui->label_avg_value, ui->label_chgValue, ui->label_turnover_value,
             ui->label_rate_value, ui->label_frist_value, ui->label_qty_value, ui->label_max_value,
             ui->label_entrustRate_value, ui->label_min_value, ui->label_amount_value,
             ui->label_beforePrice_value, ui->label_uppeLimitPrice_value, ui->label_priceLimit_value,
             ui->label_outvol_value, ui->label_invol_value };
}
