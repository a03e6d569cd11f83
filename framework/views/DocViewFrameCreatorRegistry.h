#pragma once

class QString;

namespace Orvan {
namespace DocWindowMan {

class DocViewFrameCreator;

// Where a view library registers the creator of its view name with the window's manager of
// views, which lives in a higher library.
class DocViewFrameCreatorRegistry
{
public:
    virtual ~DocViewFrameCreatorRegistry() = default;

    // Stores or replaces the creator of a view name; the creator stays its owner's.
    virtual void registerDocViewFrameCreator(const QString &name, DocViewFrameCreator *creator) = 0;
    // Null for a name nobody registered.
    virtual DocViewFrameCreator *docViewFrameCreator(const QString &name) const = 0;
};

} // namespace DocWindowMan
} // namespace Orvan
