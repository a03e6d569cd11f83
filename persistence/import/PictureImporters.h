#pragma once

#include "persistence/native/DocImporter.h"

#include <QImage>

namespace Orvan {
namespace Persistence {

// A picture file as a one-idea map: one central image idea titled underneath.
class ImageImporter : public DocImporter
{
public:
    ImageImporter();
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    // The content decides: a file whose MIME type names an image; never throws.
    static bool isImageFile(const QString &fileName);
    QImage image() const { return m_image; }

private:
    QImage m_image;
};

// An SVG or SVGX drawing as a one-idea map whose idea wears the drawing as its shape. It is
// offered in no file dialog; its probe or its type number reaches it.
class SVGImporter : public DocImporter
{
public:
    SVGImporter();
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    static bool isSVGFile(const QString &fileName);
};

// Names OpenDocument text in the file dialogs; reading it is not offered.
class ODTImporter : public DocImporter
{
    Q_OBJECT
public:
    ODTImporter();
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
};

} // namespace Persistence
} // namespace Orvan
