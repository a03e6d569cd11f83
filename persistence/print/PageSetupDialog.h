#pragma once

#include "framework/print/PrintSettings.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractButton;
class QDoubleSpinBox;

namespace Ui {
class PageSetupDialogBase;
}

namespace Orvan {
namespace PrintMan {

class PrintView;

// Edits the paper size, orientation, margins and margin unit of one print settings object;
// the values reach the settings only on OK or Apply, which then announce the change. Only
// what the person changed is stored, as one edit; a view that turns its pages itself shows
// why in place of the orientation choice.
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
    void showOrientation();
    // Left, right, top, bottom.
    QList<QDoubleSpinBox *> marginBoxes() const;

    std::unique_ptr<Ui::PageSetupDialogBase> m_ui;
    int m_unit = UIUtil::UnitsEnums::Cm;
    QPointer<UIUtil::PrintSettings> m_settings;
    // The view's reason for turning its pages itself, and its choice; no reason lets the
    // person choose.
    QString m_orientationNote;
    bool m_viewLandscape = false;
    // What the form showed when loaded: a value left alone is not stored again, so that the
    // rounding of the boxes never changes the document.
    int m_loadedUnit = UIUtil::UnitsEnums::Cm;
    double m_loadedMargins[4] = {};
};

} // namespace PrintMan
} // namespace Orvan
