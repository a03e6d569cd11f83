#pragma once

#include "persistence/export/text/ExportedBodies.h"
#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Document {
class IdeaNode;
}
namespace Util {
class HeadingId;
}

namespace Persistence {

// The document as plain text in outline order: heading numbers and titles as far down as
// the document's text-view style shows them, and each idea's text as plain text.
class TextDocExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    TextDocExporter();

    // Empty for no document or a layer it lacks.
    QString documentText(Document::DocumentObj *document);
    void write(QTextStream &stream, Document::DocumentObj *document) override;

    void setIncludeTitles(bool on) { m_includeTitles = on; }
    void setTitleMaxLevel(int level) { m_titleMaxLevel = level; }
    void setIncludeNumbers(bool on) { m_includeNumbers = on; }
    void setNumberMaxLevel(int level) { m_numberMaxLevel = level; }

private:
    void appendIdea(const Document::IdeaNode *idea, const Util::HeadingId &number);

    QString m_text;
    ExportedBodies m_bodies{0, true};
    bool m_includeTitles = true;
    int m_titleMaxLevel = 99;
    bool m_includeNumbers = false;
    int m_numberMaxLevel = 99;
};

} // namespace Persistence
} // namespace Orvan
