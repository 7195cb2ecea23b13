#pragma once

#include "rynwidgetkit_global.h"

#include <QList>
#include <QWidget>

class DealWidget_AllWidgets;
class QPushButton;

namespace Ui {
class TransactionPanel;
}

// The trading area: the menu column of type and select buttons beside the page frame. The
// buttons' checked states follow this class alone: their mouse releases never reach them.
class RYNWIDGETKIT_EXPORT Transaction_Deal : public QWidget
{
    Q_OBJECT

public:
    explicit Transaction_Deal(QWidget *parent = nullptr);
    ~Transaction_Deal() override;

    void refreshAllPages();
    void resetAndRefresh();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPageOfButton(QPushButton *button);
    void typeButtonClicked(QPushButton *button);
    void selectButtonClicked(QPushButton *button);
    void resetButtons();
    void initButtons();
    void applyStyle();

    Ui::TransactionPanel *ui;
    QList<QPushButton *> typeButtons;
    QList<QPushButton *> selectButtons;
    DealWidget_AllWidgets *allWidgets;
    QPushButton *currentTypeButton = nullptr;
    QPushButton *currentSelectButton = nullptr;
};
