// The first page: from the Internet or from a folder.
#include "ui/update/TConnectf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/update/UpdateWindowParts.h"
#include "update/UpdateSession.h"

using namespace snedar::ui::update_window;

void TConnectf::buildFirstPage() {
    FirstPage = newPage("FirstPage");
    auto* h = new QHBoxLayout(FirstPage);
    h->setContentsMargins(0, 0, 8, 8);
    auto* strip = new Wallpaper(FirstPage, Wallpaper::Mode::Stretch);
    strip->setObjectName("Image1");
    strip->setFixedWidth(140);
    auto* sv = new QVBoxLayout(strip);
    auto* pic = new QLabel(strip);
    pic->setObjectName("Image2");
    pic->setAlignment(Qt::AlignCenter);
    sv->addStretch(1);
    sv->addWidget(pic);
    sv->addStretch(2);
    h->addWidget(strip);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(12, 16, 4, 0);
    RadioInternet = new QRadioButton(u("Получение обновления из Internet"), FirstPage);
    RadioInternet->setObjectName("RadioInternet");
    RadioInternet->setChecked(true);
    QFont bold = RadioInternet->font();
    bold.setBold(true);
    RadioInternet->setFont(bold);
    right->addWidget(RadioInternet);
    QLabel* t1 =
        paragraph(FirstPage, u("Вы получите возможность подключиться к одному из наших серверов и получить "
                               "самые последние обновления рецептов."));
    t1->setContentsMargins(22, 0, 0, 0);
    t1->setObjectName("InternetText");
    right->addWidget(t1);
    NoServerNote = redLabel(
        FirstPage, lines({"Сервер обновлений не задан. Добавьте его", "адрес в закладке «Настройки», группа",
                          "«Серверы», кнопка «Обновление...»."}));
    NoServerNote->setObjectName("NoServerNote");
    NoServerNote->setContentsMargins(22, 0, 0, 0);
    NoServerNote->hide();
    right->addWidget(NoServerNote);
    right->addSpacing(14);
    RadioLocal = new QRadioButton(u("Получение обновления из локальной папки"), FirstPage);
    RadioLocal->setObjectName("RadioLocal");
    RadioLocal->setFont(bold);
    right->addWidget(RadioLocal);
    QLabel* t2 =
        paragraph(FirstPage, u("Вы можете выбрать этот режим, если получили от автора архив с "
                               "добавлениями к базе данных и разместили его в папке на Вашем жёстком "
                               "диске."));
    t2->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t2);
    right->addSpacing(8);
    QLabel* warn = redLabel(FirstPage, u("Внимание!"));
    warn->setContentsMargins(22, 0, 0, 0);
    right->addWidget(warn);
    QLabel* t3 =
        paragraph(FirstPage, u("После локального обновления рекомендуем подключиться к серверу для докачки "
                               "самых последних обновлений."));
    t3->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t3);
    right->addStretch(1);
    BitBtn2 = button(FirstPage, "BitBtn2", u("Отмена"));
    BitBtn3 = button(FirstPage, "BitBtn3", u("Продолжить"));
    right->addLayout(rightButtonRow({BitBtn2, BitBtn3}));
    h->addLayout(right, 1);
    connect(BitBtn2, &QPushButton::clicked, this, &TConnectf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TConnectf::BitBtn3Click);
    m_stack->addWidget(FirstPage);
}

void TConnectf::BitBtn3Click() {
    m_session->localUpdate = !RadioInternet->isChecked();
    showPage(m_session->localUpdate ? LocalPage : ServerPage);
    if (m_session->localUpdate)
        PathEdit->setFocus();
    else
        ButtonConnect->setFocus();
}

void TConnectf::BitBtn2Click() {
    done(QDialog::Rejected);
}
