/*
 * Polls from a timer for a modal dialog, because the test itself is blocked inside exec() while
 * one is open, and writes widget grabs to PNG files.
 */
#include "DialogTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/dialogs/DialogUtil.h"

void OnNextModal(std::function<void(QWidget*)> fn, int timeoutMs) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto* timer = new QTimer;
    timer->setInterval(10);
    // A modal already open at the call is remembered, so that it is not taken for the next one.
    QWidget* before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, before, fn, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            // Stopped before fn runs: fn may spin an event loop, where another tick would call it
            // again.
            timer->stop();
            timer->deleteLater();
            fn(modal);
        } else if (clock->elapsed() > timeoutMs) {
            // On timeout fn is dropped without a call or a failure.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void SaveScreenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("QORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty() || !QDir(dir).exists()) return;
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

QString Sjis(const char* sjis) {
    return SjisToQString(sjis);
}
