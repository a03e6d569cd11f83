#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Office {
class AutomationObject;
}

namespace Document {
class IdeaNode;
}

namespace Persistence {

// The document as a PowerPoint presentation (export type 26), built call by call through
// PowerPoint's automation model: a slide for every idea the text view shows, tree by tree in
// outline order, its layout by the idea's kind, with title, text, table or picture, and the
// text of hidden leaf ideas below it as its notes. On this platform "PowerPoint.Application"
// is the office stand-in, which writes the .pptx itself.
class PowerPointExporter : public DocExporter
{
    Q_OBJECT
public:
    using Object = Office::AutomationObject;

    explicit PowerPointExporter(const QString &outputFolder = QString());
    ~PowerPointExporter() override;

    void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) override;
    void exportToFile(const QString &fileName, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

    QString temporaryFolder() const { return m_temporaryFolder; }
    QSizeF slideSize() const { return m_slideSize; }

    // --- the slide of one idea ---
    void addIdeaSlide(Object *slides, Document::IdeaNode *idea, const QString &notes);
    // The new slide (a child of the collection); null for null slides.
    Object *addSlide(Object *slides, int layout);
    // The slide's shape at the position (from 1); null for null shapes.
    Object *shapeItem(Object *shapes, int n);
    static QRectF shapeRect(Object *shape);
    Object *textFrame(Object *shape);
    Object *textRange(Object *frame);
    static void hideBullets(Object *range);
    void setShapeText(const QString &text, Object *shape, bool shrink);
    void setPlaceholderText(const QString &text, Object *shapes, int n, bool shrink);
    static void shrinkToHeight(Object *range, double height);
    static double fontSize(Object *range);
    static void setFontSize(Object *range, double size);

    // --- tables ---
    Object *addTableAt(Object *shapes, int n, int rows, int columns);
    Object *tableCell(Object *table, int row, int column);
    void setCellText(Object *table, int row, int column, const QString &text);
    void setCellAlignment(Object *table, int row, int column, int alignment);
    static void setParagraphAlignment(Object *range, int alignment);
    static void setVerticalAnchor(Object *frame, int alignment);
    void setCellFont(Object *table, int row, int column, const QFont &font);
    void mergeCells(Object *table, int firstRow, int firstColumn, int lastRow, int lastColumn);
    // The bodies of table-of-contents and table slides, over the frame of placeholder 2.
    void writeContentsTable(Object *shapes, Document::IdeaNode *idea);
    void writeIdeaTable(Object *shapes, Document::IdeaNode *idea);

    // The positions of a table of the size whose cells are written: all but those that a
    // spanned cell's area covers besides its own top-left position. Row-major, from 0.
    static QVector<bool> writablePositions(int rows, int columns, const QVector<QRect> &spans);

private:
    void buildPresentation(Object *application, const QString &fileName, Document::DocumentObj *document);
    void makeTemporaryFolder();
    void picture(Object *shapes, Document::IdeaNode *idea, int layout);
    // The text of every hidden leaf idea below the idea, in outline order.
    QString notesOf(Document::IdeaNode *idea) const;
    // The cell's text range, or null when the cell has no shape.
    std::unique_ptr<Object> cellRange(Object *table, int row, int column, std::unique_ptr<Object> *frame);

    QString m_temporaryFolder;
    QSizeF m_slideSize;
};

} // namespace Persistence
} // namespace Orvan
