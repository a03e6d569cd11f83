#pragma once

#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "tests/persistence/ZipFixtures.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

#include <memory>

// Small maps built in code for the exporter tests, and the exported bytes of a type.
namespace ExportFixtures {

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;

inline std::unique_ptr<DocumentObj> newDocument()
{
    auto doc = std::make_unique<DocumentObj>(nullptr);
    doc->initializeStructure();
    return doc;
}

// A new central idea of the kind; the body is set when given.
inline IdeaNode *addIdea(DocumentObj *doc, const QString &title, int kind = Orvan::Document::IdeaNodeTypes::Text,
                         const QString &body = QString())
{
    static double y = 0;
    y += 120;
    IdeaNode *idea = IdeaNode::addIdea(kind, doc->documentNode(), 0, Orvan::UIUtil::Vec2D(0, y));
    idea->setTitle(title);
    if (!body.isEmpty())
        idea->setText(body);
    return idea;
}

// A new idea linked below the parent on layer 0.
inline IdeaNode *addChild(DocumentObj *doc, IdeaNode *parent, const QString &title,
                          int kind = Orvan::Document::IdeaNodeTypes::Text, const QString &body = QString())
{
    IdeaNode *child = addIdea(doc, title, kind, body);
    Orvan::Document::addLink(doc->documentNode(), 0, parent->id(), child->id(), Orvan::UIUtil::Vec2DList(),
                             parent->id());
    // Levels and numbers as the program keeps them after each edit.
    doc->refreshStructure(true);
    return child;
}

inline Orvan::Document::TextViewStyle *textViewStyle(DocumentObj *doc)
{
    return doc->documentSettings()->textViewStyle();
}

// The bytes of a PNG picture of one colour, as a document's resource holds them.
inline QByteArray pngBytes(const QColor &colour, const QSize &size = QSize(6, 4))
{
    return pngFixtureBytes(size, colour);
}

// What the type's exporter writes into memory for the named target.
inline QByteArray exported(int type, DocumentObj *doc, const QString &fileName = QStringLiteral("out.txt"))
{
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(type, QString()));
    QByteArray bytes;
    if (exporter)
        exporter->exportToBuffer(&bytes, fileName, doc);
    return bytes;
}

} // namespace ExportFixtures
