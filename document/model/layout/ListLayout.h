#pragma once

#include "core/Vec2D.h"

namespace Orvan {
namespace Document {

class IdeaNode;

// The list engine: the items hang beside an axis from the idea to its last item, each with
// its own subtree arranged in place facing away from the axis. It places the items directly.
// The axis runs toward where the last item stands, or, for a list arranged in place as a
// block of an arrangement around it, the way that arrangement asks it to face.
void startListLayout(int layer, IdeaNode *idea, int layout, bool skipCollapsed, double sideGap,
                     double axisGap);
// v runs from the last item to the idea.
void layoutList(int layer, const UIUtil::Vec2D &v, IdeaNode *idea, int layout,
                bool skipCollapsed, double sideGap, double axisGap);

} // namespace Document
} // namespace Orvan
