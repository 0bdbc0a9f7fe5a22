// The checker's middle stages: the keys and the question loaded through an
// engine session on a recording host, the keys played, the report filled.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "check/CheckArgs.h"
#include "check/CheckReport.h"
#include "game/QorvexDoc.h"

struct CCheckConverters {
    Utf8ToSjisFn m_toSjis;                                  // UTF-8 -> Shift-JIS
    std::function<std::string(std::string_view)> m_toUtf8;  // Shift-JIS -> UTF-8
};

// Key bytes from the command line or a key file: UTF-8 text becomes
// Shift-JIS, other bytes stay as they are; then the key notation. False with
// a reason (UTF-8) in err.
bool CheckKeyBytes(const CCheckOptions& o, const CCheckConverters& conv, std::string& keys,
                   std::string& err);

// Called once with the final text when the keys have been played, while the
// engine still holds it; the report is complete by then.
using CheckTextFn = std::function<void(const CCheckText&)>;

// Loads the question the options name, starts the game as g does, places
// the cursor, plays keys, fills report and hands the final text to played.
// False with a reason (UTF-8) in err when the course, the text files or the
// cursor are refused; played is not called then.
bool PlayCheck(const CCheckOptions& o, const CCheckConverters& conv, const std::string& keys,
               CCheckReport& report, std::string& err, const CheckTextFn& played);
// The same, the final text kept in report.text.
bool PlayCheck(const CCheckOptions& o, const CCheckConverters& conv, const std::string& keys,
               CCheckReport& report, std::string& err);
