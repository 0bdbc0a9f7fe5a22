/*
 * Turns an argument list into one checker run and its exit code: help, the version, a check of the
 * whole course or the play of one question goes to the output stream. Failures travel back as text
 * in err, with the program name put in front here. A final flush decides whether the run's own
 * exit code stands.
 */
#include "check/CourseCheck.h"

#include <sstream>

#include "version/QorvexVersion.h"

namespace {

int RunVerify(const CCheckOptions& o, const CCheckConverters& conv, std::ostream& out,
              std::string& err) {
    CVerifyReport verify;
    if (!VerifyCourse(o, conv, verify, err)) {
        err = "qorvex-check: " + err + "\n";
        return kCheckBadUsage;
    }
    if (o.json)
        WriteVerifyJson(out, verify);
    else
        WriteVerifyText(out, verify);
    // A solver fault fails the run even when every goal is reached: a reference of 5 keystrokes
    // beside a proven solution of 6 gives kCheckGoalMissed.
    return verify.AllReached() && !verify.SolverFault() ? kCheckPlayed : kCheckGoalMissed;
}

// Plays the keys; the report is written while the engine still holds the
// final text.
int RunPlay(const CCheckOptions& o, const CCheckConverters& conv, std::ostream& out,
            std::string& err) {
    std::string keys;
    CCheckReport report;
    const auto write = [&](const CCheckText& text) {
        if (o.json)
            WriteCheckJson(out, report, text, conv.m_toUtf8);
        else
            WriteCheckText(out, report, text, conv.m_toUtf8);
    };
    if (!CheckKeyBytes(o, conv, keys, err) || !PlayCheck(o, conv, keys, report, err, write)) {
        err = "qorvex-check: " + err + "\n";
        return kCheckBadUsage;
    }
    // A cursor-movement question gives kCheckPlayed even when its target was not reached.
    return (report.editQuestion && !report.GoalReached()) ? kCheckGoalMissed : kCheckPlayed;
}

int RunParsed(const CCheckOptions& o, const CCheckConverters& conv, std::ostream& out,
              std::string& err) {
    if (o.help) {
        out << CourseCheckUsage();
        return kCheckPlayed;
    }
    if (o.version) {
        out << "qorvex-check " << kQorvexVersion << "\n";
        return kCheckPlayed;
    }
    return o.verify ? RunVerify(o, conv, out, err) : RunPlay(o, conv, out, err);
}

}  // namespace

int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::ostream& out, std::string& err) {
    CCheckOptions o;
    if (!ParseCheckArgs(args, o, err)) {
        err = "qorvex-check: " + err + "\n" + CourseCheckUsage();
        return kCheckBadUsage;
    }
    const int rc = RunParsed(o, conv, out, err);
    // Stream errors stick, so this one test also catches writes that failed earlier. After
    // kCheckBadUsage it is skipped, which keeps that error's text in err.
    if (rc != kCheckBadUsage && !out.flush()) {
        // The newline must stay last: main inserts the system's reason just before the final
        // character.
        err = "qorvex-check: can't write the report\n";
        return kCheckWriteFailed;
    }
    return rc;
}

int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::string& out, std::string& err) {
    std::ostringstream s;
    const int rc = RunCourseCheck(args, conv, s, err);
    out = std::move(s).str();
    return rc;
}
