#pragma once

// A small question with one text field, modal to its window: a warning icon, a bold message, a
// line of explanation, the field, and two buttons at the bottom right (Cancel, then the default
// answer). Subclasses give the texts, set the field up and connect the buttons.

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

class EditableTextField;

class FieldPromptDialog : public QDialog {
    Q_OBJECT
public:
    EditableTextField* field() const { return field_; }
    QAbstractButton* acceptButton() const { return accept_; }
    QAbstractButton* cancelButton() const { return cancel_; }

protected:
    struct Texts {
        QString objectName;
        QString message;
        QString informative;
        QString fieldName;
        QString acceptTitle;
        QString acceptName;
    };
    FieldPromptDialog(const Texts& texts, QWidget* parent);

private:
    QPointer<EditableTextField> field_;
    QPointer<QAbstractButton> accept_;
    QPointer<QAbstractButton> cancel_;
};
