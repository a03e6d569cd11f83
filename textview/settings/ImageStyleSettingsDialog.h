#pragma once

#include "textview/settings/CaptionStyleSettingsDialog.h"

#include <memory>

namespace Ui {
class ImageStyleSettingsDialogBase;
}

namespace Orvan {
namespace Document {
class ImageStyle;
}

namespace ImageStyleSettingsUI {

// The "Image Refs" page of the document settings: the macros of image captions, references
// and list entries, and the image sets of the document's image style.
class ImageStyleSettingsDialog : public Orvan::CaptionStyleSettingsUI::CaptionStyleSettingsDialog
{
    Q_OBJECT
public:
    ImageStyleSettingsDialog(QObject *document, QWidget *parent);
    ~ImageStyleSettingsDialog() override;

    QString helpPage() override;
    int settingsFlags() override;

public slots:
    // Deletes the set current when the user answers the delete question with Yes.
    void deleteImageSet();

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
    std::unique_ptr<Ui::ImageStyleSettingsDialogBase> m_ui;
    Orvan::Document::ImageStyle *m_working;
};

} // namespace ImageStyleSettingsUI
} // namespace Orvan
