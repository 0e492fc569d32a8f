#pragma once

// A small question with one text field, in the client's own popup over the window it asks for:
// a bold title, a line of explanation, the field, a line for what went wrong (empty until
// setError), and Cancel and the answer's button side by side at the bottom, as the other prompts
// of the client have them. Return in the field answers with the default button; Esc, like Cancel,
// answers no. It answers once and then goes (it deletes itself once hidden); subclasses give the
// texts, set the field up and say what an answer does (answered()).

#include "widgets/Labels.h"
#include "widgets/popups/QivPopup.h"

#include <QPointer>
#include <QString>

class BetButton;
class QAbstractButton;

class FieldPromptPopup : public QivPopup {
    Q_OBJECT
public:
    static constexpr double Width = 300;
    static constexpr double Height = 200;

    EditableTextField* field() const { return field_; }
    QAbstractButton* acceptButton() const;
    QAbstractButton* cancelButton() const;
    LabelText* titleLabel() const { return title_; }
    LabelText* errorLabel() const { return error_; }

    // A word on the last answer ("Wrong password..."), shown under the field; empty hides it.
    void setError(const QString& text);

    // Shown over `view` with the typing in the field.
    void show(QWidget* view) override;
    using QivPopup::show;
    // Esc: as Cancel.
    void dismiss() override;

protected:
    struct Texts {
        QString objectName;
        QString message;
        QString informative;
        QString fieldName;
        QString acceptTitle;
        QString acceptName;
    };
    explicit FieldPromptPopup(Texts texts);
    void setupView() override;

    // The answer, once: `accepted` for the default button or Return, else Cancel or Esc. The
    // popup hides after it.
    virtual void answered(bool accepted) = 0;

private:
    void answer(bool accepted);

    Texts texts_;
    bool answered_ = false;
    QPointer<LabelText> title_;
    QPointer<LabelText> informative_;
    QPointer<EditableTextField> field_;
    QPointer<LabelText> error_;
    QPointer<BetButton> accept_;
    QPointer<BetButton> cancel_;
};
