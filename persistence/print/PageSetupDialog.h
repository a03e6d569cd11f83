#pragma once

#include "framework/print/PrintSettings.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QAbstractButton;

namespace Ui {
class PageSetupDialogBase;
}

namespace Orvan {
namespace PrintMan {

class PrintView;

// Edits the paper size, orientation, margins and margin unit of one print settings object;
// the values reach the settings only on OK or Apply, which then announce the change.
class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(QWidget *parent = nullptr, const char *name = nullptr, bool modal = false,
                    Qt::WindowFlags flags = Qt::WindowFlags());
    ~PageSetupDialog() override;

    void setPrintSettings(const QPointer<UIUtil::PrintSettings> &settings);
    void setPrintView(PrintView *view);
    UIUtil::PrintSettings *printSettings() const { return m_settings.data(); }

    void loadSettings();
    void applySettings();

signals:
    void changed();
    void showHelpPage(const QString &page);

public slots:
    void buttonClicked(QAbstractButton *button);
    void unitMeasureChanged(int unit);

private:
    void setUnitLabels();

    std::unique_ptr<Ui::PageSetupDialogBase> m_ui;
    int m_unit = UIUtil::UnitsEnums::Cm;
    QPointer<UIUtil::PrintSettings> m_settings;
};

} // namespace PrintMan
} // namespace Orvan
