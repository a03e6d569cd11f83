#pragma once

#include "document/styles/StyleBase.h"

namespace Orvan {
namespace Util {
class VariableDef;
}

namespace Document {

// A document's settings for exporting it as web pages and uploading the result. Saved as
// "WebExportStyle", attributes only. The upload password is no part of the document: it is
// a program setting, kept only while the program runs unless the user asks to remember it,
// and never written into a document or a style file.
class WebExportStyle : public StyleBase
{
    Q_OBJECT
public:
    explicit WebExportStyle(QObject *parent = nullptr);
    ~WebExportStyle() override;

    QString elementName() const override;
    Util::VersionId version() const override;

    void copyFrom(const WebExportStyle *other);

    // The program setting that holds a remembered upload password.
    static const Util::VariableDef &uploadPasswordDefinition();

    QString headerText() const { return m_headerText; }
    QString footerText() const { return m_footerText; }
    bool enableHeader() const { return m_enableHeader; }
    bool enableFooter() const { return m_enableFooter; }
    bool copyImages() const { return m_copyImages; }
    bool copyFiles() const { return m_copyFiles; }
    bool generateXML() const { return m_generateXML; }
    int generateXMLMaxLevel() const { return m_generateXMLMaxLevel; }
    bool addLinks() const { return m_addLinks; }
    bool includeIdeaTitle() const { return m_includeIdeaTitle; }
    int imageWidth() const { return m_imageWidth; }
    int imageHeight() const { return m_imageHeight; }
    int imageQuality() const { return m_imageQuality; }
    bool openWindow() const { return m_openWindow; }
    bool frames() const { return m_frames; }
    bool ASCIIFileNames() const { return m_asciiFileNames; }
    int uploadFormat() const { return m_uploadFormat; }
    int uploadMech() const { return m_uploadMech; }
    QString uploadLocalFolder() const { return m_uploadLocalFolder; }
    QString uploadHost() const { return m_uploadHost; }
    int uploadPort() const { return m_uploadPort; }
    QString uploadUsername() const { return m_uploadUsername; }
    // The password given in this run of the program, else the remembered one.
    QString uploadPassword() const;
    QString uploadFtpFolder() const { return m_uploadFtpFolder; }
    bool uploadRemember() const { return m_uploadRemember; }

public slots:
    void setHeaderText(const QString &text);
    void setFooterText(const QString &text);
    void setEnableHeader(bool on);
    void setEnableFooter(bool on);
    void setCopyImages(bool on);
    void setCopyFiles(bool on);
    void setGenerateXML(bool on);
    void setGenerateXMLMaxLevel(int level);
    void setAddLinks(bool on);
    void setIncludeIdeaTitle(bool on);
    void setImageWidth(int width);
    void setImageHeight(int height);
    void setImageQuality(int quality);
    void setOpenWindow(bool on);
    void setFrames(bool on);
    void setASCIIFileNames(bool on);
    void setUploadFormat(int format);
    void setUploadMech(int mech);
    void setUploadLocalFolder(const QString &folder);
    void setUploadHost(const QString &host);
    void setUploadPort(int port);
    void setUploadUsername(const QString &name);
    // Kept for this run; stored in the program's settings only while "remember" is on.
    void setUploadPassword(const QString &password);
    void setUploadFtpFolder(const QString &folder);
    // Turning it off forgets a stored password.
    void setUploadRemember(bool on);

signals:
    void headerTextChanged(const QString &text);
    void footerTextChanged(const QString &text);
    void enableHeaderChanged(bool on);
    void enableFooterChanged(bool on);
    void copyImagesChanged(bool on);
    void copyFilesChanged(bool on);
    void generateXMLChanged(bool on);
    void generateXMLMaxLevelChanged(int level);
    void addLinksChanged(bool on);
    void includeIdeaTitleChanged(bool on);
    void imageWidthChanged(int width);
    void imageHeightChanged(int height);
    void imageQualityChanged(int quality);
    void openWindowChanged(bool on);
    void framesChanged(bool on);
    void ASCIIFileNamesChanged(bool on);
    void uploadFormatChanged(int format);
    void uploadMechChanged(int mech);
    void uploadLocalFolderChanged(const QString &folder);
    void uploadHostChanged(const QString &host);
    void uploadPortChanged(int port);
    void uploadUsernameChanged(const QString &name);
    void uploadPasswordChanged(const QString &password);
    void uploadFtpFolderChanged(const QString &folder);
    void uploadRememberChanged(bool on);

protected:
    void writeAttributes(QXmlStreamWriter &writer) const override;
    bool readAttributes(const QDomNode &node) override;

private:
    QString m_headerText;
    QString m_footerText;
    bool m_enableHeader = false;
    bool m_enableFooter = false;
    bool m_copyImages = true;
    bool m_copyFiles = true;
    bool m_generateXML = false;
    int m_generateXMLMaxLevel = 2;
    bool m_addLinks = false;
    bool m_includeIdeaTitle = true;
    int m_imageWidth = 800;
    int m_imageHeight = 600;
    int m_imageQuality = 50;
    bool m_openWindow = true;
    bool m_frames = true;
    bool m_asciiFileNames = false;
    int m_uploadFormat = 0;
    int m_uploadMech = 0;
    QString m_uploadLocalFolder;
    QString m_uploadHost;
    int m_uploadPort = 21;
    QString m_uploadUsername;
    QString m_uploadFtpFolder;
    bool m_uploadRemember = false;
};

} // namespace Document
} // namespace Orvan
