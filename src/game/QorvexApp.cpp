/*
 * Marks the history slots empty; their time and stroke arrays lack initializers.
 */
#include "game/QorvexApp.h"

CQorvexApp::CQorvexApp(CHost& host) : m_host(host) {
    for (int i = 0; i < kHistory; ++i) {
        m_histTime[i] = kEmptyTime;
        m_histStroke[i] = kEmptyStroke;
    }
}
