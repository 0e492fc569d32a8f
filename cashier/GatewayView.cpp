/*
 * Turns a list of gateway descriptions into a working withdrawal or deposit form. The state turns
 * on selectedGatewayIndex_, a position in the list filtered to the selected currency and not in
 * gateways_ itself; a change of list or currency therefore refills the chooser and goes back to
 * index 0. Choosing a gateway rebuilds its inputs and empties the stored values. Edits then pass
 * through storeFieldValue() into amount_ or hashMap_, and submitGateway() reads those two, not the
 * widgets, before handing over to the withdrawal or deposit branch.
 */
#include "cashier/GatewayView.h"

#include "cashier/CashierAmount.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"
#include "widgets/SpendingControl.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {
// What a field's choice needs beside its text: the text's inset, the arrow box and a little room.
constexpr double kChoiceChrome = 8 + 18.3 + 4 + 4;
} // namespace

QString buttonText(GatewayViewType type) { return type == GatewayViewType::withdraw ? String::withdraw() : String::deposit(); }

GatewayView::GatewayView(GatewayViewType type, const QList<GatewayResponseInfo>& gateways, QWidget* parent)
    : SettingContainerView(parent), type_(type), gateways_(gateways)
{
}

// Measures the wrapped note in the same font the label uses, with 16 taken off the width for the
// label's inset of 8 on each side. For example, a note 40 high with three fields needs 40 + 102 +
// 108 = 250. The 34 per field must match the row step in rebuildGatewayForm(), or the column and
// its contents drift apart. An empty note adds nothing.
int GatewayView::columnHeight(const GatewayResponseInfo& gateway, int width)
{
    const QString note = currentText(gateway.note);
    int noteHeight = 0;
    if (!note.isEmpty())
        noteHeight = QFontMetrics(Fonts::customFont(13))
                         .boundingRect(QRect(0, 0, width - 16, 100000), Qt::TextWordWrap, note)
                         .height();
    return noteHeight + 34 * int(gateway.fieldsObjects.size()) + 108;
}

void GatewayView::setupView()
{
    SettingContainerView::setupView();
    setObjectName(type_ == GatewayViewType::withdraw ? QStringLiteral("withdrawForm") : QStringLiteral("depositForm"));
    addListener(&GatewayView::handleCurrencyChanged, NotificationNames::currencyChanged);

    noteLabel_ = new LabelText(this);
    noteLabel_->setObjectName(QStringLiteral("gatewayNote"));
    noteLabel_->setFont(Fonts::customFont(13));
    noteLabel_->setMaximumNumberOfLines(0);
    noteLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    noteLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* fade = new QGraphicsOpacityEffect(noteLabel_);
    fade->setOpacity(0.7);
    noteLabel_->setGraphicsEffect(fade);

    // The chooser in the header strip, with its arrow.
    chooser_ = new QComboBox(topHeaderView());
    chooser_->setObjectName(QStringLiteral("gatewayChooser"));
    // activated is emitted for the user's picks and not for setCurrentIndex(), so fillChooser()
    // can refill and reselect without rebuilding the form.
    connect(chooser_, &QComboBox::activated, this, &GatewayView::selectGateway);
    anchors(chooser_).left.equalToSuperview().offset(20);
    anchors(chooser_).right.equalToSuperview().offset(-20);
    anchors(chooser_).top.equalToSuperview().offset(6);
    anchors(chooser_).height.equalTo(18);
    chooserArrow_ = new AspectFitImage(SkinImages::updown(), QRect(), topHeaderView());
    anchors(chooserArrow_).right.equalTo(anchors(chooser_).right);
    anchors(chooserArrow_).centerY.equalTo(anchors(chooser_).centerY);
    anchors(chooserArrow_).width.equalTo(18.3);
    anchors(chooserArrow_).height.equalTo(19.8);

    submitButton_ = new Button(this);
    submitButton_->setObjectName(QStringLiteral("gatewaySubmit"));
    submitButton_->setTitle(buttonText(type_), Qt::white, 15, 18);
    submitButton_->applyType(ButtonKind::normal);
    submitButton_->animate = false;
    // The result of submitGateway() goes back to the control, which so learns whether a request
    // was sent or refused.
    spending_ = SpendingControl::attach(submitButton_, this, [this] { return submitGateway(); });
    anchors(submitButton_).right.equalToSuperview().offset(-20);
    anchors(submitButton_).bottom.equalToSuperview().offset(-12);
    anchors(submitButton_).width.equalTo(100);
    anchors(submitButton_).height.equalTo(40);

    // These two stay at the end: the rebuild they lead to anchors the note to the submit button
    // and sets the state of the button and its spending control, so all of them must exist by
    // then.
    fillChooser();
    resetToFirstGateway();
}

void GatewayView::setGateways(const QList<GatewayResponseInfo>& gateways)
{
    gateways_ = gateways;
    // Before set-up there are no widgets to fill. Storing the list is enough, as setupView() fills
    // the chooser from it.
    if (!isSetUp())
        return;
    fillChooser();
    resetToFirstGateway();
}

// Refills the header for the selected currency: several gateways show the chooser and its arrow, a
// single one shows its title as plain text, and none leaves the header blank. It moves the chooser
// to its first entry but leaves selectedGatewayIndex_ alone, so the caller has to bring the two
// back into step, by a reset or by restoring the index.
void GatewayView::fillChooser()
{
    const QList<GatewayResponseInfo> list = currentCurrencyGateways(gateways_);
    chooser_->clear();
    for (const auto& g : list)
        chooser_->addItem(currentText(g.titles).isEmpty() ? g.name : currentText(g.titles));
    chooser_->setCurrentIndex(list.isEmpty() ? -1 : 0);
    const bool one = list.size() == 1;
    chooser_->setVisible(list.size() > 1);
    chooserArrow_->setVisible(list.size() > 1);
    nameLabel()->setText(one ? (currentText(list.first().titles).isEmpty() ? list.first().name : currentText(list.first().titles))
                             : QString());
}

// Filters the list again on each call, so the index is read against the currency selected now. An
// index outside that list, such as 0 when the currency has no gateways, gives nullopt. The result
// is a copy and stays valid if gateways_ is replaced.
std::optional<GatewayResponseInfo> GatewayView::selectedGateway() const
{
    const QList<GatewayResponseInfo> list = currentCurrencyGateways(gateways_);
    if (selectedGatewayIndex_ < 0 || selectedGatewayIndex_ >= list.size())
        return std::nullopt;
    return list.at(selectedGatewayIndex_);
}

void GatewayView::handleCurrencyChanged()
{
    // The other currency's gateways: the chooser is filled with them (an index into the old
    // list would choose another gateway, or none).
    fillChooser();
    resetToFirstGateway();
}

void GatewayView::resetToFirstGateway() { selectGateway(0); }

void GatewayView::selectGateway(int index)
{
    // The index is stored unchecked; selectedGateway() does the range test, and one out of range
    // leads to a form without fields. The callback runs after the rebuild, so its receiver finds
    // the new inputs in place, and it is skipped when there is no gateway.
    selectedGatewayIndex_ = index;
    rebuildGatewayForm();
    if (const auto g = selectedGateway(); g && onNewGateway)
        onNewGateway(*g);
}

// Makes the input for one field. The index becomes its tag, by which storeFieldValue() finds the
// field's description again, so it must be the field's position in fieldsObjects.
QWidget* GatewayView::buildFieldInput(const GatewayFieldItem& field, int index)
{
    auto* input = new CoolEditableTextField(this);
    input->setObjectName(QStringLiteral("gatewayField_%1").arg(field.key));
    input->placeholder = currentText(field.label);
    input->applyPlaceholder();
    input->setTag(index);
    QColor bg = Colors::greyDarkBg();
    bg.setAlphaF(0.65);
    input->setBackgroundColor(bg);
    // textEdited reports the user's typing but not text set in code, so a value written by
    // setText() does not reach the stored values.
    connect(input, &QLineEdit::textEdited, this, [this, input](const QString& text) { storeFieldValue(input, text); });
    if (!field.valueStrings.isEmpty()) {
        auto* choice = new PopupButton(input);
        choice->setObjectName(QStringLiteral("gatewayChoice_%1").arg(field.key));
        // The choice carries the same tag as the field around it, because a pick is stored with
        // the choice itself as the control.
        choice->setProperty("tag", index);
        // Shown in the player's language; what is sent is the room's own word for the choice.
        const QStringList shown = field.shownValues();
        // The visible text and the item's data are kept apart. A missing translation yields an
        // empty text from value(i) but does not shift the words that are sent.
        for (int i = 0; i < field.valueStrings.size(); ++i)
            choice->addItem(shown.value(i), field.valueStrings.at(i));
        choice->setCurrentIndex(0);
        connect(choice, &QComboBox::activated, this, [this, choice] { storeFieldValue(choice, choice->currentData().toString()); });
        anchors(choice).centerY.equalToSuperview();
        anchors(choice).right.equalToSuperview().offset(-6);
        // A third of the field, or more where a choice would not read whole in a third
        // ("Checking"); never over the field's name on its left.
        double widest = 0;
        // The widest of all the title lists and the raw values is taken, so the width still suits
        // after a change of language. With a widest text of 61 the minimum is 61 + 34.3 = 95.3; in
        // a field 260 wide a third is only 85.8, so the minimum, one priority higher, prevails,
        // and it stays under the cap of 143.
        for (const auto& titles : field.valueTitles.values() + QList<QStringList>{field.valueStrings})
            for (const QString& value : titles)
                widest = std::max(widest, QFontMetricsF(choice->font()).horizontalAdvance(value));
        anchors(choice).width.equalTo(anchors(input).width).multipliedBy(0.33).priority(LayoutPriority::DefaultHigh);
        anchors(choice).width.greaterThanOrEqualTo(std::ceil(widest) + kChoiceChrome).priority(LayoutPriority::DefaultHigh + 1);
        anchors(choice).width.lessThanOrEqualTo(anchors(input).width).multipliedBy(0.55);
        anchors(choice).height.equalTo(18);
        choice->addArrow();
        // Such a field is chosen, not typed: the field takes no typing (read-only, no focus) but
        // stays enabled and takes the mouse, as a disabled field, or one that lets clicks through,
        // would keep them from the choice inside it too.
        input->setEditable(false);
        input->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    return input;
}

void GatewayView::localize()
{
    submitButton_->setTitle(buttonText(type_), Qt::white, 15, 18);
    // fillChooser() jumps to the first entry, so the user's position is saved here and restored
    // afterwards. The stored index and the typed values are not touched, and the form is not
    // rebuilt.
    const int chosen = chooser_->currentIndex();
    fillChooser();
    if (chosen >= 0 && chosen < chooser_->count())
        chooser_->setCurrentIndex(chosen);
    const auto g = selectedGateway();
    const QList<GatewayFieldItem> fields = g ? g->fieldsObjects : QList<GatewayFieldItem>{};
    // The inputs were built from this gateway's fields in the same order, so position i names the
    // same field in both lists; the double bound covers lists of different length.
    for (int i = 0; i < textfields_.size() && i < fields.size(); ++i) {
        textfields_.at(i)->placeholder = currentText(fields.at(i).label);
        textfields_.at(i)->setPlaceholderText(*textfields_.at(i)->placeholder);
        if (auto* choice = textfields_.at(i)->findChild<PopupButton*>()) {
            const QStringList shown = fields.at(i).shownValues();
            // Only the visible texts are replaced. Each item keeps its data, the word that is
            // sent, and the current pick stays as it is.
            for (int j = 0; j < choice->count() && j < shown.size(); ++j)
                choice->setItemText(j, shown.at(j));
        }
    }
    const QString note = g ? currentText(g->note) : QString();
    noteLabel_->setVisible(!note.isEmpty());
    noteLabel_->setText(note);
}

void GatewayView::rebuildGatewayForm()
{
    // A choice button is a child of its field and is deleted with it. The list is emptied straight
    // after, as its pointers no longer point to anything.
    for (CoolEditableTextField* f : std::as_const(textfields_))
        delete f;
    textfields_.clear();
    const auto g = selectedGateway();
    const QList<GatewayFieldItem> fields = g ? g->fieldsObjects : QList<GatewayFieldItem>{};
    for (int i = 0; i < fields.size(); ++i) {
        // The cast holds because buildFieldInput() creates a CoolEditableTextField and returns it
        // as a plain QWidget.
        auto* input = static_cast<CoolEditableTextField*>(buildFieldInput(fields.at(i), i));
        anchors(input).left.equalToSuperview().offset(20);
        anchors(input).right.equalToSuperview().offset(-20);
        anchors(input).height.equalTo(32);
        // Rows are 32 high and start every 34, leaving a gap of 2: the tops lie at 8, 42 and 76
        // below the header.
        anchors(input).top.equalTo(anchors(topHeaderView()).bottom).offset(8 + 34 * i);
        // The amount is moved in the selected currency: the field says which.
        if (!fields.at(i).kind)
            CashierAmount::showCurrency(input, Skin::shared()->selectedCurrency());
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        input->show();
        textfields_.append(input);
    }
    QWidget* last = textfields_.isEmpty() ? nullptr : textfields_.last();
    // The note's old constraints may refer to a field just deleted, so they are made anew: below
    // the last field, or below the header when the gateway has no fields.
    Anchors::remakeConstraints(noteLabel_, [&](ViewAnchors& a) {
        if (last)
            a.top.equalTo(anchors(last).bottom).offset(4);
        else
            a.top.equalTo(anchors(topHeaderView()).bottom).offset(6);
        a.bottom.equalTo(anchors(submitButton_).top);
        a.left.equalToSuperview().offset(8);
        a.right.equalToSuperview().offset(-8);
    });
    const QString note = g ? currentText(g->note) : QString();
    noteLabel_->setVisible(!note.isEmpty());
    noteLabel_->setText(note);
    submitButton_->setVisible(g && g->showsSubmit);
    spending_->setAvailable(g.has_value());
    // The new inputs start empty and the old keys belong to the previous gateway, so what was
    // stored for it must not go out with the next request.
    hashMap_.clear();
    amount_.clear();
}

// Finds the field through the control's tag and files the text: a field without a kind is the
// amount, the others go into hashMap_ by key. A control with no tag counts as -1 and is ignored,
// as is a tag beyond the current gateway's fields.
void GatewayView::storeFieldValue(QWidget* control, const QString& text)
{
    const auto g = selectedGateway();
    const int tag = control->property("tag").isValid() ? control->property("tag").toInt() : -1;
    if (!g || tag < 0 || tag >= g->fieldsObjects.size())
        return;
    const GatewayFieldItem& field = g->fieldsObjects.at(tag);
    if (!field.kind)
        amount_ = text;
    else
        hashMap_.insert(field.key, text);
}

void GatewayView::refuse(const QString& message)
{
    if (showError)
        showError(String::error(), message);
}

// Gathers what was stored, reads the amount into whole smallest units and passes it to the branch
// for this form's type. False means that nothing was sent.
bool GatewayView::submitGateway()
{
    const auto g = selectedGateway();
    if (!g)
        return false;
    // Stays unset, rather than becoming an empty object, when no field besides the amount has a
    // stored value; submitWithdrawal() relies on telling the two apart.
    std::optional<QJsonObject> bankingInfo;
    if (!hashMap_.isEmpty()) {
        QJsonObject info;
        for (auto it = hashMap_.cbegin(); it != hashMap_.cend(); ++it)
            info.insert(it.key(), it.value());
        bankingInfo = info;
    }
    const Currency currency = Skin::shared()->selectedCurrency();
    const bool withdrawal = type_ == GatewayViewType::withdraw;
    const QString fallback = withdrawal ? String::pleaseInputWithdrawalAmount() : String::inputDepositAmount();
    QString why;
    const auto units = CashierAmount::read(amount_, currency.multiplier, fallback, &why,
                                           withdrawal ? QString() : String::depositAmountTooSmall());
    if (!units) {
        refuse(why);
        return false;
    }
    return type_ == GatewayViewType::withdraw ? submitWithdrawal(*units, bankingInfo, *g) : submitDeposit(*units, *g);
}

// Checks the balance first and the mandatory fields second, so a player short of funds hears about
// that before being asked for details. Sending is reached only when both pass.
bool GatewayView::submitWithdrawal(qint64 units, const std::optional<QJsonObject>& bankingInfo, const GatewayResponseInfo& gateway)
{
    const Currency currency = Skin::shared()->selectedCurrency();
    // Both sides are in smallest units. Withdrawing the whole balance is allowed: with 5000 units,
    // 5000 passes and 5001 is refused.
    if (UserManager::shared()->balanceUnits(currency.currencyID) < units) {
        refuse(String::notEnoughFunds());
        return false;
    }
    for (const GatewayFieldItem& f : gateway.fieldsObjects) {
        // The amount field has no kind and is never put into bankingInfo, so looking for its key
        // there would refuse every withdrawal; it has been checked already.
        if (!f.kind || !f.isMandatory)
            continue;
        if (!bankingInfo || !bankingInfo->contains(f.key)) {
            refuse(String::fieldMandatory().arg(currentText(f.label)));
            return false;
        }
    }
    Socket::shared()->withdraw(units, bankingInfo, gateway.name, Skin::shared()->selectedCurrency().currencyID);
    return true;
}

bool GatewayView::submitDeposit(qint64 units, const GatewayResponseInfo& gateway)
{
    const Currency currency = Skin::shared()->selectedCurrency();
    // Widened to 64 bits for the product below: with a multiplier of 100000 the limit is
    // 1,000,000,000,000 units, far beyond a 32-bit int.
    const qint64 multiplier = qint64(currency.multiplier);
    // Caps a deposit at ten million whole units of the currency, the exact limit still passing.
    // The cap applies only to multipliers above 1000; a currency with a multiplier of 100 skips
    // it.
    if (multiplier > 1000 && units > 10'000'000 * multiplier) {
        refuse(String::amountToBig());
        return false;
    }
    Socket::shared()->deposit(units, gateway.name, QString(QLatin1String("")), Skin::shared()->selectedCurrency().currencyID);
    return true;
}
