/*
 * Gives typed access to an image tag's attributes on top of the text map of the base tag. Numbers
 * share one reader that turns bad text into 0, and alignments use one word table in both
 * directions. Writing the tag out takes the base's text, or formats a copy of the attributes whose
 * src has lost its folder.
 */
#include "richtext/ImgTag.h"

#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace UIUtil {

namespace {

// The order is the code: align() and setAlign() use index + 1, so moving a word changes what each
// number means.
const char *const kAlignWords[] = {"left", "right", "top", "bottom", "middle"};
constexpr int kAlignWordCount = int(sizeof(kAlignWords) / sizeof(kAlignWords[0]));

} // namespace

ImgTag::ImgTag()
{
    m_tagName = QStringLiteral("img");
}

ImgTag::ImgTag(const XMLTag &tag)
    : XMLTag(tag)
{
}

ImgTag::ImgTag(const QString &tagText)
{
    fromString(tagText);
}

QString ImgTag::toString() const
{
    return toStringWithLocalSrc(QString());
}

QString ImgTag::toStringWithLocalSrc(const QString &switchText) const
{
    if (switchText.isEmpty() || !m_attributes.contains(QStringLiteral("src")))
        return XMLTag::toString();

    // Edited as a copy, which lets this method be const. With "/" as separator, "/a/b/c.png" has
    // the folder "/a/b", leaving "/c.png" and then "c.png".
    QMap<QString, QString> attributes = m_attributes;
    QString src = attributes.value(QStringLiteral("src"));
    const QString folder = QFileInfo(src).absolutePath();
    if (!folder.isEmpty())
        src.remove(folder);
    if (src.startsWith(QDir::separator()))
        src.remove(0, 1);
    attributes.insert(QStringLiteral("src"), src);
    return format(m_tagName, attributes, m_text, m_open);
}

int ImgTag::intAttribute(const QString &name) const
{
    bool ok = false;
    // The whole text must be a number: "120" gives 120, but "50%" or "12px" gives 0, the same as a
    // written 0.
    const int value = attribute(name).toInt(&ok);
    return ok ? value : 0;
}

int ImgTag::width() const
{
    return intAttribute(QStringLiteral("width"));
}

void ImgTag::setWidth(int width)
{
    setAttribute(QStringLiteral("width"), QString::number(width));
}

int ImgTag::height() const
{
    return intAttribute(QStringLiteral("height"));
}

void ImgTag::setHeight(int height)
{
    setAttribute(QStringLiteral("height"), QString::number(height));
}

int ImgTag::border() const
{
    return intAttribute(QStringLiteral("border"));
}

void ImgTag::setBorder(int border)
{
    setAttribute(QStringLiteral("border"), QString::number(border));
}

int ImgTag::align() const
{
    const QString value = attribute(QStringLiteral("align"));
    for (int i = 0; i < kAlignWordCount; ++i) {
        // The match is exact, so "Left" gives 0.
        if (value == QLatin1String(kAlignWords[i]))
            return i + 1;
    }
    return 0;
}

void ImgTag::setAlign(int align)
{
    const QString value = (align >= 1 && align <= kAlignWordCount) ? QString::fromLatin1(kAlignWords[align - 1])
                                                                  : QString();
    setAttribute(QStringLiteral("align"), value);
}

} // namespace UIUtil
} // namespace Orvan
