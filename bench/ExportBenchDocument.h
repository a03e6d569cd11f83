#pragma once

#include "bench/BenchClock.h"
#include "bench/BenchMap.h"
#include "bench/BenchReport.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"

#include <KZip>

#include <QByteArray>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QTextStream>
#include <QVector>

#include <memory>

// The document the export benchmarks write: the shared bench map with formatted bodies, its
// table ideas' tables made (an export refuses a table idea without one) and its structure
// settled, the set-up reported. Null, with a line said, when the map could not be made.
inline std::unique_ptr<Orvan::Document::DocumentObj> buildExportBenchDocument(
    QTextStream &out, int ideaCount, QVector<Orvan::Document::IdeaNode *> *ideas)
{
    using Orvan::Document::IdeaNode;
    auto document = std::make_unique<Orvan::Document::DocumentObj>(nullptr);
    document->createDefaultStructure();
    BenchClock timer;
    *ideas = buildBenchMap(document->documentNode(), ideaCount, 4,
                           QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>"));
    if (ideas->isEmpty()) {
        out << "the map was not made\n";
        return nullptr;
    }
    for (IdeaNode *idea : qAsConst(*ideas)) {
        if (idea->ideaType() == Orvan::Document::IdeaNodeTypes::Table)
            idea->table();
    }
    document->refreshStructure(true);
    reportStep(out, QStringLiteral("build %1 ideas with links (set-up)").arg(ideaCount), timer);
    return document;
}

// What the office benchmarks measure against: a bare KZip writing the given members, deflated,
// as the exports store them.
using BenchZipParts = QVector<QPair<QString, QByteArray>>;
inline bool writeBareZip(const QString &path, const BenchZipParts &parts)
{
    KZip zip(path);
    zip.setCompression(KZip::DeflateCompression);
    if (!zip.open(QIODevice::WriteOnly))
        return false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto &part : parts) {
        if (!zip.writeFile(part.first, part.second, 0100644, QString(), QString(), now, now, now))
            return false;
    }
    return zip.close();
}
