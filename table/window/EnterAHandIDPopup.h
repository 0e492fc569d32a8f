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
    // with an error message and an emptied field. The field is emptied either way. When the
    // room has no such hand of the player's, a message says so over the view the entry covered.
    void startButtonTapped();

    // Shown with the focus in the field, ready for the number.
    void show(QWidget* view) override;
    using QivPopup::show;

protected:
    void setupView() override;

private:
    void setButtonTitlesAndActions();
    void addSubviews();
    void makeConstraints();
    void fitTitles();
    void replayUnavailable(const Notification& notification);

    LabelText* replayerLabel_ = nullptr;
    LabelText* enterAHandIDLabel_ = nullptr;
    EditableTextField* handIdTextfield_ = nullptr;
    Button* cancelButton_ = nullptr;
    Button* startButton_ = nullptr;
    std::optional<qint64> requested_; // the hand asked for, until the room answers
    QPointer<QWidget> requestedOver_; // where its answer is told
};
