// A Qt generic plugin for tests of an installed program: loaded through
// QT_QPA_GENERIC_PLUGINS, it writes every top-level window that shows to
// $SNEDAR_PROBE_LOG, answers message boxes with OK, grabs the main window to
// $SNEDAR_PROBE_SHOT and then closes every window, as a user would.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

void note(const QString& line) {
    QFile f(qEnvironmentVariable("SNEDAR_PROBE_LOG"));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((line + '\n').toUtf8());
}

class Probe : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow())
            return false;
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        note(QStringLiteral("shown %1 \"%2\" %3x%4")
                 .arg(cls, w->windowTitle())
                 .arg(w->width())
                 .arg(w->height()));
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            note(QStringLiteral("message %1").arg(box->text().replace('\n', ' ')));
            QTimer::singleShot(100, box, [box] { box->done(QMessageBox::Ok); });
        } else if (cls == QLatin1String("MainWindow") && !m_seen) {
            m_seen = true;
            QTimer::singleShot(1500, w, [w] {
                const QString shot = qEnvironmentVariable("SNEDAR_PROBE_SHOT");
                if (!shot.isEmpty())
                    note(QStringLiteral("grabbed %1").arg(w->grab().save(shot) ? "yes" : "no"));
                QApplication::closeAllWindows();
                QTimer::singleShot(200, qApp, &QCoreApplication::quit);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowProbe.json")
public:
    QObject* create(const QString&, const QString&) override {
        auto* probe = new Probe;
        qApp->installEventFilter(probe);
        note(QStringLiteral("started"));
        return probe;
    }
};

#include "WindowProbe.moc"
