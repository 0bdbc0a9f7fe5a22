#include "app/Beeper.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

#include "app/TonePlayer.h"

CBeeper::CBeeper(QObject* parent) : QObject(parent), m_moduleFile(DefaultModuleFile()) {}

// The player goes first; the module stays loaded for the life of the process
// (Qt Multimedia keeps state of its own that must not be unloaded).
CBeeper::~CBeeper() = default;

QString CBeeper::DefaultModuleFile() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(QORVEX_TONE_MODULE_FROM_BIN));
}

void CBeeper::Prepare() {
    if (m_tone != ETone::NotLoaded) return;
    m_tone = ETone::NoModule;
    m_module = std::make_unique<QLibrary>(m_moduleFile);
    if (!m_module->load()) return;
    const auto create =
        reinterpret_cast<TCreateTonePlayer>(m_module->resolve(kCreateTonePlayerEntry));
    if (!create) return;
    m_player.reset(create());
    m_tone = m_player ? ETone::Ready : ETone::NoDevice;
}

void CBeeper::Beep() {
    ++m_count;
    if (m_muted) return;
    Prepare();
    if (!m_player || !m_player->Play()) QApplication::beep();
}
