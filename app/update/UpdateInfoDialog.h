#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

class QCloseEvent;

namespace Ui {
class UpdateInfoDialogBase;
}

namespace Orvan {
namespace UpdateInfoUI {

// The face of the update check: shows the page built from the service's reply, lets the user
// choose how often to check and to be reminded, and checks on request.
class UpdateInfoDialog : public QDialog
{
    Q_OBJECT
public:
    UpdateInfoDialog(bool automatic, QWidget *parent, bool modal, Qt::WindowFlags flags = Qt::WindowFlags());
    ~UpdateInfoDialog() override;

    // Runs the dialog modally and returns when it has closed; with checkNow the check starts
    // as soon as the dialog shows. An automatic dialog closes itself after a check that found
    // nothing to report.
    static void showUpdateInfo(QWidget *parent, bool checkNow, bool automatic);

    static bool canCheckForUpdates();
    static bool isUpdateCheckDue();
    // True when a reminder is due; the reminder is then counted as given.
    static bool takeUpdateReminder();
    static bool isUpdateAvailable();
    static bool isUpdateCheckDisabled();

    // How long the dialog shows "Checking..." before it asks the service.
    static constexpr int CheckingPauseMs = 400;
    static constexpr int QueryTimeoutSeconds = 7;
    static constexpr int AutomaticCloseMs = 1000;

public slots:
    void updateNowClicked();
    void okClicked();
    void onAnchorClicked(const QUrl &url);
    void updateFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void startCheck();
    void allowCheckAgain();

    std::unique_ptr<Ui::UpdateInfoDialogBase> m_ui;
    bool m_automatic = false;
};

} // namespace UpdateInfoUI
} // namespace Orvan
