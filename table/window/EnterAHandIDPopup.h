#pragma once

#include "widgets/popups/QivPopup.h"

#include <QString>

#include <optional>

class Button;
class EditableTextField;
class LabelText;

// The small popup in which the player types the number of any hand to replay it.
class EnterAHandIDPopup : public QivPopup {
    Q_OBJECT
public:
    explicit EnterAHandIDPopup(const QSizeF& size = QSizeF(160, 120));

    LabelText* replayerLabel() const { return replayerLabel_; }
    LabelText* enterAHandIDLabel() const { return enterAHandIDLabel_; }
    EditableTextField* handIdTextfield() const { return handIdTextfield_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* startButton() const { return startButton_; }

    // A hand number as typed: decimal digits with an optional leading sign, within 64 bits;
    // nothing for any other text (spaces included).
    static std::optional<qint64> parseHandID(const QString& text);

    // Sends the replay request for the typed number and hides; an unusable number is answered
    // with an error message and an emptied field. The field is emptied either way.
    void startButtonTapped();

protected:
    void setupView() override;

private:
    void setButtonTitlesAndActions();
    void addSubviews();
    void makeConstraints();

    LabelText* replayerLabel_ = nullptr;
    LabelText* enterAHandIDLabel_ = nullptr;
    EditableTextField* handIdTextfield_ = nullptr;
    Button* cancelButton_ = nullptr;
    Button* startButton_ = nullptr;
};
