/*
 * Sets up the text fields and routes typing through them. In a ZELTATextField the inner
 * PokerTextField's textEdited signal marks the field as being edited, refreshes the hint label and
 * then calls onTextChange; losing the focus or finishing the edit clears the mark. Colours,
 * corners and outline come from the current skin at construction. OnlyIntegerValueFormatter stands
 * apart: it judges the whole text a field would hold, not the single key.
 */
#include "widgets/TextFields.h"

#include "engine/skin/Skin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>

#include <charconv>

// ---------------------------------------------------------------------------------------------
// CoolEditableTextField

CoolEditableTextField::CoolEditableTextField(QWidget* parent) : TextLabel(parent)
{
    setCell(TextFieldCell::CenteredPadded);
    LayerLook look = viewLayer();
    look.backgroundColor = Colors::greyBgLight();
    look.cornerRadius = 8;
    look.masksToBounds = true;
    setViewLayer(look);
    setFont(Fonts::customFont(14));
    const SkinConfig& skin = Skin::current();
    setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
}

void CoolEditableTextField::applyPlaceholder()
{
    if (!placeholder)
        return;
    setEditable(true);
    // Any text already in the field is discarded; a line edit shows its placeholder only while it
    // is empty.
    clear();
    setPlaceholderText(*placeholder);
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, Colors::inactiveText());
    setPalette(pal);
}

void CoolEditableTextField::makeSecure()
{
    setCell(TextFieldCell::SecurePadded);
    // The look is read, changed and written back, so parts not named here, such as a border, are
    // kept.
    LayerLook look = viewLayer();
    look.backgroundColor = Colors::greyBgLight();
    look.cornerRadius = 8;
    look.masksToBounds = true;
    setViewLayer(look);
    // The secure cell starts from the platform's font and text colour.
    setFont(QFont());
    setTextColor(QPalette().color(QPalette::Text));
}

// ---------------------------------------------------------------------------------------------
// PokerTextField

PokerTextField::PokerTextField(bool hasImage, bool passWord, double height, QWidget* parent)
    : EditableTextField(parent)
    , hasImage(hasImage)
    , passWord(passWord)
    , height(height)
{
    setCell(passWord ? TextFieldCell::SecurePadded : TextFieldCell::CenteredPadded);
    const SkinConfig& skin = Skin::current();
    LayerLook look = viewLayer();
    // Without a palette the fill is black; in both cases it is half transparent.
    QColor bg = skin.palette ? skin.palette->backgroundColor : QColor(Qt::black);
    bg.setAlphaF(0.5);
    look.backgroundColor = bg;
    setViewLayer(look);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A quarter of the height: a field of 40 gets a radius of 10.
    roundCorners(this, height * 0.25);
    if (skin.outlinesControls()) {
        // Read again because roundCorners may have changed the stored look; writing back the
        // earlier copy would undo its masksToBounds.
        look = viewLayer();
        look.borderWidth = 1.2;
        look.borderColor = Qt::white;
        look.cornerRadius = 0;
        setViewLayer(look);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (skin.palette)
            setTextColor(skin.palette->textColor);
    }
    setFont(Fonts::customFont(20));
    setEnabled(true);
    setEditable(true);
    clear();
}

bool PokerTextField::event(QEvent* e)
{
    // Each move into a window gives a field with an image one more icon view, at its right end.
    if (e->type() == QEvent::ParentChange && hasImage && window() != this) {
        img_ = new QLabel(this);
        img_->setFixedSize(34, 34);
        img_->setScaledContents(true);
        // The member height hides QWidget::height(), so the qualified call is needed to get the
        // widget's present height instead of the constructor's number.
        img_->move(width() - 34, (this->QWidget::height() - 34) / 2);
        img_->show();
    }
    return EditableTextField::event(e);
}

void PokerTextField::resizeEvent(QResizeEvent* event)
{
    EditableTextField::resizeEvent(event);
    // customCornerRadius, when set, wins over the quarter of the height. It is read here, so a new
    // value shows after the next resize.
    roundCorners(this, customCornerRadius.value_or(height * 0.25));
    // Goes through the child labels and not just img_, which points to the newest icon view only.
    for (QLabel* icon : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        icon->move(width() - 34, (this->QWidget::height() - 34) / 2);
}

void PokerTextField::setAttributedPlaceholder(const QString& text, const QColor& color)
{
    setPlaceholderText(text);
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, color);
    setPalette(pal);
    attributedPlaceholder_ = true;
}

bool PokerTextField::doCommand(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Runs before the base field handles the key, so the callback comes ahead of the end of
        // editing.
        if (onReturn)
            onReturn();
        return false; // editing still ends and the field sends its action
    case Qt::Key_Backspace:
        return false;
    default:
        return true;
    }
}

void PokerTextField::keyPressEvent(QKeyEvent* e)
{
    if (performKeyEquivalent(e)) {
        e->accept();
        return;
    }
    // A ZELTATextField makes itself the delegate of its inner field, which therefore skips this
    // filter and passes its keys straight to the base field.
    if (delegate_ == this) {
        // A key that types a character: read as a whole code point, so a character written as a
        // surrogate pair (an emoji) is typed too rather than taken for a command and dropped.
        const QString t = e->text();
        // The isEmpty test must come first, since constFirst needs at least one element. With
        // Control or Meta held, even a printable letter counts as a command.
        const bool insertsText = !t.isEmpty() && QChar::isPrint(t.toUcs4().constFirst())
            && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        // An arrow key that gets this far has no printable text, so doCommand returns true and the
        // key is swallowed. Backspace and Return are commands too, but doCommand returns false and
        // they reach the base field. A plain letter never gets to doCommand.
        if (!insertsText && doCommand(e)) {
            e->accept();
            return;
        }
    }
    BaseTextField::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// ZELTATextField

namespace {
constexpr int kHintInset = 8; // the hint's inset from the field's right end while typing
constexpr int kHintGap = 4; // between the typed text and the hint
} // namespace

ZELTATextField::ZELTATextField(bool hasImage, bool passWord, double height, QWidget* parent)
    : BaseView(parent)
    , textFieldHeight(height)
    , textField_(new PokerTextField(hasImage, passWord, height, this))
    , errorLine_(new BaseView(this))
    , descriptionLabel_(new LabelText(this))
    , fakePlaceholderLabel_(new ClickThroughLabel(this))
{
    errorLine_->setBackgroundColor(QColor(0xFF, 0x3B, 0x30));
    descriptionLabel_->setFont(Fonts::customFont(10));
    fakePlaceholderLabel_->setFont(Fonts::customFont(14));
    fakePlaceholderLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fakePlaceholderLabel_->setTextColor(QColor(0xAA, 0xAA, 0xAA)); // light grey
    finishInit();
}

void ZELTATextField::setupView()
{
    anchors(textField_).top.equalToSuperview();
    anchors(textField_).left.equalToSuperview();
    anchors(textField_).right.equalToSuperview();
    anchors(textField_).height.equalTo(textFieldHeight);

    anchors(descriptionLabel_).left.equalToSuperview();
    anchors(descriptionLabel_).top.equalTo(anchors(textField_).bottom).offset(-1);
    // Width and height are fixed numbers measured at this moment, so the label needs its font
    // before this runs, and a text set later does not change them.
    anchors(descriptionLabel_).width.equalTo(double(descriptionLabel_->sizeHint().width()));
    anchors(descriptionLabel_).height.equalTo(double(descriptionLabel_->sizeHint().height()));

    errorLine_->hide();
    anchors(errorLine_).left.equalToSuperview();
    anchors(errorLine_).right.equalToSuperview();
    anchors(errorLine_).bottom.equalToSuperview();
    anchors(errorLine_).height.equalTo(1);

    anchors(fakePlaceholderLabel_).top.equalTo(anchors(textField_).top);
    anchors(fakePlaceholderLabel_).bottom.equalTo(anchors(textField_).bottom);
    anchors(fakePlaceholderLabel_).right.equalTo(anchors(textField_).right).offset(-kHintInset);
    // Only a lower bound to start with; controlTextDidChange replaces it with the measured width
    // of the hint.
    anchors(fakePlaceholderLabel_).width.greaterThanOrEqualTo(0);
    fakePlaceholderLabel_->raise();

    textField_->setDelegate(this);
    // textEdited is sent for the player's edits and not for setText, so filling the field from
    // code neither marks it as edited nor calls onTextChange. The mark is set first, so that
    // callback already sees isEditing() as true.
    connect(textField_, &QLineEdit::textEdited, this, [this] {
        isEditing_ = true;
        controlTextDidChange(textField_);
    });
    connect(textField_, &QLineEdit::editingFinished, this, [this] { isEditing_ = false; });
    textField_->installEventFilter(this);
}

void ZELTATextField::endEditing()
{
    // Clearing the focus resets the mark through eventFilter; the assignment below covers a field
    // that had no focus.
    if (textField_->hasFocus())
        textField_->clearFocus();
    isEditing_ = false;
}

bool ZELTATextField::eventFilter(QObject* watched, QEvent* event)
{
    // Needed besides editingFinished, which a line edit holds back when its validator does not
    // accept the text. The event itself is passed on.
    if (watched == textField_ && event->type() == QEvent::FocusOut)
        isEditing_ = false;
    return BaseView::eventFilter(watched, event);
}

void ZELTATextField::controlTextDidChange(QObject* object)
{
    // Null or an object of another class is ignored.
    auto* field = qobject_cast<PokerTextField*>(object);
    if (!field)
        return;
    if (textField_->hasAttributedPlaceholder()) {
        // While the field is empty its own placeholder shows and the hint is blank; from the first
        // character on, the placeholder text moves into the hint at the right.
        fakePlaceholderLabel_->setText(field->text().isEmpty() ? QString() : textField_->placeholderText());
        // The hint's width follows its text.
        for (const ConstraintPtr& c : Anchors::constraints(fakePlaceholderLabel_)) {
            // The former width has to go before the new one is added, or two fixed widths would
            // contradict each other.
            if (c->firstAttribute() == LayoutAttribute::Width)
                c->deactivate();
        }
        const int hintWidth = fakePlaceholderLabel_->sizeHint().width();
        anchors(fakePlaceholderLabel_).width.equalTo(double(hintWidth));
        // The typed text ends before the hint while the hint shows at the right end.
        QMargins margins = textField_->textMargins();
        // A hint 40 wide gives a right margin of 8 + 40 + 4 = 52; an empty hint gives the space
        // back to the text.
        margins.setRight(fakePlaceholderLabel_->text().isEmpty() ? 0 : kHintInset + hintWidth + kHintGap);
        textField_->setTextMargins(margins);
    }
    if (onTextChange)
        onTextChange(field->text());
}

// ---------------------------------------------------------------------------------------------
// OnlyIntegerValueFormatter

OnlyIntegerValueFormatter::OnlyIntegerValueFormatter(QObject* parent) : QValidator(parent) {}

std::optional<qint64> OnlyIntegerValueFormatter::value(const QString& text)
{
    // An optional sign, then ASCII digits, nothing else; any value a signed 64-bit integer holds
    // (hand ids use the whole range).
    qsizetype start = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')))
        start = 1;
    // Catches both the empty text (0 == 0) and a lone sign (1 == 1). Below this point text.at(0)
    // is therefore in range.
    if (text.size() == start)
        return std::nullopt;
    // Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts,
    // which from_chars cannot read. It also leaves only ASCII for toLatin1.
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    // from_chars reads a minus sign but no plus sign.
    const QByteArray digits = text.mid(text.at(0) == QLatin1Char('+') ? 1 : 0).toLatin1();
    qint64 v = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), v);
    // Overflow ends here: "9223372036854775807" is returned as a number, while
    // "9223372036854775808" is out of range and gives none.
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return v;
}

bool OnlyIntegerValueFormatter::isPartialStringValid(const QString& text) const
{
    // Empty must pass, or the player could not delete the last digit.
    if (text.isEmpty())
        return true;
    const std::optional<qint64> v = value(text);
    if (!v)
        return false;
    // The flag governs both bounds: while it is false, minimum is not looked at either.
    if (!useMaximum)
        return true;
    // A missing bound does not restrict.
    return (!minimum || *v >= *minimum) && (!maximum || *v <= *maximum);
}

QValidator::State OnlyIntegerValueFormatter::validate(QString& input, int&) const
{
    // There is no Intermediate state, so a text that was let in, the empty one included, also
    // counts as acceptable input when editing ends.
    return isPartialStringValid(input) ? Acceptable : Invalid;
}
