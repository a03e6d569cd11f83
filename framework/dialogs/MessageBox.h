#pragma once

#include "framework/dialogs/MsgBoxButton.h"

#include <QHash>
#include <QList>
#include <QMessageBox>

namespace Orvan {
namespace UIUtil {

// A message box whose buttons carry actions. A click disables every button, runs the
// button's action and then those of records sharing the button, and closes the box.
class MessageBox : public QMessageBox
{
    Q_OBJECT
public:
    MessageBox(const QString &title, const QString &text, QMessageBox::Icon icon,
               QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    void addButton(const MsgBoxButton &record, bool isDefault);

    QAbstractButton *clickedActionButton() const { return m_clickedButton; }
    int clickedRole() const { return m_clickedRole; }
    int clickedStandardButton() const { return m_clickedStandardButton; }
    // Records that share a button already in the box, in the order they were added.
    QList<MsgBoxButton> extraActions() const { return m_extraActions; }

public slots:
    void handleButtonClicked(QAbstractButton *button, bool close);
    void handleButtonClicked(QAbstractButton *button);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static void runAction(const MsgBoxButton &record);

    QAbstractButton *m_clickedButton = nullptr;
    int m_clickedRole = -1;
    int m_clickedStandardButton = 0;
    QHash<QAbstractButton *, MsgBoxButton> m_buttonTable;
    QList<MsgBoxButton> m_extraActions;
};

} // namespace UIUtil
} // namespace Orvan
