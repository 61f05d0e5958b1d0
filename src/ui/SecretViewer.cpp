#include "ui/SecretViewer.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "reference/Secrets.h"
#include "ui/QtPlatform.h"

TViewSek::TViewSek(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("ViewSek");
    setWindowTitle(QString::fromUtf8("Секрет кулинара"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("SekMemo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    Memo1->setPalette(p);
    layout->addWidget(Memo1, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName("SekBar");
    bar->setFixedHeight(40);
    BitBtn1 = new QPushButton(QString::fromUtf8("Ок"), bar);
    BitBtn1->setObjectName("SekOk");
    BitBtn1->setGeometry(8, 8, 115, 25);
    BitBtn1->setCursor(Qt::PointingHandCursor);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(bar);

    resize(580, 323);
    snedar::ui::centreOnScreen(this, QGuiApplication::primaryScreen());
}

void TViewSek::setLines(const std::vector<std::string>& cp1251Lines) {
    std::string all;
    for (std::size_t i = 0; i < cp1251Lines.size(); ++i) {
        if (i)
            all += '\n';
        all += cp1251Lines[i];
    }
    Memo1->setPlainText(QString::fromStdString(snedar::toUtf8(all)));
}

namespace snedar::ui {

std::optional<QString> randomSecretText(const std::string& appFolder, int bound,
                                        const snedar::Platform& platform) {
    auto secret = snedar::PickRandomSecret(appFolder, bound, platform);
    if (!secret)
        return std::nullopt;
    std::vector<std::string> lines{secret->key};
    lines.insert(lines.end(), secret->lines.begin(), secret->lines.end());
    return fromCpLines(lines);
}

} // namespace snedar::ui
