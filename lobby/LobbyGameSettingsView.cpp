#include "lobby/LobbyGameSettingsView.h"

#include "engine/core/Strings.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/skin/Skin.h"
#include "engine/table/GameTypes.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"
#include "widgets/platform/Anchors.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDropdownButtonHeight = 22;
} // namespace

LobbyGameSettingsView::LobbyGameSettingsView(DropdownType type, QWidget* parent)
    : BaseView(parent), type_(type), dropdownButton_(new PopupButton(this)), topLabel_(new LabelText(this))
{
}

LobbyGameSettingsView::~LobbyGameSettingsView() = default;

QString LobbyGameSettingsView::titleKey(DropdownType type)
{
    switch (type) {
    case DropdownType::stakes: return QStringLiteral("LABEL.STAKES");
    case DropdownType::limit: return QStringLiteral("LABEL.LIMIT");
    case DropdownType::speed: return QStringLiteral("LABEL.SPEED");
    case DropdownType::tableOptions: return QStringLiteral("LABEL.TABLEOPTIONS");
    case DropdownType::currency: return QStringLiteral("LABEL.CURRENCY");
    case DropdownType::gameTypes: return QStringLiteral("LABEL.VARIANT");
    }
    return {};
}

QString LobbyGameSettingsView::filterKey(DropdownType type)
{
    switch (type) {
    case DropdownType::currency: return QStringLiteral("Currency");
    case DropdownType::gameTypes: return QStringLiteral("Variants");
    default: return String::forceEnglish(titleKey(type));
    }
}

QString LobbyGameSettingsView::allItem() { return QStringLiteral("All"); }

QStringList LobbyGameSettingsView::dropdownItems(DropdownType type)
{
    QStringList items;
    switch (type) {
    case DropdownType::currency:
        for (const Currency& c : withoutTourney(Skin::shared()->currencies()))
            items << c.name();
        break;
    case DropdownType::gameTypes:
        for (const Variant2& v : Variant2::allCases())
            items << v.getStringName();
        break;
    default:
        items = Filters::allFilters().value(titleKey(type));
        break;
    }
    // Every list ends with the choice that filters nothing, so that the dropdown can show it.
    if (!items.isEmpty() && !items.contains(allItem()))
        items << allItem();
    return items;
}

void LobbyGameSettingsView::setupView()
{
    // 1. Title.
    topLabel_->setFont(Fonts::customFont(kTitleSize));
    topLabel_->setTextColor(Colors::rgb(106, 107, 108));
    topLabel_->setMaximumNumberOfLines(1);
    topLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
    topLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    topLabel_->setObjectName(QStringLiteral("topLabel"));
    anchors(topLabel_).top.equalToSuperview();
    anchors(topLabel_).left.equalToSuperview();
    anchors(topLabel_).right.lessThanOrEqualTo(anchors(this).right);
    // The title's line keeps its height when the title steps down in size, so every dropdown of
    // the row stays on one line.
    anchors(topLabel_).height.equalTo(std::ceil(QFontMetricsF(Fonts::customFont(kTitleSize)).height()));

    // 2. Dropdown.
    dropdownButton_->setObjectName(QStringLiteral("dropdownButton"));
    fillItems(false);
    showFilterInForce();
    connect(dropdownButton_, qOverload<int>(&QComboBox::activated), this, &LobbyGameSettingsView::valueChangedForPopupButton);
    anchors(dropdownButton_).left.equalToSuperview();
    anchors(dropdownButton_).right.equalToSuperview();
    anchors(dropdownButton_).height.equalTo(kDropdownButtonHeight);
    anchors(dropdownButton_).top.equalTo(anchors(topLabel_).bottom).offset(1);
    dropdownButton_->addArrow();

    // 3. Texts.
    localize();

    // 4. The currency list follows the engine.
    if (type_ == DropdownType::currency)
        addListener(&LobbyGameSettingsView::updateCurrencies, NotificationNames::currenciesUpdated);
}

void LobbyGameSettingsView::fitTitle()
{
    // The title keeps to one line across the dropdown: it steps down from 14 until it fits, and
    // only a title still too long at the smallest size is cut short.
    if (width() <= 0)
        return;
    const double room = width() - 4; // a label lays its text out 2 points inside each side
    const QString title = topLabel_->text();
    const QFont font = Fonts::customFontFitting(kTitleSize, kSmallestTitleSize, [&title, room](const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(title) <= room;
    });
    if (font != topLabel_->font()) {
        topLabel_->setFont(font);
        Anchors::setNeedsLayout(this);
    }
}

void LobbyGameSettingsView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    fitTitle();
}

void LobbyGameSettingsView::localize()
{
    topLabel_->setText(String::clean(titleKey(type_)));
    // The title's width follows its new text ("Variant" becomes the longer "Variante").
    Anchors::setNeedsLayout(this);
    fitTitle();
    fillItems(false);
    showFilterInForce();
}

void LobbyGameSettingsView::fillItems(bool englishTitles)
{
    const QSignalBlocker quiet(dropdownButton_);
    dropdownButton_->clear();
    for (const QString& item : dropdownItems(type_)) {
        // The filters' choices (and "All") read in the player's language ("No Limit" is
        // LABEL.NO_LIMIT); currency and game names are the room's. After a change of the
        // currencies their names show in English; "All" is no currency and keeps the language.
        const bool filterChoice = item == allItem() || (type_ != DropdownType::currency && type_ != DropdownType::gameTypes);
        if (englishTitles && item != allItem())
            dropdownButton_->addItem(String::forceEnglish(item));
        else
            dropdownButton_->addItem(filterChoice ? String::clean(QStringLiteral("LABEL.") + QString(item).toUpper().replace(QLatin1Char(' '), QLatin1Char('_')))
                                                  : String::clean(item));
    }
}

QString LobbyGameSettingsView::valueFor(int index) const
{
    // The choice is looked up by its position in a fresh copy of the engine's list.
    const QStringList items = dropdownItems(type_);
    if (index < 0 || index >= items.size())
        return {};
    const QString& item = items.at(index);
    if (item == allItem())
        return item;
    switch (type_) {
    case DropdownType::currency: {
        const QList<Currency> all = Skin::shared()->currencies();
        const auto it = std::find_if(all.begin(), all.end(), [&item](const Currency& c) { return c.name() == item; });
        return it != all.end() ? it->filterValue() : QString();
    }
    case DropdownType::gameTypes:
        return Variant2::allCases().value(index).getStringName();
    default:
        return item;
    }
}

int LobbyGameSettingsView::indexInForce() const
{
    const int count = int(dropdownItems(type_).size());
    const QString stored = PokerFilters::shared()->filter(filterKey(type_));
    if (!stored.isEmpty())
        for (int i = 0; i < count; ++i)
            if (valueFor(i) == stored)
                return i;
    return count - 1; // "All", or no item at all
}

void LobbyGameSettingsView::showFilterInForce()
{
    const QSignalBlocker quiet(dropdownButton_);
    const int index = indexInForce();
    dropdownButton_->setCurrentIndex(index < dropdownButton_->count() ? index : -1);
}

void LobbyGameSettingsView::valueChangedForPopupButton(int index)
{
    const QString value = valueFor(index);
    if (value.isEmpty()) {
        showFilterInForce();
        return;
    }
    PokerFilters::shared()->setFilter(filterKey(type_), value);
    emit filterChosen(type_, value);
}

void LobbyGameSettingsView::updateCurrencies()
{
    fillItems(true);
    showFilterInForce();
}
