/*
 * Shows a form for one server, with five fields for a ratings server and only the address for an
 * update server, and stays open until the entry passes. accept reads the fields back as
 * Windows-1251 and then asks the caller's m_check; only when neither step objects does m_entry
 * take the new values and the dialog close. After a cancel, entry() still returns what the
 * constructor was given.
 */
#include "ui/pages/ServerDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "ui/QtPlatform.h"

using snedar::ui::u;

namespace {

QString fromCp(const std::string& s) {
    return QString::fromStdString(snedar::toUtf8(s));
}

} // namespace

ServerDialog::ServerDialog(Kind kind, const snedar::RatingServer& entry, Check check, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_check(std::move(check)), m_entry(entry) {
    setObjectName("ServerDialog");
    const bool ratings = kind == Kind::Ratings;
    setWindowTitle(ratings ? u("Сервер для обмена рейтингами") : u("Сервер обновления базы"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Adds one labelled row and returns its edit. The pointers of fields that are not made stay
    // null, and accept relies on that to skip them.
    auto field = [&](const char* name, const std::string& value, const char* label, const char* hint) {
        auto* e = new QLineEdit(fromCp(value), this);
        e->setObjectName(name);
        e->setPlaceholderText(u(hint));
        e->setMinimumWidth(300);
        form->addRow(u(label), e);
        return e;
    };
    if (ratings) {
        m_address =
            field("ServerAddress", entry.name, "Имя сервера:", "ftp.example.org или 192.168.1.5:2121");
        m_country = field("ServerCountry", entry.country, "Страна:", "Россия");
        m_comment = field("ServerComment", entry.comment, "Комментарий:", "рейтинги друзей");
        m_login = field("ServerLogin", entry.user, "Пользователь:", "anonymous");
        m_password = field("ServerPassword", entry.password, "Пароль:", "");
        m_password->setEchoMode(QLineEdit::Password);
    } else {
        m_address = field("ServerAddress", entry.name, "Адрес:", "http://example.org");
    }
    v->addLayout(form);
    auto* note = new QLabel(ratings ? u("На сервере рейтинги лежат в папке reiting рядом с папкой,\n"
                                        "в которую попадает пользователь после входа.")
                                    : u("Обновление берётся из папки snedup/ по этому адресу:\n"
                                        "адрес/snedup/index.db и файлы рядом с ним."),
                            this);
    note->setTextFormat(Qt::PlainText);
    v->addWidget(note);
    m_problem = new QLabel(this);
    m_problem->setObjectName("ServerProblem");
    // Plain text keeps characters such as < in a reason from being taken for markup.
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet("color: #a00000");
    m_problem->hide();
    v->addWidget(m_problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ServerOk");
    buttons->button(QDialogButtonBox::Cancel)->setText(u("Отмена"));
    // OK goes to the override, which reaches QDialog::accept only after the checks, so pressing it
    // does not close the dialog by itself.
    connect(buttons, &QDialogButtonBox::accepted, this, &ServerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ServerDialog::reject);
    v->addWidget(buttons);
}

void ServerDialog::accept() {
    snedar::RatingServer e;
    std::string unencodable;
    // Converts one field. Only the first field that cannot be encoded supplies the message, so the
    // user is told of one problem at a time, in the order of the calls below.
    auto take = [&](QLineEdit* edit, std::string& to) {
        if (!edit)
            return;
        auto c = snedar::fromUtf8(edit->text().toStdString());
        if (!c.ok() && unencodable.empty())
            unencodable = snedar::unencodableMessage(c);
        to = c.text;
    };
    take(m_address, e.name);
    take(m_country, e.country);
    take(m_comment, e.comment);
    take(m_login, e.user);
    take(m_password, e.password);
    // m_check is called only when every field could be converted, so it does not judge text
    // altered by a failed conversion.
    std::optional<std::string> problem;
    if (!unencodable.empty())
        problem = unencodable;
    else
        problem = m_check(e);
    // Returning without QDialog::accept keeps the dialog running with the typed values in place
    // for another try; m_entry is not touched.
    if (problem) {
        m_problem->setText(fromCp(*problem));
        m_problem->show();
        return;
    }
    // Stored as typed: m_check gets a const reference, so any tidying it does for its own test is
    // not kept here. It is set before closing, so that entry() is ready when exec returns.
    m_entry = e;
    QDialog::accept();
}
