#pragma once

#include "lumowidgettoolkit_global.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QStandardItemModel;

namespace Ui {
class LumoCompleterDialog;
}

// The keyboard helper: the user types the start of a collection code and picks one of
// the matching (code, name) rows with the arrow keys and Return. It does not hold the window
// below it: a click elsewhere in that window, or its minimise (or its own), hides it.
class LUMOWIDGETTOOLKIT_EXPORT LumoCompleterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LumoCompleterDialog(QWidget *parent = nullptr);
    ~LumoCompleterDialog() override;

    void setCodeNameList(QList<QPair<QString, QString> > list);
    void setInitialNumber(QString text);
    // Digits typed before the helper has the keyboard: they follow what it holds.
    void appendNumber(const QString &text);

    void setVisible(bool visible) override;

signals:
    void signal_codeSelected(QString code);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createConnections();
    void applyStyle();
    void setLineEditCompleter();
    QStandardItemModel *getModelFromCodeNameList();
    void slot_afterInputChanged();
    void slot_afterInputFinished();

    Ui::LumoCompleterDialog *ui;
    QList<QPair<QString, QString> > codeNameList;
};
