#pragma once
// The user's desktop locale for one test, as the program meets it when it starts: the
// environment names the locale, the C library takes every category from it as a Qt
// application does, and then the program's start-up does its part with the numbers
// (ApplyDesktopNumbers). Everything is put back at the end. German desktops are the users';
// a test skips when the machine has no de_DE.UTF-8.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "settings/COrvalinApp.h"
#include "values/DecimalSeparator.h"

namespace orvtest {

// The locales the behaviours with numbers and texts run under, and their names in the names
// of parameterised tests.
inline const std::vector<std::string> kDesktopLocales = {"C", "de_DE.UTF-8"};
inline std::string DesktopLocaleTestName(const testing::TestParamInfo<std::string> &info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

class ScopedDesktopLocale {
public:
    // startUp false: the environment and the C library's locale only, as a Qt application
    // finds and takes them before the program's start-up has run.
    explicit ScopedDesktopLocale(const std::string &name, bool startUp = true) : m_decimal(sDecimal) {
        for (const char *var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char *v = std::getenv(var);
            m_env.push_back({var, v ? std::optional<std::string>(v) : std::nullopt});
        }
        const char *all = std::setlocale(LC_ALL, nullptr);
        m_locale = all ? all : "C";
        ::setenv("LC_ALL", name.c_str(), 1);
        ::setenv("LANG", name.c_str(), 1);
        ::unsetenv("LC_NUMERIC");
        m_available = std::setlocale(LC_ALL, "") != nullptr;
        if (startUp)
            ApplyDesktopNumbers();
    }
    ~ScopedDesktopLocale() {
        for (const auto &[var, value] : m_env) {
            if (value)
                ::setenv(var.c_str(), value->c_str(), 1);
            else
                ::unsetenv(var.c_str());
        }
        std::setlocale(LC_ALL, m_locale.c_str());
        sDecimal = m_decimal;
    }
    ScopedDesktopLocale(const ScopedDesktopLocale &) = delete;
    ScopedDesktopLocale &operator=(const ScopedDesktopLocale &) = delete;

    // false when the C library does not know the locale (the test should skip)
    bool Available() const { return m_available; }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_env;
    std::string m_locale;
    CString m_decimal;
    bool m_available = false;
};

} // namespace orvtest
