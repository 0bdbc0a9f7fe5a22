#include "check/CourseCheck.h"

int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::string& out, std::string& err) {
    CCheckOptions o;
    if (!ParseCheckArgs(args, o, err)) {
        err = "qorvex-check: " + err + "\n" + CourseCheckUsage();
        return kCheckBadUsage;
    }
    if (o.help) {
        out = CourseCheckUsage();
        return kCheckPlayed;
    }
    if (o.verify) {
        CVerifyReport verify;
        if (!VerifyCourse(o, conv, verify, err)) {
            err = "qorvex-check: " + err + "\n";
            return kCheckBadUsage;
        }
        out = o.json ? FormatVerifyJson(verify) : FormatVerifyText(verify);
        return verify.AllReached() ? kCheckPlayed : kCheckGoalMissed;
    }
    std::string keys;
    CCheckReport report;
    if (!CheckKeyBytes(o, conv, keys, err) || !PlayCheck(o, conv, keys, report, err)) {
        err = "qorvex-check: " + err + "\n";
        return kCheckBadUsage;
    }
    out = o.json ? FormatCheckJson(report, conv.m_toUtf8) : FormatCheckText(report, conv.m_toUtf8);
    return (report.editQuestion && !report.GoalReached()) ? kCheckGoalMissed : kCheckPlayed;
}
