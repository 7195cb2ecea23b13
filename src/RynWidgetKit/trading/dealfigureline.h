#pragma once

#include "rynwidgetkit_global.h"

#include <QLayout>
#include <QList>

class QLabel;

// A summary line of figures, each after its caption, that goes on in a further row where the
// width ends: a caption never parts from its figure, and a figure always has the width of its
// text. Only a caption and figure wider than a whole row cut the caption, which then shows
// its whole text in its tooltip.
class RYNWIDGETKIT_EXPORT DealFigureLine : public QLayout
{
public:
    explicit DealFigureLine(QWidget *parent);
    ~DealFigureLine() override;

    // A caption and its figure, or a caption alone.
    void addFigure(QLabel *caption, QLabel *figure = nullptr);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        bool withPrevious; // the figure of the caption before it
    };

    int spacingOf(Qt::Orientation orientation) const;
    // The shown entries, a caption with its figure in one group.
    QList<QList<int>> groups() const;
    QSize sizeOf(const QList<int> &group) const;
    // Where further rows start: after a lone caption that heads the line.
    int indentOf(const QList<QList<int>> &all) const;
    // Lays the entries out in `rect` (placing them when `place`); the height taken.
    int arrange(const QRect &rect, bool place) const;

    QList<Entry> entries;
};
