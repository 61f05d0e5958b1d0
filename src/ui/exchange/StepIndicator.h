#pragma once

#include <QLabel>

#include "exchange/ExchangeSteps.h"

// One step of a page: grey and sunken at first, raised while it runs,
// sunken green when done, red when it failed.
class StepIndicator : public QLabel {
    Q_OBJECT
public:
    StepIndicator(const QString& text, QWidget* parent = nullptr);
    void setLook(snedar::StepLook look);
    // A line under the step's name ("получено 2 из 4"); cleared by the next Idle look.
    void setNote(const QString& note);
    snedar::StepLook look() const { return m_look; }

private:
    QString m_name;
    snedar::StepLook m_look = snedar::StepLook::Idle;
};
