/*
 * Shows lines of text in a read-only field above a bar with a single button that accepts the
 * dialog. The constructor builds, sizes and places the window; the caller then passes the text to
 * setLines and runs the dialog.
 */
#include "ui/SecretViewer.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/Cp1251.h"

SecretViewer::SecretViewer(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("ViewSek");
    setWindowTitle(QString::fromUtf8("Секрет кулинара"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_secretText = new QPlainTextEdit(this);
    m_secretText->setObjectName("SekMemo1");
    m_secretText->setReadOnly(true);
    m_secretText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette p = m_secretText->palette();
    // Background and text colour both come from the tooltip pair of the palette; changing only one
    // could leave the text unreadable.
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    m_secretText->setPalette(p);
    layout->addWidget(m_secretText, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName("SekBar");
    bar->setFixedHeight(40);
    m_okButton = new QPushButton(QString::fromUtf8("Ок"), bar);
    m_okButton->setObjectName("SekOk");
    // The bar has no layout, so the button is placed by hand: 8 + 25 = 33 fits the bar's fixed
    // height of 40.
    m_okButton->setGeometry(8, 8, 115, 25);
    m_okButton->setCursor(Qt::PointingHandCursor);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(bar);

    // The size must be set before the move, which subtracts half of it from the screen's centre.
    resize(580, 323);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Replaces the former text; no lines leave the field empty. A break goes between lines only, so
// the last line gets none.
void SecretViewer::setLines(const std::vector<std::string>& cp1251Lines) {
    std::string all;
    for (std::size_t i = 0; i < cp1251Lines.size(); ++i) {
        if (i)
            all += '\n';
        all += cp1251Lines[i];
    }
    m_secretText->setPlainText(QString::fromStdString(snedar::toUtf8(all)));
}
