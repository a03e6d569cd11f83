#pragma once

#include <Qt>

class QObject;
class QWidget;

namespace Orvan {
namespace DocLib {
class Doc;
}

namespace DocWindowMan {

class DocViewFrame;

// Makes one kind of document view; the view libraries register theirs with the
// document-window manager under the view's name.
class DocViewFrameCreator
{
public:
    virtual ~DocViewFrameCreator() = default;

    virtual DocViewFrame *createDocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags,
                                             QObject *container, DocLib::Doc *document) = 0;
};

} // namespace DocWindowMan
} // namespace Orvan
