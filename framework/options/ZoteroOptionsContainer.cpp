/*
 * Keeps the linked accounts as one text variable and converts between that text and a list of
 * number and name pairs. Reading splits at commas, then at semicolons; writing strips both
 * characters from the names first, so that what is written can be split again. Changes are
 * announced through a signaller that is made when first asked for and belongs to the store object.
 */
#include "framework/options/ZoteroOptionsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefCatalogue.h"
#include "core/VariableDefs.h"
#include "framework/options/SettingDefault.h"
#include "framework/options/ZoteroOptionsSignaller.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace Orvan {
namespace ZoteroOptionsUI {

namespace {

namespace Z = Orvan::Util::VariableDefs::ZoteroOptions;
namespace G = Orvan::Util::VariableDefs::ProgramOptions;

const Orvan::UIUtil::SettingDefault zoteroDefaults[] = {
    {&Z::zoteroconnections, ""},
    {&G::showzoteroviewer, "true"},
    {nullptr, nullptr},
};

// A separator left in a name would break the stored text: "Lab;A" under number 5 would give
// "5;Lab;A", three fields, which the reader skips.
QString cleanName(QString name)
{
    name.remove(QLatin1Char(','));
    name.remove(QLatin1Char(';'));
    return name;
}

} // namespace

void registerVariables()
{
    Orvan::Util::VariableDefCatalogue::add(Z::zoteroconnections);
    Orvan::Util::VariableDefCatalogue::add(G::showzoteroviewer);
}

ZoteroOptionsContainer::ZoteroOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    // False makes the call register the defaults now, so the options are known as soon as the
    // container exists.
    initVariables(false);
}

ZoteroOptionsContainer::~ZoteroOptionsContainer() = default;

void ZoteroOptionsContainer::initVariables(bool tableRegistered)
{
    if (tableRegistered)
        return;
    addVariables(zoteroDefaults);
}

ZoteroConnectionList ZoteroOptionsContainer::zoteroConnectionsList()
{
    ZoteroConnectionList list;
    if (!store())
        return list;
    const QString text = store()->value(Z::zoteroconnections).toString();
    if (text.isEmpty())
        return list;
    // "3;Team,5;Lab" gives (3, "Team") and (5, "Lab"). An entry without exactly two fields is
    // dropped, while a number that cannot be parsed becomes 0 and its entry stays. Duplicates are
    // kept.
    for (const QString &entry : text.split(QLatin1Char(','))) {
        const QStringList fields = entry.split(QLatin1Char(';'));
        if (fields.size() != 2)
            continue;
        list.append({fields.at(0).toInt(), fields.at(1)});
    }
    return list;
}

void ZoteroOptionsContainer::setZoteroConnectionsList(const ZoteroConnectionList &list)
{
    if (!store())
        return;
    ZoteroConnectionList cleaned;
    for (const ZoteroConnectionEntry &entry : list)
        cleaned.append({entry.first, cleanName(entry.second)});
    // The comparison uses the cleaned names because the stored ones are clean too; comparing the
    // raw list would make a name with a comma look changed on every call.
    if (cleaned == zoteroConnectionsList())
        return;
    QStringList entries;
    for (const ZoteroConnectionEntry &entry : cleaned)
        entries.append(QString::number(entry.first) + QLatin1Char(';') + entry.second);
    store()->setVariable(Z::zoteroconnections, entries.join(QLatin1Char(',')));
}

ZoteroOptionsSignaller *ZoteroOptionsContainer::signaller()
{
    // The QPointer turns null when the store object deletes its child, so a later call never
    // returns a dangling signaller.
    if (!m_signaller) {
        // The store type need not be a QObject. When it is not, or the store is null, the cast
        // gives null and the caller gets no signaller.
        auto *object = dynamic_cast<QObject *>(store());
        if (!object)
            return nullptr;
        m_signaller = new ZoteroOptionsSignaller(store(), object, QStringLiteral("zoterooptionssignaller"));
    }
    return m_signaller.data();
}

} // namespace ZoteroOptionsUI
} // namespace Orvan
