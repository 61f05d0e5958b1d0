#pragma once

#include <QTimer>
#include <QWidget>

class FrameAnimation;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace snedar::ui {
class PageContext;
}

// The wait window of long searches: a progress gauge, a cook's secret that
// changes every six seconds, and "Отмена", which sets the search's abort flag.
// It never closes itself; the search that shows it frees it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // The flag the search polls; "Отмена" sets it. May be null.
    void setAbortFlag(bool* flag) { m_abort = flag; }

    // The gauge.
    void setMaximum(int maximum);
    void setPosition(int position);

    // A new random secret in the text area.
    void Timer1Timer();
    // "Отмена".
    void Button1Click();

    QProgressBar* PB1 = nullptr;
    QLabel* Label1 = nullptr; // "А знаете ли Вы:"
    QPlainTextEdit* SecretText = nullptr;
    FrameAnimation* Animate1 = nullptr;
    QPushButton* Button1 = nullptr; // "Отмена"
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
    bool* m_abort = nullptr;
    bool m_cancelled = false;
};
