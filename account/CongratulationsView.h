#pragma once

#include "widgets/BaseView.h"

#include <optional>

class LabelText;

// A registration-success message: "Congratulations <user>!" over a line that asks the player to
// verify the e-mail address first where the room verifies addresses. Registration happens on the
// operator's site, so nothing in the client shows it today.
class CongratulationsView : public BaseView {
    Q_OBJECT
public:
    explicit CongratulationsView(QWidget* parent = nullptr);

    std::optional<QString> user() const { return user_; }
    // The greeting follows the name (set after the view is built); without one it greets nobody.
    void setUser(const std::optional<QString>& user);

    LabelText* congratzLabel() const { return congratzLabel_; }
    LabelText* descLbl() const { return descLbl_; }

protected:
    void setupView() override;

private:
    QString greeting() const;

    std::optional<QString> user_;
    LabelText* congratzLabel_ = nullptr;
    LabelText* descLbl_ = nullptr;
};
