#pragma once
// Texts between the program and Qt: the program keeps its texts in UTF-8.

#include <QString>

#include "platform/mfc/CString.h"

inline QString Qt8(const char *utf8) {
    return QString::fromUtf8(utf8);
}

inline QString QtText(const CString &s) {
    return QString::fromUtf8(s.c_str());
}

inline CString FromQt(const QString &s) {
    return CString(s.toUtf8().constData());
}
