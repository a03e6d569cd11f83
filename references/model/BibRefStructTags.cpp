// Short tags, display titles and the match test of a reference.
#include "references/model/BibRefStruct.h"

#include "references/model/BibFieldIds.h"
#include "references/model/BibRefPersonList.h"
#include "references/model/BibRefText.h"

namespace Orvan {
namespace BibRefLib {

QString BibRefStruct::shortTag() const
{
    // A stored tag is returned as it is. Otherwise the name comes from the first source that gives
    // one: author, title, then the address of a web page.
    const QString tag = fieldText(BibFieldIds::Tag);
    if (hasField(BibFieldIds::Tag) && !tag.isEmpty())
        return tag;

    QString name;
    bool fromUrl = false;
    const QString author = fieldText(BibFieldIds::Author);
    if (hasField(BibFieldIds::Author) && !author.isEmpty()) {
        const QVector<BibRefPerson> persons = parsePersonList(author, false);
        // The author text can be filled and still hold no readable person, as with ";"; the name
        // then stays empty and the title is tried.
        if (!persons.isEmpty())
            name = stripNameParticles(persons.first().lastName).left(4);
    }
    const QString title = fieldText(BibFieldIds::Title);
    if (name.isEmpty() && hasField(BibFieldIds::Title) && !title.isEmpty())
        name = stripLeadingArticle(title).left(4);
    const QString url = fieldText(BibFieldIds::Url);
    if (name.isEmpty() && m_refType == BibFieldIds::WebPage && hasField(BibFieldIds::Url) && !url.isEmpty()) {
        // Unlike the other sources the address is not cut to four characters; it just loses its
        // scheme and has its slashes turned into blanks.
        name = QUrl(url, QUrl::TolerantMode).toString();
        name.remove(QLatin1String("http://"));
        name.remove(QLatin1String("https://"));
        name.replace(QLatin1Char('/'), QLatin1Char(' '));
        fromUrl = true;
    }
    if (name.isEmpty())
        return QStringLiteral("unknown");

    // "2004" gives "04" and a missing year "00".
    const QString year = hasField(BibFieldIds::Year) ? fieldText(BibFieldIds::Year).right(2) : QStringLiteral("00");
    const QString result = name + year;
    // The address skips lettersAndDigitsOnly, so the blanks put in for its slashes remain.
    return fromUrl ? result : lettersAndDigitsOnly(result);
}

void BibRefStruct::fillTitleFromShortTitle()
{
    const QString shortTitle = fieldText(BibFieldIds::ShortTitle);
    // Titles of blanks count as empty, and overwrite is needed because setField would otherwise
    // keep such a non-null title.
    if (!shortTitle.trimmed().isEmpty() && fieldText(BibFieldIds::Title).trimmed().isEmpty())
        setField(BibFieldIds::Title, shortTitle, true);
}

QString BibRefStruct::displayTitle() const
{
    QString result;
    if (hasField(BibFieldIds::Title)) {
        result = fieldText(BibFieldIds::Title);
    } else {
        result = hasField(BibFieldIds::Author) ? fieldText(BibFieldIds::Author) : BibUtils::tr("unknown author");
        if (hasField(BibFieldIds::Year)) {
            if (!result.isEmpty())
                result += QLatin1Char(' ');
            // The year passes through toInt, so text that is not a whole number shows as 0.
            result += QString::number(fieldText(BibFieldIds::Year).toInt());
        }
    }
    // Reached with an empty title entry, or with an empty author and no year.
    if (result.isEmpty())
        result = QStringLiteral("ref");
    return result;
}

bool BibRefStruct::matches(const BibRefStruct &other) const
{
    if (m_refType != other.m_refType)
        return false;
    // A field that other holds and this record lacks normally fails the match, since an invalid
    // value differs from the one held.
    for (auto it = other.m_fields.cbegin(); it != other.m_fields.cend(); ++it) {
        const BibUtils::FieldType id = it.key();
        // Identity and label say nothing about the work itself.
        if (id == BibFieldIds::Id || id == BibFieldIds::Tag)
            continue;
        if (BibUtils::fieldIsPersonList(id)) {
            // Person lists come before the test for empty text, so an empty author list in other
            // matches just when this record names no persons either.
            if (!personListsMatch(fieldText(id), it.value().toString()))
                return false;
            continue;
        }
        // Empty text in other asks for nothing, whatever this record holds there.
        if (BibUtils::fieldValueType(id) == QMetaType::QString && it.value().toString().isEmpty())
            continue;
        if (field(id) != it.value())
            return false;
    }
    return true;
}

} // namespace BibRefLib
} // namespace Orvan
