#pragma once
// The screen the pages size and place themselves for, set for one test and given back when
// the test ends, however it ends.

#include <QSize>

#include "uilib/COrvPage.h"

namespace orvtest {

class ScreenSizeScope {
public:
    explicit ScreenSizeScope(QSize size) : m_saved(orvui::COrvDialog::s_ScreenSize) {
        s_size = size;
        orvui::COrvDialog::s_ScreenSize = [] { return s_size; };
    }
    ~ScreenSizeScope() { orvui::COrvDialog::s_ScreenSize = m_saved; }
    ScreenSizeScope(const ScreenSizeScope &) = delete;
    ScreenSizeScope &operator=(const ScreenSizeScope &) = delete;

private:
    QSize (*m_saved)();
    static inline QSize s_size;
};

} // namespace orvtest
