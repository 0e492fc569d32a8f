#pragma once

// The fields the player types in: the light form field, the large field (optionally secure), the
// labelled field that reports every change, and the whole-number filter.

#include "widgets/BaseView.h"
#include "widgets/Labels.h"

#include <QPointer>
#include <QValidator>

#include <functional>
#include <optional>

class QLabel;

// The light form field with rounded corners. Not editable until applyPlaceholder runs or the owner
// makes it editable.
class CoolEditableTextField : public TextLabel {
    Q_OBJECT
public:
    explicit CoolEditableTextField(QWidget* parent = nullptr);

    std::optional<QString> placeholder;
    // With a placeholder: editable, empty, the placeholder shown in the inactive colour.
    virtual void applyPlaceholder();
    // Bullets from now on; there is no way back.
    virtual void makeSecure();

protected:
    // Always the line edit's drawing (one line, indented, placeholder).
    bool drawsItsOwnText() const override { return false; }
};

// The large field of the login screen, the value alerts and the lobby chat.
class PokerTextField : public EditableTextField {
    Q_OBJECT
public:
    PokerTextField(bool hasImage, bool passWord, double height, QWidget* parent = nullptr);

    QLabel* img() const { return img_; }
    const bool hasImage;
    const bool passWord;
    std::optional<double> customCornerRadius;
    std::function<void()> onReturn;
    const double height;

    // The object whose command hook the field follows. Only the field itself as its delegate
    // filters the keys (Return runs onReturn; other command keys but Backspace are swallowed).
    QObject* delegate() const { return delegate_; }
    void setDelegate(QObject* delegate) { delegate_ = delegate; }
    // The command hook: true when the command is handled (and so not performed).
    bool doCommand(QKeyEvent* event);

    // A placeholder with its own colour (the labelled field moves it aside while typing).
    void setAttributedPlaceholder(const QString& text, const QColor& color);
    bool hasAttributedPlaceholder() const { return attributedPlaceholder_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QObject> delegate_;
    QLabel* img_ = nullptr;
    bool attributedPlaceholder_ = false;
};

// A PokerTextField with a hint label, a description line and an error line; reports every change.
class ZELTATextField : public BaseView {
    Q_OBJECT
public:
    ZELTATextField(bool hasImage, bool passWord, double height, QWidget* parent = nullptr);

    bool isEditing() const { return isEditing_; }
    // Ends the player's editing: the field loses the focus and counts as not edited.
    void endEditing();
    PokerTextField* textField() const { return textField_; }
    BaseView* errorLine() const { return errorLine_; }
    LabelText* descriptionLabel() const { return descriptionLabel_; }
    ClickThroughLabel* fakePlaceholderLabel() const { return fakePlaceholderLabel_; }
    const double textFieldHeight;
    std::function<void(const QString&)> onTextChange;

    // The field's change hook (also run for every change the player makes).
    void controlTextDidChange(QObject* field);

protected:
    void setupView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isEditing_ = false;
    PokerTextField* textField_;
    BaseView* errorLine_;
    LabelText* descriptionLabel_;
    ClickThroughLabel* fakePlaceholderLabel_;
};

// Restricts a field to whole numbers (an optional sign and digits), refusing each keystroke whose
// result is not one. With useMaximum, the number must also lie within minimum..maximum.
class OnlyIntegerValueFormatter : public QValidator {
    Q_OBJECT
public:
    explicit OnlyIntegerValueFormatter(QObject* parent = nullptr);

    bool useMaximum = false;
    std::optional<qint64> minimum;
    std::optional<qint64> maximum;

    // Whether the text the field would hold after the keystroke is allowed.
    bool isPartialStringValid(const QString& text) const;
    // The whole number of the text (the whole signed 64-bit range), or none.
    static std::optional<qint64> value(const QString& text);

    State validate(QString& input, int& pos) const override;
};
