#pragma once

#include "textview/settings/CaptionStyleSettingsDialog.h"

#include <memory>

namespace Ui {
class TableStyleSettingsDialogBase;
}

namespace Orvan {
namespace Document {
class TableStyle;
}

namespace TableStyleSettingsUI {

// The "Table Refs" page of the document settings: the macros of table captions, references
// and list entries, and the table sets of the document's table style.
class TableStyleSettingsDialog : public Orvan::CaptionStyleSettingsUI::CaptionStyleSettingsDialog
{
    Q_OBJECT
public:
    TableStyleSettingsDialog(QObject *document, QWidget *parent);
    ~TableStyleSettingsDialog() override;

    QString helpPage() override;
    int settingsFlags() override;

protected:
    Orvan::Document::CaptionStyle *styleOf(Orvan::Document::DocumentSettings *settings) const override;
    void copyStyle(Orvan::Document::CaptionStyle *target, const Orvan::Document::CaptionStyle *source) const override;
    QList<Orvan::Document::CaptionSet> workingSets() const override;
    void setWorkingSets(const QList<Orvan::Document::CaptionSet> &sets) override;
    QString workingDefaultSetName() const override;
    void setWorkingDefaultSetName(const QString &name) override;
    QString newSetName() const override;
    void confirmSetDeletion(const QString &name) override;
    QString macroHelpTitle() const override;
    QStringList macroHelpVariables() const override;
    QString macroHelpLead(int row) const override;

private:
    std::unique_ptr<Ui::TableStyleSettingsDialogBase> m_ui;
    Orvan::Document::TableStyle *m_working;
};

} // namespace TableStyleSettingsUI
} // namespace Orvan
