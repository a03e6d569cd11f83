#pragma once

#include "framework/pages/SettingsSubDialog.h"

class QObject;

namespace Orvan {
namespace Document {
class DocumentSettings;
}

namespace TViewSettingsUI {

// The settings record of the document a page was made for; null without a document.
Orvan::Document::DocumentSettings *settingsOfDocument(QObject *document);

// How a document settings page of the text side meets the settings dialog: it keeps a working
// copy of one style of the document, loads it from the document or an imported record, shows it,
// and writes it back into the document or an exported record. A missing style makes loading show
// the working copy as it is and makes saving only read the controls.
template<typename Style>
class DocumentStylePage : public Orvan::OrvanUtil::SettingsSubDialog
{
public:
    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *) override {}

    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override
    {
        Style *style = settings ? styleOf(settings) : nullptr;
        if (!style)
            return;
        loadFromStyle(style);
        updateControls();
    }

    void load() override
    {
        if (Style *style = documentStyle())
            loadFromStyle(style);
        updateControls();
    }

    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override
    {
        Style *style = settings ? styleOf(settings) : nullptr;
        if (!style)
            return;
        readControls();
        applyToStyle(style);
    }

    void apply() override
    {
        readControls();
        if (Style *style = documentStyle())
            applyToStyle(style);
    }

    // A document's styles have no defaults of the program to go back to.
    void restoreDefaults() override {}

protected:
    explicit DocumentStylePage(QObject *document)
        : SettingsSubDialog(document)
    {
    }

    // The page's style in a record (whose getter reports a missing style).
    virtual Style *styleOf(Orvan::Document::DocumentSettings *settings) const = 0;
    // Copies the style into the working copy.
    virtual void loadFromStyle(const Style *style) = 0;
    // Shows the working copy.
    virtual void updateControls() = 0;
    // Takes the controls that do not keep the working copy current themselves.
    virtual void readControls() = 0;
    // Writes the working copy into the style.
    virtual void applyToStyle(Style *style) = 0;

    Orvan::Document::DocumentSettings *documentSettings() const { return settingsOfDocument(document()); }
    Style *documentStyle() const
    {
        Orvan::Document::DocumentSettings *settings = documentSettings();
        return settings ? styleOf(settings) : nullptr;
    }
};

} // namespace TViewSettingsUI
} // namespace Orvan
