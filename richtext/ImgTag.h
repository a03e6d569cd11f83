#pragma once

#include "richtext/XMLTag.h"

namespace Orvan {
namespace UIUtil {

// Typed access to an image tag.
class ImgTag : public XMLTag
{
public:
    ImgTag();
    ImgTag(const XMLTag &tag);
    explicit ImgTag(const QString &tagText);

    QString toString() const override;
    // With a non-empty switchText, the src is written relative to its own folder
    // (the folder part removed); the tag itself is left unchanged.
    virtual QString toStringWithLocalSrc(const QString &switchText) const;

    QString src() const { return attribute(QStringLiteral("src")); }
    void setSrc(const QString &src) { setAttribute(QStringLiteral("src"), src); }
    QString alt() const { return attribute(QStringLiteral("alt")); }
    QString title() const { return attribute(QStringLiteral("title")); }

    int width() const;
    void setWidth(int width);
    int height() const;
    void setHeight(int height);
    int border() const;
    void setBorder(int border);
    // 1 left, 2 right, 3 top, 4 bottom, 5 middle; 0 for anything else.
    int align() const;
    void setAlign(int align);

private:
    int intAttribute(const QString &name) const;
};

} // namespace UIUtil
} // namespace Orvan
