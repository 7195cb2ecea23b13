#pragma once

#include "lumotitledrag.h"
#include "lumowidgettoolkit_global.h"

#include <QDialog>

namespace Ui {
class LumoFramlessMessageBox;
}

// The modal question and notice box: a frameless box with a themed title strip, moved by
// dragging the strip. An empty cancel text leaves only the OK button. A plain QDialog, not
// a moveable dialog: callers tell the two apart. A box built without a parent is kept above
// the window it belongs to (see setVisible).
class LUMOWIDGETTOOLKIT_EXPORT LumoFramlessMessageBox : public QDialog
{
    Q_OBJECT

public:
    LumoFramlessMessageBox(QString content, QString okText, QString cancelText, QString title,
                           int titleHeight, QWidget *parent = nullptr);
    ~LumoFramlessMessageBox() override;

    void applyStyle();

    // The window a box without a parent belongs to: the modal dialog in front, else the
    // application's shown main window (the active one first); null when none is shown.
    static QWidget *ownerWindow(const QWidget *box);

    void setVisible(bool visible) override;

public slots:
    void setOkButtonEnabled();
    void setOkButtonDisabled();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void growToContent();

    LumoTitleDrag drag;
    Ui::LumoFramlessMessageBox *ui;
};
