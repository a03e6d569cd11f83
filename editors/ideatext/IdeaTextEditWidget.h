#pragma once

#include "editors/richtext/TextEditRC.h"
#include "framework/views/IdeaNodeTextEditRefView.h"

#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>

namespace Orvan {
namespace BibRefLib {
class BibRefStruct;
}
namespace Document {
class DocumentObj;
class IdeaNode;
class LayeredNode;
class Node;
}
namespace OrvanBase {
class Container;
}
namespace UIUtil {
class SharedTextDocument;
}

namespace DocUI {

// Payloads of the paste questions' answers; as pairs of known types they travel inside a
// QVariant without a declaration of their own.
// A downloaded picture: ((its URL, the decoded image), the bytes as downloaded).
using IdeaImagePayload = QPair<QPair<QUrl, QImage>, QByteArray>;
// A pasted SVG picture: (the clipboard's text, the SVG bytes).
using SvgPayload = QPair<QString, QByteArray>;

// The rich-text editor bound to one text idea, embedded under the idea's heading in the
// text view or at the centre of the idea's floating window. It edits the idea's shared text,
// takes its colours and paragraph-structure marks from the document's text-view style, and
// turns what is pasted or dropped into document structure: ideas become links to ideas
// (copied into the document first when they come from another one), reference data becomes
// reference ideas under the bibliography, pictures can become image ideas, a text can
// become a quotation with its reference, and a web address can become a reference.
// Questions that a paste raises do not block: the answer's slot runs later and checks
// again that the idea and the document still exist.
class IdeaTextEditWidget : public Orvan::TextEditUI::TextEditRC, public Orvan::RefMan::IdeaNodeTextEditRefView
{
    Q_OBJECT
public:
    IdeaTextEditWidget(Orvan::OrvanBase::Container *container, Orvan::Document::DocumentObj *document,
                       Orvan::Document::IdeaNode *idea, Orvan::SpellCheckerLib::SpellChecker *checker,
                       QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool embedded);
    ~IdeaTextEditWidget() override;

    Orvan::Document::IdeaNode *idea() const;
    Orvan::Document::DocumentObj *ideaDocument() const;
    bool isEmbedded() const { return m_embedded; }
    // The rich-text editor's plain-text paste, beside the answer slot of the same name.
    using TextEdit::pastePlainText;

    // Hooks of the rich-content editor.
    QString anchorToolTip(const QString &href) override;
    using TextEditRC::insertImageAt;
    // An image idea beside the edited idea, linked from the text; an inline picture when
    // pictures do not become ideas.
    void insertImageAt(const QImage &image, QTextCursor cursor, const QString &name) override;
    // Web addresses are fetched and decided on; other addresses are the base's.
    void insertUrl(const QUrl &url) override;
    bool canChangeBackgroundColor() override;
    void changeBackgroundColor(const QColor &colour) override;
    Orvan::UIUtil::ImgTag editImageTag(Orvan::UIUtil::ImgTag tag) override;
    Orvan::UIUtil::AnchorTag editAnchorTag(Orvan::UIUtil::AnchorTag tag) override;
    bool canEditImages() override;
    bool canEditHyperlinks() override;

    // A reference idea for the record, under the bibliography, cited at the cursor.
    virtual void insertBibRef(const Orvan::BibRefLib::BibRefStruct &reference);
    virtual void insertIdeaReference(Orvan::Document::IdeaNode *idea);
    // "[title]" linked to the idea, between non-breaking spaces, at the cursor.
    virtual void insertIdeaLink(const QUuid &id, const QString &title);
    virtual void insertMovieIdeaAt(const QByteArray &data, QTextCursor cursor, const QString &name);

    // The reference manager's view.
    QObject *currentIdea() const override;
    void setSafe() override;
    void insertCitation(QObject *idea) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

public slots:
    void handleTextViewColorChanged(const QColor &colour);
    void pasteImageIdea(const QVariant &payload);
    void pasteImage(const QVariant &payload);
    void pasteSvgImageIdea(const QVariant &payload);
    void pasteSvgImage(const QVariant &payload);
    void pasteTextAsQuotationAndMakeBibRef(const QVariant &text);
    void pastePlainText(const QVariant &text);
    void pasteUrl(const QVariant &url);
    void pasteUrlAsBibRef(const QVariant &url);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void applyTextViewColors();
    void followTextViewStyle();
    // Ideas copied from a map: links to them, the ideas copied in first when they belong
    // to another document.
    void pasteIdeas(const QMimeData *source);
    void linkImportedIdeas(const QList<QUuid> &ids);
    // The URL a paste stands for: one from the data's URL list, or text that is nothing but
    // a web, mail, FTP or file address. Invalid when there is none; fromList tells which.
    static QUrl singleUrl(const QMimeData *source, bool *fromList);
    // The SVG picture the data carries; empty without one.
    static QByteArray svgBytes(const QMimeData *source);
    static bool isSvg(const QMimeData *source);
    void askSvgQuestion(const QMimeData *source, const QByteArray &svg);
    void askQuotationQuestion(const QMimeData *source);
    // Pastes the data through the rich-content editor's own rules.
    void pasteAsRichContent(QMimeData *data);
    // Places a new idea beside the edited one and links it there, as the edited idea's child.
    void attachBesideIdea(Orvan::Document::IdeaNode *created);
    // Places a reference idea under the idea's bibliography; collapsed when asked.
    void attachToBibliography(Orvan::Document::IdeaNode *reference, bool collapseAlways);
    Orvan::Document::LayeredNode *ideaParent() const;
    // Hands the text to the idea at once: the editor passes its changes on by itself only
    // while it has the focus, which an answered question has taken.
    void commitText();

    QPointer<Orvan::Document::DocumentObj> m_document;
    QPointer<Orvan::Document::IdeaNode> m_idea;
    bool m_embedded;
    QPointer<Orvan::UIUtil::SharedTextDocument> m_textDocument;
    Orvan::UIUtil::ResourceContainer *m_resources;
};

} // namespace DocUI
} // namespace Orvan
