// The lobby root's casino games: the header's casino chooser hands over the chosen game; a game
// that wants a buy-in ("buyInAmount" is "##") asks for the amount first; then the game opens in a
// casino window of its own, with the player's name and the amount filled into its address.
#include "app/CasinoWebController.h"
#include "app/PokerRootController.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Amount.h"
#include "engine/core/Strings.h"
#include "engine/lobby/CasinoInfo.h"
#include "engine/skin/Skin.h"
#include "widgets/BetButton.h"
#include "widgets/TextFields.h"
#include "widgets/popups/AlertManager.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/popups/QivMessagePopup.h"

namespace {
// The value a game marks "fill this in" with.
const QString kPlaceholder = QStringLiteral("##");
} // namespace

void PokerRootController::launchCasinoItem(const std::shared_ptr<CasinoInfo>& item)
{
    if (!item)
        return;
    if (item->parameters.value(QStringLiteral("buyInAmount")) != kPlaceholder) {
        openCasinoWindow(item, std::nullopt);
        return;
    }
    const Currency currency = Skin::shared()->selectedCurrency();
    auto alert = QivAlertView::create(String::add(), UserManager::shared()->getAvailable(currency));
    alert->addCancelButton();
    auto* field = new PokerTextField(false, false, 40);
    field->setObjectName(QStringLiteral("casinoAmount"));
    field->setPlaceholderText(String::amount());
    field->setValidator(new OnlyIntegerValueFormatter(field));
    alert->textfields.append(field);
    auto* confirm = new BetButton;
    confirm->setObjectName(QStringLiteral("casinoAmountConfirm"));
    confirm->setAttributedTitle({String::confirm(), Fonts::customFont(13), Qt::white});
    alert->addButton(confirm, [self = QPointer<PokerRootController>(this), item](QivAlertView& a) {
        if (self)
            self->confirmCasinoAmount(a, item);
    });
    alertManager()->present(alert, view());
}

void PokerRootController::confirmCasinoAmount(QivAlertView& alert, const std::shared_ptr<CasinoInfo>& item)
{
    auto* field = alert.textfields.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(alert.textfields.first().data());
    const QString text = field ? field->text().trimmed() : QString();
    bool whole = false;
    const qint64 amount = text.toLongLong(&whole, 10);
    // Nothing, no whole number, or nothing to play with: the game does not open.
    if (!whole || amount <= 0) {
        showMessage(String::error(), String::enterAmount(), view());
        return;
    }
    // The amount goes to the game as typed, in the selected currency's units.
    if (double(amount) > UserManager::shared()->availableCurrencyFor(Skin::shared()->selectedCurrency())) {
        showMessage(String::error(), String::notEnoughFunds(), view());
        return;
    }
    openCasinoWindow(item, amount);
}

void PokerRootController::openCasinoWindow(const std::shared_ptr<CasinoInfo>& item, std::optional<qint64> amount)
{
    const auto user = UserManager::shared()->currentUser;
    if (!item || !user)
        return;
    const auto product = item->parameters.constFind(QStringLiteral("product"));
    if (product == item->parameters.constEnd() || product->isEmpty())
        return;
    QHash<QString, QString> replacements{{QStringLiteral("product"), *product}};
    if (item->parameters.value(QStringLiteral("username")) == kPlaceholder)
        replacements.insert(QStringLiteral("username"), user->userName);
    if (amount)
        replacements.insert(QStringLiteral("buyInAmount"), QString::number(*amount));
    // The buy-in as every amount reads ("$25", "25 $" in German), for a page that shows it: the
    // typed amount, or the game's own, in the selected currency's display unit.
    bool whole = false;
    const qint64 buyIn = amount ? *amount : item->parameters.value(QStringLiteral("buyInAmount")).toLongLong(&whole);
    if (amount || whole) {
        const Currency currency = Skin::shared()->selectedCurrency();
        replacements.insert(QStringLiteral("buyInText"),
                            Amount::format(Amount::unitsFromDisplay(double(buyIn), currency.multiplier), currency));
    }
    emit casinoWindowRequested(new CasinoWebController(item, replacements), item->name);
}
