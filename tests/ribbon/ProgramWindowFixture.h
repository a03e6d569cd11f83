#pragma once

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/FlushDeletions.h"

#include <QString>

namespace TestSupport {

// Document windows with every manager of the program, as it starts them: the commands, menus
// and ribbon a person meets.
class ProgramWindowFixture : public DocWindowFixture
{
public:
    ProgramWindowFixture()
    {
        Orvan::OrvanApp::MainStartup::registerManagers();
        Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
        Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
        Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
    }
    ~ProgramWindowFixture()
    {
        // The windows go before the kinds that made their managers.
        for (Orvan::DocWindowMan::DocWindow *window : registry()->docWindows())
            window->forceClose();
        flushDeletions();
        for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }

    // A window on a new document; with an idea kind, the document holds one selected idea of it.
    static Orvan::DocWindowMan::DocWindow *openWindow(int ideaType = -1)
    {
        Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
        if (ideaType >= 0) {
            Orvan::Document::IdeaNode *idea = Orvan::Document::IdeaNode::addIdea(
                ideaType, document->documentNode(), 0, Orvan::UIUtil::Vec2D(120, 80));
            idea->setTitle(QStringLiteral("Selected"));
            idea->setSelected(true);
        }
        return registry()->createDocWindow(document, document->caption(), nullptr);
    }
};

} // namespace TestSupport
