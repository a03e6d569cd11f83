#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <memory>

namespace Ui {
class TipOfTheDayDialogBase;
}

namespace Orvan {
namespace TipUI {

// One tip at a time from the tips folder, with the previous and next ones a click away, or the
// page of animated demonstrations. Which tip was seen last is remembered across sessions.
class TipOfTheDayDialog : public QDialog
{
    Q_OBJECT
public:
    TipOfTheDayDialog(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags, bool animationsMode);
    ~TipOfTheDayDialog() override;

    // The tip file shown; empty while no tip file is shown.
    QString tipPath() const { return m_tipPath; }

public slots:
    void nextTipClicked();
    void previousTipClicked();
    void showTipsAtStartupClicked();
    void closeClicked();
    void handleAnchorClicked(const QUrl &url);

private:
    void showEntry(const QString &entry);
    void showAnimations();
    void fetchAnimations();
    void showNoTips();
    void openLocalPage(const QString &path);

    std::unique_ptr<Ui::TipOfTheDayDialogBase> m_ui;
    QString m_tipPath;
};

} // namespace TipUI
} // namespace Orvan
