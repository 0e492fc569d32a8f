#pragma once

#include "widgets/BaseView.h"

#include <QStringList>

class LabelText;
class PopupButton;

// The lobby's filters, by their position in the filter row.
enum class DropdownType : int { stakes = 0, limit = 1, speed = 2, tableOptions = 3, currency = 4, gameTypes = 5 };

// One of the lobby's filter dropdowns: a small grey title over a pop-up button. Its items are
// the engine's filter values (shown localized), the last of them "All", which filters nothing (the
// currency and game-type lists get one too). A choice is written at once into the engine's filter
// store under the dropdown's key, as the item itself, never its localized title, and announced
// (filterChosen) so that the lobby asks for its list again.
//
// The dropdown always shows the filter in force: the item whose value the store holds, or "All"
// when it holds none. A language change re-titles the items; the currency dropdown follows the
// engine's currency list (currenciesUpdated).
class LobbyGameSettingsView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyGameSettingsView(DropdownType type, QWidget* parent = nullptr);
    ~LobbyGameSettingsView() override;

    DropdownType type() const { return type_; }
    PopupButton* dropdownButton() const { return dropdownButton_; }
    LabelText* topLabel() const { return topLabel_; }

    // The items of a type, as the engine gives them (filter values, currency or variant names),
    // "All" last.
    static QStringList dropdownItems(DropdownType type);
    // The item that filters nothing.
    static QString allItem();
    // The title key of a type ("LABEL.STAKES", ...).
    static QString titleKey(DropdownType type);
    // The key the choice is stored under.
    static QString filterKey(DropdownType type);

    // The position of the filter in force ("All" when the store holds none of the items), and
    // the dropdown showing it.
    int indexInForce() const;
    void showFilterInForce();

    void localize() override;
    // The action of the dropdown: writes the chosen item.
    void valueChangedForPopupButton(int index);
    // currenciesUpdated: the currency items again, in their English forms; no selection restored.
    void updateCurrencies();

    // The title's size, and the smallest it steps down to so as to fit across the dropdown.
    static constexpr double kTitleSize = 14;
    static constexpr double kSmallestTitleSize = 9;

signals:
    // A choice was written into the filter store.
    void filterChosen(DropdownType type, const QString& value);

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTitle();
    void fillItems(bool englishTitles);
    // The value a choice of item `index` writes; empty when there is none.
    QString valueFor(int index) const;
    DropdownType type_;
    PopupButton* dropdownButton_;
    LabelText* topLabel_;
};
