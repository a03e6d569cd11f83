#include "app/startup/ProductIdentity.h"

#include "core/ApplicationStrings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>

namespace Orvan {
namespace OrvanApp {

namespace {

struct IdentityRow
{
    int kind;
    int owner; // a product number in the product table, a family number in the family table
    const char *text;
};

constexpr int MainFamilyNumber = 1;

// Hosts and addresses sit under the reserved ".example" names until the real ones are known;
// such names never resolve, so nothing reaches a stranger's server. No update service exists
// yet: without its host the update check says that none is configured instead of failing at
// every start.
const IdentityRow kProductRows[] = {
    {ProductWebSite, MainProductNumber, "https://www.thinkweave.example"},
    {ProductWebSiteShort, MainProductNumber, "thinkweave.example"},
    {DownloadSite, MainProductNumber, "https://downloads.thinkweave.example"},
    {SupportWebSite, SiblingProductNumber, "https://support.draftsmith.example"},
    {ProductWebSite, SiblingProductNumber, "https://www.draftsmith.example"},
    {ProductWebSiteShort, SiblingProductNumber, "draftsmith.example"},
    {DownloadSite, SiblingProductNumber, "https://downloads.draftsmith.example"},
};

const IdentityRow kFamilyRows[] = {
    {CopyrightLine, MainFamilyNumber, "Copyright (c) 2024 Orvan Works"},
    {OrganisationName, MainFamilyNumber, "Orvan Works"},
    {OrganisationDomain, MainFamilyNumber, "orvanworks.example"},
    {OrganisationWebSite, MainFamilyNumber, "https://www.orvanworks.example"},
    {OrganisationLegalName, MainFamilyNumber, "Orvan Works Ltd."},
    {PostalAddress, MainFamilyNumber, "1 Example Street, Example Town"},
    {SupportTelephone, MainFamilyNumber, "+1 555 0100"},
    {SupportHours, MainFamilyNumber, "Monday to Friday, 9:00 to 17:00"},
    {SupportEmail, MainFamilyNumber, "support@orvanworks.example"},
    {SupportWebSite, MainFamilyNumber, "https://support.orvanworks.example"},
};

// Only the main product shares the family rows; the sibling has its own rows alone.
const struct
{
    int product;
    int family;
} kProductFamilies[] = {
    {MainProductNumber, MainFamilyNumber},
};

} // namespace

// The package's version is read from this line at configure time (cmake/TwInstall.cmake).
QString versionText()
{
    return QStringLiteral("3.0.0017");
}

ProductFamily detectProductFamily(const QString &programPath)
{
    // QFileInfo's base name ends at the first dot, so a word after it is not seen.
    const QString baseName = QFileInfo(programPath).baseName();
    const QString lower = baseName.toLower();

    ProductFamily family;
    family.documentExtension = QStringLiteral("twvd");
    family.templateExtension = QStringLiteral("twvt");
    if (lower.contains(QLatin1String("thinkweave"))) {
        family.kind = ProductFamilyKind::Main;
        family.productNumber = MainProductNumber;
        family.applicationName = QStringLiteral("Thinkweave");
        family.accentColour = QColor(QStringLiteral("#ff7c56"));
    } else if (lower.contains(QLatin1String("draftsmith"))) {
        family.kind = ProductFamilyKind::Sibling;
        family.productNumber = SiblingProductNumber;
        family.applicationName = QStringLiteral("Draftsmith");
        family.accentColour = QColor(QStringLiteral("#ffad00"));
        family.documentExtension = QStringLiteral("dsd");
        family.templateExtension = QStringLiteral("dst");
    } else {
        family.applicationName = baseName;
    }
    return family;
}

void applyProductIdentity(const ProductFamily &family)
{
    QCoreApplication::setApplicationName(family.applicationName);
    QCoreApplication::setApplicationVersion(versionText());
    QCoreApplication::setOrganizationName(identityText(family.productNumber, OrganisationName));
    QCoreApplication::setOrganizationDomain(identityText(family.productNumber, OrganisationDomain));
    // The desktop entry's name, by which desktops give the windows its icon and name: the
    // organisation's domain reversed, then the program.
    QStringList domain = QCoreApplication::organizationDomain().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    std::reverse(domain.begin(), domain.end());
    domain.append(family.applicationName);
    QGuiApplication::setDesktopFileName(domain.join(QLatin1Char('.')));
}

QString singleInstanceId(const ProductFamily &family)
{
    return QStringLiteral("%1-%2").arg(family.applicationName, versionText());
}

QString identityText(int productNumber, int kind)
{
    for (const IdentityRow &row : kProductRows) {
        if (row.kind == kind && row.owner == productNumber)
            return QString::fromUtf8(row.text);
    }
    for (const auto &entry : kProductFamilies) {
        if (entry.product != productNumber)
            continue;
        for (const IdentityRow &row : kFamilyRows) {
            if (row.kind == kind && row.owner == entry.family)
                return QString::fromUtf8(row.text);
        }
        break;
    }
    return QString();
}

void loadIdentityTexts(int productNumber)
{
    for (int kind = 0; kind < IdentityKindCount; ++kind) {
        const QString text = identityText(productNumber, kind);
        if (!text.isNull())
            Util::ApplicationStrings::set(kind, text.toUtf8().constData());
    }
}

QString productDisplayName(int productNumber)
{
    switch (productNumber) {
    case MainProductNumber:
        return QStringLiteral("Think Weave");
    case SiblingProductNumber:
        return QStringLiteral("Draft Smith");
    case UnrecognisedProductNumber:
        return QStringLiteral("Invalid");
    default:
        return QString();
    }
}

QString runningProductDisplayName()
{
    return productDisplayName(detectProductFamily(QCoreApplication::applicationName()).productNumber);
}

} // namespace OrvanApp
} // namespace Orvan
