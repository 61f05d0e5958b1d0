/*
 * Lays out a picture and a notice on the left and two large buttons on the right, and opens the
 * window behind each button. The ratings button goes straight to its window, while the update
 * button goes through ButtonConnectClick to openUpdateWindow. Folder, platform and proxy are taken
 * from the context at the moment of the click, not when the page is built.
 */
#include "ui/pages/UpdatePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Proxy.h"
#include "ui/PageContext.h"
#include "ui/exchange/ExchangeWindow.h"
#include "ui/update/ProgramRestart.h"
#include "ui/update/UpdateWindow.h"

namespace {

// The minimum width matters little on this page, since the constructor later fixes the width of
// both buttons at 300 pixels or more; the height of 56 remains.
QPushButton* bigButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(230, 56);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    b->setFont(f);
    return b;
}

} // namespace

UpdatePage::UpdatePage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("UpdatePage");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(16, 16, 16, 16);
    h->setSpacing(24);

    auto* left = new QVBoxLayout;
    m_picture = new QLabel(this);
    m_picture->setObjectName("Image10");
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(160, 160);
    left->addWidget(m_picture);
    auto* note = new QLabel(QString::fromUtf8("Для работы этих режимов на Вашем\n"
                                              "компьютере должно быть установлено\n"
                                              "соединение с Internet"),
                            this);
    note->setObjectName("UpdateNote");
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    // A label normally leaves its background unpainted; without this the teal Window colour set
    // below would not show.
    note->setAutoFillBackground(true);
    note->setMargin(8);
    QPalette p = note->palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    note->setPalette(p);
    left->addWidget(note);
    left->addStretch(1);
    h->addLayout(left);

    auto* right = new QVBoxLayout;
    // Equal stretches above and below keep the pair of buttons in the middle of the height.
    right->addStretch(1);
    m_connectButton =
        bigButton(this, "ButtonConnect", QString::fromUtf8("Произвести обновление\nбазы данных"));
    m_exchangeButton =
        bigButton(this, "SpeedButton46", QString::fromUtf8("Обмен рейтингами\nкулинарных рецептов"));
    // Buttons of a button's size, centred, also on a maximised window.
    for (QPushButton* b : {m_connectButton, m_exchangeButton})
        b->setFixedWidth(std::max(300, b->sizeHint().width()));
    right->addWidget(m_connectButton, 0, Qt::AlignHCenter);
    right->addSpacing(16);
    right->addWidget(m_exchangeButton, 0, Qt::AlignHCenter);
    right->addStretch(1);
    h->addLayout(right, 1);
    // SpeedButton46Click
    connect(m_exchangeButton, &QPushButton::clicked, this, [this] {
        snedar::ui::openRatingsExchange(&m_context.mainWindow(), m_context.appFolder(), m_context.platform());
    });

    // A public member, so it can be replaced after construction. openUpdateWindow reads it at each
    // opening, and the replacement then applies from the next one.
    restart = [this] {
        snedar::ui::restartProgram(&m_context.mainWindow(), {}, {}, m_context.platform().process,
                                   m_context.platform().messages);
    };
    connect(m_connectButton, &QPushButton::clicked, this, &UpdatePage::ButtonConnectClick);
}

// The braces fill the window's parameters in order: folder, platform, proxy, restart action.
void UpdatePage::openUpdateWindow() {
    snedar::ui::runUpdateWindow(&m_context.mainWindow(),
                                {m_context.appFolder(), m_context.platform(), m_context.proxy(), restart});
}
