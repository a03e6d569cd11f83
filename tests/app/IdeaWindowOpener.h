#pragma once

#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "editors/windows/DocUISubWindowWidget.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/app/DocWindowFixture.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>

namespace TestSupport {

// Opens a document window showing only its map, with an idea of the kind made ready by
// prepare, and the idea's own floating window opened from the map, shown and active. The
// floating window, null when a step fails; docWindow is the document window once it opened.
inline QWidget *openIdeaWindow(bool ribbon, int kind, const QString &title,
                               const std::function<void(Orvan::Document::IdeaNode *)> &prepare,
                               Orvan::DocWindowMan::DocWindow *&docWindow)
{
    DocWindowFixture::setShowRibbon(ribbon);
    docWindow = DocWindowFixture::openWindow();
    docWindow->resize(1000, 700);
    docWindow->show();
    if (!QTest::qWaitForWindowExposed(docWindow))
        return nullptr;
    docWindow->maximiseMindmapView();
    auto *document = Orvan::Document::DocumentObj::toDocumentObj(docWindow->document());
    auto *idea = Orvan::Document::IdeaNode::addIdea(kind, document->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
    idea->setTitle(title);
    if (prepare)
        prepare(idea);
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(docWindow->mindmapViewFrame());
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    item->editAction();
    QWidget *floating = item->floatingEditor();
    if (!floating || !QTest::qWaitForWindowExposed(floating))
        return nullptr;
    QApplication::setActiveWindow(floating);
    return QTest::qWaitForWindowActive(floating) ? floating : nullptr;
}

} // namespace TestSupport
