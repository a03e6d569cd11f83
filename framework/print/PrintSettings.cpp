/*
 * Moves a page setup between a settings object and a paint device, and translates units,
 * orientations and page sizes to and from text. The values sit behind virtual getters and setters,
 * so applyTo and readFrom work for every subclass; what is stored here is the dirty flag. Margins
 * are held in inches or centimetres, while the device works in several units, so both directions
 * convert. ChangeGroup brackets a run of setter calls with a start and a finish signal. The static
 * helpers share one range check on page size ids and need no object.
 */
#include "framework/print/PrintSettings.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>

namespace Orvan {
namespace UIUtil {

namespace {

// The page sizes are ids 0 to 117; 118 stands for a paper name that matched none and is
// never handed to a device (Qt's own id 118 is left out of every list for that reason).
constexpr int printLastPageSizeId = 117;

// Takes an int, so that page size enum values and plain loop numbers are tested alike. 117 passes,
// 118 and negative numbers do not.
bool isPrintPageSizeId(int id)
{
    return id >= 0 && id <= printLastPageSizeId;
}

// The signals carry these types by value; queued connections and spies need them known
// by the names the signals use.
void registerPrintMetaTypes()
{
    // The initialiser of a local static runs once, on the first call, so later PrintSettings
    // objects skip the registration.
    static const bool registered = [] {
        qRegisterMetaType<QPageSize::PageSizeId>("QPageSize::PageSizeId");
        qRegisterMetaType<UnitsEnums::UnitMeasure>();
        qRegisterMetaType<PrinterEnums::PageOrientation>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

PrintSettings::PrintSettings(QObject *parent)
    : QObject(parent)
{
    registerPrintMetaTypes();
}

PrintSettings::~PrintSettings() = default;

// The settings object must outlive the group, because the destructor emits through the same raw
// pointer. A null pointer gives a group that does nothing.
PrintSettings::ChangeGroup::ChangeGroup(PrintSettings *settings, const QString &text)
    : m_settings(settings)
{
    if (m_settings)
        emit m_settings->changeGroupStarted(text);
}

// Emitting from the destructor closes the group on every way out of the scope, early returns
// included.
PrintSettings::ChangeGroup::~ChangeGroup()
{
    if (m_settings)
        emit m_settings->changeGroupFinished();
}

void PrintSettings::setIsDirty(bool b)
{
    if (b == m_dirty)
        return;
    // Stored before the signal, so a slot that calls isDirty() reads the new value, and one that
    // sets the same flag again returns at the check above.
    m_dirty = b;
    emit dirtyChanged(b);
}

void PrintSettings::setDirty()
{
    // Goes through the virtual setter, so an override of setIsDirty also sees this call.
    setIsDirty(true);
}

void PrintSettings::applyTo(QPagedPaintDevice *device)
{
    if (!device)
        return;
    const QPageSize::PageSizeId id = paperSize();
    if (isPrintPageSizeId(id))
        device->setPageSize(QPageSize(id));
    const QMarginsF margins(marginLeft(), marginTop(), marginRight(), marginBottom());
    // A unit other than Inch is taken as centimetres: a left margin of 2.5 goes out as 25
    // millimetres.
    if (printUnitMeasure() == UnitsEnums::Inch)
        device->setPageMargins(margins, QPageLayout::Inch);
    else
        device->setPageMargins(margins * 10.0, QPageLayout::Millimeter);
    device->setPageOrientation(pageOrientation() == PrinterEnums::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

// Opens no ChangeGroup of its own; a caller that wants the new values recorded as one step holds a
// group around the call.
void PrintSettings::readFrom(QPagedPaintDevice *device)
{
    if (!device)
        return;
    const QPageLayout layout = device->pageLayout();
    setPaperSize(layout.pageSize().id());

    // Start values for a layout already in inches, which reaches the default branch and keeps its
    // numbers.
    UnitsEnums::UnitMeasure unit = UnitsEnums::Inch;
    double factor = 1.0;
    // Metric and Didot units become centimetres, the others inches. So 25 mm gives 2.5 cm, 36
    // points give 0.5 inch, 3 picas 0.5 inch, 40 Didot points 1.5 cm and 4 ciceros 1.8 cm.
    switch (layout.units()) {
    case QPageLayout::Millimeter:
        unit = UnitsEnums::Cm;
        factor = 1.0 / 10.0;
        break;
    case QPageLayout::Point:
        factor = 1.0 / 72.0;
        break;
    case QPageLayout::Pica:
        factor = 1.0 / 6.0;
        break;
    case QPageLayout::Didot:
        unit = UnitsEnums::Cm;
        factor = 0.375 / 10.0;
        break;
    case QPageLayout::Cicero:
        unit = UnitsEnums::Cm;
        factor = 4.5 / 10.0;
        break;
    default:
        break;
    }
    // The unit goes before the margins, because margins are given in the current unit.
    setPrintUnitMeasure(unit);
    const QMarginsF margins = layout.margins();
    setMarginLeft(margins.left() * factor);
    setMarginTop(margins.top() * factor);
    setMarginRight(margins.right() * factor);
    setMarginBottom(margins.bottom() * factor);
    setPageOrientation(layout.orientation() == QPageLayout::Landscape ? PrinterEnums::Landscape
                                                                       : PrinterEnums::Portrait);
}

UnitsEnums::UnitMeasure PrintSettings::unitFromName(const QString &name)
{
    if (name == QLatin1String("inch"))
        return UnitsEnums::Inch;
    if (name == QLatin1String("cm"))
        return UnitsEnums::Cm;
    return UnitsEnums::Invalid;
}

QString PrintSettings::unitName(UnitsEnums::UnitMeasure unit)
{
    switch (unit) {
    case UnitsEnums::Invalid:
        return QStringLiteral("invalid");
    case UnitsEnums::Inch:
        return QStringLiteral("inch");
    case UnitsEnums::Cm:
        return QStringLiteral("cm");
    }
    // Reached by a number outside the enum. With no default label, a compiler can still warn when
    // a new unit lacks a case.
    return QString();
}

PrinterEnums::PageOrientation PrintSettings::orientationFromName(const QString &name)
{
    // Every other text, the empty one included, means portrait.
    return name.toLower() == QLatin1String("landscape") ? PrinterEnums::Landscape : PrinterEnums::Portrait;
}

QString PrintSettings::orientationName(PrinterEnums::PageOrientation orientation)
{
    return orientation == PrinterEnums::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

QString PrintSettings::pageSizeName(QPageSize::PageSizeId id)
{
    return isPrintPageSizeId(id) ? QPageSize::name(id) : QString();
}

QPageSize::PageSizeId PrintSettings::pageSizeIdFromName(const QString &name)
{
    for (int id = 0; id <= printLastPageSizeId; ++id) {
        const auto candidate = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::name(candidate) == name)
            return candidate;
    }
    return static_cast<QPageSize::PageSizeId>(printLastPageSizeId + 1);
}

QSizeF PrintSettings::pageSizeMillimetres(QPageSize::PageSizeId id)
{
    // The custom size has no fixed dimensions to look up, so it gets the same null size as an id
    // out of range.
    if (!isPrintPageSizeId(id) || id == QPageSize::Custom)
        return QSizeF();
    return QPageSize::size(id, QPageSize::Millimeter);
}

QList<QPageSize::PageSizeId> PrintSettings::metricPageSizes()
{
    return {QPageSize::A4, QPageSize::A3, QPageSize::A2, QPageSize::A5};
}

QList<QPageSize::PageSizeId> PrintSettings::usPageSizes()
{
    return {QPageSize::Letter, QPageSize::Legal, QPageSize::Ledger, QPageSize::Executive};
}

QList<QPageSize::PageSizeId> PrintSettings::supportedPageSizes(bool metric)
{
    QList<QPageSize::PageSizeId> sizes = metric ? metricPageSizes() : usPageSizes();
    // A copy of the four leading sizes. Testing against it is enough to prevent duplicates, since
    // the loop visits each id once.
    const QList<QPageSize::PageSizeId> first = sizes;
    for (int id = 0; id <= printLastPageSizeId; ++id) {
        const auto candidate = static_cast<QPageSize::PageSizeId>(id);
        // A Windows paper number of 0 means that Windows has none for this size.
        if (!first.contains(candidate) && QPageSize::windowsId(candidate) != 0)
            sizes.append(candidate);
    }
    return sizes;
}

} // namespace UIUtil
} // namespace Orvan
