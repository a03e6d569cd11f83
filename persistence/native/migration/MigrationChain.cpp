/*
 * Carries a parsed document from its own format version to the newest one by walking a table of
 * steps, each of which changes the tree in place and answers the version it reached. That answer
 * selects the next row and is written into the root element after each step. A document of version
 * 1.17, for example, passes the rows 17 and 18 and ends at 1.19.
 */
#include "persistence/native/migration/MigrationChain.h"

#include "persistence/native/XMLStreamDocExporter.h"
#include "persistence/native/migration/MigrationSteps.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

namespace Orvan {
namespace Persistence {

namespace {

struct MigrationStep
{
    // The major version is always taken as 1 when a row is matched.
    int fromMinor;
    Util::VersionId (*convert)(QDomDocument &);
};

// Every step goes from 1.n to 1.n+1, in the order the chain tries them.
const MigrationStep MigrationSteps[] = {
    {0, &Convert10to11},    {1, &Convert11to12},    {2, &Convert12to13},    {3, &Convert13to14},
    {4, &Convert14to15},    {5, &Convert15to16},    {6, &Convert16to17},    {7, &Convert17to18},
    {8, &Convert18to19},    {9, &Convert19to110},   {10, &Convert110to111}, {11, &Convert111to112},
    {12, &Convert112to113}, {13, &Convert113to114}, {14, &Convert114to115}, {15, &Convert115to116},
    {16, &Convert116to117}, {17, &Convert117to118}, {18, &Convert118to119},
};

QString migrationVersionText(const Util::VersionId &version)
{
    return QStringLiteral("%1.%2").arg(version.major()).arg(version.minor());
}

void migrationRestampVersion(QDomDocument &document, const Util::VersionId &version)
{
    const QString versionAttribute = QStringLiteral("version");
    const QDomNodeList roots = document.elementsByTagName(QStringLiteral("Orvan"));
    for (int i = 0; i < roots.count(); ++i) {
        QDomElement root = roots.item(i).toElement();
        // Only an existing version is replaced; a root element without one does not gain it.
        if (!root.attribute(versionAttribute).isEmpty())
            root.setAttribute(versionAttribute, migrationVersionText(version));
    }
}

} // namespace

Util::VersionId currentNativeFormatVersion()
{
    return Util::VersionId(XMLStreamDocExporter::FormatVersion);
}

Util::VersionId migrateNativeDocument(QDomDocument &document, const Util::VersionId &fileVersion,
                                      const MigrationStepReporter &report)
{
    // One pass over the table: a step's answer can only match rows further down, so every
    // step runs at most once whatever a step answers.
    Util::VersionId current = fileVersion;
    for (const MigrationStep &step : MigrationSteps) {
        const Util::VersionId from(1, step.fromMinor);
        // The full version has to be equal, so a version that no row starts from passes through
        // the loop unchanged.
        if (current != from)
            continue;
        // The reporter may be empty, as it is by default, and calling an empty std::function
        // throws. It runs before the step, so it names the expected target.
        if (report)
            report(migrationVersionText(from), migrationVersionText(Util::VersionId(1, step.fromMinor + 1)));
        current = step.convert(document);
        migrationRestampVersion(document, current);
    }
    return current;
}

} // namespace Persistence
} // namespace Orvan
