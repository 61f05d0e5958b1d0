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
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // The flag the search polls; "Отмена" sets it. May be null.
    void setAbortFlag(bool* flag) { m_abort = flag; }

    // The gauge.
    void setMaximum(int maximum);
    void setPosition(int position);

    // A new random secret in the text area.
    void Timer1Timer() { showNextSecret(); }
    // "Отмена".
    void Button1Click() { cancelWaiting(); }

    void showNextSecret();
    void cancelWaiting();

    QProgressBar* m_progress = nullptr;
    QLabel* m_tipHeading = nullptr; // "А знаете ли Вы:"
    QPlainTextEdit* m_secretText = nullptr;
    FrameAnimation* m_animation = nullptr;
    QPushButton* m_cancelButton = nullptr; // "Отмена"
    QTimer m_progressTimer;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
    bool* m_abort = nullptr;
    bool m_cancelled = false;
};
