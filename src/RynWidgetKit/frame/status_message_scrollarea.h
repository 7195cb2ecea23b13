#pragma once


#include <QList>
#include <QPair>
#include <QScrollArea>
#include <QString>

class QLabel;
class QTimer;

namespace Ui {
class Status_Message_ScrollArea;
}

// The status bar's ticker: the server's notices as links, moving from right to left 50
// pixels a second. Two blank labels as wide as the ticker stand before and after them, so
// each run starts and ends with an empty view. Used inside the library only.
class Status_Message_ScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit Status_Message_ScrollArea(QWidget *parent = nullptr);
    ~Status_Message_ScrollArea() override;

    // The rich text of one notice; title and address are the server's, so both are escaped.
    static QString noticeText(const QString &title, const QString &address);

public slots:
    void slot_updateMassage();
    void slot_adjustSize();
    void slot_stepBarByStep();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void restartScroll();

    Ui::Status_Message_ScrollArea *ui;
    QTimer *timer;
    int scrollPosition = 0;
    QList<QLabel *> messageLabels;
};
