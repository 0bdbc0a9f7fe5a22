#include "game/QorvexApp.h"

CQorvexApp::CQorvexApp(CHost& host) : m_host(host) {}
