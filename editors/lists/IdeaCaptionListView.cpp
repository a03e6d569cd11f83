/*
 * Adds a set chooser to the list views of images and of tables, with one flag deciding which of
 * the two kinds is read, written and listened to. A choice in the combo box goes to the idea
 * through chooseSet; changes of the idea or of the document's style come back through showSet and
 * refillSets. The way back blocks the combo box's signals, so that following the document is not
 * taken for a choice.
 */
#include "editors/lists/IdeaCaptionListView.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/TableStyle.h"

#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>
#include <QVariant>

namespace Orvan {
namespace DocUI {

using Orvan::Document::DocumentSettings;
using Orvan::Document::IdeaNode;

namespace {

// Needs non-null settings; a missing style gives an empty list, which leaves the chooser without
// entries.
QStringList captionSetNames(const DocumentSettings *settings, bool images)
{
    if (images) {
        const Orvan::Document::ImageStyle *style = settings->imageStyle();
        return style ? style->imageSetNames() : QStringList();
    }
    const Orvan::Document::TableStyle *style = settings->tableStyle();
    return style ? style->tableSetNames() : QStringList();
}

} // namespace

IdeaCaptionListView::IdeaCaptionListView(IdeaNode *idea, QWidget *parent, int layer, bool images)
    : IdeaListView(idea, parent, layer, true)
    , m_images(images)
{
}

IdeaCaptionListView::~IdeaCaptionListView() = default;

void IdeaCaptionListView::setUpCaptionForm(const Form &form, QComboBox *setList,
                                           Orvan::Document::IdeaListModelBase *model, bool withTitle)
{
    // The chooser is stored and filled before setUpForm, because that call refreshes the view and
    // the note for an empty list quotes the chooser's current text.
    m_setList = setList;
    IdeaNode *idea = editedIdea();
    DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    if (settings)
        fillSets(captionSetNames(settings, m_images));
    setUpForm(form, model, withTitle, TableLook());

    // Connected only after the filling, so the selection made while building does not reach the
    // idea.
    connect(setList, qOverload<int>(&QComboBox::currentIndexChanged), this, &IdeaCaptionListView::chooseSet);
    if (idea) {
        connect(idea, m_images ? &IdeaNode::imageSetChanged : &IdeaNode::tableSetChanged, this,
                [this](const QUuid &, int set) { showSet(set); });
    }
    if (settings) {
        connect(settings, m_images ? &DocumentSettings::imageStyleChanged : &DocumentSettings::tableStyleChanged, this,
                &IdeaCaptionListView::refillSets);
    }
}

QString IdeaCaptionListView::emptyListNote() const
{
    const QString set = m_setList ? m_setList->currentText() : QString();
    if (m_images)
        return tr("Nothing to list yet. A list of images lists the pictures of the set \"%1\" in its own "
                  "tree: link it into the tree that holds the pictures, and give them this set.")
            .arg(set);
    return tr("Nothing to list yet. A list of tables lists the tables of the set \"%1\" in its own "
              "tree: link it into the tree that holds the tables, and give them this set.")
        .arg(set);
}

int IdeaCaptionListView::ideaSet() const
{
    const IdeaNode *idea = editedIdea();
    // No entry carries -1, since the data count from 0, so without an idea nothing is selected.
    if (!idea)
        return -1;
    return m_images ? idea->imageSet() : idea->tableSet();
}

void IdeaCaptionListView::fillSets(const QStringList &names)
{
    // Without the blocker, clearing the list would reach chooseSet with no current entry and write
    // set 0 to the idea.
    const QSignalBlocker blocker(m_setList);
    m_setList->clear();
    for (int i = 0; i < names.size(); ++i)
        m_setList->addItem(QIcon(), names.at(i), i);
    // With two names and the idea on set 1, the second entry is selected. If the style now has
    // just one name, findData returns -1 and the box shows no selection, while the idea keeps its
    // set.
    m_setList->setCurrentIndex(m_setList->findData(ideaSet()));
    // The note quotes the set's name, which may have changed. During the first filling there is no
    // note yet and the call returns at once.
    updateEmptyNote();
}

void IdeaCaptionListView::showSet(int set)
{
    const QSignalBlocker blocker(m_setList);
    m_setList->setCurrentIndex(m_setList->findData(set));
    updateEmptyNote();
}

void IdeaCaptionListView::refillSets()
{
    IdeaNode *idea = editedIdea();
    DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    if (settings)
        fillSets(captionSetNames(settings, m_images));
}

void IdeaCaptionListView::chooseSet()
{
    IdeaNode *idea = editedIdea();
    if (!idea)
        return;
    const QVariant data = m_setList->currentData();
    // With no current entry the data is invalid and the choice falls back to set 0.
    const int set = data.isValid() ? data.toInt() : 0;
    if (m_images)
        idea->setImageSet(set);
    else
        idea->setTableSet(set);
}

} // namespace DocUI
} // namespace Orvan
