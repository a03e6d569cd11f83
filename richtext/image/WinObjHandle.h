#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QImage>

class QPainter;

namespace Orvan {
namespace UIUtil {

// One GDI object of a metafile's object table; selecting it applies it to the painter.
class WinObjHandle
{
public:
    virtual void apply(QPainter &painter) = 0;
    virtual ~WinObjHandle();
};

class WinObjPenHandle : public WinObjHandle
{
public:
    void apply(QPainter &painter) override;
    QPen pen;
};

class WinObjBrushHandle : public WinObjHandle
{
public:
    void apply(QPainter &painter) override;
    QBrush brush;
};

class WinObjPatternBrushHandle : public WinObjHandle
{
public:
    void apply(QPainter &painter) override;
    QBrush brush;
    QImage image;
};

class WinObjFontHandle : public WinObjHandle
{
public:
    void apply(QPainter &painter) override;
    QFont font;
};

} // namespace UIUtil
} // namespace Orvan
