#pragma once

#include "widgets/BaseView.h"

class LabelText;
class PopupButton;

// The language row of the settings page: the title "Language" (in English whatever the
// language, so a player lost in a language he can't read still finds it) over a list of the
// languages in their own names. Choosing one switches the client to it (languageChanged).
class ChangeLanguageView : public BaseView {
    Q_OBJECT
public:
    explicit ChangeLanguageView(QWidget* parent = nullptr);

    LabelText* label() const { return label_; }
    PopupButton* changeButton() const { return changeButton_; }
    void languageChanged();

protected:
    void setupView() override;

private:
    LabelText* label_ = nullptr;
    PopupButton* changeButton_ = nullptr;
};
