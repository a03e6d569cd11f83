#pragma once

#include "persistence/native/DocExporter.h"

#include <QHash>
#include <QUuid>

namespace Orvan {
namespace Document {
class IdeaNode;
}
namespace Util {
class HeadingId;
}

namespace Persistence {

// One comma-separated line per idea in outline order: number, title and text or address; or,
// as a project plan, the columns project planning programs import (work-breakdown numbers,
// unique ids, predecessors, outline levels, durations and notes).
class CSVExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    explicit CSVExporter(const QString &outputFolder = QString());

    void setProjectPlan(bool on) { m_projectPlan = on; }
    bool projectPlan() const { return m_projectPlan; }

    // The header line and one line per idea, without line ends.
    QStringList documentRows(Document::DocumentObj *document);
    void write(QTextStream &stream, Document::DocumentObj *document) override;

private:
    QString ideaRow(const Document::IdeaNode *idea, const Util::HeadingId &number);

    bool m_projectPlan = false;
    QHash<QUuid, int> m_uniqueIds;
    // The number field written for each idea so far, by identity.
    QHash<QUuid, QString> m_writtenNumbers;
};

} // namespace Persistence
} // namespace Orvan
