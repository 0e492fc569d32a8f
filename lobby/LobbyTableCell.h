#pragma once

#include "widgets/Cells.h"

#include <memory>

class LobbyCellContentView;
struct LobbyTable;

// The view of one row of the lobby list: the row content filling the cell. The list handles the
// mouse on its rows, so the cell lets every click through.
class LobbyTableCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit LobbyTableCell(QWidget* parent = nullptr);

    LobbyCellContentView* container() const { return container_; }
    std::shared_ptr<LobbyTable> data() const { return data_; }
    // Shows the entry in the row.
    void setData(const std::shared_ptr<LobbyTable>& data);

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LobbyCellContentView* container_;
    std::shared_ptr<LobbyTable> data_;
};
