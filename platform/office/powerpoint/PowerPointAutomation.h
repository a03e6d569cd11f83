#pragma once

#include <memory>

#include <QString>
#include <QVariant>

#include "platform/office/automation/AutomationObject.h"

namespace Orvan {
namespace Office {

struct PowerPointState;
struct Presentation;
struct Slide;
struct SlideShape;
struct SlideText;

// The PowerPoint back end of the automation layer: the objects behind
// "PowerPoint.Application", over presentations of our own (PresentationModel) that "SaveAs"
// writes as .pptx (format 24) through PptxWriter.
class PowerPointObject : public AutomationObject
{
    Q_OBJECT
public:
    enum Kind {
        Application,
        Presentations,
        PresentationObject,
        PageSetup,
        Slides,
        SlideObject,
        Shapes,
        NotesPage,
        NotesShapes,
        PlaceHolders,
        Shape,
        TextFrame,
        TextRange,
        Font,
        ParagraphFormat,
        Bullet,
        Table,
        Cell,
    };

    // A new PowerPoint application, the maker registered for "PowerPoint.Application".
    static AutomationObject *createApplication();

    PowerPointObject(Kind kind, std::shared_ptr<PowerPointState> state, QObject *parent);

    AutomationObject *querySubObject(const char *name, const QVariantList &arguments = QVariantList()) override;
    QVariant dynamicCall(const char *function, const QVariantList &arguments = QVariantList()) override;
    QString serverName() const override;

    Kind kind() const { return m_kind; }

protected:
    QVariant readProperty(const char *name) const override;
    bool writeProperty(const char *name, const QVariant &value) override;

private:
    PowerPointObject *child(Kind kind);
    AutomationObject *queryPresentations(const QString &name, const QVariantList &arguments);
    AutomationObject *queryShapes(const QString &name, const QVariantList &arguments);
    AutomationObject *shapeObject(const std::shared_ptr<SlideShape> &shape);
    AutomationObject *addPicture(const QVariantList &arguments);
    AutomationObject *addTable(const QVariantList &arguments);
    AutomationObject *tableCell(const QVariantList &arguments);
    QVariant saveAs(const QVariantList &arguments);
    void merge(const QVariantList &arguments);
    // The text the object edits (a shape's, or a table cell's); null for other objects.
    SlideText *text() const;
    double defaultFontSize() const;
    double frameWidth() const;
    bool bullets() const;
    static int triState(const QVariant &value);

    Kind m_kind;
    std::shared_ptr<PowerPointState> m_state;
    std::shared_ptr<Presentation> m_presentation;
    std::shared_ptr<Slide> m_slide;
    std::shared_ptr<SlideShape> m_shape;
    int m_row = -1;    // a table cell's position (from 0), or -1
    int m_column = -1;
};

} // namespace Office
} // namespace Orvan
