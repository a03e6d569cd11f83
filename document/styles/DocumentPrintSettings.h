#pragma once

#include "core/VersionId.h"
#include "framework/print/PrintSettings.h"

#include <QPageSize>
#include <QString>

class QDomNode;
class QXmlStreamWriter;

namespace Orvan {
namespace Document {

// The page setup of one document: four margins in their unit, the paper size and the
// orientation, stored as a "PrintSettings" element inside the document settings. Every
// change is announced, marks the settings dirty, and is recorded as an undo step by the
// document settings.
class DocumentPrintSettings : public UIUtil::PrintSettings
{
    Q_OBJECT
public:
    explicit DocumentPrintSettings(QObject *parent = nullptr);
    ~DocumentPrintSettings() override;

    // The values are held here, so there is nothing to bring up to date.
    void synchronize() override;

    double marginRight() const override { return m_marginRight; }
    double marginLeft() const override { return m_marginLeft; }
    double marginTop() const override { return m_marginTop; }
    double marginBottom() const override { return m_marginBottom; }
    UIUtil::UnitsEnums::UnitMeasure printUnitMeasure() const override { return m_unit; }
    QPageSize::PageSizeId paperSize() const override { return m_paperSize; }
    UIUtil::PrinterEnums::PageOrientation pageOrientation() const override { return m_orientation; }

    // Reads every "PrintSettings" element among the node's own children.
    void readXML(const QDomNode &node);
    void writeXML(QXmlStreamWriter &writer) const;
    // A "printsettings" element in any letter case whose version has major number 1.
    bool accepts(const QDomNode &node) const;
    QString elementName() const;
    Util::VersionId version() const;

    // The settings as a complete XML document: the snapshot form of undo steps.
    QString toXmlString() const;
    // Applies the top element when it is "PrintSettings"; a text that does not parse
    // changes nothing.
    void fromXmlString(const QString &text);

    // The paper size as files store it: Qt's English name, whatever the interface language.
    static QString storedPaperSizeName(QPageSize::PageSizeId id);
    // Takes the English name, the name in the current language or Qt's page size key;
    // 118 when none matches.
    static QPageSize::PageSizeId paperSizeFromStoredName(const QString &text);

public slots:
    void setMarginRight(double margin) override;
    void setMarginLeft(double margin) override;
    void setMarginTop(double margin) override;
    void setMarginBottom(double margin) override;
    void setPrintUnitMeasure(Orvan::UIUtil::UnitsEnums::UnitMeasure unit) override;
    void setPaperSize(QPageSize::PageSizeId id) override;
    void setPageOrientation(Orvan::UIUtil::PrinterEnums::PageOrientation orientation) override;

private:
    void writeAttributes(QXmlStreamWriter &writer) const;
    bool readAttributes(const QDomNode &node);
    // Stores a differing margin (NaN always differs), announces it and marks the settings dirty.
    bool storeMargin(double &member, double margin);

    double m_marginRight = 2.0;
    double m_marginLeft = 2.0;
    double m_marginTop = 2.0;
    double m_marginBottom = 2.0;
    UIUtil::UnitsEnums::UnitMeasure m_unit = UIUtil::UnitsEnums::Cm;
    QPageSize::PageSizeId m_paperSize = QPageSize::A4;
    UIUtil::PrinterEnums::PageOrientation m_orientation = UIUtil::PrinterEnums::Portrait;
};

} // namespace Document
} // namespace Orvan
