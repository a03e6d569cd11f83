#pragma once

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "tests/support/TempFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

// Files and documents for the tests of the importers that build maps from records.
namespace ImporterFixtures {

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    return TestSupport::writeTempFile(dir, name, bytes);
}

inline QVector<Orvan::Document::IdeaNode *> ideas(const Orvan::Document::DocumentObj &doc)
{
    QVector<Orvan::Document::IdeaNode *> result;
    if (!doc.documentNode())
        return result;
    for (const auto &child : doc.documentNode()->childList()) {
        if (Orvan::Document::IdeaNode *idea = Orvan::Document::IdeaNode::castFromNode(child.data()))
            result.append(idea);
    }
    return result;
}

inline Orvan::Document::IdeaNode *idea(const Orvan::Document::DocumentObj &doc, const QString &title)
{
    for (Orvan::Document::IdeaNode *candidate : ideas(doc)) {
        if (candidate->title() == title)
            return candidate;
    }
    return nullptr;
}

inline QStringList titles(const Orvan::Document::DocumentObj &doc)
{
    QStringList result;
    for (Orvan::Document::IdeaNode *candidate : ideas(doc))
        result.append(candidate->title());
    return result;
}

// Per idea, the index of its up idea among ideas(), -1 for a central idea.
inline QVector<int> upIndexes(const Orvan::Document::DocumentObj &doc, int layer = 0)
{
    const QVector<Orvan::Document::IdeaNode *> all = ideas(doc);
    QVector<int> result;
    for (Orvan::Document::IdeaNode *candidate : all)
        result.append(all.indexOf(candidate->upIdea(layer)));
    return result;
}

// The document written as a native file into the folder and read back into a new document,
// as File Save and File Open do.
inline std::unique_ptr<Orvan::Document::DocumentObj> saveAndOpen(Orvan::Document::DocumentObj &doc,
                                                                 const QTemporaryDir &dir)
{
    using namespace Orvan::Persistence;
    const std::unique_ptr<DocExporter> exporter(createDocExporter(1, QString()));
    QByteArray bytes;
    exporter->exportToBuffer(&bytes, QStringLiteral("saved.ovk"), &doc);
    auto reopened = std::make_unique<Orvan::Document::DocumentObj>(nullptr);
    Orvan::Document::DocumentObj *target = reopened.get();
    const std::unique_ptr<DocImporter> importer(createImporter(NativeImporterType));
    importer->import(writeFile(dir, QStringLiteral("saved.ovk"), bytes), &target, 0);
    return reopened;
}

} // namespace ImporterFixtures
