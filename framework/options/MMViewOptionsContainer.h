#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace MMViewOptionsUI {

// The map view's program options (never stored in documents), read at the moment of use.
// Setters store only a value that differs, so an unchanged option announces nothing.
class MMViewOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    MMViewOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~MMViewOptionsContainer() override;

    // The second registration phase, run by the application environment; the constructor
    // has registered the defaults already.
    void initialize(bool tableRegistered);

    int maxIdeaIconSize() const;
    bool restrictIdeaIconSize() const;
    bool ideaIconInBackground() const;
    double ideaIconBrightness() const;
    bool autoTransparencyIdeaIcon() const;
    int linkHoverTime() const;
    double minZoomFactor() const;
    double maxZoomFactor() const;
    bool animateOpacityOfSelectedItems() const;

    void setMaxIdeaIconSize(int size);
    void setRestrictIdeaIconSize(bool on);
    void setIdeaIconInBackground(bool on);
    void setIdeaIconBrightness(double brightness);
    void setAutoTransparencyIdeaIcon(bool on);
    void setLinkHoverTime(int tenths);
    void setMinZoomFactor(double factor);
    void setMaxZoomFactor(double factor);
    void setAnimateOpacityOfSelectedItems(bool on);

    // Every option but the hover time reads as its default again.
    void resetToDefaults();
};

} // namespace MMViewOptionsUI
} // namespace Orvan
