#pragma once

#include "framework/options/SettingsContainer.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QDomNode;
class QXmlStreamWriter;

namespace Orvan {
namespace OrvanUtil {
class OperationStack;
}

namespace Document {

class BibStyle;
class DocumentPrintSettings;
class IdeaMapStyle;
class ImageStyle;
class PresentationStyle;
class QuizdrillStyle;
class StyleBase;
class TableStyle;
class TextViewStyle;
class TOCStyle;
class WebExportStyle;

// The settings record of one document: its nine styles, its print settings, a title, a
// description and a preview picture, with a dirty flag. It reads and writes them as a
// "DocumentSettings" element (inside documents, and as the top element of style files) and,
// once it has read XML, records every change of a style or print setting as one undo step
// on the document's undo stack. Without a stack (the settings dialogs' free-standing copies)
// it records nothing but still tracks changes.
class DocumentSettings : public QObject, public UIUtil::SettingsContainer
{
    Q_OBJECT
public:
    // One bit per style: selects styles to read and write and names an undo step's kind.
    enum StyleKind {
        IdeaMap = 1,
        TextView = 2,
        Bib = 4,
        Presentation = 8,
        TOC = 16,
        Image = 32,
        WebExport = 64,
        Quizdrill = 128,
        Table = 256,
        All = 511
    };

    DocumentSettings(OrvanUtil::OperationStack *undoStack, Util::VariableContainer *variables,
                     UIUtil::VariableTable *variableTable);
    ~DocumentSettings() override;

    // Each logs a warning and answers null when its style is gone.
    IdeaMapStyle *ideaMapStyle() const;
    TextViewStyle *textViewStyle() const;
    BibStyle *bibStyle() const;
    ImageStyle *imageStyle() const;
    TOCStyle *tocStyle() const;
    PresentationStyle *presentationStyle() const;
    WebExportStyle *webExportStyle() const;
    QuizdrillStyle *quizdrillStyle() const;
    TableStyle *tableStyle() const;
    // The style of one kind bit; null for anything else.
    StyleBase *style(int kind) const;
    QPointer<DocumentPrintSettings> printSettings() const;

    QString title() const { return m_title; }
    QString description() const { return m_description; }
    QImage preview() const { return m_preview; }
    bool isDirty() const { return m_dirty; }

    // Reads title, description, preview, the styles selected by the mask and the print
    // settings found at or below the node; answers the kinds of the styles read. Recording
    // of changes starts here.
    int readXML(const QDomNode &node, int mask);
    void writeXML(QXmlStreamWriter &writer, int mask) const;
    // Title, description, preview and every style but the quiz style; not the print settings.
    void copyFrom(const DocumentSettings *other);

    // The help shown beside settings fields that take HTML style tags.
    static QString htmlStyleTagsHelpText();

    // A new style of a kind with its defaults and no parent; null for anything else.
    static StyleBase *createStyle(int kind);
    // Gives the live style of a kind the state the XML text of a style holds, through its
    // setters, so that it announces what changes.
    static void restoreStyle(int kind, StyleBase *live, const QString &snapshot);

    // Connects the recording of every style and the print settings and takes their
    // snapshots; connecting again adds no connection.
    void connectStyles();
    // Connects every signal of the object whose name holds "Changed" (not objectNameChanged)
    // to the receiver's first slot whose signature holds the slot name, once.
    static void connectChangedSignals(QObject *object, QObject *receiver, const char *slotName);

public slots:
    void setTitle(const QString &title);
    void setDescription(const QString &description);
    void setPreview(const QImage &preview);
    void setIsDirty(bool dirty);
    void setDirty();

    void onIdeaMapStyleChanged();
    void onImageStyleChanged();
    void onTextViewStyleChanged();
    void onBibStyleChanged();
    void onTocStyleChanged();
    void onPresentationStyleChanged();
    void onWebExportStyleChanged();
    void onQuizdrillStyleChanged();
    void onPrintSettingsChanged();
    void onTableStyleChanged();
    void onPrintChangeGroupStarted(const QString &text);
    void onPrintChangeGroupFinished();

signals:
    void isDirtyChanged(bool dirty);
    void ideaMapStyleChanged();
    void imageStyleChanged();
    void textViewStyleChanged();
    void bibStyleChanged();
    void tocStyleChanged();
    void presentationStyleChanged();
    void webExportStyleChanged();
    void quizdrillStyleChanged();
    void tableStyleChanged();
    void printSettingsChanged();
    void documentSettingsChanged();
    void titleChanged(const QString &title);
    void descriptionChanged(const QString &description);
    void previewChanged(const QImage &preview);

private:
    // Records the change that the calling signal of the style of the kind announced, takes
    // the new snapshot, marks the settings dirty and tells the views.
    void recordStyleChange(int kind);
    void readStyles(const QDomNode &node, int mask, int &found);
    void readStyle(StyleBase *style, const QDomNode &element);
    void readPreview(const QDomNode &node);
    // The name of the signal that called the running slot, without its arguments.
    QString callingSignalName() const;
    void markChanged();
    // Pushes one step back to the print snapshot when the print settings differ from it,
    // and takes the new snapshot; true when they differed.
    bool recordPrintChange(const QString &text);
    // The step's name for a change announced by the print settings' signal.
    static QString printStepText(const QString &signalName);

    IdeaMapStyle *m_ideaMapStyle = nullptr;
    TextViewStyle *m_textViewStyle = nullptr;
    BibStyle *m_bibStyle = nullptr;
    ImageStyle *m_imageStyle = nullptr;
    TOCStyle *m_tocStyle = nullptr;
    PresentationStyle *m_presentationStyle = nullptr;
    WebExportStyle *m_webExportStyle = nullptr;
    QuizdrillStyle *m_quizdrillStyle = nullptr;
    TableStyle *m_tableStyle = nullptr;
    QPointer<DocumentPrintSettings> m_printSettings;
    QString m_snapshots[9];
    QString m_printSnapshot;
    // Changes inside a group of the print settings become one step at its end.
    int m_printGroupDepth = 0;
    QString m_printGroupText;
    QString m_title;
    QString m_description;
    QImage m_preview;
    QPointer<OrvanUtil::OperationStack> m_undoStack;
    bool m_dirty = false;
};

} // namespace Document
} // namespace Orvan
