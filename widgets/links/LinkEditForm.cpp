/*
 * Builds the controls for editing a hyperlink and switches them between editable and locked.
 * setup() must run first, since it fills the pointers that applyLocked() uses without checking.
 * The pages enter the stack in the order of the Page enum, because their position there is the
 * page number. No signal is connected here: the owner has to check a kind button, turn the page to
 * match it and react to the push buttons.
 */
#include "widgets/links/LinkEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Orvan {
namespace OrvanUtil {

namespace {
// Wraps one field in a page with its caption and appends the page to the stack. The field arrives
// without a parent and belongs to the page afterwards. The buddy makes the caption's mnemonic move
// the focus to the field.
QWidget *linkFormFieldPage(QStackedWidget *stack, const char *name, const QString &label,
                           QWidget *field)
{
    auto *page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(page);
    auto *caption = new QLabel(label, page);
    caption->setBuddy(field);
    field->setParent(page);
    row->addWidget(caption);
    row->addWidget(field, 1);
    stack->addWidget(page);
    return page;
}
} // namespace

void LinkEditForm::setup(QWidget *owner, Variant variant)
{
    const bool dialog = variant == Variant::Dialog;
    // The same source texts are looked up under a different translation context for each variant,
    // so a changed text needs its translation in both.
    const char *context = dialog ? "HyperlinkEditDialogBase" : "HyperlinkEditWidgetBase";
    auto tr = [context](const char *text) { return QCoreApplication::translate(context, text); };

    layout = new QVBoxLayout(owner);
    // The dialog keeps the style's margins; the embedded widget drops them so that it lines up
    // with its surroundings.
    if (!dialog)
        layout->setContentsMargins(0, 0, 0, 0);

    titleGB = new QGroupBox(tr("&Title"), owner);
    titleGB->setObjectName(QStringLiteral("titleGB"));
    auto *titleRow = new QHBoxLayout(titleGB);
    titleLE = new QLineEdit(titleGB);
    titleLE->setObjectName(QStringLiteral("titleLE"));
    titleLE->setToolTip(tr("Title of the Hyperlink"));
    titleRow->addWidget(titleLE);
    layout->addWidget(titleGB);

    hyperlinkTypeBG = new QGroupBox(tr("Hyperlink Type"), owner);
    hyperlinkTypeBG->setObjectName(QStringLiteral("hyperlinkTypeBG"));
    auto *kindRow = new QHBoxLayout(hyperlinkTypeBG);
    // The buttons share the group box as parent, which makes Qt treat them as exclusive: checking
    // one unchecks the others.
    auto kindButton = [&](const char *name, const char *text) {
        auto *button = new QRadioButton(tr(text), hyperlinkTypeBG);
        button->setObjectName(QLatin1String(name));
        kindRow->addWidget(button);
        return button;
    };
    // The button order is not the page order. Idea is the fourth button, at position 3, but page 3
    // is UrlPage and the idea page is 4, so a button's position must not be used as a page index.
    fileTypeRB = kindButton("fileTypeRB", "&File");
    webTypeRB = kindButton("webTypeRB", "&Web");
    mailTypeRB = kindButton("mailTypeRB", "&Mail");
    ideaTypeRB = kindButton("ideaTypeRB", "&Idea");
    otherTypeRB = kindButton("otherTypeRB", "&Other");
    layout->addWidget(hyperlinkTypeBG);

    stack = new QStackedWidget(owner);
    stack->setObjectName(QLatin1String(dialog ? "stackedWidget" : "widgetStack"));
    stack->setFrameShape(QFrame::NoFrame);

    auto *filePage = new QWidget(stack);
    filePage->setObjectName(QStringLiteral("filePage"));
    auto *fileGrid = new QGridLayout(filePage);
    fileNameLE = new QLineEdit(filePage);
    fileNameLE->setObjectName(QStringLiteral("fileNameLE"));
    auto *fileLabel = new QLabel(tr("File&name:"), filePage);
    fileLabel->setBuddy(fileNameLE);
    fileGrid->addWidget(fileLabel, 0, 0);
    fileGrid->addWidget(fileNameLE, 0, 1, 1, 4);
    fileContainedCB = new QCheckBox(tr("Document &contains the file"), filePage);
    fileContainedCB->setObjectName(QStringLiteral("fileContainedCB"));
    fileGrid->addWidget(fileContainedCB, 1, 0, 1, 2);
    // Column 2 stays empty below the name field and takes the spare width, which pushes the two
    // buttons to the right edge.
    fileGrid->setColumnStretch(2, 1);
    saveFilePB = new QPushButton(tr("&Save..."), filePage);
    saveFilePB->setObjectName(QStringLiteral("saveFilePB"));
    fileGrid->addWidget(saveFilePB, 1, 3);
    browseFileNamePB = new QPushButton(tr("&Browse..."), filePage);
    browseFileNamePB->setObjectName(QStringLiteral("browseFileNamePB"));
    fileGrid->addWidget(browseFileNamePB, 1, 4);
    // This page has to be added first, as FilePage is 0.
    stack->addWidget(filePage);

    addressLE = new QLineEdit;
    // The object name depends on the variant, so a lookup by name must use the spelling of the
    // form it searches.
    addressLE->setObjectName(QLatin1String(dialog ? "adressLE" : "addressLE"));
    linkFormFieldPage(stack, "httpPage", tr("&Address:"), addressLE);
    emailAddressLE = new QLineEdit;
    emailAddressLE->setObjectName(QStringLiteral("emailAddressLE"));
    linkFormFieldPage(stack, "mailtoPage", tr("&E-mail address:"), emailAddressLE);
    urlPathLE = new QLineEdit;
    urlPathLE->setObjectName(QStringLiteral("urlPathLE"));
    linkFormFieldPage(stack, "urlPage", tr("&URL:"), urlPathLE);
    ideaCB = new QComboBox;
    ideaCB->setObjectName(QStringLiteral("ideaCB"));
    ideaCB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    linkFormFieldPage(stack, "ideaPage", tr("&Idea:"), ideaCB);
    // The dialog starts on page 0 and the widget on page 1; no kind button is checked to go with
    // it.
    stack->setCurrentIndex(dialog ? FilePage : HttpPage);
    layout->addWidget(stack);

    // Each call puts its second widget right after its first, so the calls must follow the chain
    // from start to end. The file controls come last although their page is the first in the
    // stack.
    QWidget::setTabOrder(titleLE, fileTypeRB);
    QWidget::setTabOrder(fileTypeRB, webTypeRB);
    QWidget::setTabOrder(webTypeRB, mailTypeRB);
    QWidget::setTabOrder(mailTypeRB, ideaTypeRB);
    QWidget::setTabOrder(ideaTypeRB, otherTypeRB);
    QWidget::setTabOrder(otherTypeRB, addressLE);
    QWidget::setTabOrder(addressLE, emailAddressLE);
    QWidget::setTabOrder(emailAddressLE, urlPathLE);
    QWidget::setTabOrder(urlPathLE, ideaCB);
    QWidget::setTabOrder(ideaCB, fileNameLE);
    QWidget::setTabOrder(fileNameLE, fileContainedCB);
    QWidget::setTabOrder(fileContainedCB, saveFilePB);
    QWidget::setTabOrder(saveFilePB, browseFileNamePB);
}

void LinkEditForm::applyLocked(bool locked)
{
    // Read-only instead of disabled, so that the text of a locked link can still be selected and
    // copied.
    for (QLineEdit *field : {titleLE, urlPathLE, fileNameLE, addressLE, emailAddressLE})
        field->setReadOnly(locked);
    // A combo box has a line edit only while it is editable, and setup() does not make it so; the
    // pointer is null until the owner does.
    if (QLineEdit *ideaEditor = ideaCB->lineEdit())
        ideaEditor->setReadOnly(locked);
    // Disabling the group box disables the five kind buttons inside it.
    hyperlinkTypeBG->setEnabled(!locked);
    fileContainedCB->setEnabled(!locked);
    saveFilePB->setEnabled(!locked);
    browseFileNamePB->setEnabled(!locked);
}

} // namespace OrvanUtil
} // namespace Orvan
