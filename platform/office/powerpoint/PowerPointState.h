#pragma once

#include <memory>

#include <QList>

#include "platform/office/powerpoint/PresentationModel.h"

namespace Orvan {
namespace Office {

// What the objects of one PowerPoint application share.
struct PowerPointState
{
    QList<std::shared_ptr<Presentation>> presentations;
    bool quit = false;
};

} // namespace Office
} // namespace Orvan
