#pragma once

#include "engine/lobby/CasinoInfo.h"
#include "widgets/popups/QivPopup.h"

#include <QList>

#include <functional>
#include <memory>

class Button;
class CasinoCell;
class VirtualTableView;

// The casino chooser (300 x 420): the operator's casino games as the engine knew them when the
// chooser was made, one row each. A double click hands the row's game to onSelectedItem and
// closes the chooser; Close closes it without a choice.
// Original name: CasinoMacView.
class CasinoChooserView : public QivPopup {
    Q_OBJECT
public:
    static constexpr int rowHeight = 110; // a 100-high panel and the 10 to the next one

    explicit CasinoChooserView(const QSizeF& size = QSizeF(300, 420));

    std::function<void(const std::shared_ptr<CasinoInfo>&)> onSelectedItem;

    const QList<std::shared_ptr<CasinoInfo>>& gameArray() const { return gameArray_; }
    int selectedRow() const { return selectedRow_; }
    void setSelectedRow(int row);
    // The double click: reports the selected game (when there is one) and closes.
    void selectCasinoAndClose();

    VirtualTableView* table() const { return table_; }
    Button* closeButton() const { return closeButton_; }
    CasinoCell* cellAt(int row) const;

protected:
    void setupView() override;

private:
    QWidget* configureCell(int row, QWidget* reusable);

    VirtualTableView* table_ = nullptr;
    Button* closeButton_ = nullptr;
    QList<std::shared_ptr<CasinoInfo>> gameArray_;
    int selectedRow_ = -1;
};
