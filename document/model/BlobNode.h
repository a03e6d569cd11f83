#pragma once

#include "document/model/Node.h"

#include <QByteArray>
#include <QImage>

namespace Orvan {
namespace Document {

// One binary resource of a document (an image or a file that texts refer to by name).
// The title is the resource name. Lives under the "resources" node.
class BlobNode : public Node
{
    Q_OBJECT
public:
    explicit BlobNode(const QUuid &id = QUuid());
    ~BlobNode() override;

    int nodeType() const override;
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    void setDocument(QObject *document) override;
    Node *clone() override;
    void appendCreationOps(QVector<NodeOp *> &ops) override;
    int emitChanges(int requestMask) override;
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;

    QByteArray blob() const { return m_blob; }
    void setBlob(const QByteArray &bytes);
    void setBlob_p(const QByteArray &bytes);
    // Stored in the format the file name's suffix names when the writer knows it, else PNG.
    void setBlobFromImage(const QImage &image, const QString &fileName);
    // Makes the bytes loadable by the title when they are an image.
    void registerImage();
    int emitBlobChanged();

    // The format an image for this file name is written in: the suffix, in upper case, when
    // the image writer knows it in any case, else "PNG".
    static QByteArray imageFormatFor(const QString &fileName);

    static BlobNode *toBlobNode(Node *node);

signals:
    void blobChanged(const QByteArray &bytes);
    void blobChanged(const QUuid &id, const QByteArray &bytes);

private:
    QByteArray m_blob;
};

// Holds the bytes as a blob of the document's resources and returns the resource name;
// bytes already held return the existing blob's name. Empty on failure.
QString addBlobResource(Node *node, const QString &baseName, const QString &suffix,
                        const QByteArray &bytes);
QString addImageBlobResource(Node *node, const QString &fileName, const QImage &image);
BlobNode *createBlobNode(Node *parent);
// Logs a warning when no node has the identity.
BlobNode *findBlobById(Node *node, const QUuid &id);
// The live blob of that name among the nearest "resources" node's children.
BlobNode *findResourceBlob(Node *node, const QString &name);
// The deletion routine of a blob ("delete blob").
void deleteBlobNode(BlobNode *blob);

} // namespace Document
} // namespace Orvan
