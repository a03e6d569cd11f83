#pragma once

#include "framework/options/SettingsContainer.h"

#include <QSize>

namespace Orvan {
namespace Document {

// The document options: the canvas size of a new document and the default size of a new
// idea. Registers its default table when constructed.
class DocumentOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    DocumentOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~DocumentOptionsContainer() override;

    // Registers the default table again unless skip is set; the constructor has done it.
    void registerDefaults(bool skip);

    int initialCanvasWidth() const;
    int initialCanvasHeight() const;
    QSize initialCanvasSize() const;
    int defaultIdeaSize() const;

    // Each stores only a value that differs, so an unchanged option announces nothing.
    void setInitialCanvasWidth(int width);
    void setInitialCanvasHeight(int height);
    void setDefaultIdeaSize(int size);
};

} // namespace Document
} // namespace Orvan
