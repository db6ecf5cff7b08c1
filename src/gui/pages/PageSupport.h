#pragma once
// Small helpers several input pages need alike; kept here once so that the pages, compiled
// together, share one definition.

#include <QComboBox>
#include <QVariant>
#include <cmath>
#include <cstddef>
#include <vector>

#include "model/CAufBauE.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/NumberText.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"

namespace orvui {

// The status text of a field whose type can be taken from a list:
// "F1 = Hilfe, F6 = Typ aus Liste"
inline constexpr unsigned kStatusType = 10532;

// The child item of a device in the tree that leads to its split page.
inline constexpr long kItemLage = 1;

// The Spanish program (setting Global/SprachKZ "SP").
inline bool IsSP() {
    return theApp.GetProfileString("Global", "SprachKZ", "") == "SP";
}

// The make-up of the open project, null when there is none.
inline CAufBauE *Aufbau() {
    return dynamic_cast<CAufBauE *>(DocQuery::AufBau());
}

// The number a list's entry carries; 0 for no entry (index -1) or one without a number.
inline long ItemData(const QComboBox *list, int index) {
    const QVariant v = index >= 0 ? list->itemData(index) : QVariant();
    return v.isValid() ? static_cast<long>(v.toLongLong()) : 0;
}

// The fields of a preset line, split at ';' and trimmed.
inline std::vector<CString> Fields(const CString &text) {
    std::vector<CString> parts;
    int start = 0;
    while (start <= text.GetLength()) {
        int pos = text.Find(';', start);
        if (pos < 0)
            pos = text.GetLength();
        CString part = text.Mid(start, pos - start);
        part.Trim();
        parts.push_back(part);
        start = pos + 1;
    }
    return parts;
}

// Field i as a number; the fallback where it is missing, empty or not finite.
inline double FieldNumber(const std::vector<CString> &f, size_t i, double fallback) {
    if (i >= f.size() || f[i].IsEmpty())
        return fallback;
    const double v = StringToDouble(f[i]);
    return std::isfinite(v) ? v : fallback;
}

// Field i as a whole number; 0 where it is missing or out of range.
inline int FieldInt(const std::vector<CString> &f, size_t i) {
    const double v = FieldNumber(f, i, 0.0);
    return v > -2147483648.0 && v < 2147483647.0 ? static_cast<int>(v) : 0;
}

} // namespace orvui
