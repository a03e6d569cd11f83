#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

class QTextDocument;

namespace Orvan {
namespace UIUtil {

// Images (type 2) and binary data (type 101) that the rich text of ideas refers to, held once
// per open document under "<type>-<name>" keys. The open document implements this interface and
// overrides addImage and addData to record resources in its own model (and may rename them);
// callers put the returned name into their HTML. Missing resources are not errors: lookups give
// an invalid QVariant, a null image or empty bytes.
class ResourceContainer
{
public:
    // With a parent, lookups are answered by the parent and additions also go to it.
    explicit ResourceContainer(ResourceContainer *parent = nullptr);
    virtual ~ResourceContainer();

    virtual QVariant loadResource(int type, const QUrl &name);
    virtual QVariant resource(int type, const QString &name);
    virtual void addResource(int type, const QString &name, const QVariant &value);
    virtual bool hasResource(int type, const QUrl &name);
    virtual bool hasResource(int type, const QString &name);
    virtual QImage image(const QUrl &name);
    virtual QImage image(const QString &name);
    virtual QString addImage(const QString &name, const QImage &image);
    virtual bool hasImage(const QUrl &name);
    virtual bool hasImage(const QString &name);
    virtual QByteArray data(const QUrl &name);
    virtual QByteArray data(const QString &name);
    virtual QString addData(const QString &name, const QByteArray &bytes);
    virtual bool hasData(const QUrl &name);
    virtual bool hasData(const QString &name);

    // Copies this container's own resources into the document, in key order. Images larger than
    // a valid maxImageSize are scaled down to fit it; a null size (0 x 0) keeps full size.
    void addResourcesToDocument(QTextDocument *document, const QSize &maxImageSize) const;

    static constexpr int ImageType = 2;  // QTextDocument::ImageResource
    static constexpr int DataType = 101; // QTextDocument::UserResource + 1

private:
    static QString keyOf(int type, const QString &name);

    ResourceContainer *m_parent = nullptr;
    QMap<QString, QVariant> m_resources;
};

} // namespace UIUtil
} // namespace Orvan

Q_DECLARE_INTERFACE(Orvan::UIUtil::ResourceContainer, "UIUtil::ResourceContainer")
