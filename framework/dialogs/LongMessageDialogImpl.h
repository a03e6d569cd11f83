#pragma once

#include "framework/dialogs/LongMessageDialogBase.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMap>
#include <QUrl>

namespace Orvan {
namespace UIUtil {

// A message box for long texts: a message line, a scrollable read-only rich text with
// clickable links, an optional question and a row of standard buttons. Escape does not
// close it; the title-bar close leaves the choice at 0.
class LongMessageDialogImpl : public QDialog, public Ui::LongMessageDialogBase
{
    Q_OBJECT
public:
    LongMessageDialogImpl(int icon, const QString &title, const QString &message,
                          const QString &longText, const QString &question,
                          QDialogButtonBox::StandardButtons buttons, int defaultButton,
                          QWidget *parent = nullptr, bool modal = true,
                          Qt::WindowFlags flags = Qt::WindowFlags());

    // A QDialogButtonBox standard-button value; 0 until a button was chosen.
    int chosenButton() const { return m_chosenButton; }

public slots:
    void handleButtonClicked(QAbstractButton *button);
    void handleAnchorClicked(const QUrl &url);
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_chosenButton = 0;
    QMap<int, int> m_buttonMap;
};

} // namespace UIUtil
} // namespace Orvan
