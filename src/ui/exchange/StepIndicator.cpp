#include "ui/exchange/StepIndicator.h"

StepIndicator::StepIndicator(const QString& text, QWidget* parent) : QLabel(text, parent), m_name(text) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(170, 24);
    setMargin(2);
    setAutoFillBackground(true);
    setLineWidth(2);
    setLook(snedar::StepLook::Idle);
}

void StepIndicator::setLook(snedar::StepLook look) {
    using snedar::StepLook;
    m_look = look;
    if (look == StepLook::Idle)
        setText(m_name);
    QPalette p = palette();
    QColor back(0xC8, 0xC8, 0xC8), text(0x60, 0x60, 0x60);
    int shadow = QFrame::Sunken;
    switch (look) {
    case StepLook::Idle:
        break;
    case StepLook::Running:
        back = QColor(0xEC, 0xE9, 0xD8);
        text = Qt::black;
        shadow = QFrame::Raised;
        break;
    case StepLook::Done:
        back = QColor(0x3C, 0x9A, 0x4C);
        text = Qt::white;
        break;
    case StepLook::Failed:
        back = QColor(0xC0, 0x30, 0x30);
        text = Qt::white;
        break;
    }
    setFrameStyle(QFrame::Panel | shadow);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
    QFont f = font();
    f.setBold(look == StepLook::Running);
    setFont(f);
}

void StepIndicator::setNote(const QString& note) {
    setText(m_name + "\n" + note);
}
