#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "exchange/ServerList.h"

class QLabel;
class QLineEdit;

// Adding or changing one server of "Настройки": an update server (its
// address) or a ratings server (address, country, comment, login, password).
// OK keeps the dialog open, with the reason shown, while the entry is refused.
class ServerDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Update, Ratings };
    // check gets the entry (Windows-1251) and says why it is refused, or nothing.
    using Check = std::function<std::optional<std::string>(const snedar::RatingServer&)>;
    ServerDialog(Kind kind, const snedar::RatingServer& entry, Check check, QWidget* parent = nullptr);

    // The accepted entry, Windows-1251; for an update server only name is set.
    const snedar::RatingServer& entry() const { return m_entry; }

    QLineEdit* m_address = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_comment = nullptr;
    QLineEdit* m_login = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_problem = nullptr;

    void accept() override;

private:
    Kind m_kind;
    Check m_check;
    snedar::RatingServer m_entry;
};
