#pragma once

#include "document/model/NodeActor.h"

#include <QPointer>

class QByteArray;
class QImage;
class QString;
class QVariant;
class QXmlStreamWriter;

namespace Orvan {
namespace Document {
class DocumentSettings;
}

namespace Persistence {

// Writes the content elements of a node after its attributes: payloads, texts
// and the root's variables.
class XMLStreamNodeContentWriter : public Document::NodeActor
{
public:
    explicit XMLStreamNodeContentWriter(QXmlStreamWriter *writer);
    ~XMLStreamNodeContentWriter() override;

    void setIncludeSettings(bool on) { m_includeSettings = on; }
    void setLayer(int layer) { m_layer = layer; }
    void setPerLayerLists(bool on) { m_perLayerLists = on; }
    void setSettings(Document::DocumentSettings *settings);

    using Document::NodeActor::visit;
    void visit(const Document::BlobNode *node) override;
    void visit(const Document::CanvasNode *node) override;
    void visit(const Document::DrawableNode *node) override;
    void visit(const Document::IdeaNode *node) override;
    void visit(const Document::ShapeNode *node) override;
    void visit(const Document::RootNode *node) override;
    void visit(const Document::Node *node) override;

    // A value as an element of the tag: text values as a "value" attribute,
    // others as their serialised form in CDATA under the type "ComplexVariant".
    static void writeVariant(QXmlStreamWriter &writer, const QString &tag, const QString &name, const QVariant &value);

private:
    void writeZ64(const QString &tag, const QByteArray &bytes);
    void writeImageZ64(const QString &tag, const QImage &image);
    void writeTable(const Document::IdeaNode *node);

    QXmlStreamWriter *m_writer;
    QPointer<Document::DocumentSettings> m_settings;
    int m_layer = 0;
    bool m_perLayerLists = false;
    bool m_includeSettings = false;
};

} // namespace Persistence
} // namespace Orvan
