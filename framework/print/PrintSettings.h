#pragma once

#include <QList>
#include <QObject>
#include <QPageSize>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;

namespace Orvan {
namespace UIUtil {

// The unit the margins of a page setup are given in.
class UnitsEnums
{
    Q_GADGET
public:
    enum UnitMeasure { Invalid = -1, Inch = 0, Cm = 1 };
    Q_ENUM(UnitMeasure)
};

class PrinterEnums
{
    Q_GADGET
public:
    enum PageOrientation { Portrait = 0, Landscape = 1 };
    Q_ENUM(PageOrientation)
};

// The abstract page setup: margins, their unit, paper size and orientation, with change
// signals and a dirty flag, moved to and from a printer or PDF writer. A subclass holds
// the values; each of its setters stores only a value that differs, then emits the
// change signal and calls setDirty().
class PrintSettings : public QObject
{
    Q_OBJECT
public:
    explicit PrintSettings(QObject *parent = nullptr);
    ~PrintSettings() override;

    // Brings the values up to date with wherever a subclass keeps them; a subclass that
    // holds its own values does nothing here.
    virtual void synchronize() = 0;

    // Margins in the current unit.
    virtual double marginRight() const = 0;
    virtual double marginLeft() const = 0;
    virtual double marginTop() const = 0;
    virtual double marginBottom() const = 0;
    virtual Orvan::UIUtil::UnitsEnums::UnitMeasure printUnitMeasure() const = 0;
    virtual QPageSize::PageSizeId paperSize() const = 0;
    virtual Orvan::UIUtil::PrinterEnums::PageOrientation pageOrientation() const = 0;

    bool isDirty() const { return m_dirty; }

    // Several value changes made as one edit (the page setup's OK): a recorder of changes
    // takes them as one step named by the text. Groups nest; the outermost names the step.
    class ChangeGroup
    {
    public:
        ChangeGroup(PrintSettings *settings, const QString &text);
        ~ChangeGroup();
        ChangeGroup(const ChangeGroup &) = delete;
        ChangeGroup &operator=(const ChangeGroup &) = delete;

    private:
        PrintSettings *m_settings;
    };

    // Page size, margins (inches as they are, centimetres as millimetres) and orientation
    // onto the device; a null device is left alone.
    virtual void applyTo(QPagedPaintDevice *device);
    // The device's page size, margins (as centimetres or inches, by the layout's unit)
    // and orientation, through the setters.
    virtual void readFrom(QPagedPaintDevice *device);

    // Key texts as the document format writes them. A unit key is compared exactly, an
    // orientation key in any letter case.
    static Orvan::UIUtil::UnitsEnums::UnitMeasure unitFromName(const QString &name);
    static QString unitName(Orvan::UIUtil::UnitsEnums::UnitMeasure unit);
    static Orvan::UIUtil::PrinterEnums::PageOrientation orientationFromName(const QString &name);
    static QString orientationName(Orvan::UIUtil::PrinterEnums::PageOrientation orientation);

    // Qt's name of a page size (empty for an id outside 0 to 117), and the first id whose
    // name equals the text exactly, 118 when none does.
    static QString pageSizeName(QPageSize::PageSizeId id);
    static QPageSize::PageSizeId pageSizeIdFromName(const QString &name);
    // A null size for the custom size and ids outside 0 to 117.
    static QSizeF pageSizeMillimetres(QPageSize::PageSizeId id);

    // A4, A3, A2, A5.
    static QList<QPageSize::PageSizeId> metricPageSizes();
    // Letter, Legal, Ledger, Executive.
    static QList<QPageSize::PageSizeId> usPageSizes();
    // The metric or the US sizes first, then every other size that has a Windows paper
    // number, in id order.
    static QList<QPageSize::PageSizeId> supportedPageSizes(bool metric);

public slots:
    // Stores and announces the flag when it changes.
    virtual void setIsDirty(bool b);
    virtual void setDirty();
    virtual void setMarginRight(double d) = 0;
    virtual void setMarginLeft(double d) = 0;
    virtual void setMarginTop(double d) = 0;
    virtual void setMarginBottom(double d) = 0;
    virtual void setPrintUnitMeasure(Orvan::UIUtil::UnitsEnums::UnitMeasure u) = 0;
    virtual void setPaperSize(QPageSize::PageSizeId id) = 0;
    virtual void setPageOrientation(Orvan::UIUtil::PrinterEnums::PageOrientation orientation) = 0;

signals:
    void dirtyChanged(bool dirty);
    void marginRightChanged(double margin);
    void marginLeftChanged(double margin);
    void marginTopChanged(double margin);
    void marginBottomChanged(double margin);
    void printUnitMeasureChanged(Orvan::UIUtil::UnitsEnums::UnitMeasure unit);
    void paperSizeChanged(QPageSize::PageSizeId id);
    void pageOrientationChanged(Orvan::UIUtil::PrinterEnums::PageOrientation orientation);
    // The bounds of a ChangeGroup.
    void changeGroupStarted(const QString &text);
    void changeGroupFinished();

private:
    bool m_dirty = false;
};

} // namespace UIUtil
} // namespace Orvan
