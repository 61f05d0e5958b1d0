#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <string>

#include "app/StartupSequence.h"

class QLabel;

// The splash window shown while the main window loads.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // appFolder: where "/skins/sp1.bmp" is found.
    explicit SplashWindow(const std::string& appFolder, QWidget* parent = nullptr);

    void setStatus(const QString& text);
    void showCount(int count);
    void showCredit(snedar::app::CreditLabel label);
    // Every status shown, in order, and when (wall clock, nanoseconds).
    const QStringList& statusHistory() const { return m_history; }
    const QList<qint64>& statusTimes() const { return m_times; }

    QLabel* m_version = nullptr;            // version
    QLabel* m_status = nullptr;             // status line
    QLabel* m_recipeCount = nullptr;        // recipe count
    QLabel* m_recipeCountCaption = nullptr; // "кулинарных рецептов"
    QLabel* m_authorsHeading = nullptr;     // credits
    QLabel* m_programCredit = nullptr;
    QLabel* m_designCredit = nullptr;
    QLabel* m_recipesCredit = nullptr;
    QLabel* m_banner = nullptr;
    QLabel* m_picture = nullptr; // skins/sp1.bmp

private:
    void drawStatus(const QString& text);

    // The status is drawn at once at most once a frame; a later text within
    // the frame is drawn when the frame is over.
    QElapsedTimer m_lastDrawn;
    QTimer m_pendingStatus;
    QString m_pendingText;
    QStringList m_history;
    QList<qint64> m_times;
};
