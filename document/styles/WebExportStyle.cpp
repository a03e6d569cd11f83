/*
 * Keeps the web export settings and moves them between the object and XML through one table of
 * attribute names, getters and setters. Writing, reading and copying all use that table, so a
 * setting listed there takes part in all three. The upload password stays out of it: it lives in a
 * string shared by all style objects of the process, with the program's settings as the fallback.
 * Lookups try the shared string first, and a new password reaches the settings only while the
 * remember flag is on.
 */
#include "document/styles/WebExportStyle.h"

#include "core/VariableContainer.h"
#include "core/VariableDef.h"
#include "document/styles/StyleAttribute.h"
#include "framework/app/AppEnv.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

using WebT = WebExportStyle;

// Group 7 with the program options; never exported in a profile.
const Util::VariableDef UploadPasswordDef("uploadpassword", 7, Util::VariableDef::String, 2, false, false);

// The password given in this run of the program: memory only.
QString &sessionUploadPassword()
{
    // One string for the whole process, not one per style. Callers get a reference and assign
    // through it, so a password set on one style is at once what the others return.
    static QString password;
    return password;
}

// The program's settings; none before the application environment exists.
Util::VariableContainer *uploadPasswordStore()
{
    // May be null, so each caller tests the pointer before using it.
    return OrvanBase::AppEnv::existingInstance();
}

// A new setting needs a row here to be saved, loaded and copied. The attribute names are the
// stored format: renaming one makes the value in existing files go unread. The password has no
// row, which is what keeps it out of written files.
const StyleAttributes<WebExportStyle> &webExportAttributes()
{
    static const StyleAttributes<WebExportStyle> rows = {
        textAttribute("headertext", &WebT::headerText, &WebT::setHeaderText),
        textAttribute("footertext", &WebT::footerText, &WebT::setFooterText),
        boolAttribute("enableheader", &WebT::enableHeader, &WebT::setEnableHeader),
        boolAttribute("enablefooter", &WebT::enableFooter, &WebT::setEnableFooter),
        boolAttribute("copyimages", &WebT::copyImages, &WebT::setCopyImages),
        boolAttribute("copyfiles", &WebT::copyFiles, &WebT::setCopyFiles),
        boolAttribute("generatexml", &WebT::generateXML, &WebT::setGenerateXML),
        intAttribute("generatexmlmaxlevel", &WebT::generateXMLMaxLevel, &WebT::setGenerateXMLMaxLevel),
        boolAttribute("addlinks", &WebT::addLinks, &WebT::setAddLinks),
        boolAttribute("includeideatitle", &WebT::includeIdeaTitle, &WebT::setIncludeIdeaTitle),
        intAttribute("imagewidth", &WebT::imageWidth, &WebT::setImageWidth),
        intAttribute("imageheight", &WebT::imageHeight, &WebT::setImageHeight),
        intAttribute("imagequality", &WebT::imageQuality, &WebT::setImageQuality),
        boolAttribute("openwindow", &WebT::openWindow, &WebT::setOpenWindow),
        boolAttribute("frames", &WebT::frames, &WebT::setFrames),
        boolAttribute("asciifilenames", &WebT::ASCIIFileNames, &WebT::setASCIIFileNames),
        intAttribute("uploadformat", &WebT::uploadFormat, &WebT::setUploadFormat),
        intAttribute("uploadmech", &WebT::uploadMech, &WebT::setUploadMech),
        // Spelt so in every stored file.
        textAttribute("uploadocalfolder", &WebT::uploadLocalFolder, &WebT::setUploadLocalFolder),
        textAttribute("uploadhost", &WebT::uploadHost, &WebT::setUploadHost),
        intAttribute("uploadport", &WebT::uploadPort, &WebT::setUploadPort),
        textAttribute("uploadusername", &WebT::uploadUsername, &WebT::setUploadUsername),
        textAttribute("uploadftpfolder", &WebT::uploadFtpFolder, &WebT::setUploadFtpFolder),
        boolAttribute("uploadremember", &WebT::uploadRemember, &WebT::setUploadRemember),
    };
    return rows;
}

} // namespace

// The user name starts as "anonymous" here, while the other defaults stand beside the fields in
// the header.
WebExportStyle::WebExportStyle(QObject *parent)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
    , m_uploadUsername(QStringLiteral("anonymous"))
{
}

WebExportStyle::~WebExportStyle() = default;

// Also the tag readAttributes compares against, so a changed name would leave the attributes of
// existing elements unread.
QString WebExportStyle::elementName() const
{
    return QStringLiteral("WebExportStyle");
}

Util::VersionId WebExportStyle::version() const
{
    return Util::VersionId(1, 0, 0);
}

const Util::VariableDef &WebExportStyle::uploadPasswordDefinition()
{
    return UploadPasswordDef;
}

// Each line names the setter, its argument type, the field and the change signal. The setters for
// the password and the remember flag are written out below because they also work on the program's
// settings.
TW_STYLE_SETTER(WebExportStyle, setHeaderText, const QString &, m_headerText, headerTextChanged)
TW_STYLE_SETTER(WebExportStyle, setFooterText, const QString &, m_footerText, footerTextChanged)
TW_STYLE_SETTER(WebExportStyle, setEnableHeader, bool, m_enableHeader, enableHeaderChanged)
TW_STYLE_SETTER(WebExportStyle, setEnableFooter, bool, m_enableFooter, enableFooterChanged)
TW_STYLE_SETTER(WebExportStyle, setCopyImages, bool, m_copyImages, copyImagesChanged)
TW_STYLE_SETTER(WebExportStyle, setCopyFiles, bool, m_copyFiles, copyFilesChanged)
TW_STYLE_SETTER(WebExportStyle, setGenerateXML, bool, m_generateXML, generateXMLChanged)
TW_STYLE_SETTER(WebExportStyle, setGenerateXMLMaxLevel, int, m_generateXMLMaxLevel, generateXMLMaxLevelChanged)
TW_STYLE_SETTER(WebExportStyle, setAddLinks, bool, m_addLinks, addLinksChanged)
TW_STYLE_SETTER(WebExportStyle, setIncludeIdeaTitle, bool, m_includeIdeaTitle, includeIdeaTitleChanged)
TW_STYLE_SETTER(WebExportStyle, setImageWidth, int, m_imageWidth, imageWidthChanged)
TW_STYLE_SETTER(WebExportStyle, setImageHeight, int, m_imageHeight, imageHeightChanged)
TW_STYLE_SETTER(WebExportStyle, setImageQuality, int, m_imageQuality, imageQualityChanged)
TW_STYLE_SETTER(WebExportStyle, setOpenWindow, bool, m_openWindow, openWindowChanged)
TW_STYLE_SETTER(WebExportStyle, setFrames, bool, m_frames, framesChanged)
TW_STYLE_SETTER(WebExportStyle, setASCIIFileNames, bool, m_asciiFileNames, ASCIIFileNamesChanged)
TW_STYLE_SETTER(WebExportStyle, setUploadFormat, int, m_uploadFormat, uploadFormatChanged)
TW_STYLE_SETTER(WebExportStyle, setUploadMech, int, m_uploadMech, uploadMechChanged)
TW_STYLE_SETTER(WebExportStyle, setUploadLocalFolder, const QString &, m_uploadLocalFolder, uploadLocalFolderChanged)
TW_STYLE_SETTER(WebExportStyle, setUploadHost, const QString &, m_uploadHost, uploadHostChanged)
TW_STYLE_SETTER(WebExportStyle, setUploadPort, int, m_uploadPort, uploadPortChanged)
TW_STYLE_SETTER(WebExportStyle, setUploadUsername, const QString &, m_uploadUsername, uploadUsernameChanged)
TW_STYLE_SETTER(WebExportStyle, setUploadFtpFolder, const QString &, m_uploadFtpFolder, uploadFtpFolderChanged)

// --- the password ---

QString WebExportStyle::uploadPassword() const
{
    const QString &session = sessionUploadPassword();
    // An empty session string counts as "none given". With "abc" remembered, an empty session
    // yields "abc", while a session value of "xyz" hides it and yields "xyz".
    if (!session.isEmpty())
        return session;
    const Util::VariableContainer *store = uploadPasswordStore();
    return store ? store->value(UploadPasswordDef).toString() : QString();
}

void WebExportStyle::setUploadPassword(const QString &password)
{
    // Compares with the effective password, not just the session one. If "abc" is remembered and
    // the session is empty, setting "abc" ends here with no signal.
    if (password == uploadPassword())
        return;
    // The session copy is taken whether or not the password is to be remembered, so it serves this
    // run even when no settings exist.
    sessionUploadPassword() = password;
    if (m_uploadRemember) {
        if (Util::VariableContainer *store = uploadPasswordStore())
            store->setVariable(UploadPasswordDef, password);
    }
    emit uploadPasswordChanged(password);
}

void WebExportStyle::setUploadRemember(bool on)
{
    // When the flag does not change, neither the stored password nor the signal is touched.
    if (!assign(m_uploadRemember, on))
        return;
    // Only the stored copy goes. A password already held for the session stays, and
    // uploadPassword() keeps returning it until the program ends.
    if (!on) {
        if (Util::VariableContainer *store = uploadPasswordStore())
            store->removeVariable(UploadPasswordDef);
    }
    emit uploadRememberChanged(on);
}

// --- XML and copying ---

void WebExportStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    // QXmlStreamWriter takes attributes only straight after a start element, so both calls must
    // come before any child or text is written.
    StyleBase::writeAttributes(writer);
    writeStyleAttributes(webExportAttributes(), *this, writer);
}

bool WebExportStyle::readAttributes(const QDomNode &node)
{
    // Text, comments and other nodes that are not elements are passed over and count as success.
    if (!node.isElement())
        return true;
    const QDomElement element = node.toElement();
    // Only an element with this style's own tag fills the settings; for another element the call
    // goes straight on to readChildAttributes.
    if (element.tagName() == elementName()) {
        StyleBase::readAttributes(node);
        readStyleAttributes(webExportAttributes(), *this, element);
        // Older files held the password in the clear: it serves this run of the program
        // and is dropped from the file at the next save; a file never changes a stored one.
        const QString password = element.attribute(QStringLiteral("uploadpassword"));
        // A missing attribute reads as an empty string, so files without one leave the session
        // password alone.
        if (!password.isEmpty() && password != sessionUploadPassword()) {
            // Assigned directly because setUploadPassword would also write to the program's
            // settings if the remember flag is on.
            sessionUploadPassword() = password;
            emit uploadPasswordChanged(password);
        }
    }
    return readChildAttributes(node);
}

void WebExportStyle::copyFrom(const WebExportStyle *other)
{
    // A null source leaves this style unchanged.
    if (!other)
        return;
    copyNameAndDescription(other);
    // The password needs no copying, as both styles already read the same session string and
    // settings.
    copyStyleAttributes(webExportAttributes(), *this, *other);
}

} // namespace Document
} // namespace Orvan
