#include "ribbon/settings/StyleFiles.h"

#include "core/FileUtils.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/WebExportStyle.h"
#include "framework/app/AppEnv.h"
#include "framework/app/OrvanInstallationInfo.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/MetaConnect.h"
#include "ribbon/settings/ExportSettingsDialog.h"
#include "ribbon/settings/ImportSettingsDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace Orvan {
namespace SettingsUI {

using Document::DocumentSettings;

namespace {

const char kContext[] = "Orvan::SettingsUI::StyleFiles";
// No style file comes near this; a larger one (or a device) is not read at all.
constexpr qint64 kMaxStyleFileSize = 64 * 1024 * 1024;

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// Every element of a name (in any letter case), wherever the file put it.
void collectElements(const QDomElement &parent, const QString &name, QList<QDomElement> &found)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName().compare(name, Qt::CaseInsensitive) == 0)
            found << child;
        collectElements(child, name, found);
    }
}

QList<QDomElement> elementsNamed(const QDomDocument &document, const QString &name)
{
    QList<QDomElement> found;
    const QDomElement root = document.documentElement();
    if (root.tagName().compare(name, Qt::CaseInsensitive) == 0)
        found << root;
    collectElements(root, name, found);
    return found;
}

QList<QDomElement> webExportElements(const QDomDocument &document)
{
    return elementsNamed(document, Document::WebExportStyle().elementName());
}

// Only a plain language code may name a folder.
bool isLanguageCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2}(_[a-z]{2})?$"));
    return pattern.match(code).hasMatch();
}

} // namespace

QList<QCheckBox *> createStyleCheckBoxes(QWidget *parent)
{
    struct Choice
    {
        int bit;
        const char *text;
        const char *icon;
    };
    static const Choice choices[] = {
        {DocumentSettings::IdeaMap, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Idea Map Settings"), "mindmapview"},
        {DocumentSettings::TextView, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Text View Settings"), "text"},
        {DocumentSettings::Presentation, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Presentation Settings"),
         "presenter"},
        {DocumentSettings::TOC, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Table of Contents Settings"), "toc"},
        {DocumentSettings::Bib, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Bibliography Settings"), "bibref"},
        {DocumentSettings::Image, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Images Settings"), "imageref"},
        {DocumentSettings::Table, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Table Settings"), "tableref"},
        {DocumentSettings::WebExport, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Web Export Settings"),
         "uploadtoweb"},
    };
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    QList<QCheckBox *> boxes;
    for (const Choice &choice : choices) {
        auto *box = new QCheckBox(translated(choice.text), parent);
        if (icons)
            box->setIcon(QIcon(icons->pixmap(QLatin1String(choice.icon), 32)));
        box->setIconSize(QSize(32, 32));
        box->setChecked(true);
        box->setProperty("styleBit", choice.bit);
        boxes << box;
    }
    return boxes;
}

int checkedStyleBits(const QList<QCheckBox *> &boxes)
{
    int mask = 0;
    for (const QCheckBox *box : boxes) {
        // Hidden means the file has no such style, whether or not the dialog is on screen yet.
        if (box->isChecked() && !box->isHidden())
            mask |= box->property("styleBit").toInt();
    }
    return mask;
}

QString styleFileText(const DocumentSettings &source, int mask)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartDocument();
    source.writeXML(writer, mask);
    writer.writeEndDocument();
    return text;
}

void dropUploadPassword(QDomDocument &document)
{
    for (QDomElement element : webExportElements(document))
        element.removeAttribute(QStringLiteral("uploadpassword"));
}

void keepOnlyStyles(QDomDocument &document)
{
    const QString printSettings = Document::DocumentPrintSettings().elementName();
    for (QDomElement element : elementsNamed(document, printSettings)) {
        QDomNode parent = element.parentNode();
        if (!parent.isNull() && !parent.isDocument())
            parent.removeChild(element);
    }
}

void keepUploadDestination(QDomDocument &document, const DocumentSettings &target)
{
    const Document::WebExportStyle *own = target.webExportStyle();
    if (!own)
        return;
    for (QDomElement element : webExportElements(document)) {
        element.removeAttribute(QStringLiteral("uploadpassword"));
        element.setAttribute(QStringLiteral("uploadmech"), own->uploadMech());
        element.setAttribute(QStringLiteral("uploadocalfolder"), own->uploadLocalFolder());
        element.setAttribute(QStringLiteral("uploadhost"), own->uploadHost());
        element.setAttribute(QStringLiteral("uploadport"), own->uploadPort());
        element.setAttribute(QStringLiteral("uploadusername"), own->uploadUsername());
        element.setAttribute(QStringLiteral("uploadftpfolder"), own->uploadFtpFolder());
    }
}

QString stylesFolder(bool forImport)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    QString folder = env ? env->userStylesFolder() : QString();
    if (!Util::isReadableFolder(folder) || Util::isEmptyFolder(folder)) {
        if (forImport)
            folder = OrvanUtil::OrvanInstallationInfo::stylesFolder();
        else
            folder = env ? env->userDocumentsFolder() : QString();
    }
    const QString language = env ? env->languageCode() : QString();
    if (!folder.isEmpty() && isLanguageCode(language)) {
        const QDir dir(folder);
        if (dir.exists(language) && QFileInfo(dir.filePath(language)).isDir())
            return QDir::toNativeSeparators(QFileInfo(dir.filePath(language)).absoluteFilePath());
    }
    return folder;
}

void importStyleFile(QWidget *parent, DocumentSettings *target)
{
    if (!target)
        return;
    const QString fileName = UIUtil::FileDialog::getOpenFileName(
        false, parent, translated("Import Settings File"), stylesFolder(true),
        translated("Style File (*.style *.xml)") + QStringLiteral(";;") + translated("All Files (*.*)"));
    if (fileName.isEmpty())
        return;

    const QFileInfo info(fileName);
    QStringList lines;
    QDomDocument parsed;
    if (info.isFile() && info.size() <= kMaxStyleFileSize)
        lines = Util::readTextLines(fileName);
    // A file that holds no style at all is no style file either, however well formed.
    bool usable = !lines.isEmpty() && parsed.setContent(lines.join(QLatin1Char('\n')));
    if (usable) {
        DocumentSettings probe(nullptr, nullptr, nullptr);
        dropUploadPassword(parsed);
        usable = probe.readXML(parsed, DocumentSettings::All) != 0;
    }
    if (!usable) {
        UIUtil::MsgBox::showWarning(parent, translated("Error"),
                                    translated("Unable to find styles in '%1'.").arg(fileName));
        return;
    }

    auto *dialog = new ImportSettingsDialog(target, lines, fileName, parent, true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only the settings dialog has these slots; a main window has none, and nothing is connected.
    OrvanBase::connectByName(dialog, "importSettingsDialogAccepted(int,Orvan::Document::DocumentSettings*)", parent,
                             "startImportingSettings(int,Orvan::Document::DocumentSettings*)");
    OrvanBase::connectByName(dialog, "dialogFinished()", parent, "deleteDocumentSettings()");
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

void openExportDialog(QWidget *parent, DocumentSettings *source)
{
    if (!source)
        return;
    auto *dialog = new ExportSettingsDialog(source, parent, true);
    OrvanBase::connectByName(dialog, "dialogCompleted()", parent, "deleteDocumentSettings()");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

} // namespace SettingsUI
} // namespace Orvan
