#pragma once

#include "widgets/popups/QivPopup.h"

class QAbstractButton;
class QLabel;

// A 320 x 220 popup with a bold title, the message under it and an OK button that hides it.
class QivMessagePopup : public QivPopup {
    Q_OBJECT
public:
    explicit QivMessagePopup(const QSizeF& size);

    QAbstractButton* okButton() const { return okButton_; }
    QLabel* mainLabel() const { return mainLabel_; }

    // Sets the label's text: the title in bold 16, two line breaks, the message in 14, centred, white.
    void setMessage(const QString& title, const QString& message);

protected:
    void setupView() override;

private:
    QAbstractButton* okButton_;
    QLabel* mainLabel_;
};

// Puts a new message popup over `view`; it deletes itself once OK has hidden it.
// Returns the popup (null when there is no view).
QivMessagePopup* showMessage(const QString& title, const QString& message, QWidget* view);
