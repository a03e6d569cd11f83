#pragma once

#include "shapes/base/ShapeDrawData.h"
#include "shapes/outlines/ShapeBox.h"

#include <QHash>
#include <QVector>

namespace TestSupport {

// A box that notes, for every drawing state it paints, the export flags it was handed, in
// the order of the paints.
class ExportProbeShape : public Orvan::ShapeLib::ShapeBox
{
public:
    void paint(QPainter *painter, const Orvan::ShapeLib::ShapeDrawData *d, double zoom, bool selected, bool preview,
               bool antialias, bool flag, double shadow) const override
    {
        m_flags[d].append(flag);
        ShapeBox::paint(painter, d, zoom, selected, preview, antialias, flag, shadow);
    }

    QVector<bool> flagsOf(const Orvan::ShapeLib::ShapeDrawData *d) const { return m_flags.value(d); }
    int paintedCount() const { return m_flags.size(); }
    void clear() { m_flags.clear(); }

private:
    mutable QHash<const Orvan::ShapeLib::ShapeDrawData *, QVector<bool>> m_flags;
};

} // namespace TestSupport
