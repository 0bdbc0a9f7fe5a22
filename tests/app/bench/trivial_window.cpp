// The peer of the window's start-up benchmark: a trivial Qt Widgets window
// (one widget that paints a line of text) that prints the time to its first
// painted frame and quits, as the program does under
// QORVEX_EXIT_AFTER_FIRST_FRAME.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

QElapsedTimer g_sinceStart;

class CTrivialWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(10, 20, QStringLiteral("trivial window"));
        if (m_painted) return;
        m_painted = true;
        std::printf("first frame after %lld ms from main\n",
                    static_cast<long long>(g_sinceStart.elapsed()));
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    g_sinceStart.start();
    QApplication app(argc, argv);
    CTrivialWindow w;
    w.resize(640, 480);
    w.show();
    return QApplication::exec();
}
