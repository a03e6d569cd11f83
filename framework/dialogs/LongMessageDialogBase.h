/*
 * Builds the widget tree of the long-message dialog and leaves behaviour to the class that
 * inherits it. setupUi() has to run before a widget pointer is used: it creates the widgets as
 * children of the given dialog, nests the layouts and then has retranslateUi() fill in placeholder
 * texts. LongMessageDialogImpl calls it in its constructor and afterwards replaces the texts and
 * the buttons.
 */
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QVBoxLayout>

// The form of the long-message dialog: message line, long text, icon and question row,
// button row. Kept as code so that users of the dialog can reach its widgets.
class Ui_LongMessageDialogBase
{
public:
    // The pointers are null until setupUi() has run. The dialog owns what they point to through
    // Qt's parent tree, so they must not be deleted by hand.
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *messageTL = nullptr;
    QTextBrowser *longMessageTB = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    QLabel *messageTypeIconPL = nullptr;
    QVBoxLayout *vboxLayout = nullptr;
    QLabel *questionTL = nullptr;
    QHBoxLayout *hboxLayout1 = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        // A name given by the caller beforehand is kept.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("LongMessageDialogBase"));
        dialog->resize(390, 299);
        dialog->setSizeGripEnabled(true);

        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

        messageTL = new QLabel(dialog);
        messageTL->setObjectName(QStringLiteral("messageTL"));
        messageTL->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        messageTL->setWordWrap(false);
        verticalLayout->addWidget(messageTL);

        longMessageTB = new QTextBrowser(dialog);
        longMessageTB->setObjectName(QStringLiteral("longMessageTB"));
        verticalLayout->addWidget(longMessageTB);

        // This layout has no parent yet; it passes to the dialog's ownership when addLayout() puts
        // it into verticalLayout.
        hboxLayout = new QHBoxLayout();
        hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
        hboxLayout->addItem(new QSpacerItem(31, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        messageTypeIconPL = new QLabel(dialog);
        messageTypeIconPL->setObjectName(QStringLiteral("messageTypeIconPL"));
        // The fixed policy holds the label at its size hint, so the scaled contents are not
        // stretched when the dialog grows. The expanding spacers on both sides take the extra
        // width instead.
        messageTypeIconPL->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
        messageTypeIconPL->setScaledContents(true);
        messageTypeIconPL->setWordWrap(false);
        hboxLayout->addWidget(messageTypeIconPL);
        vboxLayout = new QVBoxLayout();
        vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
        questionTL = new QLabel(dialog);
        questionTL->setObjectName(QStringLiteral("questionTL"));
        questionTL->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        questionTL->setWordWrap(false);
        vboxLayout->addWidget(questionTL);
        hboxLayout->addLayout(vboxLayout);
        hboxLayout->addItem(new QSpacerItem(31, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(hboxLayout);

        hboxLayout1 = new QHBoxLayout();
        hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
        hboxLayout1->addItem(new QSpacerItem(21, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        // Only a starting set: LongMessageDialogImpl clears it and adds the buttons its caller
        // asked for.
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        hboxLayout1->addWidget(buttonBox);
        hboxLayout1->addItem(new QSpacerItem(41, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(hboxLayout1);

        // Needs the labels to exist already, as it writes to them without a null check.
        retranslateUi(dialog);
        // Matches slots by object name, so it has to come after the setObjectName() calls.
        QMetaObject::connectSlotsByName(dialog);
    }

    // Calling this again, for instance after a language change, overwrites the title, message and
    // question set by the dialog's user with the placeholders.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("LongMessageDialogBase", "caption"));
        messageTL->setText(QCoreApplication::translate("LongMessageDialogBase", "message"));
        questionTL->setText(QCoreApplication::translate("LongMessageDialogBase", "question"));
    }
};

namespace Ui {
// Adds nothing; it gives the form the Ui:: name that the dialog class inherits from.
class LongMessageDialogBase : public Ui_LongMessageDialogBase
{
};
} // namespace Ui
