// The first page: from the Internet or from a folder.
#include "ui/update/UpdateWindow.h"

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

// Builds the page that asks whether the update comes from the Internet or from a folder, and acts
// on the answer. The two radio buttons hold the choice until leaveFirstPage copies it into the
// session's localUpdate and opens the matching page; cancelAtFirstPage ends the dialog instead.
// The stack must exist before the page is built, and the session before the page is left.
void UpdateWindow::buildFirstPage() {
    m_firstPage = newPage("FirstPage");
    auto* h = new QHBoxLayout(m_firstPage);
    h->setContentsMargins(0, 0, 8, 8);
    auto* strip = new Wallpaper(m_firstPage, Wallpaper::Mode::Stretch);
    strip->setObjectName("Image1");
    strip->setFixedWidth(140);
    auto* sv = new QVBoxLayout(strip);
    auto* pic = new QLabel(strip);
    pic->setObjectName("Image2");
    pic->setAlignment(Qt::AlignCenter);
    // Spare height is shared 1 to 2, so the picture sits above the middle: of 300 spare pixels,
    // 100 go above it and 200 below.
    sv->addStretch(1);
    sv->addWidget(pic);
    sv->addStretch(2);
    h->addWidget(strip);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(12, 16, 4, 0);
    m_fromInternet = new QRadioButton(u("Получение обновления из Internet"), m_firstPage);
    m_fromInternet->setObjectName("RadioInternet");
    // Radio buttons with the same parent exclude each other in Qt, so this one is the default and
    // leaveFirstPage needs to look at one button only.
    m_fromInternet->setChecked(true);
    QFont bold = m_fromInternet->font();
    bold.setBold(true);
    m_fromInternet->setFont(bold);
    right->addWidget(m_fromInternet);
    QLabel* t1 =
        paragraph(m_firstPage, u("Вы получите возможность подключиться к одному из наших серверов и получить "
                                 "самые последние обновления рецептов."));
    t1->setContentsMargins(22, 0, 0, 0);
    t1->setObjectName("InternetText");
    right->addWidget(t1);
    m_noServerNote = redLabel(
        m_firstPage, lines({"Сервер обновлений не задан. Добавьте его",
                            "адрес в закладке «Настройки», группа", "«Серверы», кнопка «Обновление...»."}));
    m_noServerNote->setObjectName("NoServerNote");
    m_noServerNote->setContentsMargins(22, 0, 0, 0);
    // A hidden widget takes no room in the layout, so the page shows no gap here until the note is
    // needed.
    m_noServerNote->hide();
    right->addWidget(m_noServerNote);
    right->addSpacing(14);
    m_fromLocal = new QRadioButton(u("Получение обновления из локальной папки"), m_firstPage);
    m_fromLocal->setObjectName("RadioLocal");
    m_fromLocal->setFont(bold);
    right->addWidget(m_fromLocal);
    QLabel* t2 =
        paragraph(m_firstPage, u("Вы можете выбрать этот режим, если получили от автора архив с "
                                 "добавлениями к базе данных и разместили его в папке на Вашем жёстком "
                                 "диске."));
    t2->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t2);
    right->addSpacing(8);
    QLabel* warn = redLabel(m_firstPage, u("Внимание!"));
    warn->setContentsMargins(22, 0, 0, 0);
    right->addWidget(warn);
    QLabel* t3 =
        paragraph(m_firstPage, u("После локального обновления рекомендуем подключиться к серверу для докачки "
                                 "самых последних обновлений."));
    t3->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t3);
    right->addStretch(1);
    m_firstCancelButton = button(m_firstPage, "BitBtn2", u("Отмена"));
    m_firstContinueButton = button(m_firstPage, "BitBtn3", u("Продолжить"));
    right->addLayout(rightButtonRow({m_firstCancelButton, m_firstContinueButton}));
    h->addLayout(right, 1);
    connect(m_firstCancelButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn2Click);
    connect(m_firstContinueButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn3Click);
    m_stack->addWidget(m_firstPage);
}

// localUpdate is written first because both the page and the focus are picked from it. The focus
// moves last, to a widget on the page just shown: the path field for a folder, the connect button
// for the Internet.
void UpdateWindow::leaveFirstPage() {
    m_session->localUpdate = !m_fromInternet->isChecked();
    showPage(m_session->localUpdate ? m_localPage : m_serverPage);
    if (m_session->localUpdate)
        m_path->setFocus();
    else
        m_connectButton->setFocus();
}

// Calls done() directly with the Rejected code, without passing through reject().
void UpdateWindow::cancelAtFirstPage() {
    done(QDialog::Rejected);
}
