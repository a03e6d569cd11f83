#include "editors/table/IdeaTableEditMainWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TableStyle.h"
#include "document/styles/TextViewStyle.h"
#include "editors/bibref/IdeaBibRefEdit.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/managers/Container.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/SpellLineEditIF.h"
#include "framework/views/SpellManagerIF.h"
#include "widgets/IconLookup.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

using Document::IdeaNode;

namespace {

Document::DocumentObj *documentOf(const IdeaNode *idea)
{
    return idea ? idea->document() : nullptr;
}

Orvan::TableLib::Table *tableOf(IdeaNode *idea)
{
    return idea ? idea->table() : nullptr;
}

} // namespace

IdeaTableEditMainWidget::IdeaTableEditMainWidget(IdeaNode *idea, Orvan::OrvanBase::Container *container,
                                                 Orvan::UIUtil::ResourceContainer *resources, QWidget *parent,
                                                 const QString &caption, int buttonSize)
    : TableEditMainWidget(nullptr, resources, tableOf(idea), buttonSize, parent,
                          new IdeaTableEditWidget(container, documentOf(idea), idea, nullptr, parent, resources,
                                                  false),
                          true)
    , m_container(container)
    , m_idea(idea)
    , m_document(documentOf(idea))
{
    if (TableEditUI::TableEdit *editor = tableEdit())
        editor->setParent(this);
    setCaption(caption);
    setReadOnly(QUuid(), !FeatureMan::FeatureManager::isEnabled(FeatureMan::EditIdea));

    const Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    applyTextViewStyle(settings ? settings->textViewStyle() : nullptr);
    if (idea) {
        connect(idea, qOverload<const QString &>(&IdeaNode::titleChanged), this,
                &IdeaTableEditMainWidget::setCaption);
        connect(idea, &IdeaNode::isLockedChanged, this,
                qOverload<const QUuid &, bool>(&IdeaTableEditMainWidget::setReadOnly));
        connect(idea, &IdeaNode::tableSetChanged, this, &IdeaTableEditMainWidget::handleTableSetChanged);
        connect(idea, &IdeaNode::captionChanged, this, &IdeaTableEditMainWidget::handleCaptionChanged);
    }
    createIdeaTools();
    if (idea && idea->isLocked() && !isReadOnly())
        TableEditMainWidget::setReadOnly(true);
}

IdeaTableEditMainWidget::~IdeaTableEditMainWidget() = default;

IdeaNode *IdeaTableEditMainWidget::idea() const
{
    return m_idea.data();
}

IdeaTableEditWidget *IdeaTableEditMainWidget::ideaEditor() const
{
    return qobject_cast<IdeaTableEditWidget *>(tableEdit());
}

QLineEdit *IdeaTableEditMainWidget::titleEdit() const
{
    return m_titleEdit.data();
}

QComboBox *IdeaTableEditMainWidget::tableSetCombo() const
{
    return m_tableSetCombo.data();
}

QLineEdit *IdeaTableEditMainWidget::captionEdit() const
{
    return m_captionEdit.data();
}

QToolButton *IdeaTableEditMainWidget::referenceButton() const
{
    return m_referenceButton.data();
}

IdeaBibRefEdit *IdeaTableEditMainWidget::referenceEditor() const
{
    return m_referenceEditor.data();
}

// Applied once, when the window opens.
void IdeaTableEditMainWidget::applyTextViewStyle(const Orvan::Document::TextViewStyle *style)
{
    if (!style)
        return;
    setDefaultTextColor(style->textViewTextColor());
    setDefaultFont(style->textViewTextFont());
    setStyleColors(style->textViewBackgroundColor(), style->textViewSelectionBackgroundColor(),
                   style->textViewSelectionTextColor(), style->textViewFindBackgroundColor(),
                   style->textViewFindTextColor());
}

void IdeaTableEditMainWidget::createIdeaTools()
{
    IdeaNode *idea = m_idea.data();
    QWidget *top = topFrame();
    auto *column = new QVBoxLayout(top);
    m_titleEdit = new QLineEdit(top);
    m_titleEdit->setPlaceholderText(tr("[Idea Title]"));
    m_titleEdit->setText(idea ? idea->title() : QString());
    column->addWidget(m_titleEdit);

    auto *row = new QHBoxLayout;
    m_tableSetCombo = new QComboBox(top);
    const Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    if (const Document::TableStyle *style = settings ? settings->tableStyle() : nullptr) {
        m_tableSetCombo->addItems(style->tableSetNames());
        m_tableSetCombo->setCurrentIndex(idea->tableSet());
    }
    m_captionEdit = new QLineEdit(top);
    m_captionEdit->setPlaceholderText(tr("[Caption]"));
    m_captionEdit->setText(idea ? idea->caption() : QString());
    m_referenceButton = new QToolButton(top);
    m_referenceButton->setIcon(Orvan::OrvanWidgets::databaseIcon(QStringLiteral("bibref")));
    m_referenceButton->setToolTip(tr("Click to edit the reference data for this table."));
    row->addWidget(m_tableSetCombo);
    row->addWidget(m_captionEdit, 1);
    row->addWidget(m_referenceButton);
    column->addLayout(row);
    // The title and caption are checked as they are typed, as in the other idea editors.
    Orvan::SpellCheckerLib::SpellChecker *checker = Orvan::SpellMan::spellCheckerOf(m_container.data());
    Orvan::SpellCheckerLib::SpellLineEditIF::create(m_titleEdit, checker, this);
    Orvan::SpellCheckerLib::SpellLineEditIF::create(m_captionEdit, checker, this);

    auto *below = new QVBoxLayout(bottomFrame());
    below->setContentsMargins(0, 0, 0, 0);

    connect(m_titleEdit.data(), &QLineEdit::editingFinished, this, &IdeaTableEditMainWidget::onTitleEditingFinished);
    if (idea)
        connect(idea, qOverload<const QString &>(&IdeaNode::titleChanged), m_titleEdit.data(), &QLineEdit::setText);
    connect(m_captionEdit.data(), &QLineEdit::editingFinished, this,
            &IdeaTableEditMainWidget::onCaptionEditingFinished);
    // Connected only now that the combo shows the idea's set: opening records nothing.
    if (idea)
        connect(m_tableSetCombo.data(), qOverload<int>(&QComboBox::currentIndexChanged), idea,
                &IdeaNode::setTableSet);
    connect(m_referenceButton.data(), &QToolButton::clicked, this, &IdeaTableEditMainWidget::handleEditBibRefClicked);
}

void IdeaTableEditMainWidget::onTitleEditingFinished()
{
    if (m_idea && m_titleEdit && m_titleEdit->text() != m_idea->title())
        m_idea->setTitle(m_titleEdit->text());
}

void IdeaTableEditMainWidget::onCaptionEditingFinished()
{
    if (m_idea && m_captionEdit && m_captionEdit->text() != m_idea->caption())
        m_idea->setCaption(m_captionEdit->text());
}

// The reference editor is made when first asked for: making it gives an idea without
// reference data a type, an undoable change that merely opening the window must not make.
void IdeaTableEditMainWidget::handleEditBibRefClicked()
{
    if (!m_referenceEditor) {
        QWidget *bottom = bottomFrame();
        m_referenceEditor = new IdeaBibRefEdit(m_idea.data(), bottom, false, nullptr);
        bottom->layout()->addWidget(m_referenceEditor);
        m_referenceEditor->show();
        return;
    }
    m_referenceEditor->setVisible(m_referenceEditor->isHidden());
}

void IdeaTableEditMainWidget::handleTableSetChanged(const QUuid &, int set)
{
    if (m_tableSetCombo)
        m_tableSetCombo->setCurrentIndex(set);
}

void IdeaTableEditMainWidget::handleCaptionChanged(const QUuid &, const QString &caption)
{
    if (m_captionEdit && m_captionEdit->text() != caption)
        m_captionEdit->setText(caption);
}

void IdeaTableEditMainWidget::setSafe()
{
}

void IdeaTableEditMainWidget::fileClose()
{
}

void IdeaTableEditMainWidget::setReadOnly(const QUuid &, bool readOnly)
{
    if (readOnly == isReadOnly())
        return;
    TableEditMainWidget::setReadOnly(readOnly);
}

void IdeaTableEditMainWidget::closeEvent(QCloseEvent *event)
{
    setSafe();
    TableEditMainWidget::closeEvent(event);
}

} // namespace DocUI
} // namespace Orvan
