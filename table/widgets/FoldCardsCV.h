#pragma once

// The user's own hole cards, shown over the table after he has folded, under a "Folded" label.

#include "table/widgets/FoldCardDataSource.h"
#include "widgets/Cells.h"
#include "widgets/Labels.h"

#include <QPointer>

#include <memory>

class FoldCardsCV : public CollectionView {
    Q_OBJECT
public:
    explicit FoldCardsCV(QWidget* parent = nullptr);

    // Once, after the view is made: hidden, the overlapping layout (42.5 x 85 cards), the label.
    virtual void configureFoldedCards();
    // On every refresh of the table's controls: shown while the user has folded (never on the
    // replay table), with his cards.
    virtual void updateFoldedCards(const std::shared_ptr<ActiveTableModel>& table);
    virtual void configureLabel();

    LabelText* label() const { return label_; }
    FoldCardDataSource& dataSourceObject() { return dataSourceObject_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<LabelText> label_;
    FoldCardDataSource dataSourceObject_;
};
