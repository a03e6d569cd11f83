#pragma once

#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerKind.h"
#include "framework/undo/OperationManager.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "textview/manager/TextViewManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolButton>

namespace TestSupport {

// Ribbon windows with the program's managers the map needs beside the shell's: undo and redo,
// the map's, and, when asked, the text view's.
class MapWindowFixture : public RibbonWindowFixture
{
public:
    explicit MapWindowFixture(bool withText = false)
        : RibbonWindowFixture(true)
        , m_withText(withText)
    {
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::OpMan::OperationManager::registerKind();
        Orvan::MMView::MindmapViewManager::registerKind();
        if (withText)
            Orvan::TView::TextViewManager::registerKind();
    }
    ~MapWindowFixture()
    {
        using Orvan::OrvanBase::ManagerKind;
        for (ManagerKind kind : {ManagerKind::Operations, ManagerKind::MapView})
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
        if (m_withText)
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::TextView);
    }

    static Orvan::MMView::MindmapViewImpl *mapOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame());
    }
    static Orvan::Document::DocumentObj *documentOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return Orvan::Document::DocumentObj::toDocumentObj(window->document());
    }
    // The ribbon button a person clicks for the map command.
    static QAbstractButton *ribbonButton(Orvan::DocWindowMan::DocWindow *window, const char *name)
    {
        auto *action = qobject_cast<QAction *>(command(window, QLatin1String(name) + QLatin1String("mindmapview")));
        if (!action)
            return nullptr;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            auto *tool = qobject_cast<QToolButton *>(button);
            if (tool && tool->defaultAction() == action && tool->isVisible())
                return tool;
        }
        return nullptr;
    }

private:
    bool m_withText;
};

} // namespace TestSupport
