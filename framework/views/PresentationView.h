#pragma once

namespace Orvan {
namespace Document {
class PresentationStyle;
}

namespace PresentationMan {

// What the presenter asks of a window and of its views while it shows a document idea by
// idea. The defaults describe a view that offers the interface but has nothing to show, so
// a presenter that asks it is refused.
class PresentationView
{
public:
    virtual ~PresentationView();

    virtual bool presentationAvailable() { return true; }
    virtual bool hasPresentableContent() { return false; }
    // False refuses the presentation; a null style is always refused.
    virtual bool preparePresentation(Document::PresentationStyle *) { return false; }
    virtual bool beginPresentation() { return false; }
    virtual bool endPresentation() { return false; }
    virtual bool firstIdea() { return false; }
    virtual bool nextIdea() { return false; }
    virtual bool previousIdea() { return false; }
    virtual bool presentationZoomIn() { return false; }
    virtual bool presentationZoomOut() { return false; }
    // Arranges the views again by the window's layout; done before a presentation starts.
    virtual void applyViewLayout() {}
};

} // namespace PresentationMan
} // namespace Orvan
