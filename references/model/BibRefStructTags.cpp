// Short tags, display titles and the match test of a reference.
#include "references/model/BibRefStruct.h"

#include "references/model/BibRefPersonList.h"
#include "references/model/BibRefText.h"

namespace Orvan {
namespace BibRefLib {

namespace {

const BibUtils::FieldType kId = 1;
const BibUtils::FieldType kTag = 2;
const BibUtils::FieldType kAuthor = 5;
const BibUtils::FieldType kTitle = 24;
const BibUtils::FieldType kYear = 27;
const BibUtils::FieldType kUrl = 28;
const BibUtils::RefType kWebPage = 14;

} // namespace

QString BibRefStruct::shortTag() const
{
    const QString tag = fieldText(kTag);
    if (hasField(kTag) && !tag.isEmpty())
        return tag;

    QString name;
    bool fromUrl = false;
    const QString author = fieldText(kAuthor);
    if (hasField(kAuthor) && !author.isEmpty()) {
        const QVector<BibRefPerson> persons = parsePersonList(author, false);
        if (!persons.isEmpty())
            name = stripNameParticles(persons.first().lastName).left(4);
    }
    const QString title = fieldText(kTitle);
    if (name.isEmpty() && hasField(kTitle) && !title.isEmpty())
        name = stripLeadingArticle(title).left(4);
    const QString url = fieldText(kUrl);
    if (name.isEmpty() && m_refType == kWebPage && hasField(kUrl) && !url.isEmpty()) {
        name = QUrl(url, QUrl::TolerantMode).toString();
        name.remove(QLatin1String("http://"));
        name.remove(QLatin1String("https://"));
        name.replace(QLatin1Char('/'), QLatin1Char(' '));
        fromUrl = true;
    }
    if (name.isEmpty())
        return QStringLiteral("unknown");

    const QString year = hasField(kYear) ? fieldText(kYear).right(2) : QStringLiteral("00");
    const QString result = name + year;
    return fromUrl ? result : lettersAndDigitsOnly(result);
}

QString BibRefStruct::displayTitle() const
{
    QString result;
    if (hasField(kTitle)) {
        result = fieldText(kTitle);
    } else {
        result = hasField(kAuthor) ? fieldText(kAuthor) : BibUtils::tr("unknown author");
        if (hasField(kYear)) {
            if (!result.isEmpty())
                result += QLatin1Char(' ');
            result += QString::number(fieldText(kYear).toInt());
        }
    }
    if (result.isEmpty())
        result = QStringLiteral("ref");
    return result;
}

bool BibRefStruct::matches(const BibRefStruct &other) const
{
    if (m_refType != other.m_refType)
        return false;
    for (auto it = other.m_fields.cbegin(); it != other.m_fields.cend(); ++it) {
        const BibUtils::FieldType id = it.key();
        // Identity and label say nothing about the work itself.
        if (id == kId || id == kTag)
            continue;
        if (BibUtils::fieldIsPersonList(id)) {
            if (!personListsMatch(fieldText(id), it.value().toString()))
                return false;
            continue;
        }
        if (BibUtils::fieldValueType(id) == QMetaType::QString && it.value().toString().isEmpty())
            continue;
        if (field(id) != it.value())
            return false;
    }
    return true;
}

} // namespace BibRefLib
} // namespace Orvan
