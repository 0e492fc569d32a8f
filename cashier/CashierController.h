#pragma once

#include "widgets/controllers/BaseController.h"

// The cashier tab of the lobby root. Its view is a BaseView.
class CashierController : public BaseController {
    Q_OBJECT
public:
    explicit CashierController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
};
