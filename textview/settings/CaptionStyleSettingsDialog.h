#pragma once

#include "document/styles/CaptionSet.h"
#include "textview/settings/DocumentStylePage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace Orvan {
namespace Document {
class CaptionStyle;
}

namespace CaptionStyleSettingsUI {

// The controls of a caption reference page, taken from its form.
struct CaptionStylePageControls
{
    enum { InTextRows = 7 };

    // The controls of a form by their object names, which carry the kind of item the page is
    // about ("Table" or "Image"); a missing control is a fatal error of the form.
    static CaptionStylePageControls fromForm(QWidget *form, const QString &kind);

    // The in-text tab's rows from top to bottom: line edit and help button.
    QLineEdit *macroEdits[InTextRows] = {};
    QPushButton *helpButtons[InTextRows] = {};
    QCheckBox *sameNumberingCB = nullptr;
    QComboBox *numberingCB = nullptr;
    QComboBox *defaultSetCB = nullptr;
    QListWidget *setList = nullptr;
    QToolButton *newSetTB = nullptr;
    QToolButton *deleteSetTB = nullptr;
    QLineEdit *setNameLE = nullptr;
    QLineEdit *setDescriptionLE = nullptr;
    // The set's six words, by their id.
    QLineEdit *setStringEdits[Orvan::Document::CaptionSet::StringCount] = {};
    QComboBox *setNumberingCB = nullptr;
};

// What the "Table Refs" and "Image Refs" pages of the document settings share: they edit how the
// document's tables or images are numbered, captioned, listed and referred to in the text, and
// the sets (categories) they are numbered in. The page works on a private copy of the document's
// style, the working style; the set editor changes it at once, the other controls when the page
// is stored, and the document receives it on OK or Apply, one undoable step for each value that
// differs.
class CaptionStyleSettingsDialog : public QWidget,
                                   public Orvan::TViewSettingsUI::DocumentStylePage<Orvan::Document::CaptionStyle>
{
    Q_OBJECT
public:
    ~CaptionStyleSettingsDialog() override;

    QWidget *widget() override;

    // The index of the set in the set editor, -1 for none.
    int currentSet() const { return m_currentSet; }

public slots:
    void sameNumberingSchemeClicked();
    void newSetClicked();
    void deleteSetClicked();
    void setActivated(QListWidgetItem *item);
    void handleSetNameChanged(const QString &text);
    void handleSetDescriptionChanged(const QString &text);
    void handleSetNumberingSchemeChanged(int index);
    // Shows the help of a macro row: the lead text, the macro variables and the style tags.
    void referenceMacroHelp(const QString &lead);
    void inTextConcatHelpClicked();
    void inTextLastConcatHelpClicked();

protected:
    CaptionStyleSettingsDialog(QObject *document, QWidget *parent);

    // Takes the form's controls and the working style (owned by the page), fills the numbering
    // boxes, connects the controls and loads the document's style; the page's constructor calls
    // it once its form is set up.
    void setupPage(const CaptionStylePageControls &controls, Orvan::Document::CaptionStyle *working);

    // The working style takes the style; updateControls() shows it.
    void loadFromStyle(const Orvan::Document::CaptionStyle *style) override;
    // Fills every control from the working style.
    void updateControls() override;
    // Writes the controls that the set editor does not write at once into the working style.
    void readControls() override;
    // Writes the working style into the target when they differ.
    void applyToStyle(Orvan::Document::CaptionStyle *target) override;

    // The typed operations of the page's style (its getter in a record is styleOf()).
    // Through the setters, so that the target announces what differs.
    virtual void copyStyle(Orvan::Document::CaptionStyle *target, const Orvan::Document::CaptionStyle *source) const = 0;
    virtual QList<Orvan::Document::CaptionSet> workingSets() const = 0;
    virtual void setWorkingSets(const QList<Orvan::Document::CaptionSet> &sets) = 0;
    virtual QString workingDefaultSetName() const = 0;
    virtual void setWorkingDefaultSetName(const QString &name) = 0;

    // The page's texts.
    virtual QString newSetName() const = 0;
    // Asks whether the set may go; a yes ends in removeCurrentSet().
    virtual void confirmSetDeletion(const QString &name) = 0;
    virtual QString macroHelpTitle() const = 0;
    // The variable rows of the macro help.
    virtual QStringList macroHelpVariables() const = 0;
    // The lead text of the help of an in-text row (0 to 6) that holds a macro.
    virtual QString macroHelpLead(int row) const = 0;

    // Removes the set current now, if any, and shows the shortened list.
    void removeCurrentSet();

private:
    void connectSetEditor();
    void clearSetEditor();
    void selectSet(int index);
    void fillSetList();
    void updateSetListEntry();
    void fillDefaultSetBox();
    // The working copy of the current set changed by the edit, written back.
    template<typename Edit>
    void editCurrentSet(Edit edit);
    void showConnectorHelp(const QString &title, const QString &text, const QString &help);

    CaptionStylePageControls m_controls;
    Orvan::Document::CaptionStyle *m_working = nullptr;
    int m_currentSet = -1;
};

} // namespace CaptionStyleSettingsUI
} // namespace Orvan
