// qorvex-check: plays one question of a course with a key sequence through
// the real engine and game, and reports what happened.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "check/CourseCheck.h"
#include "sys/Cp932.h"

namespace {

// Standard output through a buffer of its own that keeps the reason of a
// failed write (a full disk, a closed output), so the error can name it.
class CStdoutBuf : public std::streambuf {
public:
    CStdoutBuf() {
        std::setvbuf(stdout, nullptr, _IONBF, 0);  // this buffer is the only one
        setp(m_buf, m_buf + sizeof m_buf);
    }
    int Error() const { return m_error; }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const size_t n = static_cast<size_t>(pptr() - pbase());
        errno = 0;
        if (n && std::fwrite(pbase(), 1, n, stdout) != n) {
            m_error = errno ? errno : EIO;
            return false;
        }
        setp(m_buf, m_buf + sizeof m_buf);
        return true;
    }

    char m_buf[1 << 16];
    int m_error = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    CCheckConverters conv;
    conv.m_toSjis = [](std::string_view u, std::string& s, size_t* bad) {
        return Utf8ToCp932(u, s, bad);
    };
    conv.m_toUtf8 = [](std::string_view s) { return Cp932ToUtf8(s); };
    CStdoutBuf buf;
    std::ostream out(&buf);
    std::string err;
    const int rc = RunCourseCheck(args, conv, out, err);
    if (rc == kCheckWriteFailed && buf.Error() && !err.empty())  // the reason before the line end
        err.insert(err.size() - 1, std::string(": ") + std::strerror(buf.Error()));
    std::fwrite(err.data(), 1, err.size(), stderr);
    return rc;
}
