#pragma once

#include "app/docwindow/DocWindow.h"
#include "framework/app/AppEnv.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "mapview/view/CanvasView.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/mapview/FreshMap.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <functional>
#include <QLineF>
#include <QTest>

namespace TestSupport {

// A window on a new map that the test types in as a person does: the central idea's title,
// then children through Auto-Link, as the map of a small garden plan was made.
class GardenMapWindow
{
public:
    GardenMapWindow()
    {
        // A selected idea pulses; the map is compared with a fresh one between pulses.
        Orvan::OrvanBase::AppEnv::instance()->setAnimateOpacityOfSelectedItems(false);
        window = MapWindowFixture::openActiveWindow();
        window->resize(1200, 800);
        map = MapWindowFixture::mapOf(window);
        document = MapWindowFixture::documentOf(window);
    }

    QWidget *viewport() const { return map->canvasView()->viewport(); }
    Orvan::MMView::Canvas *canvas() const { return map->canvas(); }
    Orvan::MMView::MindmapViewManager *manager() const { return window->container()->mindmapViewManager(); }

    Orvan::Document::IdeaNode *idea(const QString &title) const
    {
        for (Orvan::Document::Node *child : document->documentNode()->children()) {
            auto *found = qobject_cast<Orvan::Document::IdeaNode *>(child);
            if (found && found->title() == title && found->isLive())
                return found;
        }
        return nullptr;
    }
    QPoint viewPointOf(const Orvan::Document::IdeaNode *node) const
    {
        Orvan::MMView::CanvasIdeaNode *item = canvas()->canvasIdeaNodeFor(node);
        return item ? map->canvasView()->mapFromScene(item->sceneBoundingRect().center()) : QPoint();
    }
    int openEditors() const { return canvas()->itemsWithOpenTitleEdit().size(); }
    // Every idea item where its idea stands on the layer shown.
    bool ideasInPlace() const
    {
        Orvan::MMView::Canvas *scene = canvas();
        for (Orvan::MMView::CanvasIdeaNode *item : scene->canvasIdeaNodes()) {
            const Orvan::UIUtil::Vec2D at = item->idea()->position(scene->layer());
            if (QLineF(item->pos(), scene->project(QPointF(at.x, at.y))).length() > 0.5)
                return false;
        }
        return true;
    }
    bool typeTitle(const QString &title)
    {
        if (!waitFor([this] { return openEditors() == 1 && canvas()->focusItem(); }, 20000))
            return false;
        QTest::keyClicks(viewport(), title);
        QTest::keyClick(viewport(), Qt::Key_Return);
        return true;
    }
    // The first idea of the empty map, then Return on the next, left empty, ends the run.
    bool typeCentralIdea(const QString &title)
    {
        if (!typeTitle(title) || !waitFor([this] { return openEditors() == 1; }))
            return false;
        QTest::keyClick(viewport(), Qt::Key_Return);
        return waitFor([this] { return canvas()->mode() == int(Orvan::MMView::CanvasStateRoot::NormalMode); });
    }
    bool click(const Orvan::Document::IdeaNode *node)
    {
        if (!waitFor([this] { return ideasInPlace(); }))
            return false;
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(node));
        return waitFor([node] { return node->isSelected(); });
    }
    // Auto-Link from the parent: each title typed and ended with Return, then an empty one.
    bool autoLink(const QString &parent, const QStringList &titles)
    {
        Orvan::Document::IdeaNode *from = idea(parent);
        QAbstractButton *button = MapWindowFixture::ribbonButton(window, "createlinkedideas");
        if (!from || !button || !click(from) || !waitFor([button] { return button->isEnabled(); }))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        for (const QString &title : titles) {
            if (!typeTitle(title))
                return false;
        }
        if (!waitFor([this] { return openEditors() == 1; }))
            return false;
        QTest::keyClick(viewport(), Qt::Key_Return);
        return waitFor([this] {
            return canvas()->mode() == int(Orvan::MMView::CanvasStateRoot::NormalMode) && ideasInPlace();
        });
    }
    // The garden plan: a central idea, four chapters and fifteen items below them.
    bool typeGarden()
    {
        return typeCentralIdea(QStringLiteral("Garden Plan"))
               && autoLink(QStringLiteral("Garden Plan"), {"Beds", "Tools", "Pond", "Seasons"})
               && autoLink(QStringLiteral("Beds"), {"Roses", "Herbs", "Vegetables", "Berries"})
               && autoLink(QStringLiteral("Tools"), {"Spade", "Rake", "Hoe", "Shears"})
               && autoLink(QStringLiteral("Pond"), {"Lilies", "Pump", "Fish"})
               && autoLink(QStringLiteral("Seasons"), {"Spring", "Summer", "Autumn", "Winter"});
    }
    // The pointer leaves the map, as it does on its way to the ribbon: no idea shows the
    // buttons of one under the pointer.
    void pointerAway() const
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport(), &leave);
        QCoreApplication::processEvents();
    }
    // A layout picked from the Ideamap page's Layout gallery.
    void pickLayout(int layout)
    {
        Orvan::MMView::MindmapViewManagerUIWidgets *w = manager()->widgets();
        Orvan::RibbonKit::RibbonGalleryGroup *group = w->layoutGalleryGroup;
        for (int i = 0; i < group->itemCount(); ++i) {
            if (group->item(i)->data(Qt::UserRole).toInt() == layout)
                emit w->layoutGallery->gallery()->itemPressed(group->item(i));
        }
    }

    // Waits for the condition while the animations run on.
    bool waitFor(const std::function<bool()> &condition, int milliseconds = 20000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition()) {
            if (waited.hasExpired(milliseconds))
                return false;
            clock.run(100);
            QTest::qWait(5);
        }
        return true;
    }

    AnimationClock clock;
    Orvan::DocWindowMan::DocWindow *window = nullptr;
    Orvan::MMView::MindmapViewImpl *map = nullptr;
    Orvan::Document::DocumentObj *document = nullptr;
};

} // namespace TestSupport
