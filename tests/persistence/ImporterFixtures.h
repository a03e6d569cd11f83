#pragma once

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "tests/support/TempFiles.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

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

} // namespace ImporterFixtures
