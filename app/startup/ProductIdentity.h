#pragma once

#include <QColor>
#include <QString>

namespace Orvan {
namespace OrvanApp {

// The same program ships under two product families that differ only in name, accent colour,
// document file types and reference-service client. The executable's name decides which one
// runs; anything else runs as the unrecognised product.
enum class ProductFamilyKind { Main, Sibling, Unrecognised };

// Product numbers key the identity tables.
constexpr int MainProductNumber = 12;
constexpr int SiblingProductNumber = 8;
constexpr int UnrecognisedProductNumber = 20;

// The kinds of identity text. Kinds 10, 12, 13, 17 and 20 are never filled, and no product
// names an update server (16) yet.
enum IdentityKind {
    CopyrightLine = 0,
    OrganisationName = 1,
    OrganisationDomain = 2,
    OrganisationWebSite = 3,
    OrganisationLegalName = 4,
    PostalAddress = 5,
    SupportTelephone = 6,
    SupportHours = 7,
    SupportEmail = 8,
    SupportWebSite = 9,
    ProductWebSite = 11,
    ProductWebSiteShort = 14,
    DownloadSite = 15,
    UpdateServerHost = 16,
    OtherPlatformSettingsFile = 18,
    DocumentationHost = 19,
};
constexpr int IdentityKindCount = 21;

struct ProductFamily
{
    ProductFamilyKind kind = ProductFamilyKind::Unrecognised;
    int productNumber = UnrecognisedProductNumber;
    // What QCoreApplication reports and what the single-instance id is built from.
    QString applicationName;
    QColor accentColour = Qt::black;
    // Without the dot.
    QString documentExtension;
    QString templateExtension;
};

// "3.0.0017" for every family.
QString versionText();

// The family of an executable, from its path or name: its base name (up to the first dot) is
// searched, in lower case, for the main family's word first and the sibling's second.
ProductFamily detectProductFamily(const QString &programPath);

// Makes QCoreApplication report the family's application name, the version text and the
// product's organisation name and domain (empty when it has none).
void applyProductIdentity(const ProductFamily &family);

// "%1-%2": the application name and the version text. Two starts hand over to each other only
// when their ids are equal.
QString singleInstanceId(const ProductFamily &family);

// The identity text of a product and kind, looked up in the product's own rows first and then
// in its family's rows; null when neither has one.
QString identityText(int productNumber, int kind);

// Copies every identity text of the product into the process-wide identity slots; a kind
// without text leaves its slot as it is.
void loadIdentityTexts(int productNumber);

// "Think Weave", "Draft Smith" or "Invalid"; null for a number that is not a product.
QString productDisplayName(int productNumber);

// The display name of the product this process was made as (from its application name).
QString runningProductDisplayName();

} // namespace OrvanApp
} // namespace Orvan
