#pragma once

#include "app/docwindow/DocWindow.h"
#include "framework/app/AppEnv.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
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
#include <QCursor>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QHash>
#include <QGuiApplication>
#include <QStyleHints>
#include <QEvent>

#include <functional>
#include <limits>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTest>

namespace TestSupport {

// A window on a map that the test works on as a person does: clicks and keys on the map's
// view, the ribbon's commands; on a new map, the central idea's title and then children
// through Auto-Link, as the map of a small garden plan was made. Its animations run by the
// session's clock, so a move or fade ends whenever the test waits.
class MapWindowSession
{
public:
    // A window on a new empty document, or on the one given.
    explicit MapWindowSession(Orvan::Document::DocumentObj *shown = nullptr)
    {
        m_clock.start();
        // A selected idea pulses; the map is compared with a fresh one between pulses.
        Orvan::OrvanBase::AppEnv::instance()->setAnimateOpacityOfSelectedItems(false);
        if (shown) {
            window = MapWindowFixture::registry()->createDocWindow(shown, shown->caption(), nullptr);
            window->activateWindow();
            // A window that never becomes active fails the clicks and keys that follow.
            if (!QTest::qWaitForWindowActive(window))
                qWarning("The document window did not become active");
        } else {
            window = MapWindowFixture::openActiveWindow();
        }
        window->resize(1200, 800);
        map = MapWindowFixture::mapOf(window);
        document = MapWindowFixture::documentOf(window);
        // A view that paints slowly keeps a picture of what it shows: pinned, the session paints
        // the same way on a quick machine, a loaded one or under the sanitizers.
        if (map)
            map->canvasView()->setPictureThreshold(std::numeric_limits<int>::max());
    }

    QWidget *viewport() const { return map->canvasView()->viewport(); }
    // The map takes the keyboard, and the window's commands follow it.
    bool focusMap()
    {
        map->canvasView()->setFocus(Qt::MouseFocusReason);
        Orvan::MMView::MindmapViewManager *followed = manager();
        return waitFor([this, followed] { return followed->currentMapView() == map; });
    }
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
    // Selects the idea with a click on it.
    bool click(const Orvan::Document::IdeaNode *node)
    {
        if (!waitFor([this] { return ideasInPlace(); }))
            return false;
        clickView(viewPointOf(node));
        if (!waitFor([node] { return node->isSelected(); }))
            return false;
        // A click on the title opens it for typing; Escape leaves the idea selected.
        if (openEditors() > 0)
            QTest::keyClick(viewport(), Qt::Key_Escape);
        return waitFor([this] { return openEditors() == 0; });
    }
    // A click on the map as a person's comes: a second click on the same item waits out the
    // double-click time, which the test's quick hand would otherwise beat.
    void clickView(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsItem *under = map->canvasView()->itemAt(at);
        QGraphicsItem *top = under ? under->topLevelItem() : nullptr;
        const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
        const auto last = m_clicked.constFind(top);
        if (top && last != m_clicked.constEnd() && m_clock.elapsed() - *last < interval)
            QTest::qWait(int(interval - (m_clock.elapsed() - *last)));
        QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, at);
        if (top)
            m_clicked.insert(top, m_clock.elapsed());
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
    // A shape picked from the Style page's gallery by its name.
    bool pickShape(const QString &name)
    {
        Orvan::MMView::MindmapViewManagerUIWidgets *w = manager()->widgets();
        Orvan::RibbonKit::RibbonGalleryGroup *group = w->shapeGalleryGroup;
        for (int i = 0; i < group->itemCount(); ++i) {
            if (group->item(i)->toolTip() == name) {
                emit w->shapeGallery->gallery()->itemPressed(group->item(i));
                return true;
            }
        }
        return false;
    }
    // The pixels of the view inside the idea's outline, the rest white; with or without the
    // map's links, to see what they paint there; once everything came to rest, or as it is.
    QImage ideaPicture(const Orvan::Document::IdeaNode *node, bool withLinks, bool settled = true)
    {
        pointerAway();
        if (settled)
            clock.run();
        Orvan::MMView::CanvasIdeaNode *item = canvas()->canvasIdeaNodeFor(node);
        QVector<Orvan::MMView::CanvasLinkNode *> hidden;
        for (Orvan::MMView::CanvasLinkNode *link : canvas()->canvasLinkNodes()) {
            if (!withLinks && link->isVisible()) {
                link->setVisible(false);
                hidden.append(link);
            }
        }
        const QImage shown = FreshMap::restingPictureOf(map->canvasView());
        for (Orvan::MMView::CanvasLinkNode *link : hidden)
            link->setVisible(true);
        QPainterPath inside;
        inside.addPolygon(map->canvasView()->mapFromScene(item->outlinePolygon()));
        // A pixel in from the edge, where smoothing mixes in what lies beside it.
        QPainterPathStroker edge;
        edge.setWidth(4);
        inside = inside.subtracted(edge.createStroke(inside));
        QImage picture(shown.size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setClipPath(inside);
        painter.drawImage(0, 0, shown);
        painter.end();
        return picture.copy(inside.boundingRect().toAlignedRect());
    }
    // The pointer leaves the map, as it does on its way to the ribbon: no idea shows the
    // buttons of one under the pointer.
    void pointerAway() const
    {
        // Off every window: a move the window system still owes, as when the map keeps the
        // pointer on a button that moved, lands nowhere.
        QCursor::setPos(QPoint(-10000, -10000));
        QCoreApplication::processEvents();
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

    // The live map against one built afresh from the document, once everything moving came
    // to rest and the pointer left; the pictures are saved beside the test when they differ.
    QString freshDifference(const QString &stem)
    {
        pointerAway();
        clock.run();
        FreshMap fresh(map);
        const QString wrong = fresh.difference();
        return wrong.isEmpty() ? wrong : wrong + QStringLiteral(" (see %1)").arg(fresh.savePictures(stem));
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
    // When each item was last clicked, by the session's own clock.
    QHash<const QGraphicsItem *, qint64> m_clicked;
    QElapsedTimer m_clock;
    Orvan::DocWindowMan::DocWindow *window = nullptr;
    Orvan::MMView::MindmapViewImpl *map = nullptr;
    Orvan::Document::DocumentObj *document = nullptr;
};

} // namespace TestSupport
