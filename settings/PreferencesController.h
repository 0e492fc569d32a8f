#pragma once

#include "widgets/controllers/BaseController.h"

// The content of the preferences window.
class PreferencesController : public BaseController {
    Q_OBJECT
public:
    explicit PreferencesController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
};
