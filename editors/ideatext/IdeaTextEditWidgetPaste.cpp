// What a paste or drop into an idea's text becomes, and the answers to the questions a
// paste asks.

#include "editors/ideatext/IdeaTextEditWidget.h"

#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "editors/EditorsLogging.h"
#include "editors/paste/IdeaPaste.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/net/DownloadSingleFileHandler.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/undo/ClipboardMemory.h"
#include "persistence/import/ReferenceSniffing.h"
#include "persistence/mime/NodeMime.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibRefStruct.h"
#include "richtext/image/SvgxPictures.h"
#include "widgets/controls/ImageUtils.h"

#include <QDate>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::FeatureMan::FeatureManager;
using Orvan::UIUtil::MsgBox;
using Orvan::UIUtil::MsgBoxButton;

namespace {

// The first two formats carry the SVG text as it is, while the third goes through decodeSvgx
// before use. A new SVG format has to be added to both isSvg and svgBytes, or it would be
// recognised without being read.
const QLatin1String SvgFormat("image/svg");
const QLatin1String SvgXmlFormat("image/svg+xml");
const QLatin1String SvgxFormat("image/svgx");

// What is fetched for a pasted address is at most this large; anything larger is left out.
constexpr int MaxDownloadSize = 32 * 1024 * 1024;

// QUrl keeps schemes in lower case, so a pasted "HTTP" matches too. insertUrl relies on this test
// to decide what is downloaded: whatever fails it is handed to the base class.
bool isWebUrl(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Addresses that a pasted text may be; a text like "note:this" stays text.
bool isAddressScheme(const QString &scheme)
{
    // QUrl has lower-cased the scheme before it gets here, so a case-sensitive lookup is enough.
    // An address without a scheme, such as a bare host name, has an empty one and stays text.
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                     QStringLiteral("mailto"), QStringLiteral("file")};
    return schemes.contains(scheme);
}

// The name a downloaded picture is stored under: its file's base name.
QString pictureName(const QUrl &url)
{
    // The path is decoded first, so "my%20cat.png" gives "my cat". baseName() stops at the first
    // dot: "photo.small.png" is stored as "photo".
    return QFileInfo(url.path(QUrl::FullyDecoded)).baseName();
}

} // namespace

// Qt calls this for copying as well as for dragging text out. The remembered text is what
// isOwnClipboardText compares with in insertFromMimeData, where a match skips the SVG and
// quotation questions.
QMimeData *IdeaTextEditWidget::createMimeDataFromSelection() const
{
    QMimeData *data = TextEditRC::createMimeDataFromSelection();
    // Marked as the program's own, so that pasting it back asks nothing.
    if (data && data->hasText())
        Orvan::UIUtil::rememberClipboardText(data->text());
    return data;
}

// Qt asks this before it accepts a drag and when it decides whether pasting is possible. Formats
// that insertFromMimeData handles ahead of the base class must therefore be accepted here too, or
// a drop of them could be refused before it arrives.
bool IdeaTextEditWidget::canInsertFromMimeData(const QMimeData *source) const
{
    if (!source || isReadOnly())
        return false;
    if (Orvan::NodeMime::canDecode(source) || Orvan::Persistence::canDecodeReferences(source))
        return true;
    return TextEditRC::canInsertFromMimeData(source);
}

bool IdeaTextEditWidget::isSvg(const QMimeData *source)
{
    return source->hasFormat(SvgFormat) || source->hasFormat(SvgXmlFormat) || source->hasFormat(SvgxFormat);
}

// Expects data for which isSvg holds. The plain formats are tried first because they need no
// decoding; the last line serves data that offers just the svgx format. insertFromMimeData takes
// an empty result as no usable picture and goes on to the base class.
QByteArray IdeaTextEditWidget::svgBytes(const QMimeData *source)
{
    for (const QLatin1String &format : {SvgFormat, SvgXmlFormat}) {
        if (source->hasFormat(format))
            return source->data(format);
    }
    return Orvan::UIUtil::decodeSvgx(source->data(SvgxFormat));
}

QUrl IdeaTextEditWidget::singleUrl(const QMimeData *source, bool *fromList)
{
    *fromList = false;
    // A list of exactly one URL is taken as it is, even if it is invalid; the text is then not
    // looked at. With several URLs the list is passed over and the text decides.
    const QList<QUrl> urls = source->urls();
    if (urls.size() == 1) {
        *fromList = true;
        return urls.first();
    }
    if (!source->hasText())
        return QUrl();
    const QString text = source->text();
    // Tolerant parsing may repair what was typed, so a valid URL does not prove that the text was
    // one. Comparing the written URL with the text, both simplified and in lower case, rejects a
    // sentence that merely contains an address.
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    // Only the address itself: letter case and runs of white space aside, the text must be
    // what the URL writes.
    if (!url.isValid() || !isAddressScheme(url.scheme())
        || url.toString().simplified().toLower() != text.simplified().toLower())
        return QUrl();
    return url;
}

// The rules run from the most specific to the most general, and the first that applies ends the
// paste: ideas, reference records, a picture within HTML, a single address, an SVG picture,
// outside text, and last the base class. The order matters because one clipboard often offers
// several formats. Copied ideas that also carry text, for example, would otherwise end up as a
// quotation.
void IdeaTextEditWidget::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    const bool svg = isSvg(source);

    if (Orvan::NodeMime::canDecode(source)) {
        pasteIdeas(source);
        return;
    }
    if (Orvan::Persistence::canDecodeReferences(source)) {
        const QList<Orvan::BibRefLib::BibRefStruct> references = Orvan::Persistence::readReferencesFromMime(source);
        // Every record gets a reference idea of its own, in the order read. If none could be read,
        // nothing is inserted, since the return below also keeps the data from being pasted as
        // text.
        for (const Orvan::BibRefLib::BibRefStruct &reference : references)
            insertBibRef(reference);
        return;
    }
    if (source->hasHtml() && insertPictureFromHtml(source->html())) {
        commitText();
        return;
    }
    bool fromList = false;
    const QUrl url = singleUrl(source, &fromList);
    if (url.isValid()) {
        // A local file is read only when handed over as a file (a drop or a copied file),
        // not when a text names it.
        if (!fromList && url.isLocalFile())
            insertLinkAt(url, textCursor());
        else
            insertUrl(url);
        // Covers what was inserted directly. If insertUrl has raised the image question instead,
        // the answer's slot commits its own change later.
        commitText();
        return;
    }

    // With an SVG on the clipboard the accompanying text does not count as a sign of the program's
    // own data, but matching HTML still does. Own data skips both questions below and reaches the
    // base class, so moving text within the document raises no question.
    const bool own = (source->hasText() && !svg && Orvan::UIUtil::isOwnClipboardText(source->text()))
                     || (source->hasHtml() && Orvan::UIUtil::isOwnClipboardText(source->html()));
    if (!own && svg && FeatureManager::isEnabled(Orvan::FeatureMan::AddImages)) {
        const QByteArray bytes = svgBytes(source);
        // An SVG without readable bytes falls through to the base class. The quotation question
        // below excludes SVG data, so the picture's text is not offered as a quotation.
        if (!bytes.isEmpty()) {
            askSvgQuestion(source, bytes);
            return;
        }
    }
    // The quotation is formatted by the document's bibliography style, so the question is asked
    // only when the idea has settings with such a style. Without one, or with either feature off,
    // the text goes straight to the base class.
    if (!own && !svg && (source->hasHtml() || source->hasText())
        && FeatureManager::isEnabled(Orvan::FeatureMan::AddBibliography)
        && FeatureManager::isEnabled(Orvan::FeatureMan::OfferPasteTextAsQuotation) && m_idea
        && m_idea->documentSettings() && m_idea->documentSettings()->bibStyle()) {
        askQuotationQuestion(source);
        return;
    }
    TextEditRC::insertFromMimeData(source);
}

void IdeaTextEditWidget::askSvgQuestion(const QMimeData *source, const QByteArray &svg)
{
    // The clipboard may change and the source data may be gone before the answer arrives, so text
    // and bytes travel with the buttons. Both buttons get the same payload; the slots differ in
    // what they make of it.
    const QVariant payload = QVariant::fromValue(SvgPayload(source->text(), svg));
    MsgBox::showQuestion(
        this, tr("Paste as Image Idea?"),
        tr("Do you want to paste this image as a separate image idea and insert a reference to it here?"),
        {MsgBoxButton(QMessageBox::Yes, this, SLOT(pasteSvgImageIdea(QVariant)), payload),
         MsgBoxButton(QMessageBox::No, this, SLOT(pasteSvgImage(QVariant)), payload)},
        QMessageBox::No);
}

void IdeaTextEditWidget::askQuotationQuestion(const QMimeData *source)
{
    // Only the plain text is kept for the answer. Formatting that came as HTML is therefore lost
    // with Yes as well as with No.
    const QString text = source->text();
    MsgBox::showQuestion(
        this, tr("Paste Text as Quotation?"),
        tr("Do you want to paste this text as quotation and insert a bibliographic reference to it?"),
        {MsgBoxButton(QMessageBox::Yes, this, SLOT(pasteTextAsQuotationAndMakeBibRef(QVariant)), text),
         MsgBoxButton(QMessageBox::No, this, SLOT(pastePlainText(QVariant)), text)},
        QMessageBox::No);
}

// --- ideas from a map

void IdeaTextEditWidget::pasteIdeas(const QMimeData *source)
{
    if (!m_idea || !m_document || !m_document->documentNode())
        return;
    PastedIdeas pasted;
    if (!pasted.read(source, m_document))
        return;
    if (pasted.copiedBeside(m_idea)) {
        // Links to the ideas themselves, nothing added.
        for (const IdeaNode *copy : pasted.copies())
            insertIdeaLink(pasted.sourceOf(copy), copy->title());
        return;
    }
    linkImportedIdeas(pasted.importAt(m_document, m_idea));
}

void IdeaTextEditWidget::linkImportedIdeas(const QList<QUuid> &ids)
{
    using Orvan::Document::IdeaNodeTypes::IdeaNodeType;
    // The idea is tested again for every id, because the insertions below change the document
    // while the loop runs. Ids that do not lead to an idea among the siblings are skipped.
    for (const QUuid &id : ids) {
        // The list holds the new shape nodes and links too: only the ideas are wanted.
        IdeaNode *imported = m_idea ? IdeaNode::castFromNode(m_idea->siblingById(id)) : nullptr;
        if (!imported)
            continue;
        insertIdeaReference(imported);
        const int kind = imported->ideaType();
        // The kind decides the place: a reference goes under the bibliography, collapsed, while an
        // image or table becomes a child of the edited idea. Other kinds get their link and stay
        // where the import put them.
        if (kind == Orvan::Document::IdeaNodeTypes::BibRef)
            attachToBibliography(imported, true);
        else if (kind == Orvan::Document::IdeaNodeTypes::Image || kind == Orvan::Document::IdeaNodeTypes::Table)
            attachBesideIdea(imported);
    }
}

// --- addresses

void IdeaTextEditWidget::insertUrl(const QUrl &url)
{
    // Local files come from a drop or a copied file; other addresses are not fetched.
    if (!isWebUrl(url)) {
        TextEditRC::insertUrl(url);
        return;
    }
    const QByteArray content =
        Orvan::UIUtil::DownloadSingleFileHandler::download(url, this, nullptr, nullptr, nullptr, false, QString());
    // A failed or empty download inserts nothing, not even a link to the address.
    if (content.isEmpty())
        return;
    if (content.size() > MaxDownloadSize) {
        qCWarning(lcEditors, "A pasted address gave more than %d bytes; nothing was inserted.", MaxDownloadSize);
        return;
    }
    const QByteArray suffix = Orvan::Util::fileSuffix(url.path(QUrl::FullyDecoded)).toLower().toLatin1();
    // The suffix is a hint for the decoder and is used only if Qt can read that format:
    // "photo.PNG" gives "png". For an unknown or missing suffix a null format makes Qt detect the
    // type from the content, so pictures at addresses without a file name are found as well.
    const QByteArray format = QImageReader::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
    const QImage image = QImage::fromData(content, format.isEmpty() ? nullptr : format.constData());

    if (FeatureManager::isEnabled(Orvan::FeatureMan::AddImages) && !image.isNull()) {
        // The payload holds the downloaded bytes beside the decoded image, because a QImage keeps
        // a single frame and pasteImageIdea needs the bytes to recognise an animation.
        const QVariant payload = QVariant::fromValue(IdeaImagePayload(qMakePair(url, image), content));
        MsgBox::showQuestion(
            this, tr("Paste as Image Idea?"),
            tr("Do you want to paste this image as a separate image idea and insert a reference to it here?"),
            {MsgBoxButton(QMessageBox::Yes, this, SLOT(pasteImageIdea(QVariant)), payload),
             MsgBoxButton(QMessageBox::No, this, SLOT(pasteImage(QVariant)), payload)},
            QMessageBox::No);
        return;
    }
    if (!FeatureManager::isEnabled(Orvan::FeatureMan::AddBibliography)) {
        TextEditRC::insertUrl(url);
        return;
    }
    const QString text = QString::fromUtf8(content);
    // Some addresses deliver reference records rather than a page. These are cited directly,
    // without the question, as the content already says what it is.
    if (Orvan::Persistence::isReferenceText(text)) {
        const QList<Orvan::BibRefLib::BibRefStruct> references = Orvan::Persistence::readReferencesFromText(text);
        for (const Orvan::BibRefLib::BibRefStruct &reference : references)
            insertBibRef(reference);
        return;
    }
    // Unlike the image question, this one returns its answer here, so the page's text is still at
    // hand for reading the meta tags. A Yes makes a reference idea, anything else a plain link.
    const int answer = MsgBox::question(this, tr("Paste Hyperlink as Bibliographic Reference?"),
                                        tr("Do you want to paste this hyperlink as bibliographic reference?"),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        Orvan::BibRefLib::BibRefStruct reference;
        reference.fromWebPageMetaTags(url, text);
        insertBibRef(reference);
    } else {
        TextEditRC::insertUrl(url);
    }
}

// --- the answers' slots; the editor may have lost its idea or document meanwhile

void IdeaTextEditWidget::pasteAsRichContent(QMimeData *data)
{
    // The base class is named explicitly: calling this class's own insertFromMimeData would run
    // the paste rules again and could ask the question that has just been answered.
    TextEditRC::insertFromMimeData(data);
    commitText();
}

void IdeaTextEditWidget::pasteImage(const QVariant &payload)
{
    const IdeaImagePayload picture = payload.value<IdeaImagePayload>();
    insertImage(picture.first.second, pictureName(picture.first.first));
    commitText();
}

void IdeaTextEditWidget::pasteImageIdea(const QVariant &payload)
{
    const IdeaImagePayload picture = payload.value<IdeaImagePayload>();
    const QString name = pictureName(picture.first.first);
    // The qualified calls name this class's versions, so an override in a subclass is not used. An
    // animation goes in as its original bytes, a still picture as the decoded image.
    if (Orvan::UIUtil::isAnimatedImageData(picture.second, QString()))
        IdeaTextEditWidget::insertMovieIdeaAt(picture.second, textCursor(), name);
    else
        IdeaTextEditWidget::insertImageAt(picture.first.second, textCursor(), name);
    commitText();
}

void IdeaTextEditWidget::pasteSvgImage(const QVariant &payload)
{
    const SvgPayload svg = payload.value<SvgPayload>();
    // The clipboard's text serves as the picture's name; simplified() turns line breaks and runs
    // of spaces into single spaces, so a text over two lines becomes a one-line name.
    insertImage(Orvan::UIUtil::imageFromSvgData(svg.second, 0), svg.first.simplified());
    commitText();
}

void IdeaTextEditWidget::pasteSvgImageIdea(const QVariant &payload)
{
    const SvgPayload svg = payload.value<SvgPayload>();
    IdeaTextEditWidget::insertImageAt(Orvan::UIUtil::imageFromSvgData(svg.second, 0), textCursor(),
                                      svg.first.simplified());
    commitText();
}

void IdeaTextEditWidget::pastePlainText(const QVariant &text)
{
    // As text: an outside text never becomes markup.
    QMimeData data;
    data.setText(text.toString());
    pasteAsRichContent(&data);
}

void IdeaTextEditWidget::pasteTextAsQuotationAndMakeBibRef(const QVariant &text)
{
    const QString quote = text.toString();
    const Orvan::Document::DocumentSettings *settings = m_idea ? m_idea->documentSettings() : nullptr;
    const Orvan::Document::BibStyle *style = settings ? settings->bibStyle() : nullptr;
    // Escaping must come before the line breaks are replaced, or the inserted "<br>" would be
    // escaped as well and show up as text. The line "a < b" becomes "a &lt; b".
    QString html = quote.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    const QString pattern = style ? style->inTextQuoteStyleString() : QString();
    // A pattern without the placeholder is ignored, since using it would drop the quoted text. The
    // same plain form is used if the idea or its style has gone since the question was asked.
    if (pattern.contains(QLatin1String("%quote%")))
        html = QString(pattern).replace(QLatin1String("%quote%"), html);
    QMimeData data;
    data.setHtml(html);
    // The quotation goes in before insertBibRef, which cites at the cursor, so the citation
    // follows the quoted text.
    pasteAsRichContent(&data);

    using namespace Orvan::BibRefLib;
    BibRefStruct reference;
    reference.setRefType(BibFieldIds::WebPage);
    reference.setFieldDate(BibFieldIds::AccessDate, QDate::currentDate(), true);
    reference.setFieldFromText(BibFieldIds::Quote, quote, true);
    // Shortens the title only; the Quote field above holds the whole text. A quote of 26
    // characters shows its first 20 and "...", one of exactly 20 is shown unchanged.
    const QString shown = quote.size() > 20 ? quote.left(20) + QLatin1String("...") : quote;
    reference.setFieldFromText(BibFieldIds::Title, tr("Reference to \"%1\"").arg(shown), true);
    insertBibRef(reference);
}

void IdeaTextEditWidget::pasteUrl(const QVariant &url)
{
    const QUrl address = url.toUrl();
    if (address.isValid())
        insertUrl(address);
}

void IdeaTextEditWidget::pasteUrlAsBibRef(const QVariant &url)
{
    const QUrl address = url.toUrl();
    if (!address.isValid())
        return;
    Orvan::BibRefLib::BibRefStruct reference;
    // Nothing is downloaded here, so the page text is empty and the reference has just the address
    // to go by, unlike the one made in insertUrl.
    reference.fromWebPageMetaTags(address, QString());
    insertBibRef(reference);
}

} // namespace DocUI
} // namespace Orvan
