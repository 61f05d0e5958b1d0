#include "ui/pages/UpdatePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Proxy.h"
#include "ui/PageContext.h"
#include "ui/exchange/TDownReit.h"
#include "ui/pages/PageKit.h"
#include "ui/update/ProgramRestart.h"
#include "ui/update/TConnectf.h"

namespace {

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
    auto* h = snedar::ui::pageRow(this, "UpdatePage", {16, 16, 16, 16}, 24);

    auto* left = new QVBoxLayout;
    Image10 = new QLabel(this);
    Image10->setObjectName("Image10");
    Image10->setAlignment(Qt::AlignCenter);
    Image10->setMinimumSize(160, 160);
    left->addWidget(Image10);
    auto* note = new QLabel(QString::fromUtf8("Для работы этих режимов на Вашем\n"
                                              "компьютере должно быть установлено\n"
                                              "соединение с Internet"),
                            this);
    note->setObjectName("UpdateNote");
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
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
    right->addStretch(1);
    ButtonConnect = bigButton(this, "ButtonConnect", QString::fromUtf8("Произвести обновление\nбазы данных"));
    SpeedButton46 =
        bigButton(this, "SpeedButton46", QString::fromUtf8("Обмен рейтингами\nкулинарных рецептов"));
    // Buttons of a button's size, centred, also on a maximised window.
    for (QPushButton* b : {ButtonConnect, SpeedButton46})
        b->setFixedWidth(std::max(300, b->sizeHint().width()));
    right->addWidget(ButtonConnect, 0, Qt::AlignHCenter);
    right->addSpacing(16);
    right->addWidget(SpeedButton46, 0, Qt::AlignHCenter);
    right->addStretch(1);
    h->addLayout(right, 1);
    // SpeedButton46Click
    connect(SpeedButton46, &QPushButton::clicked, this, [this] {
        snedar::ui::openRatingsExchange(&m_context.mainWindow(), m_context.appFolder(), m_context.platform());
    });

    restart = [this] {
        snedar::ui::restartProgram(&m_context.mainWindow(), {}, {}, m_context.platform().process,
                                   m_context.platform().messages);
    };
    connect(ButtonConnect, &QPushButton::clicked, this, &UpdatePage::ButtonConnectClick);
}

void UpdatePage::ButtonConnectClick() {
    snedar::ui::runUpdateWindow(&m_context.mainWindow(),
                                {m_context.appFolder(), m_context.platform(), m_context.proxy(), restart});
}
