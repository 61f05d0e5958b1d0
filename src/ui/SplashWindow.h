#pragma once

#include <QStringList>
#include <QWidget>
#include <string>

#include "app/StartupSequence.h"

class QLabel;

// The splash window shown while the main window loads.
class TSplashF : public QWidget {
    Q_OBJECT
public:
    // appFolder: where "/skins/sp1.bmp" is found.
    explicit TSplashF(const std::string& appFolder, QWidget* parent = nullptr);

    void setStatus(const QString& text);
    void showCount(int count);
    void showCredit(snedar::app::CreditLabel label);
    // Every status shown, in order, and when (wall clock, nanoseconds).
    const QStringList& statusHistory() const { return m_history; }
    const QList<qint64>& statusTimes() const { return m_times; }

    QLabel* Label1 = nullptr;  // version
    QLabel* Label6 = nullptr;  // status line
    QLabel* Label4 = nullptr;  // recipe count
    QLabel* Label7 = nullptr;  // "кулинарных рецептов"
    QLabel* Label11 = nullptr; // credits
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Banner = nullptr;
    QLabel* Picture = nullptr; // skins/sp1.bmp

private:
    QStringList m_history;
    QList<qint64> m_times;
};
